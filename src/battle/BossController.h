#pragma once
// The battle's boss spawner: walks the level's waves, counts deaths, brings the next boss or
// wave in the frame of a death and declares the victory after the last wave. Each boss it
// creates is handed the Battle and this spawner, which it reports its death to.
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/InformationBoss.h"
#include "battle/InformationBossLevel.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

class Battle;
class Boss;
class ExplosionManager;
class Object;
struct DetailWave;
struct InforBossWave;

class BossController : public Component {
public:
    // Handed by the scene builder.
    Battle* battle = nullptr;
    BattleServices services;
    Ref<ExplosionManager> explosions;
    std::function<void()> showVictory;  // the victory panel

    int32_t CouterWaweCreate = 0;
    int32_t CouterBossCreate = 0;
    int32_t CouterBossDie = 0;
    int32_t totalBoss = 0;
    int32_t totalWawe = 0;
    Object* CreatePossision = nullptr;
    std::vector<Template> Boss;        // indexed by InforBossWave::IdBoss
    std::vector<Object*> Possition;    // roaming points
    Template DamageTakeText;
    const InformationBossLevel* InforLeveBoss = nullptr;
    const InformationBoss* InforBoss = nullptr;

    void BossDie();
    // What each boss of this spawner is handed before its first frame: the spawner it reports
    // to, the battle, the services and the explosions.
    void Equip(::Boss& boss);
    Vector3 GetPossition(int value) const;
    int GetLenghPossition() const;
    // The aim point PossitionBoss is the Battle's: the projectiles read it there.
    void SetPossitionBoss(Vector3 aim);  // a moving boss gives the centre of its hit box
    Vector3 GetPossitionBoss() const;

    // The level this battle fights: fixed in the Battle when the spawner is created, from
    // LevelSelect, and kept for the whole battle, whatever LevelSelect says later.
    int LevelFought() const;

    // Number of levels in the level catalogue (0 while none is set); the battle exits keep
    // LevelSelect below it.
    int LevelCount() const;
    // Brings a LevelSelect outside the catalogue into range: the last level above, 0 below.
    static int ClampLevel(int level, int levelCount);

    void Awake() override;
    void Start() override;

private:
    const InforBossLevel& Level() const;
    const DetailWave& CurrentWave() const;
    void CreateBoss();
    void CreateOneBoss(const InforBossWave& entry);
    Routine Victory();
};
