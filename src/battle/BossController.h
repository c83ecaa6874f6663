#pragma once
// The battle's single boss spawner: walks the selected level's waves, counts deaths, brings the
// next boss or wave in the frame of a death and declares the victory after the last wave.
#include <cstdint>
#include <vector>

#include "battle/InformationBoss.h"
#include "battle/InformationBossLevel.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"

class Object;
struct DetailWave;
struct InforBossWave;

class BossController : public Component {
public:
    static inline BossController* instance = nullptr;

    int32_t CouterWaweCreate = 0;
    int32_t CouterBossCreate = 0;
    int32_t CouterBossDie = 0;
    int32_t totalBoss = 0;
    int32_t totalWawe = 0;
    Vector3 PossitionBoss{0, 0, 0};  // where the hero's aimed skills aim: the last mover's hit box centre
    Object* CreatePossision = nullptr;
    std::vector<Template> Boss;        // indexed by InforBossWave::IdBoss
    std::vector<Object*> Possition;    // roaming points
    Template DamageTakeText;
    const InformationBossLevel* InforLeveBoss = nullptr;
    const InformationBoss* InforBoss = nullptr;

    void BossDie();
    // The victory held back because the hero died first; raised when a revive lifts the defeat.
    void RaiseHeldVictory();
    Vector3 GetPossition(int value) const;
    int GetLenghPossition() const;
    void SetPossitionBoss(Vector3 aim);  // a moving boss gives the centre of its hit box
    Vector3 GetPossitionBoss() const;

    // The level this battle fights: fixed by the first to ask (the HUD's or the spawner's first
    // frame) from LevelSelect and kept for the whole battle, whatever LevelSelect says later.
    int LevelFought();

    // Number of levels in the level catalogue (0 while none is set); the battle exits keep
    // LevelSelect below it.
    int LevelCount() const;
    // Brings a LevelSelect outside the catalogue into range: the last level above, 0 below.
    static int ClampLevel(int level, int levelCount);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const InforBossLevel& Level() const;
    const DetailWave& CurrentWave() const;
    void CreateBoss();
    void CreateOneBoss(const InforBossWave& entry);
    void Victory();
    Routine VictoryDelay();

    int level_ = 0;  // the level fought, once levelFixed_
    bool levelFixed_ = false;
    bool victoryHeld_ = false;
};
