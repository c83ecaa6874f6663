#include "battle/BossController.h"

#include <cassert>

#include "battle/Battle.h"
#include "battle/Boss.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "profile/GameManager.h"

namespace {
constexpr Vector3 kOneUp{0, 1, 0};
}

// --- life ---

// An old or edited profile may point past the catalogue: fight a level that exists. The level
// is fixed for this battle here, so the HUD's first frame already shows it, and a LevelSelect
// written by a result panel while the scene is still loading cannot make a late death index
// another level's waves.
void BossController::Awake() {
    assert(battle && "the scene builder hands the battle");
    const int count = LevelCount();
    if (count > 0) {
        const int level = GameManager::LevelSelect();
        const int fixed = ClampLevel(level, count);
        if (fixed != level) GameManager::SetLevelSelect(fixed);
        battle->FixLevel(fixed, count);
    }
}

void BossController::Start() {
    assert(InforLeveBoss && LevelCount() > 0 && battle->LevelFixed() && "the level catalogue is set in the scene");
    totalWawe = int32_t(Level().NumberWawe.size());
    totalBoss = int32_t(CurrentWave().BossWave.size());
    CreateBoss();
}

int BossController::LevelFought() const { return battle->LevelFought(); }

int BossController::LevelCount() const { return InforLeveBoss ? int(InforLeveBoss->BossLevel.size()) : 0; }

int BossController::ClampLevel(int level, int levelCount) {
    if (level < 0) return 0;
    if (level >= levelCount) return levelCount - 1;
    return level;
}

// --- waves ---

const InforBossLevel& BossController::Level() const { return InforLeveBoss->BossLevel[battle->LevelFought()]; }

const DetailWave& BossController::CurrentWave() const {
    const InforBossLevel& level = Level();
    assert(CouterWaweCreate >= 0 && size_t(CouterWaweCreate) < level.NumberWawe.size());
    return level.NumberWawe[CouterWaweCreate].Wave;
}

void BossController::CreateBoss() {
    const DetailWave& wave = CurrentWave();
    if (wave.stypeboss == StypeBoss::None) {
        CreateOneBoss(wave.BossWave[CouterBossCreate]);
        CouterBossCreate++;
    } else if (wave.stypeboss == StypeBoss::All && totalBoss >= 1) {
        for (int i = 0; i < totalBoss; ++i) {
            CreateOneBoss(wave.BossWave[CouterBossCreate]);
            CouterBossCreate++;
        }
    }
}

void BossController::CreateOneBoss(const InforBossWave& entry) {
    assert(entry.IdBoss >= 0 && size_t(entry.IdBoss) < Boss.size());
    Vector3 at = CreatePossision->position() - kOneUp;
    Object* made = Instantiate(Boss[entry.IdBoss], at, gameObject);
    ::Boss* boss = made->GetComponent< ::Boss>();
    assert(boss && "a boss template carries Boss");
    Equip(*boss);
    boss->Power = entry.Power;
    boss->HP = entry.HeardPoint;
}

void BossController::Equip(::Boss& boss) {
    boss.spawner = this;
    boss.battle = battle;
    boss.services = services;
    boss.explosions = explosions;
}

void BossController::BossDie() {
    CouterBossDie++;
    const DetailWave& wave = CurrentWave();
    bool cleared = false;
    if (wave.stypeboss == StypeBoss::None) {
        if (CouterBossDie < totalBoss) {
            CreateBoss();
            return;
        }
        cleared = CouterBossDie == totalBoss;
    } else if (wave.stypeboss == StypeBoss::All) {
        cleared = CouterBossDie == totalBoss;
    }
    if (!cleared) return;
    if (CouterWaweCreate < totalWawe - 1) {
        CouterWaweCreate++;
        CouterBossCreate = 0;
        CouterBossDie = 0;
        totalWawe = int32_t(Level().NumberWawe.size());
        totalBoss = int32_t(CurrentWave().BossWave.size());
        CreateBoss();
    } else if (CouterWaweCreate == totalWawe - 1) {
        StartRoutine(Victory());
    }
}

// --- victory ---

// A hero who fell before the last boss holds the battle at its defeat: the victory waits for a
// revive, and never comes if the player leaves instead.
Routine BossController::Victory() {
    while (!battle->ClaimEnding(Battle::Ending::Victory)) co_await NextFrame();
    services.Music(AudioMusic::Victoria);
    co_await WaitSeconds(1.5);
    services.ShowInter(std::string());  // shown if one is ready; the victory does not wait for it
    Time::timeScale = 0;
    if (showVictory) showVictory();
}

// --- roaming points and the aim point ---

Vector3 BossController::GetPossition(int value) const {
    assert(value >= 0 && size_t(value) < Possition.size());
    return Possition[value]->position() - kOneUp;
}

int BossController::GetLenghPossition() const { return int(Possition.size()); }

void BossController::SetPossitionBoss(Vector3 aim) { battle->PossitionBoss = aim; }

Vector3 BossController::GetPossitionBoss() const { return battle->PossitionBoss; }
