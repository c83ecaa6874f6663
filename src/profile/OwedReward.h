#pragma once
// OwedReward: one entry of the ledger of rewards the player was shown and has not been paid yet
// (a watched video's gift or offer, a spin's prize, the victory video's coins). The entry's key
// in the profile holds the amount owed; which currency it pays follows from the entry.
#include <cstdint>
#include <string>

enum class Currency { Coin = 0, Gem = 1, Bean = 2, SpinTurn = 3 };

struct OwedReward {
    enum class Source { FreeGift, Shop, Spin, Victory };
    Source source = Source::Victory;
    int32_t slot = 0;  // the gift or offer (its slot is its currency); for the spin, the kind

    static OwedReward FreeGift(int32_t gift) { return {Source::FreeGift, gift}; }
    static OwedReward ShopOffer(int32_t offer) { return {Source::Shop, offer}; }
    static OwedReward SpinPrize(Currency kind) { return {Source::Spin, static_cast<int32_t>(kind)}; }
    static OwedReward VictoryVideo() { return {Source::Victory, 0}; }

    Currency currency() const { return source == Source::Victory ? Currency::Coin : static_cast<Currency>(slot); }
    std::string Key() const {
        switch (source) {
            case Source::FreeGift: return "OwedFree" + std::to_string(slot);
            case Source::Shop: return "OwedShop" + std::to_string(slot);
            case Source::Spin: return "OwedSpin" + std::to_string(slot);
            case Source::Victory: break;
        }
        return "OwedVictory";
    }
    bool operator==(const OwedReward&) const = default;
};
