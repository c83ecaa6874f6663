#include "battle/BossController.h"

#include <cassert>

#include "ads/AdmobManager.h"
#include "battle/Boss.h"
#include "battle/GameUI.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "profile/AudioManager.h"
#include "profile/GameManager.h"

namespace {
constexpr Vector3 kOneUp{0, 1, 0};
}

// --- life ---

void BossController::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject);
        return;
    }
    instance = this;
    // An old or edited profile may point past the catalogue: fight a level that exists. Done
    // here so the HUD's first frame already shows the level fought.
    int count = LevelCount();
    if (count > 0) {
        int level = GameManager::LevelSelect();
        int fixed = ClampLevel(level, count);
        if (fixed != level) GameManager::SetLevelSelect(fixed);
    }
}

void BossController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BossController::Start() {
    assert(InforLeveBoss && LevelCount() > 0 && "the level catalogue is set in the scene");
    // The level is fixed for this battle: a LevelSelect written by a result panel while the
    // scene is still loading must not make a late death index another level's waves.
    LevelFought();
    totalWawe = int32_t(Level().NumberWawe.size());
    totalBoss = int32_t(CurrentWave().BossWave.size());
    CreateBoss();
}

int BossController::LevelFought() {
    if (!levelFixed_) {
        const int count = LevelCount();
        level_ = count > 0 ? ClampLevel(GameManager::LevelSelect(), count) : GameManager::LevelSelect();
        levelFixed_ = count > 0;
    }
    return level_;
}

int BossController::LevelCount() const { return InforLeveBoss ? int(InforLeveBoss->BossLevel.size()) : 0; }

int BossController::ClampLevel(int level, int levelCount) {
    if (level < 0) return 0;
    if (level >= levelCount) return levelCount - 1;
    return level;
}

// --- waves ---

const InforBossLevel& BossController::Level() const { return InforLeveBoss->BossLevel[level_]; }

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
    boss->Power = entry.Power;
    boss->HP = entry.HeardPoint;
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
        Victory();
    }
}

// --- victory ---

void BossController::Victory() {
    if (GameUI::instance && !GameUI::instance->ClaimEnding(GameUI::Ending::Victory)) {
        victoryHeld_ = true;  // the hero's death came first
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlayMusic(AudioMusic::Victoria);
    StartRoutine(VictoryDelay());
}

void BossController::RaiseHeldVictory() {
    if (!victoryHeld_) return;
    victoryHeld_ = false;
    Victory();
}

Routine BossController::VictoryDelay() {
    co_await WaitSeconds(1.5);
    // Shown if one is ready; the victory does not wait for it.
    if (AdmobManager::instance) AdmobManager::instance->ShowInter(std::string());
    Time::timeScale = 0;
    if (GameUI::instance) GameUI::instance->Victoria();
}

// --- roaming points and the aim point ---

Vector3 BossController::GetPossition(int value) const {
    assert(value >= 0 && size_t(value) < Possition.size());
    return Possition[value]->position() - kOneUp;
}

int BossController::GetLenghPossition() const { return int(Possition.size()); }

void BossController::SetPossitionBoss(Vector3 aim) { PossitionBoss = aim; }

Vector3 BossController::GetPossitionBoss() const { return PossitionBoss; }
