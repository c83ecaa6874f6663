// PlayerController, in sections: battle entry; input; transformation; death, revive and bean.
#include "battle/PlayerController.h"

#include <cassert>

#include "battle/Battle.h"
#include "battle/ExplosionManager.h"
#include "battle/ItemManager.h"
#include "battle/Tavro.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "profile/GameManager.h"

// --- battle entry ---

void PlayerController::Start() {
    assert(battle && "the scene builder hands the battle");
    InitCreateTavro();
}

void PlayerController::InitCreateTavro() {
    InitOrderActive();
    const Vector3 p = CreatePosition->position();
    CreateTavro(Vector3(p.x, p.y - 1, p.z));
    const Vector3 s = StartPosition->position();
    if (isLive && tavro) tavro->target = Vector3(s.x, s.y - 1, s.z);
}

void PlayerController::InitOrderActive() {
    const int32_t active = GameManager::HeroActive();
    for (int32_t order = 0; order < GameManager::NumberHeroUnlock(); ++order) {
        if (GameManager::GetHeroUnlock(order) == active) {
            OrderHeroActive = order;
            return;
        }
    }
}

// The fighter of the hero at OrderHeroActive, a child of this object.
void PlayerController::CreateTavro(Vector3 at) {
    const int32_t idHero = GameManager::GetHeroUnlock(OrderHeroActive);
    if (idHero < 0 || idHero >= static_cast<int32_t>(TavroHero.size())) {
        Log::Error("PlayerController: no fighter template for hero " + std::to_string(idHero));
        TavroLive.reset();
        tavro.reset();
        return;
    }
    Object* fighter = Instantiate(TavroHero[idHero], at, gameObject);
    TavroLive = fighter;
    tavro = fighter->GetComponent<Tavro>();
    if (Tavro* t = tavro.get()) {  // before its first frame, where it registers with the battle
        t->battle = battle;
        t->controller = this;
        t->services = services;
        t->explosions = explosions;
        t->items = items;
    }
}

// --- input ---

void PlayerController::ControlMovement(Vector3 target) {
    if (isLive && tavro) tavro->target = target;
}

void PlayerController::CastSkill(int32_t skill, int32_t ManaLive) {
    if (isLive && tavro) tavro->CastSkill(skill, ManaLive);
}

void PlayerController::PossitionHero(Vector3 target) {
    battle->PossitionTavroLive = Vector3(target.x, target.y + 1, target.z);
}

Vector3 PlayerController::GetPossitionHero() const { return battle->PossitionTavroLive; }

// --- transformation ---

void PlayerController::RegisterUpgradeHero() {
    if (ZorvanUpgrade || OrderHeroActive >= GameManager::NumberHeroUnlock() - 1 || !isLive || !tavro) return;
    isLive = false;
    ZorvanUpgrade = true;
    tavro->CastUpgradeHero();
    if (Upgrade) {
        Upgrade->SetPosition(GetPossitionHero());
        Upgrade->SetActive(true);
    }
    services.Play(AudioSound::UpgradeHero);
}

void PlayerController::UpgradeHero() {
    isLive = true;
    ZorvanUpgrade = false;
    if (TavroLive) Destroy(TavroLive.get());
    if (Upgrade) Upgrade->SetActive(false);
    OrderHeroActive += 1;
    const Vector3 p = GetPossitionHero();
    CreateTavro(Vector3(p.x, p.y - 1, p.z));
    if (tavro) tavro->TakeShield(5);
}

// --- death, revive and bean ---

void PlayerController::UpdateHP(int32_t value) {
    if (value > 0) services.Buzz(BattleServices::kHitPulse);
    if (battle->UpdateHP(value)) TavroDie();
}

void PlayerController::TavroDie() {
    if (!TavroLive) return;  // already dead: one death, one defeat panel
    // The last boss fell first in this battle: the victory holds and this death is ignored.
    if (!battle->ClaimEnding(Battle::Ending::Defeat)) return;
    isLive = false;
    // A death while transforming ends the transformation with the fighter, so the revive
    // brings back this hero and later transformations are allowed again.
    if (ZorvanUpgrade) {
        ZorvanUpgrade = false;
        if (Upgrade) Upgrade->SetActive(false);
    }
    const Vector3 p = GetPossitionHero();
    if (ExplosionManager* boom = explosions.get()) boom->RegisterExplosion(Explosion::Die, Vector3(p.x, p.y + 1, p.z));
    battle->Shake(1.0f);
    Destroy(TavroLive.get());
    TavroLive.reset();
    tavro.reset();
    services.Play(AudioSound::Die);
    StartRoutine(WaitRequest());
}

Routine PlayerController::WaitRequest() {
    co_await WaitSeconds(1.5);
    Time::timeScale = 0;
    if (showDefeat) showDefeat();
}

void PlayerController::UseImmortal() {
    Time::timeScale = 1;
    battle->LiftDefeat();
    if (TavroLive) Destroy(TavroLive.get());  // never two fighters
    const Vector3 p = CreatePosition->position();
    CreateTavro(Vector3(p.x, p.y - 1, p.z));
    if (tavro) tavro->TakeShield(5);
    isLive = true;
    const Vector3 s = StartPosition->position();
    if (tavro) tavro->target = Vector3(s.x, s.y - 1, s.z);
}

void PlayerController::UseBean() {
    services.Play(AudioSound::ItemPickUp);
    if (Heal.build) Instantiate(Heal, GetPossitionHero());
}
