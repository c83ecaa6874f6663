#pragma once
// GameManager: the static face of the player's Profile, the profile clock and the navigation
// between the menu screens. The profile is the one the app hands in (Use); the Profile does
// every read and write.
//
// Form of the stored properties: a getter named as the property and a setter with "Set":
//     int coins = GameManager::Coin();   GameManager::SetCoin(coins - 10);
// A property reads its default while its key is absent; the Profile writes the defaults when
// it opens. The navigation values are not stored: plain static fields, 0 at start.
#include <cstdint>
#include <string>

#include "profile/SceneNumber.h"

class LoadScene;
class Profile;

class GameManager {
public:
    // The profile every static operation works on. Without one handed in (scripts and tests
    // that still hand the bare store through Prefs), a profile over that store.
    static void Use(Profile* profile) { profile_ = profile; }
    static Profile& profile();
    static bool HasProfile();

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
    static int32_t LevelStars(int32_t level);              // 0 never won, else 1 to 3
    static void RecordStars(int32_t level, int32_t stars);  // keeps the best

    // --- day stamps of the daily reward and the lucky spin ---
    static int32_t AmountGotDaily();
    static void SetAmountGotDaily(int32_t value);
    static int32_t DayGotDailyLast();
    static void SetDayGotDailyLast(int32_t value);
    static int32_t DayGotSpinLast();
    static void SetDayGotSpinLast(int32_t value);

    // --- comfort ---
    static bool ScreenShake();  // the battle's camera shakes on heavy hits and explosions
    static void SetScreenShake(bool on);

    // --- the profile clock ---
    static int32_t ConvertTime();                        // from Clock::Now()
    static int32_t ConvertTime(int month, int day, int hour, int minute, int second);
    static std::string ConvertTimeToString(int32_t time);

    // --- navigation (not stored) ---
    static inline int32_t IdShopReQuest = 0;   // tab the shop opens on
    static inline int32_t LastSceneShop = 0;   // scene the shop's back button loads
    static inline int32_t LastSceneLevel = 0;  // scene the level map's back button loads
    static inline int32_t LastSceneHero = 0;   // scene the roster's back button loads
    static void OpenShop(int32_t lastscene, int32_t idshop);
    static void OpenLevel(int32_t lastscene);
    static void OpenHero(int32_t lastscene);
    // The same through a given loading screen (the three above use the scene's own).
    static void OpenShop(int32_t lastscene, int32_t idshop, LoadScene& loading);
    static void OpenLevel(int32_t lastscene, LoadScene& loading);
    static void OpenHero(int32_t lastscene, LoadScene& loading);
    static void ResetNavigation();  // all four back to 0, as at launch

private:
    static inline Profile* profile_ = nullptr;
};
