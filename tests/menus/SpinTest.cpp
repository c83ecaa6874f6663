// The lucky spin: the day's turns, the gauge's power levels, the video turn and the wheel
// coming to rest on the drawn segment.
#include "MenuFixture.h"
#include "content/menus/MenuKit.h"
#include "content/menus/WheelContent.h"
#include "menus/SpinManager.h"

namespace menutest {
namespace {

using content::menus::kWheel;
using content::menus::WheelSegmentAt;

// Each test starts with the day already claimed, then works on the live SpinManager of the home
// scene. The helpers split into those that write the profile before the scene opens and those that
// read the panel afterwards.
struct SpinTest : MenuTest {
    SpinTest() { ClaimedToday(); }

    SpinManager* spin() const { return SpinManager::instance; }
    void OpenPanel() {
        Open(kHomeScene);
        Tap("OpenSpin");
    }
    // Holds the play button for `frames` frames and releases it; with a segment given, the draw
    // is seeded to land on it.
    void Throw(int frames, int segment = -1) {
        Vector2 at = ScreenPoint(Get("MouseUpPlay"));
        // The press and the release use the same point, read once before the hold, so the release
        // still falls on the button.
        Input::QueuePointer(PointerAction::Down, at);
        run.RunFrames(frames);
        // Seeding waits until the hold is over, so that no number drawn during the held frames can
        // use up the seeded one before the release.
        if (segment >= 0) SeedFor(segment);
        Release(at);
    }
    static void SeedFor(int segment) {
        // Tries seeds from 1 upwards until the first draw from 0 to 7 gives the wanted segment. A
        // segment outside 0 to 7 is never drawn, so the loop would not end.
        for (uint32_t s = 1;; ++s) {
            Random::Seed(s);
            if (Random::Range(0, 8) == segment) {
                // The trial draw has used the number, so the same seed is set again and the next
                // draw repeats it.
                Random::Seed(s);
                return;
            }
        }
    }
    bool PopupUp() { return run.RunUntil([&] { return Shown("SpinObject/Reward"); }, 1200); }
    std::string Counter() const { return Text("NumberSpinText"); }
    // Any tint that lowers red below full counts as grey, so the exact shade is free to change.
    bool Greyed() const { return Script<Image>("MouseUpPlay")->color.r < 1; }
    int Lit() const {
        int n = 0;
        // Each active gauge light adds 1, as a bool counts as 0 or 1.
        for (Object* o : spin()->Power) n += o->activeSelf();
        return n;
    }
    // Must run before the scene opens. Stamping today as the last spin day keeps the new-day grant
    // from replacing these turns with the usual one.
    void GiveTurns(int turns) {
        store.SetInt("StatusSpin", 0);
        store.SetInt("NumberSpin", turns);
        store.SetInt("NumberVideo", 1);
        GameManager::SetDayGotSpinLast(Clock::Now().day);
    }
};

TEST_F(SpinTest, FirstStartOfADayGrantsOneTurnAndOneVideoTurn) {
    store.SetInt("StatusSpin", 1);  // yesterday's state
    store.SetInt("RedNotiSpin", 1);
    // The clock stands on day 5, as the new stamp below shows, so a stamp of 4 makes this the
    // first start of a new day.
    GameManager::SetDayGotSpinLast(4);
    Open(kHomeScene);
    EXPECT_EQ(Counter(), "x 1");
    EXPECT_TRUE(Shown("RedNotiSpin"));
    // The spin panel has not been opened here, so the image's own flag is read.
    EXPECT_FALSE(Get("VideoImage")->activeSelf());
    EXPECT_EQ(Int("StatusSpin"), 0);
    EXPECT_EQ(Int("NumberSpin"), 1);
    EXPECT_EQ(Int("NumberVideo"), 1);
    EXPECT_EQ(GameManager::DayGotSpinLast(), 5);
    EXPECT_EQ(Int("RedNotiSpin"), 0);
}

TEST_F(SpinTest, AThrowUsesTheTurnOffersTheVideoAndRestsOnTheDrawnSegment) {
    OpenPanel();
    EXPECT_FALSE(Shown("RedNotiSpin"));
    Throw(10);
    // While the video turn is on offer the counter is blank. "x 0" is kept for the case where no
    // video turn is left either.
    EXPECT_EQ(Counter(), "");
    EXPECT_TRUE(Shown("VideoImage"));
    // The release itself saves the spent turn, before the wheel has come to rest. The video turn
    // is also counted as used from the moment it is offered.
    EXPECT_EQ(Int("StatusSpin"), 1);
    EXPECT_EQ(Int("NumberSpin"), 0);
    EXPECT_EQ(Int("NumberVideo"), 0);
    ASSERT_TRUE(PopupUp());
    // This throw is not seeded, so the drawn segment is read back and the disc and the popup are
    // both compared with it.
    const int g = spin()->idGift;
    EXPECT_EQ(WheelSegmentAt(Get("Disc")->localRotation), g);
    EXPECT_EQ(Text("SpinObject/Reward/Card/RewardText"), std::to_string(kWheel[static_cast<size_t>(g)].amount));

    Open(kHomeScene);  // same day: restored as left
    EXPECT_EQ(Counter(), "");
    EXPECT_TRUE(Get("VideoImage")->activeSelf());
    EXPECT_FALSE(Get("RedNotiSpin")->activeSelf());
}

TEST_F(SpinTest, TheGaugeSetsThePowerLevel) {
    struct Case {
        int frames;  // held before the release
        int lit, power;
    };
    // One light gives power 0, and from two lights on the power equals the number lit, up to a top
    // of 7. So 24 frames light 2 for power 2, while 240 frames light all 8 and still give 7.
    const Case cases[] = {{1, 1, 0}, {12, 1, 0}, {24, 2, 2}, {60, 4, 4}, {84, 5, 5}, {110, 7, 7}, {240, 8, 7}};
    GiveTurns(20);
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        Vector2 at = ScreenPoint(Get("MouseUpPlay"));
        Input::QueuePointer(PointerAction::Down, at);
        // The hold is written out instead of calling Throw because the lights must be counted
        // before the release puts them out.
        run.RunFrames(c.frames);
        EXPECT_EQ(Lit(), c.lit);
        Release(at);
        EXPECT_EQ(spin()->power, c.power);
        EXPECT_EQ(Lit(), 0);
        ASSERT_TRUE(PopupUp());
        // Confirming is what frees the play button, so the next case could not be thrown without
        // it.
        Tap("SpinObject/Reward/Card/ConfirmButton");
    }
}

TEST_F(SpinTest, EverySegmentPaysWhatItShowsAndTheWheelRestsOnIt) {
    // The sixteen throws below need sixteen turns, so 40 leave the video offer out of play.
    GiveTurns(40);
    OpenPanel();
    const int holds[] = {1, 24, 48, 110};
    for (int round = 0; round < 2; ++round) {
        for (int g = 0; g < 8; ++g) {
            SCOPED_TRACE(g);
            // The shift by round gives a segment a different hold each time: segment 0 is thrown
            // after 1 frame in the first round and after 24 in the second. The resting place must
            // not depend on the power.
            Throw(holds[(g + round) % 4], g);
            ASSERT_TRUE(PopupUp());
            const auto& seg = kWheel[static_cast<size_t>(g)];
            EXPECT_EQ(spin()->idGift, g);
            EXPECT_EQ(WheelSegmentAt(Get("Disc")->localRotation), g);
            EXPECT_EQ(Text("SpinObject/Reward/Card/RewardText"), std::to_string(seg.amount));
            EXPECT_EQ(Sprite("SpinObject/Reward/Card/RewardImage"), content::menus::CurrencyIcon(seg.kind));
            // Balances are read with the popup up, so the differences below show what the
            // confirmation alone pays. The turn for this throw is already off numberSpin by then.
            const int coins = GameManager::Coin(), gems = GameManager::Gem(), beans = GameManager::Bean();
            const int turns = spin()->numberSpin;
            Tap("SpinObject/Reward/Card/ConfirmButton");
            EXPECT_EQ(GameManager::Coin() - coins, seg.kind == 0 ? seg.amount : 0);
            EXPECT_EQ(GameManager::Gem() - gems, seg.kind == 1 ? seg.amount : 0);
            EXPECT_EQ(GameManager::Bean() - beans, seg.kind == 2 ? seg.amount : 0);
            // Kind 3 pays in turns, and no other kind may change their number.
            EXPECT_EQ(spin()->numberSpin - turns, seg.kind == 3 ? seg.amount : 0);
        }
    }
    EXPECT_EQ(Text("CoinSpinText"), std::to_string(GameManager::Coin()));
}

TEST_F(SpinTest, TheVideoGivesOneTurnAndThenTheTurnsAreUsedUp) {
    OpenPanel();
    EXPECT_FALSE(Greyed());
    Throw(1, 0);  // the day's turn, on a coin segment
    ASSERT_TRUE(PopupUp());
    Tap("SpinObject/Reward/Card/ConfirmButton");
    EXPECT_FALSE(Greyed()) << "the video turn is on offer";

    VideosFail();
    // With no turns left and the video on offer, the play button asks for the video. A failed one
    // leaves the offer standing.
    Tap("MouseUpPlay");
    EXPECT_EQ(Banner(), "Check your internet connection or you have already watched enough for today");
    EXPECT_TRUE(Shown("VideoImage"));

    VideosComplete();
    Tap("MouseUpPlay");
    EXPECT_EQ(Counter(), "x 1");
    EXPECT_FALSE(Shown("VideoImage"));
    EXPECT_EQ(Int("StatusSpin"), 0);
    EXPECT_EQ(Int("NumberVideo"), 0);  // the video turn is not given back

    EXPECT_FALSE(Greyed());
    // This is the video's turn. With NumberVideo already 0 nothing more can be offered, so the
    // counter shows "x 0" and not a blank.
    Throw(1, 0);
    EXPECT_EQ(Counter(), "x 0");
    // At "x 0" with no video turn left the button used to look as pressable as ever.
    EXPECT_TRUE(Greyed());
    ASSERT_TRUE(PopupUp());
    Tap("SpinObject/Reward/Card/ConfirmButton");
    // The grey button still takes the tap and answers with a message.
    Tap("MouseUpPlay");
    EXPECT_EQ(Banner(), "You have used up all your turns to spin today");
    Open(kHomeScene);  // the next visit the same day
    EXPECT_EQ(Counter(), "x 0");
    EXPECT_TRUE(Greyed());
}

// Pins the spin's video turn lost when the home screen was left before the video completed.
TEST_F(SpinTest, TheVideoTurnIsKeptWhenTheHomeScreenIsGoneBeforeItCompletes) {
    OpenPanel();
    Throw(1, 0);
    ASSERT_TRUE(PopupUp());
    Tap("SpinObject/Reward/Card/ConfirmButton");
    std::function<void()> owed;
    // The completion is kept and not called, so the test decides when the video ends.
    videos = [&owed](std::function<void()> complete, std::function<void()>) {
        owed = std::move(complete);
    };
    Tap("MouseUpPlay");
    ASSERT_TRUE(owed);
    LoadScene::instance->LoadingSceneIsDone(kLevelScene);
    ASSERT_TRUE(ReachScene(kLevelScene));
    // The home scene is gone by now, so the turn can only reach the player through the profile,
    // which the next visit reads.
    owed();
    EXPECT_EQ(Int("StatusSpin"), 0);
    EXPECT_EQ(Int("NumberSpin"), 1);
    OpenPanel();
    EXPECT_EQ(Counter(), "x 1");
    EXPECT_FALSE(Shown("VideoImage"));
}

TEST_F(SpinTest, ExtraTurnsWonWhileTheVideoIsOfferedGiveTheVideoTurnBack) {
    // The test depends on segment 2 paying turns, so a changed wheel table stops it here.
    ASSERT_EQ(kWheel[2].kind, 3);
    OpenPanel();
    // The throw spends the last turn and brings up the video offer, taking NumberVideo to 0. The
    // turns won then withdraw the offer, and NumberVideo goes back to 1 for later.
    Throw(1, 2);
    ASSERT_TRUE(Shown("VideoImage"));
    ASSERT_TRUE(PopupUp());
    Tap("SpinObject/Reward/Card/ConfirmButton");
    EXPECT_EQ(Counter(), "x 1");
    EXPECT_FALSE(Shown("VideoImage"));
    EXPECT_EQ(Int("StatusSpin"), 0);
    EXPECT_EQ(Int("NumberSpin"), 1);
    EXPECT_EQ(Int("NumberVideo"), 1);
}

// Mend: a press and release while a throw turns, or while its popup waits, used to start a
// second throw over the first (a turn spent, the popup's reward replaced).
TEST_F(SpinTest, ThePlayButtonRestsFromTheReleaseUntilThePopupIsConfirmed) {
    GiveTurns(5);
    OpenPanel();
    Throw(1, 3);
    run.RunFrames(5);
    // Compared exactly below, since a second throw would have to work it out anew for segment 6.
    const float limit = spin()->limitCornor;
    Throw(30, 6);  // mid-turn
    EXPECT_EQ(spin()->numberSpin, 4);
    EXPECT_EQ(spin()->limitCornor, limit);
    EXPECT_EQ(Lit(), 0);
    ASSERT_TRUE(PopupUp());
    Throw(30, 6);  // popup waiting
    EXPECT_EQ(spin()->numberSpin, 4);
    EXPECT_EQ(spin()->idGift, 3);
    EXPECT_EQ(Lit(), 0);
    Tap("SpinObject/Reward/Card/ConfirmButton");
    // The same throw that was ignored twice now counts: turns go from 4 to 3 and the gift from 3
    // to 6.
    Throw(1, 6);
    EXPECT_EQ(spin()->numberSpin, 3);
    EXPECT_EQ(spin()->idGift, 6);
}

}  // namespace
}  // namespace menutest
