#include "content/battle/BattleKeys.h"

#include <algorithm>

#include "battle/GameUI.h"
#include "battle/PauseGame.h"
#include "battle/PlayerController.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace content {
namespace {

constexpr Key kSkillKeys[5] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5};
constexpr float kLead = 0.5f;  // how far ahead of the hero a held key aims

bool Held(Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); }

}  // namespace

void BattleKeys::Update() {
    if (!ui) return;
    const bool resultShown = (ui->Win && ui->Win->activeSelf()) || (ui->Lose && ui->Lose->activeSelf());
    if (Input::GetKeyDown(Key::Escape) && !resultShown) TogglePause();
    if (Time::timeScale == 0) return;
    for (int i = 0; i < 5; ++i)
        if (Input::GetKeyDown(kSkillKeys[i])) ui->CastSkill(i);
    if (Input::GetKeyDown(Key::B)) ui->UseBeanButton();
    if (Input::GetKeyDown(Key::T)) ui->ZorvanButton();
    Steer();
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
    if (d.x == 0 && d.y == 0) return;
    const Vector3 p = pc->GetPossitionHero() + d * kLead;
    pc->ControlMovement(Vector3(std::min(p.x, 1.0f), p.y - 1, 0));
}

void BattleKeys::TogglePause() {
    if (!pause) return;
    if (pause->Ani && pause->Ani->GetBool("Pause"))
        pause->UnPauseButton();
    else
        pause->PauseButton();
}

}  // namespace content
