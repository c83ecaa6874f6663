#include "profile/GameManager.h"

#include <algorithm>
#include <climits>

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/StoreTransaction.h"
#include "profile/LoadScene.h"

namespace {
KeyValueStore& Store() { return Prefs::store(); }
std::string Indexed(const char* base, int32_t index) { return base + std::to_string(index); }
// Balances stop at the ends of int32 rather than wrapping round.
int32_t Saturated(int32_t a, int32_t b) {
    const int64_t sum = int64_t(a) + b;
    return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

int32_t GameManager::ReadWithDefault(const std::string& key, int32_t fallback) {
    if (!Store().HasKey(key)) Store().SetInt(key, fallback);
    return Store().GetInt(key);
}

// --- currencies ---
int32_t GameManager::Coin() { return ReadWithDefault("Coin", 200); }
void GameManager::SetCoin(int32_t value) { Store().SetInt("Coin", value); }
void GameManager::UpdateCoin(int32_t value) { SetCoin(Saturated(Coin(), value)); }
int32_t GameManager::Gem() { return ReadWithDefault("Gem", 15); }
void GameManager::SetGem(int32_t value) { Store().SetInt("Gem", value); }
void GameManager::UpdateGem(int32_t value) { SetGem(Saturated(Gem(), value)); }
int32_t GameManager::Bean() { return ReadWithDefault("Bean", 10); }
void GameManager::SetBean(int32_t value) { Store().SetInt("Bean", value); }
void GameManager::UpdateBean(int32_t value) { SetBean(Saturated(Bean(), value)); }

// --- heroes ---
int32_t GameManager::HeroActive() { return ReadWithDefault("HeroActive", 0); }
void GameManager::SetHeroActive(int32_t idHero) { Store().SetInt("HeroActive", idHero); }
int32_t GameManager::NumberHeroUnlock() { return ReadWithDefault("NumberHeroUnlock", 1); }
void GameManager::SetNumberHeroUnlock(int32_t value) { Store().SetInt("NumberHeroUnlock", value); }

int32_t GameManager::GetHeroUnlock(int32_t order) {
    const std::string key = Indexed("IdHeroUnlock", order);
    if (!Store().HasKey(key)) SetHeroUnlock(order, 0);
    return Store().GetInt(key);
}

void GameManager::SetHeroUnlock(int32_t order, int32_t idHero) { Store().SetInt(Indexed("IdHeroUnlock", order), idHero); }

void GameManager::UpdateHeroUnlock(int32_t idHeroUnlock) {
    const StoreTransaction whole(Store());  // the flag and the list change together
    Store().SetInt(Indexed("UnlockHero", idHeroUnlock), 1);
    const int32_t n = NumberHeroUnlock();
    SetHeroUnlock(n, idHeroUnlock);
    SetNumberHeroUnlock(NumberHeroUnlock() + 1);
    // One full backward pass carries the appended id down to its ascending place.
    for (int32_t a = NumberHeroUnlock() - 1; a >= 1; --a) {
        const int32_t here = GetHeroUnlock(a);
        const int32_t before = GetHeroUnlock(a - 1);
        if (here < before) {
            SetHeroUnlock(a, before);
            SetHeroUnlock(a - 1, here);
        }
    }
}

bool GameManager::CheckUnlockHero(int32_t idHero) {
    const std::string key = Indexed("UnlockHero", idHero);
    if (Store().HasKey(key)) return Store().GetInt(key) == 1;
    const bool unlocked = idHero == 0;
    Store().SetInt(key, unlocked ? 1 : 0);
    return unlocked;
}

// --- levels ---
int32_t GameManager::LevelUnlock() { return ReadWithDefault("LevelUnlock", 1); }
void GameManager::SetLevelUnlock(int32_t value) { Store().SetInt("LevelUnlock", value); }
int32_t GameManager::LevelSelect() { return ReadWithDefault("LevelSelect", 0); }
void GameManager::SetLevelSelect(int32_t value) { Store().SetInt("LevelSelect", value); }

// --- day stamps ---
int32_t GameManager::AmountGotDaily() { return ReadWithDefault("AmountGotDaily", 0); }
void GameManager::SetAmountGotDaily(int32_t value) { Store().SetInt("AmountGotDaily", value); }
int32_t GameManager::DayGotDailyLast() { return ReadWithDefault("DayGotDailyLast", 0); }
void GameManager::SetDayGotDailyLast(int32_t value) { Store().SetInt("DayGotDailyLast", value); }
int32_t GameManager::DayGotSpinLast() { return ReadWithDefault("DayGotSpinLast", 0); }
void GameManager::SetDayGotSpinLast(int32_t value) { Store().SetInt("DayGotSpinLast", value); }

// --- the profile clock ---
int32_t GameManager::ConvertTime() {
    const DateTime now = Clock::Now();
    return ConvertTime(now.month, now.day, now.hour, now.minute, now.second);
}

int32_t GameManager::ConvertTime(int month, int day, int hour, int minute, int second) {
    // 30-day months and no year: the clock steps at month ends and at the new year.
    return second + 60 * minute + 3600 * hour + 86400 * day + 2592000 * month;
}

std::string GameManager::ConvertTimeToString(int32_t time) {
    const int32_t hours = time / 3600;
    const int32_t minutes = (time % 3600) / 60;
    const int32_t seconds = (time % 3600) % 60;
    if (time >= 3600) return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
    if (time >= 60) return std::to_string(minutes) + ":" + std::to_string(seconds);
    return std::to_string(seconds);
}

// --- what a stored value may be ---
std::string GameManager::ValidateStored(const std::string& key, const StoredValue& value) {
    const bool volume = key == "ValueMusic" || key == "ValueSound";
    if (volume) {
        const float* f = std::get_if<float>(&value);
        if (!f) return "a whole number where a volume belongs";
        return *f >= 0.0f && *f <= 1.0f ? "" : "a volume outside 0 to 1";
    }
    const int32_t* i = std::get_if<int32_t>(&value);
    if (!i) return "a fraction where a whole number belongs";
    const auto startsWith = [&key](const char* base) { return key.rfind(base, 0) == 0; };
    const int32_t kMaxHeroes = heroCount > 0 ? heroCount : INT32_MAX;
    if (key == "NumberHeroUnlock" && (*i < 1 || *i > kMaxHeroes)) return "a hero count out of range";
    if ((key == "HeroActive" || startsWith("IdHeroUnlock")) && (*i < 0 || *i >= kMaxHeroes)) return "no hero id";
    if (startsWith("UnlockHero") && *i != 0 && *i != 1) return "a flag that is neither 0 nor 1";
    if (key == "LevelUnlock" && *i < 1) return "fewer than one open level";
    if (key == "LevelSelect" && *i < 0) return "a level below the first";
    return "";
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

void GameManager::ResetNavigation() {
    IdShopReQuest = 0;
    LastSceneShop = 0;
    LastSceneLevel = 0;
    LastSceneHero = 0;
}
