// What the HUD says about itself: each skill button's KI cost, a dimmed button while the KI
// cannot pay it and a "Not enough KI" cue when it is pressed anyway, the keys on a device that
// has them, the numbers in the HP and KI bars; on the victory panel, how well the level was won
// and that the video's coins, once confirmed, start the next level.
#include "BattleFixture.h"
#include "battle/Tavro.h"
#include "platform/RectTransform.h"
#include "platform/Application.h"
#include "profile/Profile.h"

namespace battletest {
namespace {

using HudSays = BattleFixture;

Label* LabelOf(BattleFixture& f, const std::string& name) {
    Object* o = f.Find(name);
    return o ? o->GetComponent<Label>() : nullptr;
}

bool Dimmed(BattleFixture& f, int skill) {
    return f.Find("CastSkill_" + std::to_string(skill))->GetComponent<Image>()->color.r < 1;
}

// Used to give no sign: a press without the KI did nothing and said nothing.
TEST_F(HudSays, EachSkillSaysItsCostDimsWhileTheKiFallsShortAndSaysSoWhenPressed) {
    Open();
    for (int skill = 0; skill < 5; ++skill) {
        SCOPED_TRACE(skill);
        const int cost = Tavro::CostOf(1000, 0, skill);  // hero 0: 66, 71, 76, 83, 90
        const std::string name = "CastSkill_" + std::to_string(skill);
        struct Case {
            int ki;
            bool shortOfKi;
        } cases[] = {{cost + 1, false}, {cost, true}, {0, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.ki);
            Seconds(1.2);  // the last cast is over, the last cue gone
            battle().KILive = c.ki;
            Frames(1);
            EXPECT_EQ(LabelOf(*this, "SkillCostText_" + std::to_string(skill))->text, std::to_string(cost));
            EXPECT_EQ(Dimmed(*this, skill), c.shortOfKi);
            Press(name);
            Frames(1);
            EXPECT_EQ(Shown("SkillShortCue_" + std::to_string(skill)), c.shortOfKi);
            EXPECT_EQ(battle().KILive, c.shortOfKi ? c.ki : 1) << "a cast pays its cost, a refused one nothing";
        }
        Seconds(GameUI::kCueSeconds + 0.1);
        EXPECT_FALSE(Shown("SkillShortCue_" + std::to_string(skill))) << "the cue is short";
    }
}

TEST_F(HudSays, ALockedSkillShowsNoCostAndNoCue) {
    Open();
    ui().StatusSkillButton[4] = 0;
    battle().KILive = 0;
    Frames(1);
    EXPECT_EQ(LabelOf(*this, "SkillCostText_4")->text, "");
    EXPECT_FALSE(Dimmed(*this, 4));
    Press("CastSkill_4");
    Frames(1);
    EXPECT_FALSE(Shown("SkillShortCue_4"));
}

TEST_F(HudSays, TheKeysShowOnlyOnADeviceWithKeys) {
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard);
        Application::hasKeyboard = keyboard;
        Open();
        for (int skill = 0; skill < 5; ++skill) {
            Object* key = Find("SkillKey_" + std::to_string(skill));
            EXPECT_EQ(key != nullptr, keyboard);
            if (key) {
                EXPECT_EQ(key->Find("Key")->GetComponent<Label>()->text, std::to_string(skill + 1));
            }
        }
    }
    Application::hasKeyboard = true;
}

TEST_F(HudSays, TheBarsSayTheirNumbers) {
    Open();
    EXPECT_EQ(LabelOf(*this, "HPNumber")->text, "1000 / 1000");
    EXPECT_EQ(LabelOf(*this, "KINumber")->text, "1000 / 1000");
    battle().UpdateHP(265);
    battle().UpdateKI(90);
    Frames(1);
    EXPECT_EQ(LabelOf(*this, "HPNumber")->text, "735 / 1000");
    EXPECT_EQ(LabelOf(*this, "KINumber")->text, "910 / 1000");
    battle().HPLive = -40;  // a last hit past zero reads zero
    Frames(1);
    EXPECT_EQ(LabelOf(*this, "HPNumber")->text, "0 / 1000");
}

// Pins "OK" on the +600 popup starting the next level at once: twice the player wanted the
// roster to spend the coins first. The button, the line under it and the popup say where the
// confirmation leads, also on the last level, which the next button plays again.
TEST_F(HudSays, TheVictorysVideoSaysItsCoinsLeadToTheNextLevel) {
    struct Case {
        int level;
        const char* next;
    } cases[] = {{0, "level 2"}, {3, "level 5"}, {59, "this level again"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Battle b;
        b.level = c.level;
        b.bosses = true;
        Open(b);
        ui().Victoria();
        Object* video = Find("Win/Card/RewardX2Button");
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->Find("Text")->GetComponent<Label>()->text, "+600 & NEXT");
        EXPECT_EQ(LabelOf(*this, "VideoNextText")->text, std::string("600 coins by video, then ") + c.next);
        ui().RewardX2();
        EXPECT_EQ(LabelOf(*this, "RewardNextText")->text, std::string("Take the coins and play ") + c.next);
        EXPECT_EQ(Find("ConfirmRewardX2")->Find("Text")->GetComponent<Label>()->text, "TAKE & PLAY");
        GameManager::profile().Pay(OwedReward::VictoryVideo());
    }
}

// One to three stars from the HP left at the win, on the victory panel and kept for the map; a
// replay won less well keeps the best.
TEST_F(HudSays, TheVictoryPanelShowsTheStarsTheHPLeftEarned) {
    struct Case {
        int hpLeft, stars, kept;
    } cases[] = {{1000, 3, 3}, {500, 2, 3}, {120, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hpLeft);
        Battle b;
        b.level = 4;
        Open(b);
        battle().HPLive = c.hpLeft;
        ui().Victoria();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Find("WinStar_" + std::to_string(i))->GetComponent<Image>()->color == Color::White(), i < c.stars)
                << "star " << i;
        EXPECT_EQ(GameManager::LevelStars(4), c.kept);
    }
}

// Pins the 4:3 top strip: the coins bar ran over the hero's HP and KI panel. At every shape the
// hero's panel (portrait, name, bars and their backing) and the counters' strip stand apart.
TEST_F(HudSays, TheCountersAndTheHerosPanelStandApartAtEveryShape) {
    const char* hero[] = {"PortraitFrame", "NameBack", "NameText", "ContentHP", "ContentKI", "HPNumber", "KINumber"};
    const char* counters[] = {"CounterBack", "CoinText", "CoinTextIcon", "GemText", "BeanText", "LevelText", "PauseButton"};
    for (int width : {1440, 1920, 2340, 2520}) {
        SCOPED_TRACE(width);
        Screen::SetWindow(width, 1080);
        Open();
        for (const char* a : hero)
            for (const char* b : counters) {
                const Rect ra = RectTransform::ScreenRectOf(Find(a)), rb = RectTransform::ScreenRectOf(Find(b));
                const bool apart = ra.x + ra.w <= rb.x || rb.x + rb.w <= ra.x || ra.y + ra.h <= rb.y || rb.y + rb.h <= ra.y;
                EXPECT_TRUE(apart) << a << " and " << b << " overlap";
            }
    }
    Screen::Reset();
}

}  // namespace
}  // namespace battletest
