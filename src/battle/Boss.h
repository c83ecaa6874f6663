#pragma once
// The script of every boss template: roams between the roaming points, attempts a random skill
// every TimeSkill seconds, fires from its animations, takes hits by collision tag, runs its HP
// bar down in steps and reports its death once, to the spawner that created it.
#include <array>
#include <cstdint>
#include <string>

#include "battle/BattleServices.h"
#include "battle/Explosion.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Animator;
class Battle;
class BossController;
class ExplosionManager;
class Image;
class Object;
struct BossInfor;

class Boss : public Component {
public:
    // Handed by the spawner that creates the boss, before its first frame.
    BossController* spawner = nullptr;
    Battle* battle = nullptr;  // handed on to its projectiles
    BattleServices services;
    Ref<ExplosionManager> explosions;

    int32_t HPLive = 0;
    float TimeMove = 0;
    float TimeSkill = 0;
    float SpeedMove = 0;
    bool CheckIEDownHP = false;
    bool isLive = true;
    bool isRun = true;
    bool isSkillDone = true;
    std::array<std::string, 3> StrSkill{"Skill_0", "Skill_1", "Skill_2"};
    Vector3 target{};
    RoutineHandle IEDownHP;
    int32_t idBoss = 0;
    Animator* Ani = nullptr;
    Image* ContentHP = nullptr;
    Object* PossitionDamageTake = nullptr;
    Object* PossitionSkill_0_0 = nullptr;
    Object* PossitionSkill_0_1 = nullptr;
    Object* PossitionSkill_1 = nullptr;
    Object* AttackHandleLeft = nullptr;
    Object* AttackHandleRight = nullptr;
    int32_t HP = 0;     // written by the spawner
    int32_t Power = 0;  // written by the spawner

    // Called by the boss's own animations.
    void CastSkill_1();
    void CastSkill_2();
    void CastSkill3();
    void SkillDone();
    // Slow motion; a template's animation may call it.
    void StartPreview();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Object& other) override;

    void Init();
    void ShowDamageTake(int damage);
    void RunDownHP(int target);
    Vector3 HitCentre() const;  // the world centre of its hit box

private:
    const BossInfor& Record() const;
    Object* CastProjectile(int skill, Object* at, int32_t damage);
    void Play(AudioSound sound) const { services.Play(sound); }
    void Explode(Explosion kind, Vector3 at) const;
    void HitByBeam(int damage);
    Routine RandomMovement();
    Routine SpanSkill();
    Routine Skill_1_Attack();
    Routine DownHP(int target);
    Routine Preview();
};
