// Tavro, in sections: start-up and movement; casting; releases; shield and transformation;
// contacts.
#include "battle/Tavro.h"

#include <algorithm>
#include <cassert>

#include "battle/Battle.h"
#include "battle/ExplosionManager.h"
#include "battle/ItemManager.h"
#include "battle/PlayerController.h"
#include "battle/ArmProjectile.h"
#include "battle/SkillLaser.h"
#include "battle/SkillLaserBoss.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "battle/SkillSingleTargetHero.h"
#include "battle/SkillTargetHero.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/InformationHero.h"

namespace {

// The catalogue is the controller's, the one every battle script reads.
const HeroInfor* RecordOf(const PlayerController* pc, int32_t idHero) {
    if (!pc || !pc->InforHero || idHero < 0 || idHero >= static_cast<int32_t>(pc->InforHero->Hero.size()))
        return nullptr;
    return &pc->InforHero->Hero[idHero];
}

void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// --- start-up and movement ---

void Tavro::Awake() { target = gameObject->position(); }

void Tavro::Start() {
    assert(battle && controller && "a fighter is made by its controller");
    Init();
}

// The HUD shows the new fighter (name, portrait, skill buttons) once it is in the battle.
void Tavro::Init() {
    const HeroInfor* hero = RecordOf(controller, idHero);
    if (!hero) {
        Log::Error("Tavro: hero " + std::to_string(idHero) + " is not in the hero catalogue");
        return;
    }
    Power = hero->Power;
    Speed = hero->Speed;
    battle->RegisterFighter(idHero, hero->HP, hero->KI);
    IERegen = StartRoutine(Regen());
}

// A fixed step per frame, not per second: the hero walks on while the game is paused.
void Tavro::Update() {
    if (!isRun) return;
    KeepTargetInView();
    gameObject->SetPosition(Vector3::MoveTowards(gameObject->position(), target, Speed));
    if (controller) controller->PossitionHero(gameObject->position());
}

// Whatever set the target (pad, keys, the walk in, a revive), the hero walks no further than
// the edge of what the camera shows, its whole figure in view, nor under the HUD: held up, it
// stopped behind the HP and KI panel with only its legs showing. Read every frame: the view
// follows the window's shape. A hero that enters from outside walks in and then stays.
void Tavro::KeepTargetInView() {
    Camera* camera = Camera::main;
    if (!camera) return;
    const Vector3 a = camera->ScreenToWorldPoint(Vector3(0, 0, 0));
    const Vector3 b = camera->ScreenToWorldPoint(Vector3(float(Screen::width), float(Screen::height), 0));
    const float half = BodySize.x * 0.5f;
    const float below = BodyCentreY - BodySize.y * 0.5f, above = BodyCentreY + BodySize.y * 0.5f;
    const float left = std::min(a.x, b.x) + half, right = std::max(a.x, b.x) - half;
    float low = std::min(a.y, b.y) - below;
    float high = std::max(a.y, b.y) - above;
    if (left <= right) target.x = std::clamp(target.x, left, right);
    // The HUD stands along the top and the bottom: in its columns the figure keeps below what is
    // above the middle of the view and above what is below it.
    const float middle = (a.y + b.y) * 0.5f;
    for (const Battle::HudBox& h : battle ? battle->hudBoxes : std::vector<Battle::HudBox>{}) {
        if (target.x + half <= h.left || target.x - half >= h.right) continue;
        if (h.bottom > middle) high = std::min(high, h.bottom - above);
        else if (h.top < middle) low = std::max(low, h.top - below);
    }
    if (low <= high) target.y = std::clamp(target.y, low, high);
}

void Tavro::OnDestroy() { StopRoutine(IERegen); }

void Tavro::Move(Vector3 possition) { target = possition; }

Routine Tavro::Regen() {
    co_await WaitSeconds(1);
    battle->Regen();
    IERegen = StartRoutine(Regen());
}

// --- casting ---

int32_t Tavro::ManaCost(int32_t idskill) const {
    const HeroInfor* hero = RecordOf(controller, idHero);
    if (!hero) return 0;
    return CostOf(hero->KI, idHero, idskill);
}

int32_t Tavro::CostOf(int32_t maxKi, int32_t idHero, int32_t skill) {
    const int32_t divisor = 15 + idHero - skill;
    return divisor > 0 ? maxKi / divisor : maxKi;
}

void Tavro::CastSkill(int32_t idskill, int32_t ManaLive) {
    if (idskill < 0 || idskill > 4) return;
    const int32_t cost = ManaCost(idskill);
    if (!isSkillDone || cost >= ManaLive) return;
    isSkillDone = false;
    battle->UpdateKI(cost);
    if (idskill == 2 || idskill == 3) {
        OpenAbsoft();
    } else {
        if (idskill == 4) Show(Absorb, true);
        Show(AttackHandleRight, true);
        Show(AttackHandleLeft, true);
    }
    if (Ani) Ani->SetTrigger(StrSkill[idskill]);
}

void Tavro::OpenAbsoft() {
    isRun = false;
    Show(Absorb, true);
    Show(AttackVelt, true);
}

void Tavro::CloseAbsoft() {
    isRun = true;
    isSkillDone = true;
    Show(Absorb, false);
}

// --- releases ---

int32_t Tavro::SkillDamage(int32_t skill, int32_t power) {
    const double tenth = power / 10;  // integer division first
    switch (skill) {
        case 0: return power / 10;
        case 1: return static_cast<int32_t>((power * 0.02 + tenth) * 0.5);
        case 2: return static_cast<int32_t>(power * 0.04 + tenth);
        case 3: return static_cast<int32_t>(power * 0.06 + tenth);
        case 4: return static_cast<int32_t>(power * 0.08 + tenth);
        default: return 0;
    }
}

// Creates skill `skill`'s projectile at the marker and arms its Script with `damage` and this
// battle; nullptr when the catalogue has no template.
template <class Script>
Object* Tavro::Release(int32_t skill, Object* marker, int32_t damage) {
    const HeroInfor* hero = RecordOf(controller, idHero);
    if (!hero || skill >= static_cast<int32_t>(hero->inforSkill.size()) || !hero->inforSkill[skill].Skill) {
        Log::Error("Tavro: hero " + std::to_string(idHero) + " has no projectile for skill " + std::to_string(skill));
        return nullptr;
    }
    const Vector3 at = marker ? marker->position() : gameObject->position();
    services.Buzz(BattleServices::kReleasePulse);
    Object* projectile = Instantiate(*hero->inforSkill[skill].Skill, at);
    if (auto* script = projectile->GetComponent<Script>()) ArmProjectile(*script, damage, battle, explosions);
    return projectile;
}

void Tavro::CastSkill_0() {
    Show(AttackHandleRight, false);
    Show(AttackHandleLeft, false);
    isSkillDone = true;
    services.Play(AudioSound::BasicSkill);
    Release<SkillSingleHero>(0, PossitionSkill_0, SkillDamage(0, Power));
}

void Tavro::CastSkill_1() { StartRoutine(Skill_1_Attack()); }

Routine Tavro::Skill_1_Attack() {
    services.Play(AudioSound::BasicSkill);
    Release<SkillSingleHero>(1, PossitionSkill_1_0, SkillDamage(1, Power));
    Show(AttackHandleLeft, false);
    co_await WaitSeconds(0.15);
    services.Play(AudioSound::BasicSkill);
    Release<SkillSingleHero>(1, PossitionSkill_1_1, SkillDamage(1, Power));
    Show(AttackHandleRight, false);
    isSkillDone = true;
}

void Tavro::CastSkill_2() {
    services.Play(AudioSound::FlashSkill);
    Release<SkillLaser>(2, PossitionSkill_2, SkillDamage(2, Power));
    Show(AttackVelt, false);
}

void Tavro::CastSkill_3() {
    services.Play(AudioSound::VeltranoSkill);
    Release<SkillTargetHero>(3, PossitionSkill_3, SkillDamage(3, Power));
    Show(AttackVelt, false);
}

void Tavro::CastSkill_4() {
    services.Play(AudioSound::OriboSkill);
    Release<SkillSingleTargetHero>(4, PossitionSkill_4, SkillDamage(4, Power));
    Show(AttackHandleRight, false);
    Show(AttackHandleLeft, false);
    Show(Absorb, false);
    isSkillDone = true;
}

// --- shield and transformation ---

void Tavro::TakeShield(int32_t time) {
    if (checkShield) {
        StopRoutine(IEShield);
    } else {
        checkShield = true;
        Show(Shield, true);
    }
    IEShield = StartRoutine(StartShield(time));
}

Routine Tavro::StartShield(int32_t time) {
    co_await WaitSeconds(time);
    checkShield = false;
    Show(Shield, false);
}

void Tavro::CastUpgradeHero() {
    checkShield = true;
    isSkillDone = false;
    Show(Absorb, true);
    if (Ani) Ani->SetTrigger(StrSkill[5]);
    StartRoutine(UpgradeHero());
}

Routine Tavro::UpgradeHero() {
    co_await WaitSeconds(1.5);
    if (controller) controller->UpgradeHero();
}

// --- contacts ---

void Tavro::TakePickup(Object& other, int effect) {
    Destroy(&other);
    const ItemManager* spawner = items.get();
    if (spawner && effect >= 0 && effect < static_cast<int>(spawner->ItemEffect.size()))
        Instantiate(spawner->ItemEffect[effect], gameObject->position() + Vector3(0, 1, 0));
}

void Tavro::OnTriggerEnter(Object& other) {
    ExplosionManager* boom = explosions.get();
    const std::string& tag = other.tag;
    const Vector3 above = gameObject->position() + Vector3(0, 1, 0);
    if (tag == "HP") {
        TakePickup(other, 1);
        battle->EatBeanHP();
        services.Play(AudioSound::ItemPickUp);
    } else if (tag == "KI") {
        TakePickup(other, 2);
        battle->EatBeanKI();
        services.Play(AudioSound::ItemPickUp);
    } else if (tag == "HP&KI") {
        TakePickup(other, 3);
        battle->EatBeanHPandKI();
        services.Play(AudioSound::ItemPickUp);
    } else if (tag == "Coin") {
        TakePickup(other, 0);
        battle->TakeCoin();
        services.Play(AudioSound::CoinPickUp);
    } else if (tag == "Shield") {
        Destroy(&other);
        services.Play(AudioSound::ItemPickUp);
        TakeShield(10);
    } else if (!checkShield && tag == "SkillSingleBoss") {
        const auto* shot = other.GetComponentInParent<SkillSingleBoss>();
        if (shot && controller) controller->UpdateHP(shot->Damage);
        if (boom) boom->RegisterExplosionHero(Explosion::SkillSingle, other.position());
        Destroy(&other);
    } else if (!checkShield && tag == "SkillLaserBoss") {
        const auto* laser = other.GetComponentInParent<SkillLaserBoss>();
        if (laser && controller) controller->UpdateHP(laser->Damage);
        if (boom) boom->RegisterExplosionHero(Explosion::SkillTarget, above);
    } else if (checkShield && (tag == "SkillSingleBoss" || tag == "SkillTargetBoss")) {
        if (boom) boom->RegisterExplosionHero(Explosion::SkillSingle, other.position());
        Destroy(&other);
    } else if (checkShield && tag == "SkillLaserBoss") {
        if (boom) boom->RegisterExplosionHero(Explosion::SkillTarget, above);
    }
}
