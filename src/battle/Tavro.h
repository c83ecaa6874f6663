#pragma once
// The hero fighter: stats from the catalogue, movement toward its target, KI regeneration,
// the two-step skills (cast, then release from the animation), shield, transformation, contacts.
// Its HP and KI are the Battle's; it reports its position, the hits it takes and the end of its
// transformation to the controller that created it.
#include <cstdint>
#include <string>

#include "battle/BattleServices.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Animator;
class Battle;
class ExplosionManager;
class ItemManager;
class Object;
class PlayerController;
struct Template;

class Tavro : public Component {
public:
    // Handed by the controller that creates the fighter, before its first frame.
    Battle* battle = nullptr;
    PlayerController* controller = nullptr;
    BattleServices services;
    Ref<ExplosionManager> explosions;
    Ref<ItemManager> items;

    bool checkShield = false;
    bool isRun = true;
    bool isSkillDone = true;
    int32_t Power = 0;
    float Speed = 0;
    Vector3 target;
    // The drawn figure's box around the fighter's root: it is kept inside the camera's view.
    Vector2 BodySize{1.28f, 1.28f};
    float BodyCentreY = 1.0f;
    RoutineHandle IERegen;
    RoutineHandle IEShield;
    int32_t idHero = 0;
    Animator* Ani = nullptr;
    Object* PossitionSkill_0 = nullptr;
    Object* PossitionSkill_1_0 = nullptr;
    Object* PossitionSkill_1_1 = nullptr;
    Object* PossitionSkill_2 = nullptr;
    Object* PossitionSkill_3 = nullptr;
    Object* PossitionSkill_4 = nullptr;
    Object* Shield = nullptr;
    Object* Absorb = nullptr;
    Object* AttackVelt = nullptr;
    Object* AttackHandleRight = nullptr;
    Object* AttackHandleLeft = nullptr;
    std::string StrSkill[7] = {"skill_0", "skill_1", "skill_2", "skill_3", "skill_4", "gong", "idle"};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Object& other) override;
    void OnDestroy() override;

    void Move(Vector3 possition);
    void CastSkill(int32_t idskill, int32_t ManaLive);
    void CastUpgradeHero();
    void TakeShield(int32_t time);
    void CastSkill_0();
    void CastSkill_1();
    void CastSkill_2();
    void CastSkill_3();
    void CastSkill_4();
    void CloseAbsoft();

    int32_t ManaCost(int32_t idskill) const;
    // The rule behind it: a hero's maximum KI over (15 + hero id - skill), truncated.
    static int32_t CostOf(int32_t maxKi, int32_t idHero, int32_t skill);

    // Damage of each release from the hero's power: Power / 10 in integers, the rest in doubles.
    static int32_t SkillDamage(int32_t skill, int32_t power);

private:
    void Init();
    void KeepTargetInView();
    void OpenAbsoft();
    template <class Script>
    Object* Release(int32_t skill, Object* marker, int32_t damage);
    void TakePickup(Object& other, int effect);
    Routine Regen();
    Routine UpgradeHero();
    Routine Skill_1_Attack();
    Routine StartShield(int32_t time);
};
