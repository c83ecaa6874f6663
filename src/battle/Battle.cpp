// Battle, in sections: the fighter; HP and KI; pickups and beans; the level fought; the ending.
// (The camera's shake sits with the hits that ask for it, in HP and KI.)
#include "battle/Battle.h"

#include <algorithm>

#include "profile/GameManager.h"

namespace {

float Fill(int32_t live, int32_t max) {
    const float f = max > 0 ? static_cast<float>(live) / static_cast<float>(max) : 0.0f;
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace

// --- the fighter ---

void Battle::RegisterFighter(int32_t id, int32_t hp, int32_t ki) {
    idHero = id;
    RegisterHP(hp);
    RegisterKI(ki);
    ++fighters;
}

// --- HP and KI ---

void Battle::RegisterHP(int32_t value) { HP = HPLive = value; }

void Battle::RegisterKI(int32_t value) { KI = KILive = value; }

// A hit the hero feels: the heavier, the harder the camera shakes.
bool Battle::UpdateHP(int32_t value) {
    HPLive -= value;
    if (HP > 0 && value >= kHeavyHit * static_cast<float>(HP))
        Shake(0.3f + 2.0f * static_cast<float>(value) / static_cast<float>(HP));
    return HPLive <= 0;
}

void Battle::Shake(float strength) { shake_ = std::max(shake_, std::clamp(strength, 0.0f, 1.0f)); }

float Battle::TakeShake() {
    const float s = shake_;
    shake_ = 0;
    return s;
}

void Battle::UpdateKI(int32_t value) { KILive -= value; }

void Battle::Regen() { KILive = std::min(KI, KILive + KI / 100); }

float Battle::HPFill() const { return Fill(HPLive, HP); }

float Battle::KIFill() const { return Fill(KILive, KI); }

// --- pickups and beans ---

void Battle::EatBeanHP() {
    if (isIEHP)
        StopRoutine(IEHP);
    else
        isIEHP = true;
    IEHP = StartRoutine(BeanHP());
}

void Battle::EatBeanKI() {
    if (isIEKI)
        StopRoutine(IEKI);
    else
        isIEKI = true;
    IEKI = StartRoutine(BeanKI());
}

void Battle::EatBeanHPandKI() {
    StartRoutine(BeanHP());
    StartRoutine(BeanKI());
}

void Battle::TakeCoin() {
    GameManager::UpdateCoin(kCoinPickup);
    coinsTaken += kCoinPickup;
}

// At least 1 a step, so a refill of fewer than 20 points still ends.
Routine Battle::BeanHP() {
    const int32_t distance = std::max<int32_t>(1, (HP - HPLive) / 20);
    while (HPLive < HP) {
        HPLive += distance;
        co_await NextFrame();
    }
    isIEHP = false;
}

Routine Battle::BeanKI() {
    const int32_t distance = std::max<int32_t>(1, (KI - KILive) / 20);
    while (KILive < KI) {
        KILive += distance;
        co_await NextFrame();
    }
    isIEKI = false;
}

// --- the level fought ---

void Battle::FixLevel(int32_t level, int32_t levelCount) {
    level_ = level;
    levelCount_ = levelCount;
}

int32_t Battle::LevelFought() const { return LevelFixed() ? level_ : GameManager::LevelSelect(); }

int32_t Battle::NextLevel() const { return LevelFixed() ? std::min(level_ + 1, levelCount_ - 1) : LevelFought() + 1; }

// --- the ending ---

bool Battle::ClaimEnding(Ending ending) {
    if (ending_ == Ending::None) ending_ = ending;
    return ending_ == ending;
}

void Battle::LiftDefeat() {
    if (ending_ == Ending::Defeat) ending_ = Ending::None;
}
