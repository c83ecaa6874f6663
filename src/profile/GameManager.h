#pragma once
// GameManager: the typed face of the player profile in Prefs::store(), the profile clock and
// the navigation between the menu screens. Everything is static.
//
// Form of the stored properties: a getter named as the property and a setter with "Set":
//     int coins = GameManager::Coin();   GameManager::SetCoin(coins - 10);
// Every integer getter writes its first-read default into the store when its key is absent.
// The navigation values are not stored: plain static fields, 0 at start.
#include <cstdint>
#include <string>

#include "platform/StoredValues.h"
#include "profile/SceneNumber.h"

class GameManager {
public:
    // --- currencies ---
    static int32_t Coin();
    static void SetCoin(int32_t value);
    static void UpdateCoin(int32_t value);  // adds value (may be negative), stopping at the int32 ends
    static int32_t Gem();
    static void SetGem(int32_t value);
    static void UpdateGem(int32_t value);
    static int32_t Bean();
    static void SetBean(int32_t value);
    static void UpdateBean(int32_t value);

    // --- heroes ---
    static int32_t HeroActive();
    static void SetHeroActive(int32_t idHero);
    static int32_t NumberHeroUnlock();
    static void SetNumberHeroUnlock(int32_t value);
    static int32_t GetHeroUnlock(int32_t order);
    static void SetHeroUnlock(int32_t order, int32_t idHero);
    static void UpdateHeroUnlock(int32_t idHeroUnlock);
    static bool CheckUnlockHero(int32_t idHero);

    // --- levels ---
    static int32_t LevelUnlock();
    static void SetLevelUnlock(int32_t value);
    static int32_t LevelSelect();
    static void SetLevelSelect(int32_t value);

    // --- day stamps of the daily reward and the lucky spin ---
    static int32_t AmountGotDaily();
    static void SetAmountGotDaily(int32_t value);
    static int32_t DayGotDailyLast();
    static void SetDayGotDailyLast(int32_t value);
    static int32_t DayGotSpinLast();
    static void SetDayGotSpinLast(int32_t value);

    // --- the profile clock ---
    static int32_t ConvertTime();                        // from Clock::Now()
    static int32_t ConvertTime(int month, int day, int hour, int minute, int second);
    static std::string ConvertTimeToString(int32_t time);

    // --- what a stored value may be ---
    // Why value cannot be what the profile keeps under key ("" when it can): the volumes are
    // floats from 0 to 1, every other key an integer, counts and flags within their ranges.
    static std::string ValidateStored(const std::string& key, const StoredValue& value);
    static inline int32_t heroCount = 0;  // the hero catalogue's size once known; 0 while not

    // --- navigation (not stored) ---
    static inline int32_t IdShopReQuest = 0;   // tab the shop opens on
    static inline int32_t LastSceneShop = 0;   // scene the shop's back button loads
    static inline int32_t LastSceneLevel = 0;  // scene the level map's back button loads
    static inline int32_t LastSceneHero = 0;   // scene the roster's back button loads
    static void OpenShop(int32_t lastscene, int32_t idshop);
    static void OpenLevel(int32_t lastscene);
    static void OpenHero(int32_t lastscene);
    static void ResetNavigation();  // all four back to 0, as at launch

private:
    static int32_t ReadWithDefault(const std::string& key, int32_t fallback);
};
