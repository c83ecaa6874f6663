#pragma once
// The battle's screen layer: touch pad, HUD, pause panel and the result panels, wired to GameUI,
// PauseGame and Movement. Objects carry the names of the fields they stand for; buttons carry the
// operation they call (CastSkill_0 .. CastSkill_4, UseBeanButton, ZorvanButton, PauseButton, ...).
class Object;
class GameUI;

namespace content {

// Builds everything under canvas; returns the GameUI.
GameUI* BuildBattleHud(Object* canvas);

}  // namespace content
