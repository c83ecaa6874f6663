#pragma once
// Profile: the player's profile over the key-value store, typed by ProfileSchema. It is the one
// writer of the store: every player action is one of its operations and lands as one
// transaction, and reading never writes (but for the two reads the hero list's rules make
// create their key). It also keeps the ledger of owed rewards: what a watched video or a spin
// pays is written as owed together with the cooldown or turn it used, and paid once.
//
// Sections: defaults; properties; mastery; heroes; markers and volumes; settings; video offers;
// daily reward; lucky spin; the ledger; the ad network's memory; the whole profile; raw keys; clocks.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreTransaction.h"
#include "platform/StoredValues.h"
#include "profile/OwedReward.h"

class Strings;

class Profile {
public:
    explicit Profile(KeyValueStore& store) : store_(&store) {}
    // Writes the defaults of the profile's properties that the store lacks, in one transaction
    // (nothing when none is missing). The first screen that shows the profile asks for it, so
    // a fresh profile holds its starting coins, gems and beans from there on.
    void WriteDefaults();
    void Use(KeyValueStore& store) { store_ = &store; }  // another store from here on (tests)

    // Several operations as one player action: they land together at the end of the scope.
    class Action {
    public:
        explicit Action(Profile& profile) : scope_(*profile.store_) {}

    private:
        StoreTransaction scope_;
    };

    // --- properties ---
    int32_t Coin() const;
    int32_t Gem() const;
    int32_t Bean() const;
    int32_t Balance(Currency currency) const;  // a spin turn reads the turns left today
    void SetBalance(Currency currency, int32_t value);
    void Add(Currency currency, int32_t amount);  // stops at the ends of int32
    int32_t HeroActive() const;
    void SetHeroActive(int32_t idHero);
    int32_t NumberHeroUnlock() const;
    void SetNumberHeroUnlock(int32_t value);
    int32_t LevelUnlock() const;
    void SetLevelUnlock(int32_t value);
    int32_t LevelSelect() const;
    void SetLevelSelect(int32_t value);
    int32_t AmountGotDaily() const;
    void SetAmountGotDaily(int32_t value);
    int32_t DayGotDailyLast() const;
    void SetDayGotDailyLast(int32_t value);
    int32_t DayGotSpinLast() const;
    void SetDayGotSpinLast(int32_t value);

    // --- mastery: one to three stars for how well a level was won ---
    static constexpr int32_t kMaxStars = 3;
    // From the HP left at the win: three for 75% and more, two for 40% and more, else one.
    static int32_t StarsFor(int32_t hpLeft, int32_t hpFull);
    int32_t LevelStars(int32_t level) const;  // the best win's; 0 for a level never won
    void RecordStars(int32_t level, int32_t stars);  // keeps the best

    // --- heroes ---
    int32_t GetHeroUnlock(int32_t order);  // creates a missing place with hero 0
    void SetHeroUnlock(int32_t order, int32_t idHero);
    void UpdateHeroUnlock(int32_t idHeroUnlock);
    bool CheckUnlockHero(int32_t idHero);  // creates a missing flag: 1 for hero 0, else 0
    bool BuyHero(int32_t idHero, int32_t price);  // false (nothing changes) when coins fall short

    // --- markers and volumes ---
    enum class Marker { Hero, Shop, Free, Daily, Spin, KeyHelp };
    bool HasMarker(Marker marker) const;
    int32_t MarkerValue(Marker marker) const;
    void SetMarker(Marker marker, int32_t value);
    bool HomeStartedBefore() const;  // the home screen's first start has stored its markers
    void StartHomeFirstTime();       // both markers shown, full volumes
    float MusicVolume() const;
    float SoundVolume() const;
    bool ScreenShake() const;  // on unless the player turned it off
    void SetScreenShake(bool on);
    void SetMusicVolume(float value);
    void SetSoundVolume(float value);

    // How the screen is drawn: every pixel it has, and 30 frames a second to spare the battery.
    bool Sharp() const;
    void SetSharp(bool sharp);
    bool BatterySaver() const;
    void SetBatterySaver(bool saver);

    // --- settings: each within its range, its default while absent ---
    enum class Setting {
        ControlLayout, PadFloating, ControlSize, ControlOpacity, Haptics, ReducedMotion, LargeText, ScreenShake
    };
    static const char* SettingKey(Setting setting);
    int32_t SettingValue(Setting setting) const;
    void SetSetting(Setting setting, int32_t value);  // kept inside the setting's range

    // --- video offers: the free gifts and the shop's offers, 20-minute cooldowns each ---
    enum class Offer { FreeGift, Shop };
    static constexpr int kOfferSlots = 3;
    static constexpr int32_t kCooldownSeconds = 1200;
    void WriteOfferSlots(Offer offer);  // the slots missing from the profile, available
    bool HasOfferSlot(Offer offer, int slot) const;
    bool OfferCooling(Offer offer, int slot) const;
    int32_t OfferRemaining(Offer offer, int slot, const DateTime& now) const;
    // The video of a slot completed: its cooldown starts and its reward is owed, together (a
    // free gift's video also hides the panel's red dot).
    void OfferWatched(Offer offer, int slot, int32_t amount, const DateTime& now);
    // The same with nobody left to show the popup: the reward is paid with the cooldown.
    void OfferWatchedUnseen(Offer offer, int slot, int32_t amount, const DateTime& now);
    void OfferTick(Offer offer, int slot, int32_t left, const DateTime& now);
    // The cooldown is over; true when the free gifts' red dot comes back with it.
    bool OfferReady(Offer offer, int slot);

    // --- daily reward ---
    // A later calendar day than the last claim (never a day already granted, whatever the
    // clock says); a profile that only knows the day of the month compares that.
    bool DailyDue(const DateTime& now) const;
    void ClaimDaily(Currency currency, int32_t amount, const DateTime& now);

    // --- lucky spin ---
    bool SpinDayDue(const DateTime& now) const;  // first start, or a later day than the last granted
    void StartSpinDay(const DateTime& now);      // one turn, one video turn, the red dot shown
    int32_t SpinTurns() const;
    int32_t SpinVideoTurns() const;
    int32_t SpinStatus() const;
    // A turn thrown: the turn is spent and the drawn prize owed, together.
    void ThrowSpin(Currency kind, int32_t amount);
    void SpinVideoWatched();            // the video's turn
    void AddSpinTurns(int32_t value);   // extra turns; a video on offer gives its turn back

    // --- the ledger ---
    struct Payment {
        Currency currency;
        int32_t amount;
    };
    void Owe(OwedReward entry, int32_t amount);
    int32_t Owed(OwedReward entry) const;
    std::optional<Payment> Pay(OwedReward entry);  // in its own transaction; nullopt: nothing owed
    // At start: everything a closed game still owed, paid, and a message saying what.
    std::vector<Payment> PayEverythingOwed(const DateTime& now);
    static std::vector<OwedReward> Entries();  // every entry the ledger can hold
    std::string Describe(const std::vector<Payment>& payments) const;
    // The words of its notices (the game's table of texts); none: each word's key.
    void UseTexts(const Strings* texts) { texts_ = texts; }

    // --- what the house ad network remembers of the player ---
    std::optional<DateTime> AdLastAppOpen() const;  // the last app-open advert, or the first launch
    void SetAdLastAppOpen(const DateTime& at);
    int32_t AdVictories() const;  // one interstitial request after each victory
    void SetAdVictories(int32_t victories);

    // --- raw keys (the automation driver, the profile's own checks) ---
    bool HasRaw(const std::string& key) const;
    int32_t RawInt(const std::string& key) const;
    float RawFloat(const std::string& key) const;
    void SetRawInt(const std::string& key, int32_t value);
    void SetRawFloat(const std::string& key, float value);

    // --- the whole profile (a save carried out and in) ---
    StoredValues AllValues() const { return store_->AllValues(); }
    // Every key replaced by values in one transaction, after the profile as it stood is kept
    // whole beside it (*aside names the copy). Nothing changes when no copy could be kept.
    bool ReplaceWith(const StoredValues& values, std::string* aside, std::string* error);

    // --- saving ---
    std::string SaveProblem() const { return store_->SaveProblem(); }
    std::vector<std::string> TakeNotices();  // the store's and the profile's own, each once
    void Notify(std::string text) { notices_.push_back(std::move(text)); }

    // --- clocks ---
    // The 30-day profile clock the cooldowns were first stamped with: no year, every month 30 days.
    static int32_t ThirtyDayClock(int month, int day, int hour, int minute, int second);
    static int32_t ThirtyDayClock(const DateTime& at);
    // What is left of a cooldown that had `left` seconds to go at clock `stamp`, seen at `now`.
    static int32_t CooldownLeft(int32_t stamp, int32_t left, int32_t now);
    // Seconds since 2020-01-01 00:00 of the local clock: fits 32 bits until 2088.
    static int32_t Stamp(const DateTime& at);
    static int32_t CalendarDay(const DateTime& at);  // days since 1970-01-01

private:
    int32_t Int(const std::string& key) const;  // the stored value, else the schema's fallback
    void SetInt(const std::string& key, int32_t value) { store_->SetInt(key, value); }
    bool Has(const std::string& key) const { return store_->HasKey(key); }
    static std::string OfferKey(Offer offer, const char* part, int slot);
    void StartCooldown(Offer offer, int slot, const DateTime& now);

    KeyValueStore* store_;
    std::vector<std::string> notices_;
    const Strings* texts_ = nullptr;
    std::string Text(const std::string& key, std::initializer_list<std::string> values = {}) const;
};
