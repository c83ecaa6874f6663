/*
 * Keeps the player's progress as named values in a key-value store and applies the game's rules to
 * them. Int supplies the schema's default for an absent key, and a step that changes several keys
 * holds an Action so the writes land together; Actions nest when one such step calls another.
 * Rewards can be entered in a ledger with Owe and are later moved to a balance by Pay or, in bulk,
 * by PayEverythingOwed. Cooldowns and day checks compare stored stamps with the time the caller
 * passes in.
 */
#include "profile/Profile.h"

#include <algorithm>
#include <climits>

#include "platform/Strings.h"
#include "profile/ProfileSchema.h"

// Sections: defaults; properties; mastery; heroes; markers and volumes; settings; video offers;
// daily reward; lucky spin; the ledger; the whole profile; raw keys; clocks.

namespace {
std::string Indexed(const char* base, int32_t index) { return base + std::to_string(index); }

// Balances stop at the ends of int32 rather than wrapping round.
int32_t Saturated(int32_t a, int32_t b) {
    // Added in 64 bits because a signed 32-bit overflow is undefined: 2147483640 plus 10 is
    // 2147483650 here and is then cut to 2147483647.
    const int64_t sum = int64_t(a) + b;
    return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Spin turns share the key NumberSpin with the lucky spin section, so the balance of SpinTurn and
// SpinTurns() are one value.
const char* BalanceKey(Currency currency) {
    switch (currency) {
        case Currency::Coin: return "Coin";
        case Currency::Gem: return "Gem";
        case Currency::Bean: return "Bean";
        case Currency::SpinTurn: break;
    }
    return "NumberSpin";
}

// These strings are the names under which a saved profile holds its markers; with one changed, the
// value saved under the old name is no longer found.
const char* MarkerKey(Profile::Marker marker) {
    switch (marker) {
        case Profile::Marker::Hero: return "RedNotiHero";
        case Profile::Marker::Shop: return "RedNotiShop";
        case Profile::Marker::Free: return "RedNotiFree";
        case Profile::Marker::Daily: return "RedNotiDaily";
        case Profile::Marker::Spin: return "RedNotiSpin";
        case Profile::Marker::KeyHelp: break;
    }
    return "KeyHelpShown";
}

constexpr int64_t kStampEpochDay = 18262;  // 2020-01-01
}  // namespace

// ---------------------------------------------------------------- defaults

void Profile::WriteDefaults() {
    // Missing keys are gathered first, so a profile that has them all opens no Action and writes
    // nothing.
    std::vector<const KeySpec*> missing;
    for (const KeySpec& spec : ProfileSchema::Keys()) {
        if (!spec.writtenAtOpen) continue;
        // For a family of numbered keys only entry 0 is looked for and written; the other entries
        // stay absent until something sets them.
        const std::string key = spec.index == KeySpec::Index::None ? std::string(spec.name) : std::string(spec.name) + "0";
        if (!Has(key)) missing.push_back(&spec);
    }
    if (missing.empty()) return;
    const Action defaults(*this);
    for (const KeySpec* spec : missing) {
        const std::string key = spec->index == KeySpec::Index::None ? std::string(spec->name) : std::string(spec->name) + "0";
        SetInt(key, static_cast<int32_t>(spec->fallback));
    }
}

// A key unknown to the schema reads 0 when absent. RawInt skips this lookup, so the two can differ
// for an absent key whose default is not 0.
int32_t Profile::Int(const std::string& key) const {
    const KeySpec* spec = ProfileSchema::Find(key);
    return store_->GetInt(key, spec ? static_cast<int32_t>(spec->fallback) : 0);
}

// ---------------------------------------------------------------- properties

int32_t Profile::Coin() const { return Int("Coin"); }
int32_t Profile::Gem() const { return Int("Gem"); }
int32_t Profile::Bean() const { return Int("Bean"); }
int32_t Profile::Balance(Currency currency) const { return Int(BalanceKey(currency)); }
void Profile::SetBalance(Currency currency, int32_t value) { SetInt(BalanceKey(currency), value); }

void Profile::Add(Currency currency, int32_t amount) {
    // Turns take their own path because new turns may also have to reset the spin's status and
    // give a video back; SetBalance would change the number alone.
    if (currency == Currency::SpinTurn) {
        AddSpinTurns(amount);
        return;
    }
    SetBalance(currency, Saturated(Balance(currency), amount));
}

int32_t Profile::HeroActive() const { return Int("HeroActive"); }
void Profile::SetHeroActive(int32_t idHero) { SetInt("HeroActive", idHero); }
int32_t Profile::NumberHeroUnlock() const { return Int("NumberHeroUnlock"); }
void Profile::SetNumberHeroUnlock(int32_t value) { SetInt("NumberHeroUnlock", value); }
int32_t Profile::LevelUnlock() const { return Int("LevelUnlock"); }
void Profile::SetLevelUnlock(int32_t value) { SetInt("LevelUnlock", value); }
int32_t Profile::LevelSelect() const { return Int("LevelSelect"); }
void Profile::SetLevelSelect(int32_t value) { SetInt("LevelSelect", value); }

// --- mastery ---

int32_t Profile::StarsFor(int32_t hpLeft, int32_t hpFull) {
    // Without a full health to measure against, a win still earns one star.
    if (hpFull <= 0) return 1;
    const int64_t left = std::max<int64_t>(0, hpLeft);
    // Both sides are multiplied out in 64 bits, which avoids division and overflow. With 200 full
    // health, 150 left gives 15000 against 15000 and earns 3 stars, 80 left gives 8000 against
    // 8000 and earns 2, and 79 earns 1.
    if (left * 100 >= int64_t(hpFull) * 75) return 3;
    if (left * 100 >= int64_t(hpFull) * 40) return 2;
    return 1;
}

int32_t Profile::LevelStars(int32_t level) const {
    if (level < 0) return 0;
    // Clamped on reading too, so an odd stored number never shows as more than kMaxStars or less
    // than 0.
    return std::clamp(Int("LevelStars" + std::to_string(level)), 0, kMaxStars);
}

void Profile::RecordStars(int32_t level, int32_t stars) {
    if (level < 0) return;
    // A recorded win counts for at least one star, which keeps 0 free to mean never won. Only a
    // better result is written: 2 after 3 leaves 3.
    stars = std::clamp(stars, 1, kMaxStars);
    if (stars > LevelStars(level)) SetInt("LevelStars" + std::to_string(level), stars);
}
int32_t Profile::AmountGotDaily() const { return Int("AmountGotDaily"); }
void Profile::SetAmountGotDaily(int32_t value) { SetInt("AmountGotDaily", value); }
int32_t Profile::DayGotDailyLast() const { return Int("DayGotDailyLast"); }
void Profile::SetDayGotDailyLast(int32_t value) { SetInt("DayGotDailyLast", value); }
int32_t Profile::DayGotSpinLast() const { return Int("DayGotSpinLast"); }
void Profile::SetDayGotSpinLast(int32_t value) { SetInt("DayGotSpinLast", value); }

// ---------------------------------------------------------------- heroes

// The hero list's two reads keep creating what they find missing: the roster's rules and the
// saved lists of earlier versions rely on those entries being there.
int32_t Profile::GetHeroUnlock(int32_t order) {
    const std::string key = Indexed("IdHeroUnlock", order);
    // A missing entry is stored as hero 0 before it is read, which is why this getter is not
    // const.
    if (!Has(key)) SetHeroUnlock(order, 0);
    return store_->GetInt(key);
}

void Profile::SetHeroUnlock(int32_t order, int32_t idHero) { SetInt(Indexed("IdHeroUnlock", order), idHero); }

// Expects a hero not yet unlocked, since every call appends an entry, and a list already in
// ascending order. Adding 3 to 0, 2, 5 first gives 0, 2, 5, 3; the pass swaps 3 with 5 and then
// finds 2 below 3, which leaves 0, 2, 3, 5. One pass is enough because only the new id is out of
// place.
void Profile::UpdateHeroUnlock(int32_t idHeroUnlock) {
    const Action whole(*this);  // the flag and the list change together
    SetInt(Indexed("UnlockHero", idHeroUnlock), 1);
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

// The first question about a hero also stores its answer: hero 0 is unlocked from the start,
// others are not. Later calls read that flag, and only the value 1 counts as unlocked.
bool Profile::CheckUnlockHero(int32_t idHero) {
    const std::string key = Indexed("UnlockHero", idHero);
    if (Has(key)) return store_->GetInt(key) == 1;
    const bool unlocked = idHero == 0;
    SetInt(key, unlocked ? 1 : 0);
    return unlocked;
}

bool Profile::BuyHero(int32_t idHero, int32_t price) {
    // Refused before the Action opens, so a purchase that fails writes nothing. Coins equal to the
    // price are enough: 500 coins at a price of 500 leave 0.
    if (Coin() < price) return false;
    const Action purchase(*this);  // the hero and its price land together
    UpdateHeroUnlock(idHero);
    SetBalance(Currency::Coin, Coin() - price);
    return true;
}

// ---------------------------------------------------------------- markers and volumes

bool Profile::HasMarker(Marker marker) const { return Has(MarkerKey(marker)); }
int32_t Profile::MarkerValue(Marker marker) const { return Int(MarkerKey(marker)); }
void Profile::SetMarker(Marker marker, int32_t value) { SetInt(MarkerKey(marker), value); }
// The mere presence of the Hero marker, whatever its value, tells that the home screen has started
// before. The key must therefore stay absent until StartHomeFirstTime writes it, and writing 0
// there is enough.
bool Profile::HomeStartedBefore() const { return HasMarker(Marker::Hero); }

void Profile::StartHomeFirstTime() {
    const Action first(*this);
    SetMarker(Marker::Hero, 0);
    SetMarker(Marker::Shop, 0);
    SetMusicVolume(1.0f);
    SetSoundVolume(1.0f);
}

// Uses the same key as Setting::ScreenShake, so a change made through either shows in both.
bool Profile::ScreenShake() const { return Int("ScreenShake") != 0; }
void Profile::SetScreenShake(bool on) { SetInt("ScreenShake", on ? 1 : 0); }

// Volumes are floats and go straight to the store, without the integer defaults that Int looks up;
// StartHomeFirstTime gives them their first value.
float Profile::MusicVolume() const { return store_->GetFloat("ValueMusic"); }
float Profile::SoundVolume() const { return store_->GetFloat("ValueSound"); }
void Profile::SetMusicVolume(float value) { store_->SetFloat("ValueMusic", value); }
void Profile::SetSoundVolume(float value) { store_->SetFloat("ValueSound", value); }

bool Profile::Sharp() const { return Int("Sharp") == 1; }
void Profile::SetSharp(bool sharp) { SetInt("Sharp", sharp ? 1 : 0); }
bool Profile::BatterySaver() const { return Int("BatterySaver") == 1; }
void Profile::SetBatterySaver(bool saver) { SetInt("BatterySaver", saver ? 1 : 0); }

// ---------------------------------------------------------------- settings

const char* Profile::SettingKey(Setting setting) {
    switch (setting) {
        case Setting::ControlLayout: return "ControlLayout";
        case Setting::PadFloating: return "PadFloating";
        case Setting::ControlSize: return "ControlSize";
        case Setting::ControlOpacity: return "ControlOpacity";
        case Setting::Haptics: return "Haptics";
        case Setting::ReducedMotion: return "ReducedMotion";
        case Setting::ScreenShake: return "ScreenShake";
        case Setting::LargeText: break;
    }
    return "LargeText";
}

int32_t Profile::SettingValue(Setting setting) const { return Int(SettingKey(setting)); }

void Profile::SetSetting(Setting setting, int32_t value) {
    // The range comes from the schema entry, so a new setting needs an entry there with its low
    // and high before it can be set.
    const KeySpec* spec = ProfileSchema::Find(SettingKey(setting));
    SetInt(SettingKey(setting), std::clamp(value, int32_t(spec->low), int32_t(spec->high)));
}

// ---------------------------------------------------------------- video offers

std::string Profile::OfferKey(Offer offer, const char* part, int slot) {
    // A free gift's key has no middle part: slot 1 gives "Status1" for a gift and "StatusShop1"
    // for a shop offer, which keeps the two sets of slots apart.
    return std::string(part) + (offer == Offer::Shop ? "Shop" : "") + std::to_string(slot);
}

namespace {
OwedReward OfferEntry(Profile::Offer offer, int slot) {
    return offer == Profile::Offer::Shop ? OwedReward::ShopOffer(slot) : OwedReward::FreeGift(slot);
}
}  // namespace

// A clock that went back (a month end of the 30-day clock, the player's hand) gives no time
// back: a cooldown keeps at most what it had left, and never more than a whole cooldown.
int32_t Profile::CooldownLeft(int32_t stamp, int32_t left, int32_t now) {
    // With stamp 1000 and 300 s left, now at 1100 leaves 200 and now at 1400 leaves 0. If the
    // clock has gone back to 900, the sum is 400 but the ceiling holds it at 300.
    const int64_t remaining = int64_t(stamp) + left - now;
    // The lower bound of 0 matters for a negative stored value: the next clamp needs a ceiling
    // that is not below its floor.
    const int64_t ceiling = std::clamp<int64_t>(left, 0, kCooldownSeconds);
    return int32_t(std::clamp<int64_t>(remaining, 0, ceiling));
}

void Profile::WriteOfferSlots(Offer offer) {
    std::vector<int> missing;
    // A slot counts as present once its Status key exists, so a running cooldown is not reset
    // here. No TimeAt is written, because its presence decides which clock OfferRemaining uses.
    for (int i = 0; i < kOfferSlots; ++i)
        if (!HasOfferSlot(offer, i)) missing.push_back(i);
    if (missing.empty()) return;
    const Action slots(*this);
    for (int i : missing) {
        SetInt(OfferKey(offer, "Status", i), 0);
        SetInt(OfferKey(offer, "TimeLive", i), 0);
        SetInt(OfferKey(offer, "TimeNow", i), 0);
    }
}

bool Profile::HasOfferSlot(Offer offer, int slot) const { return Has(OfferKey(offer, "Status", slot)); }
bool Profile::OfferCooling(Offer offer, int slot) const { return Int(OfferKey(offer, "Status", slot)) == 1; }

// A tick stamped in seconds since 2020 is measured by the calendar; one from before the stamps
// (an older profile) by the 30-day clock it was stamped with.
int32_t Profile::OfferRemaining(Offer offer, int slot, const DateTime& now) const {
    const int32_t left = Int(OfferKey(offer, "TimeLive", slot));
    const std::string stamp = OfferKey(offer, "TimeAt", slot);
    if (Has(stamp)) return CooldownLeft(Int(stamp), left, Stamp(now));
    return CooldownLeft(Int(OfferKey(offer, "TimeNow", slot)), left, ThirtyDayClock(now));
}

// Opens no Action itself; both callers hold one, so the cooldown lands together with the reward.
// The moment is stamped on both clocks, and OfferRemaining prefers TimeAt.
void Profile::StartCooldown(Offer offer, int slot, const DateTime& now) {
    SetInt(OfferKey(offer, "Status", slot), 1);
    SetInt(OfferKey(offer, "TimeLive", slot), kCooldownSeconds);
    SetInt(OfferKey(offer, "TimeNow", slot), ThirtyDayClock(now));
    SetInt(OfferKey(offer, "TimeAt", slot), Stamp(now));
}

// The reward is only entered in the ledger here and reaches the balance when Pay or
// PayEverythingOwed runs. Because cooldown and debt land together, the slot cannot start cooling
// with its reward unrecorded.
void Profile::OfferWatched(Offer offer, int slot, int32_t amount, const DateTime& now) {
    const Action watched(*this);
    StartCooldown(offer, slot, now);
    Owe(OfferEntry(offer, slot), amount);
}

// Pays straight into the balance and leaves no ledger entry, so a later Pay has nothing to add for
// this video.
void Profile::OfferWatchedUnseen(Offer offer, int slot, int32_t amount, const DateTime& now) {
    const Action watched(*this);
    StartCooldown(offer, slot, now);
    if (offer == Offer::FreeGift && MarkerValue(Marker::Free) == 0) SetMarker(Marker::Free, 1);
    Add(OfferEntry(offer, slot).currency(), amount);
}

// The time left and its stamp must move together. After 60 s of a 300 s cooldown this stores 240
// and the present moment; with the old stamp kept, the same 60 s would be taken off again and 180
// would remain.
void Profile::OfferTick(Offer offer, int slot, int32_t left, const DateTime& now) {
    const Action tick(*this);
    SetInt(OfferKey(offer, "TimeLive", slot), left);
    SetInt(OfferKey(offer, "TimeNow", slot), ThirtyDayClock(now));
    SetInt(OfferKey(offer, "TimeAt", slot), Stamp(now));
}

// The result tells whether the Free marker went from 1 back to 0. It is false for a shop offer or
// a marker at another value, though the slot's status is cleared in those cases too.
bool Profile::OfferReady(Offer offer, int slot) {
    const Action ready(*this);
    SetInt(OfferKey(offer, "Status", slot), 0);
    if (offer != Offer::FreeGift || MarkerValue(Marker::Free) != 1) return false;
    SetMarker(Marker::Free, 0);
    return true;
}

// ---------------------------------------------------------------- daily reward

bool Profile::DailyDue(const DateTime& now) const {
    // Needs a later calendar day than the last claim, so a clock set back does not make the reward
    // due. Without that key the older day of the month decides, where 0 stands for never claimed.
    if (Has("DayDailyLast")) return CalendarDay(now) > Int("DayDailyLast");
    const int32_t last = DayGotDailyLast();
    return last == 0 || last != now.day;
}

void Profile::ClaimDaily(Currency currency, int32_t amount, const DateTime& now) {
    const Action claim(*this);
    const int32_t n = AmountGotDaily();
    Add(currency, amount);
    // The count runs from 0 to 6 and starts over: 5 becomes 6, and 6 becomes 0, as does a stored
    // number outside that range.
    SetAmountGotDaily(n >= 0 && n <= 5 ? n + 1 : 0);
    SetDayGotDailyLast(now.day);
    // Once this key exists DailyDue goes by it and no longer looks at the day of the month.
    SetInt("DayDailyLast", CalendarDay(now));
    // Today's reward is taken: nothing is left for the marker to point at.
    SetMarker(Marker::Daily, 1);
}

// ---------------------------------------------------------------- lucky spin

bool Profile::SpinDayDue(const DateTime& now) const {
    // Without a StatusSpin key no spin day has been started yet, so one is due whatever the date.
    if (!Has("StatusSpin")) return true;
    if (Has("DaySpinLast")) return CalendarDay(now) > Int("DaySpinLast");
    return now.day != DayGotSpinLast();
}

// Sets the counts instead of adding to them: turns and videos left from an earlier day are
// dropped, and the day begins with one of each.
void Profile::StartSpinDay(const DateTime& now) {
    const Action day(*this);
    SetInt("StatusSpin", 0);
    SetInt("NumberSpin", 1);
    SetInt("NumberVideo", 1);
    SetDayGotSpinLast(now.day);
    SetInt("DaySpinLast", CalendarDay(now));
    SetMarker(Marker::Spin, 0);
}

int32_t Profile::SpinTurns() const { return Int("NumberSpin"); }
int32_t Profile::SpinVideoTurns() const { return Int("NumberVideo"); }
int32_t Profile::SpinStatus() const { return Int("StatusSpin"); }

// Expects at least one turn, as the count is lowered unchecked. With 1 turn and 1 video the turns
// reach 0, the status becomes 1 and the video count 0; with 2 turns only the turn count changes.
// The prize is owed in the same Action, so a turn is not spent without its prize on record.
void Profile::ThrowSpin(Currency kind, int32_t amount) {
    const Action throwing(*this);
    const int32_t turns = SpinTurns() - 1;
    SetInt("NumberSpin", turns);
    if (turns == 0 && SpinVideoTurns() >= 1) {
        SetInt("StatusSpin", 1);
        SetInt("NumberVideo", SpinVideoTurns() - 1);
    }
    Owe(OwedReward::SpinPrize(kind), amount);
}

void Profile::SpinVideoWatched() {
    const Action watched(*this);
    SetInt("StatusSpin", 0);  // first, so the video's own turn is not given back
    AddSpinTurns(1);
}

// At status 1 ThrowSpin has already taken a video out of the count. Turns that arrive from
// elsewhere make that video unnecessary, so it goes back: 0 turns and 0 videos plus a prize of 2
// turns become 2 turns and 1 video, with the status at 0.
void Profile::AddSpinTurns(int32_t value) {
    const Action turns(*this);
    SetInt("NumberSpin", Saturated(SpinTurns(), value));
    if (SpinStatus() == 1) {
        SetInt("StatusSpin", 0);
        SetInt("NumberVideo", SpinVideoTurns() + 1);
    }
}

// ---------------------------------------------------------------- the ledger

void Profile::Owe(OwedReward entry, int32_t amount) {
    // Zero and negative amounts leave the ledger as it is. Amounts for the same entry add up, so
    // 100 owed and then 50 more are paid as 150.
    if (amount <= 0) return;
    SetInt(entry.Key(), Saturated(Owed(entry), amount));
}

// A negative stored number reads as nothing owed, so Pay cannot take anything away from a balance.
int32_t Profile::Owed(OwedReward entry) const { return std::max(0, Int(entry.Key())); }

std::optional<Profile::Payment> Profile::Pay(OwedReward entry) {
    const int32_t amount = Owed(entry);
    if (amount <= 0) return std::nullopt;
    // The balance rises and the entry is cleared in one Action; apart, an interruption between
    // them could leave the reward paid and still owed. A second Pay for the same entry returns
    // nothing.
    const Action payment(*this);
    Add(entry.currency(), amount);
    SetInt(entry.Key(), 0);
    return Payment{entry.currency(), amount};
}

// PayEverythingOwed sees only the entries listed here, so a new reward source or slot has to be
// added or its debt stays unpaid at that point. The order also decides which currency the notice
// names first.
std::vector<OwedReward> Profile::Entries() {
    std::vector<OwedReward> all;
    for (int i = 0; i < kOfferSlots; ++i) all.push_back(OwedReward::FreeGift(i));
    for (int i = 0; i < kOfferSlots; ++i) all.push_back(OwedReward::ShopOffer(i));
    for (Currency kind : {Currency::Coin, Currency::Gem, Currency::Bean, Currency::SpinTurn})
        all.push_back(OwedReward::SpinPrize(kind));
    all.push_back(OwedReward::VictoryVideo());
    return all;
}

std::vector<Profile::Payment> Profile::PayEverythingOwed(const DateTime& now) {
    std::vector<Payment> paid;
    bool any = false;
    // A first pass that only reads: with nothing owed there is no Action, no new spin day and no
    // notice.
    for (const OwedReward& entry : Entries()) any = any || Owed(entry) > 0;
    if (!any) return paid;
    const Action payments(*this);
    // Turns won on a day gone by go to today's turns, not to the day the spin then starts over.
    if (Owed(OwedReward::SpinPrize(Currency::SpinTurn)) > 0 && SpinDayDue(now)) StartSpinDay(now);
    for (const OwedReward& entry : Entries()) {
        auto payment = Pay(entry);
        if (!payment) continue;
        // Payments in one currency are merged, so 100 coins from a gift and 400 from a spin are
        // reported as one payment of 500.
        auto same = std::find_if(paid.begin(), paid.end(), [&](const Payment& p) { return p.currency == payment->currency; });
        if (same != paid.end())
            same->amount = Saturated(same->amount, payment->amount);
        else
            paid.push_back(*payment);
    }
    // Queued, not shown: Notification collects it through TakeNotices when a banner is there.
    notices_.push_back(Text("profile.paid", {Describe(paid)}));
    return paid;
}

std::string Profile::Text(const std::string& key, std::initializer_list<std::string> values) const {
    // Without a text table the key itself stands in for the text, so callers still get something
    // to show.
    return texts_ ? texts_->Format(key, values) : key;
}

// "500 coins, 1 gem and 1 spin turn", in the table's words.
std::string Profile::Describe(const std::vector<Payment>& payments) const {
    std::string text;
    for (size_t i = 0; i < payments.size(); ++i) {
        const Payment& p = payments[i];
        const char* word = p.currency == Currency::Coin ? "coin" : p.currency == Currency::Gem ? "gem"
                           : p.currency == Currency::Bean ? "bean" : "turn";
        const std::string one = Text(std::string("currency.") + word + (p.amount == 1 ? "_one" : "_other"), {std::to_string(p.amount)});
        // The text so far goes in as the first value and the new part as the second. Two payments
        // use only list_and; with three, the second is joined by list_comma and the third by
        // list_and.
        text = i == 0 ? one : Text(i + 1 == payments.size() ? "common.list_and" : "common.list_comma", {text, one});
    }
    return text;
}

// ---------------------------------------------------------------- the ad network's memory

std::optional<DateTime> Profile::AdLastAppOpen() const {
    // Reverses Stamp by counting from the same day: a stored 3600 reads back as 01:00 on 1 January
    // 2020. No value means that no opening has been recorded.
    if (!Has("AdLastAppOpen")) return std::nullopt;
    return DateTime{2020, 1, 1, 0, 0, 0}.AddSeconds(Int("AdLastAppOpen"));
}
void Profile::SetAdLastAppOpen(const DateTime& at) { SetInt("AdLastAppOpen", Stamp(at)); }
int32_t Profile::AdVictories() const { return Int("AdVictories"); }
void Profile::SetAdVictories(int32_t victories) { SetInt("AdVictories", victories); }

// ---------------------------------------------------------------- raw keys

bool Profile::HasRaw(const std::string& key) const { return Has(key); }
int32_t Profile::RawInt(const std::string& key) const { return store_->GetInt(key); }
float Profile::RawFloat(const std::string& key) const { return store_->GetFloat(key); }
void Profile::SetRawInt(const std::string& key, int32_t value) { SetInt(key, value); }
void Profile::SetRawFloat(const std::string& key, float value) { store_->SetFloat(key, value); }

// ---------------------------------------------------------------- the whole profile

bool Profile::ReplaceWith(const StoredValues& values, std::string* aside, std::string* error) {
    // The copy comes before anything is deleted, and if it cannot be made the present profile
    // stays untouched.
    if (!store_->KeepCopy("before-import", aside, error)) return false;
    const Action replace(*this);
    // Clears keys that the new values do not mention, which would otherwise survive and mix two
    // profiles. Those keys then read their defaults.
    store_->DeleteAll();
    for (const auto& [key, value] : values) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            store_->SetInt(key, *i);
        else
            store_->SetFloat(key, std::get<float>(value));
    }
    return true;
}

std::vector<std::string> Profile::TakeNotices() {
    std::vector<std::string> out = store_->TakeNotices();
    for (auto& note : notices_) out.push_back(std::move(note));
    // The strings have been moved from, so the list is emptied; this also makes each of these
    // notes go out once.
    notices_.clear();
    return out;
}

// ---------------------------------------------------------------- clocks

int32_t Profile::ThirtyDayClock(int month, int day, int hour, int minute, int second) {
    // 30-day months and no year: the clock steps at month ends and at the new year.
    return second + 60 * minute + 3600 * hour + 86400 * day + 2592000 * month;
}

// At the same hour 31 January and 1 February give equal values: 1 times 2592000 plus 31 times
// 86400 and 2 times 2592000 plus 86400 are both 5270400. Stamp has no such steps.
int32_t Profile::ThirtyDayClock(const DateTime& at) { return ThirtyDayClock(at.month, at.day, at.hour, at.minute, at.second); }

// Counting from 2020 keeps the number small enough for the int32 store: midnight on 2 January 2020
// is 86400, and the limit is reached in January 2088, after which the value stays at the maximum.
int32_t Profile::Stamp(const DateTime& at) {
    const int64_t seconds = at.Seconds() - kStampEpochDay * 86400;
    return int32_t(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

// Day numbers keep growing across month ends and new years, so DailyDue and SpinDayDue can compare
// them with a plain greater-than.
int32_t Profile::CalendarDay(const DateTime& at) { return int32_t(at.DayNumber()); }
