// The whole road of a new player, end to end through the automation driver: the real binary,
// headless, a fresh profile, a pinned clock and seed. One game process walks the ordered steps;
// each step is its own test so a failure names it, and the steps after a failed one are skipped.
// Sections: the road, the failed video. Session.h holds the helpers and the fight.
#include "Session.h"

namespace {
using namespace e2e;

// GoogleTest builds a new fixture object for every test, so whatever must outlive a step is
// static: the session, the broken flag and the coin baseline. Each step starts on the screen and
// with the balances the one before it left, so the steps only work in their declared order; one
// run alone or shuffled begins in the wrong place.
class Road : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session = new Session("fill"); }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }
    void SetUp() override {
        // A skip raised in SetUp keeps the step's body from running. It is not a failure, so
        // TearDown leaves the flag as it was and every later step is skipped too.
        if (broken) GTEST_SKIP() << "an earlier step of the road failed";
    }
    void TearDown() override {
        // HasFailure counts a failed EXPECT as well as a failed ASSERT, so even a step that ran to
        // its end stops the road when one of its checks missed.
        if (HasFailure()) broken = true;
    }
    // Bound when the fixture object is built, which is after SetUpTestSuite, so the pointer is
    // already set.
    Session& s = *session;

    static inline Session* session = nullptr;
    static inline bool broken = false;
    // What the road has paid so far, carried from step to step.
    static inline int coinsBeforeBattle = 0;
};

// ---------------------------------------------------------------- the road

TEST_F(Road, Step01_SplashLeadsToTheHomeScreenWithTheDailyPopup) {
    EXPECT_EQ(s.Scene(), kSplash);
    EXPECT_FALSE(s.Has("Coin"));  // a fresh profile
    ASSERT_TRUE(s.StepUntilScene(kHome));
    Json frame = s.Cmd({{"cmd", "scene"}});
    // 6 * 60 is 360 frames, at 60 to the second. The counter is read on arrival, because frames
    // stepped later would let too short a splash pass.
    EXPECT_GE(frame["frame"].get<int>(), 6 * 60) << "the splash holds the home screen back for 6 s";
    s.CloseAnyAd();  // the app-open ad
    EXPECT_FALSE(s.AdShowing());
    // The profile's first reads.
    EXPECT_EQ(s.Int("Coin"), 200);
    EXPECT_EQ(s.Int("Gem"), 15);
    EXPECT_EQ(s.Int("Bean"), 10);
    EXPECT_EQ(s.Int("HeroActive"), 0);
    EXPECT_EQ(s.Int("RedNotiHero"), 0);
    EXPECT_EQ(s.Int("RedNotiShop"), 0);
    EXPECT_FLOAT_EQ(s.Float("ValueMusic"), 1.0f);
    EXPECT_FLOAT_EQ(s.Float("ValueSound"), 1.0f);
    // A new day opens the daily reward on its first day.
    EXPECT_TRUE(s.Shown("DetailRewardDaily"));
    EXPECT_TRUE(s.Shown("DetailRewardDaily/Reward"));
    EXPECT_EQ(s.Text("AmountDayRewardText"), "DAY 1");
    EXPECT_EQ(s.Int("AmountGotDaily"), 0);
}

TEST_F(Road, Step02_DailyRewardClaimPaysTheFirstDay) {
    // Read from the panel before the claim, so the checks follow the amount offered: an offer of
    // 100 must turn the starting 200 into 300.
    const int amount = std::stoi(s.Text("AmountRewardText"));
    ASSERT_GT(amount, 0);
    const std::string icon = s.Find("IconRewardImage")["sprite"];
    ASSERT_NE(icon.find("coin"), std::string::npos) << "the first day pays coins; its icon is " << icon;
    ASSERT_TRUE(s.Click("ButtonComfirm"));
    EXPECT_EQ(s.Int("Coin"), 200 + amount);
    EXPECT_EQ(s.Text("CoinRewardDailyText"), std::to_string(200 + amount));
    EXPECT_EQ(s.Int("AmountGotDaily"), 1);
    EXPECT_EQ(s.Int("DayGotDailyLast"), kToday);
    EXPECT_FALSE(s.Shown("DetailRewardDaily/Reward"));
    EXPECT_TRUE(s.Shown("Day0/Confirm0")) << "the claimed day is marked";
    ASSERT_TRUE(s.Click("DetailRewardDaily/Card/BackButton"));
    EXPECT_FALSE(s.Shown("DetailRewardDaily"));
}

TEST_F(Road, Step03_FreeGiftPaysAfterTheVideoCloses) {
    const int coins = s.Int("Coin");
    ASSERT_TRUE(s.Click("OpenFree"));
    EXPECT_TRUE(s.Shown("PanelCanvas/Free"));
    EXPECT_EQ(s.Int("RedNotiFree"), 1);
    ASSERT_TRUE(s.Click("FreeButton_0"));
    ASSERT_EQ(s.AdComes(), "rewarded");
    // 360 frames wait out the video's countdown. The status must still be 0 after them, which
    // shows that the close, not the watching, earns the gift.
    s.Step(60 * 6);
    EXPECT_EQ(s.Int("Status0"), 0) << "nothing is owed before the video closes";
    ASSERT_EQ(s.Cmd({{"cmd", "ad"}, {"action", "close"}})["ok"], true);
    // Six frames are a tenth of a second, well inside the half-second delay, so a reward that came
    // at once would be caught here.
    s.Step(6);
    EXPECT_FALSE(s.Shown("Free/Reward")) << "the reward comes half a second after the close";
    ASSERT_TRUE(s.StepUntil([&] { return s.Shown("Free/Reward"); }, 60, 5));
    EXPECT_EQ(s.Text("Free/Reward/Card/RewardText"), "300");
    // The status changes as soon as the reward is shown, while the coins wait for the confirm
    // button; the two are checked apart for that reason.
    EXPECT_EQ(s.Int("Status0"), 1);
    EXPECT_EQ(s.Int("Coin"), coins) << "the gift is paid only on confirming";
    ASSERT_TRUE(s.Click("Free/Reward/Card/ConfirmButton"));
    EXPECT_EQ(s.Int("Coin"), coins + 300);
    EXPECT_EQ(s.Text("CoinFreeText"), std::to_string(coins + 300));
    EXPECT_FALSE(s.Shown("Free/Reward"));
    // A range from 1101 to 1200 instead of one number, so the frames stepped since the reward
    // appeared do not upset the check.
    EXPECT_GT(s.Int("TimeLive0"), 1100);
    EXPECT_LE(s.Int("TimeLive0"), 1200);
    ASSERT_TRUE(s.Click("CloseFree"));
}

TEST_F(Road, Step04_LevelMapOpensOnLevelOne) {
    ASSERT_TRUE(s.Click("PlayButton"));
    ASSERT_TRUE(s.StepUntilScene(kLevelMap));
    EXPECT_EQ(s.Text("LoadLevel_0/Badge/Number"), "1");
    EXPECT_TRUE(s.Shown("LoadLevel_0/Musty")) << "the marker sits on the newest open level";
    EXPECT_TRUE(s.Has("LevelUnlock"));
    EXPECT_EQ(s.Int("LevelUnlock"), 1);
    // A tap on a locked level starts nothing.
    s.Click("LoadLevel_1");
    // The click's own result is left unchecked; what counts is that two seconds later the scene
    // and the selected level are unchanged.
    s.Step(120);
    EXPECT_EQ(s.Scene(), kLevelMap);
    EXPECT_EQ(s.Int("LevelSelect"), 0);
}

TEST_F(Road, Step05_LevelOneIsWonWithThePadAndTheSkills) {
    // Taken before the battle loads, since coins picked up in the fight are part of what Step06
    // accounts for.
    coinsBeforeBattle = s.Int("Coin");
    ASSERT_TRUE(s.Click("LoadLevel_0"));
    ASSERT_TRUE(s.StepUntilScene(kBattle));
    EXPECT_EQ(s.Int("LevelSelect"), 0);
    EXPECT_EQ(s.Text("LevelText"), "Lv. 1");
    Json heroes = HeroCatalogue();
    ASSERT_TRUE(heroes.is_object());
    EXPECT_EQ(s.Text("Canvas/NameText"), heroes["heroes"][0]["NameHero"].get<std::string>());
    EXPECT_EQ(s.Text("Canvas/CoinText"), std::to_string(coinsBeforeBattle));
    // The pad moves the hero: it walks in, then heads for the touched lane.
    s.Step(120);
    // Only the second coordinate is checked below: the hero must reach the height of -1.5, to
    // within 0.1.
    s.PadTap(-3.0, -1.5);
    s.Step(120);
    Json hero = s.Fighter();
    // Stops the step before the lookup below, where a missing position would throw instead of
    // giving this message.
    ASSERT_TRUE(hero.contains("world")) << "no hero fighter in the battle";
    EXPECT_NEAR(hero["world"][1].get<double>(), -1.5, 0.1);
    // A skill costs KI.
    ASSERT_TRUE(s.Click("CastSkill_0"));
    s.Step(2);
    // The default of -1 makes a missing bar fail the first check, so it cannot pass for spent KI.
    const double ki = s.Find("Canvas/KIBar/ContentKI").value("fill", -1.0);
    EXPECT_GT(ki, 0.0);
    EXPECT_LT(ki, 1.0);
    ASSERT_EQ(s.Fight(true), "Win");
}

TEST_F(Road, Step06_VictoryPaysTheCoinReward) {
    s.Step(30);
    EXPECT_EQ(s.TimeScale(), 0.0f);
    s.CloseAnyAd();  // the interstitial after a victory
    const int reward = std::stoi(s.Text("CoinWinText"));
    const int bonus = std::stoi(s.Text("CoinWinBonusText"));
    EXPECT_GE(reward, 50);
    EXPECT_LE(reward, 99);
    EXPECT_GE(bonus, 0);
    EXPECT_LE(bonus, 24);
    // Coin pickups during the fight pay 100 each.
    const int gained = s.Int("Coin") - coinsBeforeBattle;
    // With a reward of 70, a bonus of 10 and two pickups the gain is 280, and 280 - 80 leaves 200,
    // a multiple of 100. This lower bound is needed beside the remainder check, which a gain
    // exactly 100 short would also pass.
    EXPECT_GE(gained, reward + bonus);
    EXPECT_EQ((gained - reward - bonus) % 100, 0) << "gained " << gained;
    EXPECT_EQ(s.Int("LevelUnlock"), 2);
}

TEST_F(Road, Step07_NextLevelStartsLevelTwo) {
    ASSERT_TRUE(s.Click("Win/Card/NextButton"));
    EXPECT_EQ(s.Int("LevelSelect"), 1);
    // Both levels are played in the same scene, so the scene number cannot tell the new battle
    // from the old one; the level text and the hidden loading screen do.
    ASSERT_TRUE(s.StepUntil([&] { return s.Text("LevelText") == "Lv. 2" && !s.Shown("Load"); }, 60 * 30));
    EXPECT_EQ(s.Scene(), kBattle);
    EXPECT_EQ(s.TimeScale(), 1.0f);
    EXPECT_FALSE(s.Shown("PanelCanvas/Win"));
    // A new baseline, with the first victory's coins already in it, so that Step08 measures the
    // second battle alone.
    coinsBeforeBattle = s.Int("Coin");
}

TEST_F(Road, Step08_LevelTwoIsWonAndPaysTwiceTheDraw) {
    ASSERT_EQ(s.Fight(true), "Win");
    s.Step(30);
    s.CloseAnyAd();
    const int reward = std::stoi(s.Text("CoinWinText"));
    const int bonus = std::stoi(s.Text("CoinWinBonusText"));
    // The draw of level 1 times the level number.
    EXPECT_EQ(reward % 2, 0);
    // Level 1 draws 50 to 99, so doubled it is 100 to 198: a draw of 73 shows as 146. The bonus of
    // 0 to 24 likewise becomes 0 to 48.
    EXPECT_GE(reward, 100);
    EXPECT_LE(reward, 198);
    EXPECT_EQ(bonus % 2, 0);
    EXPECT_LE(bonus, 48);
    const int gained = s.Int("Coin") - coinsBeforeBattle;
    EXPECT_GE(gained, reward + bonus);
    EXPECT_EQ((gained - reward - bonus) % 100, 0) << "gained " << gained;
    EXPECT_EQ(s.Int("LevelUnlock"), 3);
}

// The first levels are built to be won by a new hero; a quick defeat needs the last level, so
// the profile is pointed there with pref_set before the replay button starts the battle.
TEST_F(Road, Step09_DefeatOnTheLastLevelOffersTheGemRevive) {
    const int gems = s.Int("Gem");
    // LevelSelect counts from 0, so 59 is the level shown as "Lv. 60". It must be set before the
    // replay button is clicked.
    ASSERT_EQ(s.Cmd({{"cmd", "pref_set"}, {"key", "LevelSelect"}, {"int", 59}})["ok"], true);
    ASSERT_TRUE(s.Click("Win/Card/ReplayButton"));
    ASSERT_TRUE(s.StepUntil([&] { return s.Text("LevelText") == "Lv. 60" && !s.Shown("Load"); }, 60 * 30));
    ASSERT_EQ(s.Fight(false), "Lose") << "hero 0 standing in the lane of the last level's bosses must fall";
    EXPECT_EQ(s.TimeScale(), 0.0f);
    EXPECT_EQ(s.Text("GemUseText"), "-1");
    EXPECT_EQ(s.Int("Gem"), gems);
}

TEST_F(Road, Step10_ReviveSpendsOneGemAndRaisesTheNextPrice) {
    const int gems = s.Int("Gem");
    ASSERT_TRUE(s.Click("UseGemButton"));
    EXPECT_EQ(s.Int("Gem"), gems - 1);
    EXPECT_EQ(s.Text("Canvas/GemText"), std::to_string(gems - 1));
    EXPECT_FALSE(s.Shown("PanelCanvas/Lose"));
    EXPECT_EQ(s.TimeScale(), 1.0f);
    // The fighter is not expected at once after the revive, so its return is awaited before its
    // health is read.
    ASSERT_TRUE(s.StepUntil([&] { return s.Fighter().contains("world"); }, 120));
    EXPECT_DOUBLE_EQ(s.Find("Canvas/HPBar/ContentHP").value("fill", -1.0), 1.0) << "the hero comes back whole";
    // A second defeat in the same battle is what brings up the raised price. That revive is not
    // bought, which is why Step13 finds 15 - 1 gems.
    ASSERT_EQ(s.Fight(false), "Lose");
    EXPECT_EQ(s.Text("GemUseText"), "-2");
    EXPECT_EQ(s.Int("LevelUnlock"), 3) << "a lost battle opens nothing";
}

TEST_F(Road, Step11_HomeFromTheDefeatPanel) {
    ASSERT_TRUE(s.Click("Lose/Card/HomeButton"));
    ASSERT_TRUE(s.StepUntilScene(kHome));
    // Four seconds give a popup time to open, so its absence below means something.
    s.Step(60 * 4);
    s.CloseAnyAd();
    EXPECT_EQ(s.TimeScale(), 1.0f);
    EXPECT_FALSE(s.Shown("DetailRewardDaily")) << "the day's reward is already claimed";
    EXPECT_EQ(s.Int("AmountGotDaily"), 1);
}

TEST_F(Road, Step12_RosterBuysTheNextHeroWithTheCoinsWon) {
    ASSERT_TRUE(s.Click("HeroButton"));
    ASSERT_TRUE(s.StepUntilScene(kHero));
    EXPECT_EQ(s.Int("RedNotiHero"), 1);
    const int price = HeroCatalogue()["heroes"][1]["Price"];
    ASSERT_TRUE(s.Click("ChangeHero_1"));
    EXPECT_EQ(s.Text("PriceText"), "Price: " + std::to_string(price));
    EXPECT_EQ(s.Text("MutiButton/Text"), "BUY " + std::to_string(price));
    const int coins = s.Int("Coin");
    // The road guarantees 200 to start with, the daily reward, 300 from the gift and at least 50
    // and 100 from the victories: 650 and the daily amount. A catalogue price above that can fail
    // here with nothing wrong in the purchase.
    ASSERT_GE(coins, price) << "the road's gifts and two victories must pay for the first hero";
    ASSERT_TRUE(s.Click("MutiButton"));
    EXPECT_EQ(s.Int("Coin"), coins - price);
    EXPECT_EQ(s.Text("CoinText"), std::to_string(coins - price));
    EXPECT_EQ(s.Int("UnlockHero1"), 1);
    EXPECT_EQ(s.Int("NumberHeroUnlock"), 2);
    // The number in the key is a place in the list of owned heroes and the value is the hero's id;
    // here both happen to be 1.
    EXPECT_EQ(s.Int("IdHeroUnlock1"), 1);
    EXPECT_EQ(s.Int("HeroActive"), 0) << "buying does not make the hero active";
    EXPECT_EQ(s.Text("MutiButton/Text"), "MAKE ACTIVE");
    s.Step(20);  // the button that just changed meaning takes taps again
    ASSERT_TRUE(s.Click("MutiButton"));
    EXPECT_EQ(s.Int("HeroActive"), 1);
    EXPECT_FALSE(s.Shown("MutiButton"));
}

TEST_F(Road, Step13_BackHomeWithTheProfileKept) {
    const int coins = s.Int("Coin");
    ASSERT_TRUE(s.Click("BackButton"));
    ASSERT_TRUE(s.StepUntilScene(kHome));
    EXPECT_EQ(s.Int("Coin"), coins);
    EXPECT_EQ(s.Int("Gem"), 15 - 1);
    EXPECT_EQ(s.Int("Bean"), 10);
    EXPECT_EQ(s.Int("HeroActive"), 1);
    EXPECT_EQ(s.Int("LevelUnlock"), 3);
    EXPECT_EQ(s.Int("Status0"), 1);
    EXPECT_EQ(s.Int("AmountGotDaily"), 1);
    // The process ends here and must exit with 0, so any further step belongs before this one.
    EXPECT_EQ(s.Cmd({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(s.game.Wait(), 0);
}

// ---------------------------------------------------------------- the failed video

TEST(RoadWithoutAds, FreeGiftWithNoVideoPaysNothingAndSaysWhy) {
    // The advert answer is given when the session is made, so this case needs a game of its own.
    // Being outside the Road fixture, it runs even when the road has broken.
    Session s("nofill");
    ASSERT_TRUE(s.StepUntilScene(kHome));
    s.Step(60 * 4);
    s.CloseAnyAd();
    if (s.Shown("DetailRewardDaily/Reward")) s.Click("ButtonComfirm");
    if (s.Shown("DetailRewardDaily")) s.Click("DetailRewardDaily/Card/BackButton");
    // Read after the daily reward is claimed, as that claim pays coins too and would hide whether
    // the gift paid.
    const int coins = s.Int("Coin");
    ASSERT_TRUE(s.Click("OpenFree"));
    ASSERT_TRUE(s.Click("FreeButton_0"));
    EXPECT_FALSE(s.AdShowing());
    s.Step(60);
    EXPECT_TRUE(s.Shown("NotificationBelow"));
    EXPECT_EQ(s.Text("Belowtext"), "Check your internet connection or you have already watched enough for today");
    EXPECT_FALSE(s.Shown("Free/Reward"));
    EXPECT_EQ(s.Int("Coin"), coins);
    // In Step03 the same value turns to 1 once the video has been watched and closed.
    EXPECT_EQ(s.Int("Status0"), 0) << "no cooldown without a video";
}

}  // namespace
