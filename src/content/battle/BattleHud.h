#pragma once
// The battle's screen layer: touch pad, HUD, pause panel and the result panels, wired to GameUI,
// PauseGame and Movement. Objects carry the names of the fields they stand for; buttons carry the
// operation they call (CastSkill_0 .. CastSkill_4, UseBeanButton, ZorvanButton, PauseButton, ...).
#include <vector>

class Battle;
class BattleServices;
class GameUI;
class Object;
class PlayerController;

namespace content {

// Builds the pad and the HUD under canvas, the pause and result panels under panels (a canvas
// drawn over it), showing `battle`, acting on `player`, with the run's services; returns the
// GameUI.
GameUI* BuildBattleHud(Object* canvas, Object* panels, Battle& battle, PlayerController* player,
                       const BattleServices& services);

// The widgets of that HUD that stand over the field for the whole fight (not the panels).
std::vector<Object*> HudWidgets(Object* canvas);

}  // namespace content
