// Sections: first frame and movement | routines | skills | hits | HP bar | slow motion
#include "battle/Boss.h"

#include <cassert>

#include "battle/Battle.h"
#include "battle/BossController.h"
#include "battle/ExplosionManager.h"
#include "battle/ArmProjectile.h"
#include "battle/SkillLaser.h"
#include "battle/SkillLaserBoss.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "battle/SkillSingleTargetHero.h"
#include "battle/SkillTargetHero.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace {
constexpr Vector3 kOneUp{0, 1, 0};
constexpr float kDeathShake = 0.8f;        // a boss's explosion shakes the camera
constexpr float kHeavySkillShake = 0.35f;  // and the hero's two heaviest skills, a little
constexpr float kArrived = 0.05f;

void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void Boss::Explode(Explosion kind, Vector3 at) const {
    if (ExplosionManager* boom = explosions.get()) boom->RegisterExplosion(kind, at);
}

// --- first frame and movement ---

const BossInfor& Boss::Record() const {
    assert(spawner && "a boss is created by its spawner");
    const InformationBoss* catalogue = spawner->InforBoss;
    assert(catalogue && idBoss >= 0 && size_t(idBoss) < catalogue->Boss.size());
    return catalogue->Boss[idBoss];
}

void Boss::Start() {
    Init();
    StartRoutine(RandomMovement());
    StartRoutine(SpanSkill());
}

void Boss::Init() {
    const BossInfor& rec = Record();
    TimeSkill = rec.TimeSkill;
    TimeMove = rec.TimeMove;
    SpeedMove = rec.SpeedMove;
    HPLive = HP;
    if (ContentHP) ContentHP->fillAmount = float(HPLive) / float(HP);
    target = spawner->GetPossition(Random::Range(0, spawner->GetLenghPossition()));
}

// Per frame, not scaled by time: a boss keeps gliding to its target while the game is paused.
void Boss::Update() {
    if (!isLive || !isRun) return;
    Vector3 at = gameObject->position();
    if (Vector3::Distance(at, target) <= kArrived) return;
    Vector3 next = Vector3::MoveTowards(at, target, SpeedMove);
    gameObject->SetPosition(next);
    spawner->SetPossitionBoss(HitCentre());
}

// Aimed skills fly at the body, not one unit over it: from the boss's own height a shot aimed
// higher passed over a small boss's box.
Vector3 Boss::HitCentre() const {
    const Vector3 at = gameObject->position();
    const auto* box = gameObject->GetComponent<Collider2D>();
    return box ? at + Vector3(box->offset.x, box->offset.y, 0) : at;
}

// --- routines ---

Routine Boss::RandomMovement() {
    while (isLive) {
        co_await WaitSeconds(TimeMove);
        target = spawner->GetPossition(Random::Range(0, spawner->GetLenghPossition()));
    }
}

Routine Boss::SpanSkill() {
    while (isLive) {
        co_await WaitSeconds(TimeSkill);
        if (!isSkillDone) continue;  // the previous skill still runs: this attempt is dropped
        isSkillDone = false;
        int a = Random::Range(0, int(Record().Skill.size()));
        if (Ani) Ani->SetTrigger(StrSkill[a]);
        if (a == 2) isRun = false;
        Show(AttackHandleLeft, true);
        Show(AttackHandleRight, true);
    }
}

// --- skills ---

Object* Boss::CastProjectile(int skill, Object* at, int32_t damage) {
    const BossInfor& rec = Record();
    if (size_t(skill) >= rec.Skill.size()) return nullptr;  // an animation of a skill this boss lacks
    Object* shot = Instantiate(rec.Skill[skill], at ? at->position() : gameObject->position());
    if (auto* single = shot->GetComponent<SkillSingleBoss>()) ArmProjectile(*single, damage, battle, explosions);
    if (auto* laser = shot->GetComponent<SkillLaserBoss>()) ArmProjectile(*laser, damage, battle, explosions);
    return shot;
}

void Boss::CastSkill_1() { StartRoutine(Skill_1_Attack()); }

Routine Boss::Skill_1_Attack() {
    Play(AudioSound::BasicSkill);
    CastProjectile(0, PossitionSkill_0_0, Power / 20);
    Show(AttackHandleRight, false);
    co_await WaitSeconds(0.2);
    Play(AudioSound::BasicSkill);
    CastProjectile(0, PossitionSkill_0_1, Power / 20);
    Show(AttackHandleLeft, false);
    isSkillDone = true;
}

void Boss::CastSkill_2() {
    Play(AudioSound::BasicSkill);
    CastProjectile(1, PossitionSkill_1, int32_t(Power * 1.3 / 10));
    Show(AttackHandleRight, false);
    Show(AttackHandleLeft, false);
    isSkillDone = true;
}

void Boss::CastSkill3() {
    Play(AudioSound::FlashSkill);
    CastProjectile(2, PossitionSkill_1, int32_t(Power * 1.5 / 10));
}

void Boss::SkillDone() {
    Show(AttackHandleRight, false);
    Show(AttackHandleLeft, false);
    isRun = true;
    isSkillDone = true;
}

// --- hits ---

void Boss::OnTriggerEnter(Object& other) {
    if (!isLive) return;  // hits in the frame of the death count for nothing
    const std::string& tag = other.tag;
    if (tag == "SkillSingleHero") {
        Explode(Explosion::SkillSingle, other.position());
        auto* shot = other.GetComponent<SkillSingleHero>();
        ShowDamageTake(shot ? shot->Damage : 0);
        Destroy(&other);
        Play(AudioSound::Explosion);
    } else if (tag == "SkillLaserHero") {
        auto* laser = other.GetComponent<SkillLaser>();
        HitByBeam(laser ? laser->Damage : 0);
    } else if (tag == "SkillTargetHero") {
        auto* beam = other.GetComponent<SkillTargetHero>();
        HitByBeam(beam ? beam->Damage : 0);
    } else if (tag == "SkillVelt") {
        auto* beam = other.GetComponentInParent<SkillTargetHero>();
        HitByBeam(beam ? beam->Damage : 0);
        if (battle) battle->Shake(kHeavySkillShake);
    } else if (tag == "SkillSingleTargetHero") {
        Explode(Explosion::SkillSingle, other.position());
        if (battle) battle->Shake(kHeavySkillShake);
        auto* ball = other.GetComponent<SkillSingleTargetHero>();
        ShowDamageTake(ball ? ball->Damage : 0);
        Destroy(&other);
        Play(AudioSound::Explosion);
    }
}

// Lasers and beams stay; the explosion lands at the boss's own x once the manager adds its half unit.
void Boss::HitByBeam(int damage) {
    Explode(Explosion::SkillTarget, gameObject->position() + Vector3(-0.5f, 1, 0));
    ShowDamageTake(damage);
    Play(AudioSound::Explosion);
}

void Boss::ShowDamageTake(int damage) {
    Vector3 at = PossitionDamageTake ? PossitionDamageTake->position() : gameObject->position();
    Object* number = Instantiate(spawner->DamageTakeText, at, gameObject);
    if (Object* first = number->GetChild(0))
        if (auto* text = first->GetComponent<WorldText>()) text->text = std::to_string(damage);
    int before = HPLive;
    if (HPLive - damage > 0) {
        HPLive -= damage;
        RunDownHP(before);
        return;
    }
    isLive = false;
    HPLive = 0;
    RunDownHP(before);
    Play(AudioSound::Die);
    Explode(Explosion::Die, gameObject->position() + kOneUp);
    if (battle) battle->Shake(kDeathShake);
    spawner->BossDie();
    Destroy(gameObject);
}

// --- HP bar ---

void Boss::RunDownHP(int from) {
    if (CheckIEDownHP) StopRoutine(IEDownHP);
    else CheckIEDownHP = true;
    IEDownHP = StartRoutine(DownHP(from));
}

// Steps of a twentieth of the drop a frame; a drop below 20 HP steps by 1 so the bar still
// lands exactly on the new value instead of never moving.
Routine Boss::DownHP(int from) {
    int step = (from - HPLive) / 20;
    if (step < 1) step = 1;
    while (from > HPLive) {
        from -= step;
        if (ContentHP) ContentHP->fillAmount = float(from) / float(HP);
        co_await NextFrame();
    }
    CheckIEDownHP = false;
}

// --- slow motion ---

void Boss::StartPreview() { StartRoutine(Preview()); }

Routine Boss::Preview() {
    Time::timeScale = 0.2f;
    co_await WaitSeconds(0.2);
    Time::timeScale = 1;
}
