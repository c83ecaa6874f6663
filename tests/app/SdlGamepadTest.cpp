// A game controller as the game reads it, through SDL's own virtual controller: plugged in, it is
// opened and counted; each button arrives as the engine's button of the same name; the stick
// has a dead zone; triggers press past half way; pulled out, it lets go of what it held.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/Input.h"
#include "platform/sdl/SdlControllers.h"
#include "platform/sdl/VirtualGamepad.h"

namespace {

struct SdlGamepad : ::testing::Test {
    void SetUp() override {
        Input::Reset();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(VirtualGamepad::Connect(&error)) << error;
        Frame();
    }
    void TearDown() override {
        VirtualGamepad::Disconnect();
        Frame();
        SdlControllers::Stop();
        Input::Reset();
    }
    // SDL's events of this frame into Input, latched as the engine's frame does.
    static void Frame() {
        SdlControllers::PumpOnly();
        Input::BeginFrame();
    }
};

TEST_F(SdlGamepad, PluggedInItIsOpenedAndCounted) {
    EXPECT_EQ(SdlControllers::Open(), 1);
    EXPECT_EQ(Input::PadsConnected(), 1);
    Frame();
    EXPECT_FALSE(Input::PadConnectedNow());  // only in the frame it came
}

TEST_F(SdlGamepad, EveryButtonArrivesUnderItsOwnName) {
    const PadButton buttons[] = {PadButton::A,          PadButton::B,           PadButton::X,        PadButton::Y,
                                 PadButton::Back,       PadButton::Start,       PadButton::LeftStick,
                                 PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::DpadUp,
                                 PadButton::DpadDown,   PadButton::DpadLeft,    PadButton::DpadRight};
    for (PadButton b : buttons) {
        SCOPED_TRACE(int(b));
        ASSERT_TRUE(VirtualGamepad::SetButton(b, true));
        Frame();
        EXPECT_TRUE(Input::GetPadButtonDown(b));
        EXPECT_TRUE(Input::GetPadButton(b));
        for (PadButton other : buttons) {
            if (other != b) {
                EXPECT_FALSE(Input::GetPadButton(other)) << int(other);
            }
        }
        ASSERT_TRUE(VirtualGamepad::SetButton(b, false));
        Frame();
        EXPECT_TRUE(Input::GetPadButtonUp(b));
        EXPECT_FALSE(Input::GetPadButton(b));
    }
}

TEST_F(SdlGamepad, TheStickHasADeadZoneAndReachesOneAtItsEdge) {
    struct Case {
        float x, y;
        float readX, readY;
    };
    const Case cases[] = {{0.1f, -0.1f, 0, 0},         // resting slack
                          {1.0f, 0, 1, 0},             // full right
                          {0, -1.0f, 0, -1},           // full up: y points down
                          {0.5f, 0, 1.0f / 3, 0},      // past the quarter's dead zone, stretched
                          {0.6f, 0.8f, 0.6f, 0.8f}};   // full reach on a slant
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        VirtualGamepad::SetAxis(PadAxis::LeftX, c.x);
        VirtualGamepad::SetAxis(PadAxis::LeftY, c.y);
        Frame();
        EXPECT_NEAR(Input::PadStick().x, c.readX, 0.01f);
        EXPECT_NEAR(Input::PadStick().y, c.readY, 0.01f);
    }
}

TEST_F(SdlGamepad, ATriggerPressesPastHalfWayAndLetsGoBelowAThird) {
    const float pulls[] = {0.4f, 0.6f, 0.4f, 0.2f};
    const bool held[] = {false, true, true, false};
    for (size_t i = 0; i < std::size(pulls); ++i) {
        VirtualGamepad::SetAxis(PadAxis::RightTrigger, pulls[i]);
        Frame();
        EXPECT_EQ(Input::GetPadButton(PadButton::RightTrigger), held[i]) << pulls[i];
        EXPECT_FALSE(Input::GetPadButton(PadButton::LeftTrigger));
    }
}

TEST_F(SdlGamepad, PulledOutItLetsGoOfWhatItHeld) {
    VirtualGamepad::SetButton(PadButton::A, true);
    VirtualGamepad::SetAxis(PadAxis::LeftX, 1);
    Frame();
    ASSERT_TRUE(Input::GetPadButton(PadButton::A));
    ASSERT_TRUE(VirtualGamepad::Disconnect());
    Frame();
    EXPECT_TRUE(Input::PadDisconnectedNow());
    EXPECT_EQ(Input::PadsConnected(), 0);
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::A));
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));
    EXPECT_EQ(Input::PadStick(), Vector2());
    EXPECT_EQ(SdlControllers::Open(), 0);
    // Plugged in again, it works from its first frame.
    std::string error;
    ASSERT_TRUE(VirtualGamepad::Connect(&error)) << error;
    Frame();
    EXPECT_TRUE(Input::PadConnectedNow());
    VirtualGamepad::SetButton(PadButton::Start, true);
    Frame();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Start));
}

// Two controllers in hand count as one: a button is held while either holds it, and a press and
// a release within one frame are both seen.
TEST(PadInput, TwoControllersCountAsOneAndAQuickTapIsNotLost) {
    Input::Reset();
    Input::QueuePadDevice(1, true);
    Input::QueuePadDevice(2, true);
    Input::QueuePadButton(1, PadButton::X, true);
    Input::BeginFrame();
    EXPECT_EQ(Input::PadsConnected(), 2);
    Input::QueuePadButton(2, PadButton::X, true);
    Input::QueuePadButton(1, PadButton::X, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPadButton(PadButton::X));  // the second still holds it
    EXPECT_FALSE(Input::GetPadButtonUp(PadButton::X));
    Input::QueuePadButton(2, PadButton::X, false);
    Input::QueuePadButton(1, PadButton::Y, true);
    Input::QueuePadButton(1, PadButton::Y, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::X));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Y));
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::Y));
    Input::Reset();
}

}  // namespace
