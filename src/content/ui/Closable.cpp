/*
 * Routes back and taps outside a card to a button's own callback, so every way of closing does
 * what the button does and obeys the same conditions.
 */
#include "content/ui/Closable.h"

#include "platform/Engine.h"
#include "platform/Ref.h"

namespace ui {

namespace {
// The close button's own operation, while the player could press it.
void PressIfShown(const Ref<Button>& button) {
    // The Ref is resolved at each press, so a button that has gone since is skipped.
    Button* b = button.get();
    if (b && b->interactable && b->onClick && b->gameObject->activeInHierarchy()) b->onClick();
}
}  // namespace

Dismissable* Closable(Object* panel, Button* close, bool outsideCloses) {
    Ref<Button> button(close);
    auto* d = panel->AddComponent<Dismissable>([button] { PressIfShown(button); });
    if (!outsideCloses) return d;
    if (Object* shade = panel->Find("Shade")) {
        // Added only when the panel has a "Shade" child; without one, back alone closes it.
        auto* outside = shade->AddComponent<PointerTarget>();
        outside->onClick = [button](const PointerEvent&) { PressIfShown(button); };
    }
    return d;
}

Dismissable* Blocking(Object* panel) { return panel->AddComponent<Dismissable>(); }

BackKey* BackPresses(Button* button) {
    Ref<Button> b(button);
    return CreateObject("BackKey")->AddComponent<BackKey>([b] { PressIfShown(b); });
}

}  // namespace ui
