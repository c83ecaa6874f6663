// A game controller in battle and the device's buzz: the stick and the d-pad steer the hero,
// the face and shoulder buttons cast, the triggers eat a bean and transform, Start pauses and
// resumes; a controller that comes mid-fight works at once and one that goes pauses the battle.
// A hit and a skill's release buzz the phone, unless the player turned it off.
#include "BattleFixture.h"
#include "platform/Input.h"

namespace battletest {
namespace {

constexpr int kPad = 3;

struct Controller : BattleFixture {
    void Press(PadButton b) {
        Input::QueuePadButton(kPad, b, true);
        Frames(1);
        Input::QueuePadButton(kPad, b, false);
        Frames(1);
    }
    bool Paused() { return Time::timeScale == 0 && Shown("PauseMenu/Pause"); }
};

TEST_F(Controller, ConnectedMidFightTheStickAndTheDpadSteerTheHero) {
    Open();
    Seconds(3);  // the hero has walked in
    Input::QueuePadDevice(kPad, true);
    Input::QueuePadAxis(kPad, PadAxis::LeftY, -1);  // up, from its first frame
    Frames(1);
    const Vector3 start = battle().PossitionTavroLive;
    Seconds(0.5);
    EXPECT_GT(battle().PossitionTavroLive.y, start.y + 0.2f);
    Input::QueuePadAxis(kPad, PadAxis::LeftY, 0);
    Input::QueuePadAxis(kPad, PadAxis::LeftX, 0.1f);  // inside the dead zone: the hero stops
    Frames(30);
    const Vector3 still = battle().PossitionTavroLive;
    Seconds(0.5);
    EXPECT_NEAR(battle().PossitionTavroLive.x, still.x, 0.01f);
    Input::QueuePadButton(kPad, PadButton::DpadRight, true);
    Seconds(0.5);
    Input::QueuePadButton(kPad, PadButton::DpadRight, false);
    Frames(1);
    EXPECT_GT(battle().PossitionTavroLive.x, still.x + 0.2f);
    EXPECT_LE(hero()->target.x, 1.0f);  // the pad's limit holds for the controller too
}

TEST_F(Controller, TheButtonsCastEatABeanAndTransform) {
    Open({{0, 1}, 0});
    Seconds(3);
    Input::QueuePadDevice(kPad, true);
    struct Case {
        PadButton button;
        int skill;
    };
    for (const Case& c : {Case{PadButton::A, 0}, Case{PadButton::B, 1}, Case{PadButton::X, 2}, Case{PadButton::Y, 3},
                          Case{PadButton::LeftShoulder, 4}, Case{PadButton::RightShoulder, 4}}) {
        SCOPED_TRACE(c.skill);
        battle().RegisterKI(100000);  // KI for any skill
        Seconds(2);                   // the last cast is done
        const int32_t before = battle().KILive;
        Press(c.button);
        EXPECT_LT(battle().KILive, before);  // a cast pays its KI
        EXPECT_EQ(battle().KILive, before - hero()->ManaCost(c.skill));
    }
    const int32_t beans = GameManager::Bean();
    Input::QueuePadAxis(kPad, PadAxis::LeftTrigger, 1);
    Frames(1);
    Input::QueuePadAxis(kPad, PadAxis::LeftTrigger, 0);
    Frames(1);
    EXPECT_EQ(GameManager::Bean(), beans - 1);
    Seconds(2);
    Input::QueuePadAxis(kPad, PadAxis::RightTrigger, 1);
    Frames(1);
    EXPECT_TRUE(player().ZorvanUpgrade);
}

TEST_F(Controller, StartPausesAndResumesAndBResumesToo) {
    Open();
    Input::QueuePadDevice(kPad, true);
    Frames(5);
    Press(PadButton::Start);
    EXPECT_TRUE(Paused());
    Press(PadButton::Start);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::timeScale, 1);
    Press(PadButton::Start);
    battle().RegisterKI(100000);
    const int32_t ki = battle().KILive;
    Press(PadButton::B);
    EXPECT_FALSE(Paused());
    EXPECT_GE(battle().KILive, ki) << "the B that resumed the fight cast nothing";
    // While the fight runs B casts and is no back: the fight goes on.
    Seconds(2);
    const int32_t beforeCast = battle().KILive;
    Press(PadButton::B);
    EXPECT_FALSE(Paused());
    EXPECT_LT(battle().KILive, beforeCast);
}

TEST_F(Controller, OnePulledOutMidFightPausesTheBattle) {
    Open();
    Input::QueuePadDevice(kPad, true);
    Frames(5);
    Input::QueuePadDevice(kPad, false);
    Frames(1);
    EXPECT_TRUE(Paused());
    // Already paused, a second controller going leaves it paused (no toggle back).
    Input::QueuePadDevice(kPad + 1, true);
    Frames(1);
    Input::QueuePadDevice(kPad + 1, false);
    Frames(2);
    EXPECT_TRUE(Paused());
}

TEST_F(Controller, WhileTheDefeatPanelShowsNeitherStartNorAPulledControllerPauses) {
    Open();
    Input::QueuePadDevice(kPad, true);
    battle().UpdateHP(battle().HP);
    player().TavroDie();
    Seconds(2);
    ASSERT_TRUE(Shown("Lose"));
    Press(PadButton::Start);
    Input::QueuePadDevice(kPad, false);
    Frames(1);
    EXPECT_FALSE(Shown("PauseMenu/Pause"));
}

// The buzz: a hit, and each skill's release (skill 1 releases two shots).
TEST_F(Controller, AHitAndASkillsReleaseBuzzThePhoneUnlessTurnedOff) {
    struct Case {
        const char* what;
        bool supported, on;
        size_t pulses;
    };
    for (const Case& c : {Case{"on", true, true, 2}, Case{"turned off", true, false, 0}, Case{"no vibration", false, true, 0}}) {
        SCOPED_TRACE(c.what);
        haptics.supported = c.supported;
        haptics.pulses.clear();
        settings.SetHaptics(c.on);
        Open();
        Seconds(3);
        player().UpdateHP(10);
        battle().RegisterKI(100000);
        ui().CastSkill(0);
        Seconds(1.5);
        EXPECT_EQ(haptics.pulses.size(), c.pulses);
        if (c.pulses == 2) {
            EXPECT_EQ(haptics.pulses[0], BattleServices::kHitPulse);
            EXPECT_EQ(haptics.pulses[1], BattleServices::kReleasePulse);
        }
        engine.RemoveAllNow();
    }
}

TEST_F(Controller, AShieldedHitDoesNotBuzz) {
    Open();
    Seconds(3);
    hero()->TakeShield(5);
    player().UpdateHP(0);  // what a blocked shot costs
    EXPECT_TRUE(haptics.pulses.empty());
}

}  // namespace
}  // namespace battletest
