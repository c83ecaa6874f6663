#pragma once
// Makes a panel one that back closes (Dismissable): as its close button would, and, where
// outsideCloses, a tap on its shade outside the card too. A panel given no button takes back
// and does nothing with it (a reward to confirm, a loading screen).
#include "platform/BackKey.h"
#include "platform/Button.h"
#include "platform/Dismissable.h"
#include "platform/Object.h"

namespace ui {

Dismissable* Closable(Object* panel, Button* close, bool outsideCloses = true);
Dismissable* Blocking(Object* panel);
// The screen's own back, with no panel shown: the button's operation (a menu's BACK, the home
// screen's exit, a battle's pause), while the player could press it.
BackKey* BackPresses(Button* button);

}  // namespace ui
