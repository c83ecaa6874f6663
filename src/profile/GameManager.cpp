/*
 * Forwards progress reads and writes to the current Profile, formats times, and moves between the
 * shop, level and hero scenes. The accessors keep no value of their own: they ask profile()
 * afresh, so a profile handed over with Use takes effect at the next call. Navigation keeps its
 * state in static fields instead: an Open call records where the player came from and then starts
 * the loading screen, and the back button of the opened scene goes by that record.
 */
#include "profile/GameManager.h"

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "profile/LoadScene.h"
#include "profile/Profile.h"

// A profile set through Use wins; otherwise one is built over the Prefs store on first need and
// kept.
Profile& GameManager::profile() {
    if (profile_) return *profile_;
    // Never destroyed: an engine torn down at exit may still reach it.
    static Profile* overStore = new Profile(Prefs::store());
    // If Prefs has been given another store since the last call, the kept profile must follow it;
    // without this line it would stay on the store it was built with.
    overStore->Use(Prefs::store());
    return *overStore;
}

// Lets per-frame code such as Notification::Update ask before it calls profile(), which needs
// either a profile handed in or a ready store.
bool GameManager::HasProfile() { return profile_ != nullptr || Prefs::Ready(); }

// --- currencies ---
int32_t GameManager::Coin() { return profile().Coin(); }
void GameManager::SetCoin(int32_t value) { profile().SetBalance(Currency::Coin, value); }
// Goes through Profile::Add, which stops at the int32 ends, while SetCoin overwrites the balance
// with the value as given.
void GameManager::UpdateCoin(int32_t value) { profile().Add(Currency::Coin, value); }
int32_t GameManager::Gem() { return profile().Gem(); }
void GameManager::SetGem(int32_t value) { profile().SetBalance(Currency::Gem, value); }
void GameManager::UpdateGem(int32_t value) { profile().Add(Currency::Gem, value); }
int32_t GameManager::Bean() { return profile().Bean(); }
void GameManager::SetBean(int32_t value) { profile().SetBalance(Currency::Bean, value); }
void GameManager::UpdateBean(int32_t value) { profile().Add(Currency::Bean, value); }

// --- heroes ---
int32_t GameManager::HeroActive() { return profile().HeroActive(); }
void GameManager::SetHeroActive(int32_t idHero) { profile().SetHeroActive(idHero); }
int32_t GameManager::NumberHeroUnlock() { return profile().NumberHeroUnlock(); }
void GameManager::SetNumberHeroUnlock(int32_t value) { profile().SetNumberHeroUnlock(value); }
int32_t GameManager::GetHeroUnlock(int32_t order) { return profile().GetHeroUnlock(order); }
void GameManager::SetHeroUnlock(int32_t order, int32_t idHero) { profile().SetHeroUnlock(order, idHero); }
void GameManager::UpdateHeroUnlock(int32_t idHeroUnlock) { profile().UpdateHeroUnlock(idHeroUnlock); }
bool GameManager::CheckUnlockHero(int32_t idHero) { return profile().CheckUnlockHero(idHero); }

// --- levels ---
int32_t GameManager::LevelUnlock() { return profile().LevelUnlock(); }
void GameManager::SetLevelUnlock(int32_t value) { profile().SetLevelUnlock(value); }
bool GameManager::ScreenShake() { return profile().ScreenShake(); }
void GameManager::SetScreenShake(bool on) { profile().SetScreenShake(on); }
int32_t GameManager::LevelStars(int32_t level) { return profile().LevelStars(level); }
void GameManager::RecordStars(int32_t level, int32_t stars) { profile().RecordStars(level, stars); }
int32_t GameManager::LevelSelect() { return profile().LevelSelect(); }
void GameManager::SetLevelSelect(int32_t value) { profile().SetLevelSelect(value); }

// --- day stamps ---
int32_t GameManager::AmountGotDaily() { return profile().AmountGotDaily(); }
void GameManager::SetAmountGotDaily(int32_t value) { profile().SetAmountGotDaily(value); }
int32_t GameManager::DayGotDailyLast() { return profile().DayGotDailyLast(); }
void GameManager::SetDayGotDailyLast(int32_t value) { profile().SetDayGotDailyLast(value); }
int32_t GameManager::DayGotSpinLast() { return profile().DayGotSpinLast(); }
void GameManager::SetDayGotSpinLast(int32_t value) { profile().SetDayGotSpinLast(value); }

// --- the profile clock ---
int32_t GameManager::ConvertTime() { return Profile::ThirtyDayClock(Clock::Now()); }

// The parts are not checked against a calendar. The last second of 31 December comes to 33868799,
// well inside int32.
int32_t GameManager::ConvertTime(int month, int day, int hour, int minute, int second) {
    return Profile::ThirtyDayClock(month, day, hour, minute, second);
}

std::string GameManager::ConvertTimeToString(int32_t time) {
    // The parts are written without leading zeros: 3725 is 1 hour, 2 minutes and 5 seconds and
    // gives "1:2:5", 125 gives "2:5" and 59 gives "59".
    const int32_t hours = time / 3600;
    const int32_t minutes = (time % 3600) / 60;
    const int32_t seconds = (time % 3600) % 60;
    if (time >= 3600) return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
    if (time >= 60) return std::to_string(minutes) + ":" + std::to_string(seconds);
    return std::to_string(seconds);
}

// --- navigation ---
namespace {
// Every scene but the splash holds a loading screen; a scene built without one is a content
// fault, reported instead of followed into a null pointer.
void LoadThroughLoadingScreen(int scene) {
    if (LoadScene::instance == nullptr) {
        Log::Error("no loading screen in scene to open scene " + std::to_string(scene));
        return;
    }
    LoadScene::instance->LoadingSceneIsDone(scene);
}
}  // namespace

// The fields are set before the load starts, so the shop finds its tab and its way back however
// soon it comes up.
void GameManager::OpenShop(int32_t lastscene, int32_t idshop) {
    LastSceneShop = lastscene;
    IdShopReQuest = idshop;
    LoadThroughLoadingScreen(kShopScene);
}

void GameManager::OpenLevel(int32_t lastscene) {
    LastSceneLevel = lastscene;
    LoadThroughLoadingScreen(kLevelScene);
}

void GameManager::OpenHero(int32_t lastscene) {
    LastSceneHero = lastscene;
    LoadThroughLoadingScreen(kHeroScene);
}

// Works on the loading screen passed in and does not look at LoadScene::instance, so it has no
// missing screen to report.
void GameManager::OpenShop(int32_t lastscene, int32_t idshop, LoadScene& loading) {
    LastSceneShop = lastscene;
    IdShopReQuest = idshop;
    loading.LoadingSceneIsDone(kShopScene);
}

void GameManager::OpenLevel(int32_t lastscene, LoadScene& loading) {
    LastSceneLevel = lastscene;
    loading.LoadingSceneIsDone(kLevelScene);
}

void GameManager::OpenHero(int32_t lastscene, LoadScene& loading) {
    LastSceneHero = lastscene;
    loading.LoadingSceneIsDone(kHeroScene);
}

// These statics outlive the scenes, so without a reset a new run in the same process would start
// with the last run's shop tab and back targets.
void GameManager::ResetNavigation() {
    IdShopReQuest = 0;
    LastSceneShop = 0;
    LastSceneLevel = 0;
    LastSceneHero = 0;
}
