// The reward video prompt: its own message line, shown for 3 s of game time.
#include <gtest/gtest.h>

#include "content/common/Texts.h"
#include "content/ui/UiKit.h"
#include "platform/Application.h"
#include "menus/ControlRewardVideo.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// Builds one prompt on a bare canvas, with no menu scene, so that its message can be timed on its
// own. SetUp wires the panel, label and texts by hand; the tests then call ShowQuestion and let
// the headless runner advance the clock that hides the panel again.
struct ControlRewardVideoTest : ::testing::Test {
    Engine engine;
    HeadlessRunner run{engine};
    ControlRewardVideo* prompt = nullptr;

    void SetUp() override {
        Object* canvas = ui::Canvas("Canvas");
        prompt = CreateObject("ControlRewardVideo", canvas)->AddComponent<ControlRewardVideo>();
        Object* panel = ui::Panel(canvas, "Notification", {});
        prompt->Notification = panel;
        prompt->NotificationText = ui::MakeLabel(panel, "NotificationText", "", {});
        // Starts hidden, so a later Shown() can be true only because ShowQuestion opened it.
        panel->SetActive(false);
        prompt->services.strings = &content::EnglishTexts();
    }
    bool Shown() const { return prompt->Notification->activeSelf(); }
};

TEST_F(ControlRewardVideoTest, ShowsItsMessageForThreeSecondsOfGameTime) {
    prompt->ShowQuestion();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(prompt->NotificationText->text, "YOU NEED CHECK INTERNET CONNECTION");
    run.RunSeconds(2.9);
    EXPECT_TRUE(Shown());
    run.RunSeconds(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(prompt->checkNotification);
}

TEST_F(ControlRewardVideoTest, StaysWhileGameTimeIsStopped) {
    prompt->ShowQuestion();
    Time::timeScale = 0;
    run.RunSeconds(10);
    EXPECT_TRUE(Shown());
    // timeScale is shared by the whole program: left at 0 it would stop the clock for later tests
    // too.
    Time::timeScale = 1;
    run.RunSeconds(3.1);
    EXPECT_FALSE(Shown());
}

TEST_F(ControlRewardVideoTest, SecondQuestionRestartsTheThreeSeconds) {
    prompt->ShowQuestion();
    run.RunSeconds(2.0);
    prompt->ShowQuestion();
    run.RunSeconds(2.5);  // 4.5 s after the first
    EXPECT_TRUE(Shown());
    // 2.5 + 0.6 = 3.1 s after the second question, just past its limit.
    run.RunSeconds(0.6);
    EXPECT_FALSE(Shown());
    prompt->ButtonConfirmReward();  // pays nothing, shows nothing
    EXPECT_FALSE(Shown());
}

}  // namespace
