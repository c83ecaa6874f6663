// The banners: real time, replacement within the call, one per scene.
#include <gtest/gtest.h>

#include <utility>

#include "content/common/Services.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "profile/Notification.h"

namespace {

// A store whose saving can be made to fail, and which has notes about its file to hand out.
struct FailingStore : MemoryStore {
    std::string problem;
    std::vector<std::string> notes;
    std::string SaveProblem() const override { return problem; }
    std::vector<std::string> TakeNotices() override { return std::exchange(notes, {}); }
};

struct NotificationTest : ::testing::Test {
    FailingStore store;
    Engine engine;
    HeadlessRunner run{engine};
    Notification* banners = nullptr;

    void SetUp() override {
        Prefs::Use(&store);
        content::CreateServices();
        banners = Notification::instance;
    }
    void TearDown() override { Prefs::Use(nullptr); }
    bool BelowShown() const { return banners->NotificationBelow->activeSelf(); }
    bool BetweenShown() const { return banners->NotificationBetween->activeSelf(); }
};

TEST_F(NotificationTest, BannersStartHidden) {
    ASSERT_NE(banners, nullptr);
    EXPECT_FALSE(BelowShown());
    EXPECT_FALSE(BetweenShown());
}

TEST_F(NotificationTest, MessageExpiresOnRealTimeWhileTheGameIsPaused) {
    Time::timeScale = 0;
    banners->Below("You are not enough coin");
    EXPECT_TRUE(BelowShown());  // within the call
    EXPECT_EQ(banners->Belowtext->text, "You are not enough coin");
    run.RunSeconds(1.4);
    EXPECT_TRUE(BelowShown());
    run.RunSeconds(0.2);
    EXPECT_FALSE(BelowShown());
    EXPECT_FALSE(banners->isIEBelow);
}

TEST_F(NotificationTest, ReplacementGetsItsOwnFullTimeAndTheOldRoutineNeverHides) {
    banners->Below("A");
    run.RunSeconds(1.0);
    banners->Below("B");
    EXPECT_EQ(banners->Belowtext->text, "B");
    run.RunSeconds(1.4);  // 2.4 s after A: A's routine would have hidden the panel by now
    EXPECT_TRUE(BelowShown());
    run.RunSeconds(0.2);
    EXPECT_FALSE(BelowShown());
}

TEST_F(NotificationTest, BothBannersShowTogetherAndExpireIndependently) {
    banners->Between("middle");
    run.RunSeconds(1.0);
    banners->Below("");  // an empty text still shows its banner
    EXPECT_TRUE(BetweenShown());
    EXPECT_TRUE(BelowShown());
    run.RunSeconds(0.6);
    EXPECT_FALSE(BetweenShown());
    EXPECT_TRUE(BelowShown());
    run.RunSeconds(1.0);
    EXPECT_FALSE(BelowShown());
}

TEST_F(NotificationTest, SecondNotificationInTheSceneRemovesItself) {
    Object* late = CreateObject("late");
    late->AddComponent<Notification>();
    EXPECT_TRUE(late->removed());
    EXPECT_EQ(Notification::instance, banners);
}

// Fault pinned: a failed save was only a log line while the game showed the new balance.
TEST_F(NotificationTest, AFailedSaveStaysOnTheBelowBannerUntilASaveSucceeds) {
    store.problem = "the disk is full";
    run.RunSeconds(0.1);
    EXPECT_TRUE(BelowShown());
    EXPECT_EQ(banners->Belowtext->text, "Progress cannot be saved: the disk is full");
    run.RunSeconds(10);
    EXPECT_TRUE(BelowShown()) << "it does not expire like a message";
    banners->Below("You are not enough coin");  // a message passes over it for its 1.5 s
    run.RunSeconds(1.0);
    EXPECT_EQ(banners->Belowtext->text, "You are not enough coin");
    run.RunSeconds(1.0);
    EXPECT_TRUE(BelowShown());
    EXPECT_EQ(banners->Belowtext->text, "Progress cannot be saved: the disk is full");
    store.problem.clear();  // a write went through
    run.RunSeconds(0.1);
    EXPECT_FALSE(BelowShown());
}

TEST_F(NotificationTest, NotesAboutTheProfileFileShowOnceEach) {
    const std::string first = "The profile was damaged and was moved to /p.damaged; a new one has started";
    store.notes = {first, "second"};
    run.RunSeconds(0.1);
    EXPECT_EQ(banners->Belowtext->text, first);
    run.RunSeconds(1.6);
    EXPECT_EQ(banners->Belowtext->text, "second");
    run.RunSeconds(1.6);
    EXPECT_FALSE(BelowShown());
}

}  // namespace
