#include "content/battle/BattleKeys.h"

#include <algorithm>

#include "battle/GameUI.h"
#include "battle/PauseGame.h"
#include "battle/PlayerController.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/BackKey.h"

namespace content {
namespace {

constexpr Key kSkillKeys[5] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5};
constexpr float kLead = 0.5f;  // how far ahead of the hero a held key aims

bool Held(Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); }

// The skill each of the controller's casting buttons fires; the shoulders both fire the fifth.
struct PadSkill {
    PadButton button;
    int skill;
};
constexpr PadSkill kPadSkills[] = {{PadButton::A, 0},           {PadButton::B, 1},           {PadButton::X, 2},
                                   {PadButton::Y, 3},           {PadButton::LeftShoulder, 4}, {PadButton::RightShoulder, 4}};

}  // namespace

void BattleKeys::Update() {
    if (!ui) return;
    if (Input::GetPadButtonDown(PadButton::Start)) {
        if (Time::timeScale != 0)
            Pause();
        else if (back)
            back->Back();  // the topmost panel closes: the settings, or the pause panel resumes
    }
    // A controller pulled out mid-fight leaves the hero without a hand: the battle waits.
    if (Time::timeScale != 0 && Input::PadDisconnectedNow()) Pause();
    // The press that ended a pause (B or Start, as back) casts nothing the same frame.
    const bool resumedNow = stoodStill_ && Time::timeScale != 0;
    stoodStill_ = Time::timeScale == 0;
    if (stoodStill_ || resumedNow) return;
    for (int i = 0; i < 5; ++i)
        if (Input::GetKeyDown(kSkillKeys[i])) ui->CastSkill(i);
    for (const PadSkill& p : kPadSkills)
        if (Input::GetPadButtonDown(p.button)) ui->CastSkill(p.skill);
    if (Input::GetKeyDown(Key::B) || Input::GetPadButtonDown(PadButton::LeftTrigger)) ui->UseBeanButton();
    if (Input::GetKeyDown(Key::T) || Input::GetPadButtonDown(PadButton::RightTrigger)) ui->ZorvanButton();
    Steer();
}

// As the pause button does, so the panel shows; never twice, and not over a result panel.
void BattleKeys::Pause() {
    const bool resultShown = (ui->Win && ui->Win->activeSelf()) || (ui->Lose && ui->Lose->activeSelf());
    if (pause && !resultShown && Time::timeScale != 0) pause->PauseButton();
}

// Aims a little ahead of the hero's live point, with the pad's limit at world x = 1.
void BattleKeys::Steer() {
    PlayerController* pc = player.get();
    if (!pc) return;
    Vector3 d;
    if (Held(Key::Left, Key::A)) d.x -= 1;
    if (Held(Key::Right, Key::D)) d.x += 1;
    if (Held(Key::Up, Key::W)) d.y += 1;
    if (Held(Key::Down, Key::S)) d.y -= 1;
    if (Input::GetPadButton(PadButton::DpadLeft)) d.x -= 1;
    if (Input::GetPadButton(PadButton::DpadRight)) d.x += 1;
    if (Input::GetPadButton(PadButton::DpadUp)) d.y += 1;
    if (Input::GetPadButton(PadButton::DpadDown)) d.y -= 1;
    d.x = std::clamp(d.x, -1.0f, 1.0f);
    d.y = std::clamp(d.y, -1.0f, 1.0f);
    // The stick steers as far ahead as it is pushed (its y points down, the world's up).
    const Vector2 stick = Input::PadStick();
    if (d.x == 0 && d.y == 0) d = Vector3(stick.x, -stick.y, 0);
    if (d.x == 0 && d.y == 0) return;
    const Vector3 p = pc->GetPossitionHero() + d * kLead;
    pc->ControlMovement(Vector3(std::min(p.x, 1.0f), p.y - 1, 0));
}

}  // namespace content
