// Tavro, in sections: start-up and movement; casting; releases; shield and transformation;
// contacts.
#include "battle/Tavro.h"

#include <algorithm>

#include "battle/ExplosionManager.h"
#include "battle/GameUI.h"
#include "battle/ItemManager.h"
#include "battle/PlayerController.h"
#include "battle/Sfx.h"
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

const HeroInfor* RecordOf(int32_t idHero) {
    PlayerController* pc = PlayerController::instance;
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

void Tavro::Start() { Init(); }

void Tavro::Init() {
    const HeroInfor* hero = RecordOf(idHero);
    if (!hero) {
        Log::Error("Tavro: hero " + std::to_string(idHero) + " is not in the hero catalogue");
        return;
    }
    Power = hero->Power;
    Speed = hero->Speed;
    if (GameUI* ui = GameUI::instance) {
        ui->RegisterName(hero->NameHero);
        ui->RegisterIcon(hero->Icon);
        ui->RegisterHP(hero->HP);
        ui->RegisterKI(hero->KI);
        ui->RegisterSkill(idHero);
    }
    IERegen = StartRoutine(Regen());
}

// A fixed step per frame, not per second: the hero walks on while the game is paused.
void Tavro::Update() {
    if (!isRun) return;
    KeepTargetInView();
    gameObject->SetPosition(Vector3::MoveTowards(gameObject->position(), target, Speed));
    if (PlayerController::instance) PlayerController::instance->PossitionHero(gameObject->position());
}

// Whatever set the target (pad, keys, the walk in, a revive), the hero walks no further than
// the edge of what the camera shows, its whole figure in view. Read every frame: the view
// follows the window's shape. A hero that enters from outside walks in and then stays.
void Tavro::KeepTargetInView() {
    Camera* camera = Camera::main;
    if (!camera) return;
    const Vector3 a = camera->ScreenToWorldPoint(Vector3(0, 0, 0));
    const Vector3 b = camera->ScreenToWorldPoint(Vector3(float(Screen::width), float(Screen::height), 0));
    const float half = BodySize.x * 0.5f;
    const float left = std::min(a.x, b.x) + half, right = std::max(a.x, b.x) - half;
    const float low = std::min(a.y, b.y) - (BodyCentreY - BodySize.y * 0.5f);
    const float high = std::max(a.y, b.y) - (BodyCentreY + BodySize.y * 0.5f);
    if (left <= right) target.x = std::clamp(target.x, left, right);
    if (low <= high) target.y = std::clamp(target.y, low, high);
}

void Tavro::OnDestroy() { StopRoutine(IERegen); }

void Tavro::Move(Vector3 possition) { target = possition; }

Routine Tavro::Regen() {
    co_await WaitSeconds(1);
    if (GameUI::instance) GameUI::instance->Regen();
    IERegen = StartRoutine(Regen());
}

// --- casting ---

int32_t Tavro::ManaCost(int32_t idskill) const {
    const HeroInfor* hero = RecordOf(idHero);
    if (!hero) return 0;
    return hero->KI / (15 + idHero - idskill);
}

void Tavro::CastSkill(int32_t idskill, int32_t ManaLive) {
    if (idskill < 0 || idskill > 4) return;
    const int32_t cost = ManaCost(idskill);
    if (!isSkillDone || cost >= ManaLive) return;
    isSkillDone = false;
    if (GameUI::instance) GameUI::instance->UpdateKI(cost);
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

// Creates skill `skill`'s projectile at the marker; nullptr when the catalogue has no template.
Object* Tavro::Release(int32_t skill, Object* marker) {
    const HeroInfor* hero = RecordOf(idHero);
    if (!hero || skill >= static_cast<int32_t>(hero->inforSkill.size()) || !hero->inforSkill[skill].Skill) {
        Log::Error("Tavro: hero " + std::to_string(idHero) + " has no projectile for skill " + std::to_string(skill));
        return nullptr;
    }
    const Vector3 at = marker ? marker->position() : gameObject->position();
    return Instantiate(*hero->inforSkill[skill].Skill, at);
}

namespace {
template <class Script>
void WriteDamage(Object* projectile, int32_t damage) {
    if (!projectile) return;
    if (auto* s = projectile->GetComponent<Script>()) s->Damage = damage;
}
}  // namespace

void Tavro::CastSkill_0() {
    Show(AttackHandleRight, false);
    Show(AttackHandleLeft, false);
    isSkillDone = true;
    sfx::Play(AudioSound::BasicSkill);
    WriteDamage<SkillSingleHero>(Release(0, PossitionSkill_0), SkillDamage(0, Power));
}

void Tavro::CastSkill_1() { StartRoutine(Skill_1_Attack()); }

Routine Tavro::Skill_1_Attack() {
    sfx::Play(AudioSound::BasicSkill);
    WriteDamage<SkillSingleHero>(Release(1, PossitionSkill_1_0), SkillDamage(1, Power));
    Show(AttackHandleLeft, false);
    co_await WaitSeconds(0.15);
    sfx::Play(AudioSound::BasicSkill);
    WriteDamage<SkillSingleHero>(Release(1, PossitionSkill_1_1), SkillDamage(1, Power));
    Show(AttackHandleRight, false);
    isSkillDone = true;
}

void Tavro::CastSkill_2() {
    sfx::Play(AudioSound::FlashSkill);
    WriteDamage<SkillLaser>(Release(2, PossitionSkill_2), SkillDamage(2, Power));
    Show(AttackVelt, false);
}

void Tavro::CastSkill_3() {
    sfx::Play(AudioSound::VeltranoSkill);
    WriteDamage<SkillTargetHero>(Release(3, PossitionSkill_3), SkillDamage(3, Power));
    Show(AttackVelt, false);
}

void Tavro::CastSkill_4() {
    sfx::Play(AudioSound::OriboSkill);
    WriteDamage<SkillSingleTargetHero>(Release(4, PossitionSkill_4), SkillDamage(4, Power));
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
    if (PlayerController::instance) PlayerController::instance->UpgradeHero();
}

// --- contacts ---

void Tavro::TakePickup(Object& other, int effect) {
    Destroy(&other);
    ItemManager* items = ItemManager::instance;
    if (items && effect >= 0 && effect < static_cast<int>(items->ItemEffect.size()))
        Instantiate(items->ItemEffect[effect], gameObject->position() + Vector3(0, 1, 0));
}

void Tavro::OnTriggerEnter(Object& other) {
    GameUI* ui = GameUI::instance;
    ExplosionManager* boom = ExplosionManager::instance;
    const std::string& tag = other.tag;
    const Vector3 above = gameObject->position() + Vector3(0, 1, 0);
    if (tag == "HP") {
        TakePickup(other, 1);
        if (ui) ui->EatBeanHP();
        sfx::Play(AudioSound::ItemPickUp);
    } else if (tag == "KI") {
        TakePickup(other, 2);
        if (ui) ui->EatBeanKI();
        sfx::Play(AudioSound::ItemPickUp);
    } else if (tag == "HP&KI") {
        TakePickup(other, 3);
        if (ui) ui->EatBeanHPandKI();
        sfx::Play(AudioSound::ItemPickUp);
    } else if (tag == "Coin") {
        TakePickup(other, 0);
        if (ui) ui->TakeCoin();
        sfx::Play(AudioSound::CoinPickUp);
    } else if (tag == "Shield") {
        Destroy(&other);
        sfx::Play(AudioSound::ItemPickUp);
        TakeShield(10);
    } else if (!checkShield && tag == "SkillSingleBoss") {
        const auto* shot = other.GetComponentInParent<SkillSingleBoss>();
        if (ui && shot) ui->UpdateHP(shot->Damage);
        if (boom) boom->RegisterExplosionHero(Explosion::SkillSingle, other.position());
        Destroy(&other);
    } else if (!checkShield && tag == "SkillLaserBoss") {
        const auto* laser = other.GetComponentInParent<SkillLaserBoss>();
        if (ui && laser) ui->UpdateHP(laser->Damage);
        if (boom) boom->RegisterExplosionHero(Explosion::SkillTarget, above);
    } else if (checkShield && (tag == "SkillSingleBoss" || tag == "SkillTargetBoss")) {
        if (boom) boom->RegisterExplosionHero(Explosion::SkillSingle, other.position());
        Destroy(&other);
    } else if (checkShield && tag == "SkillLaserBoss") {
        if (boom) boom->RegisterExplosionHero(Explosion::SkillTarget, above);
    }
}
