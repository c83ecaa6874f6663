// SDL's events as the input layer sees them: each finger its own small pointer id, the mouse
// events SDL makes up from a touch dropped, positions in canvas pixels of the window's shape.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlEvents.h"

namespace {

SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

struct SdlFingers : ::testing::Test {
    SdlFrameEvents out;
    void SetUp() override {
        Input::Reset();
        SdlEvents::ForgetFingers();
        Screen::SetWindow(2340, 1080);
    }
    void TearDown() override {
        Input::Reset();
        SdlEvents::ForgetFingers();
        Screen::Reset();
    }
    void Feed(const SDL_Event& e) { SdlEvents::Translate(e, out); }
};

TEST_F(SdlFingers, EachFingerIsItsOwnPointerAndIdsAreReusedOnceLifted) {
    Feed(FingerEvent(SDL_FINGERDOWN, 900001, 0.1f, 0.8f));  // the left thumb on the pad
    Feed(FingerEvent(SDL_FINGERDOWN, 424242, 0.9f, 0.8f));  // the right thumb on a skill
    // The mouse events SDL makes up from those touches are no pointer of their own.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 234, 864));
    Input::BeginFrame();
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_EQ(Input::pointers()[0].id, kFirstFinger);
    EXPECT_EQ(Input::pointers()[1].id, kFirstFinger + 1);
    EXPECT_FLOAT_EQ(Input::pointers()[0].position.x, 234);  // 0.1 of the 2340 canvas
    EXPECT_FLOAT_EQ(Input::pointers()[1].position.y, 864);
    EXPECT_EQ(Input::primaryPointer(), kFirstFinger);

    Feed(FingerEvent(SDL_FINGERUP, 424242, 0.9f, 0.8f));
    Feed(FingerEvent(SDL_FINGERMOTION, 900001, 0.2f, 0.7f));
    Input::BeginFrame();
    Feed(FingerEvent(SDL_FINGERDOWN, 555, 0.5f, 0.5f));  // a new finger takes the freed id
    Feed(FingerEvent(SDL_FINGERMOTION, 777, 0.5f, 0.5f));  // a finger that went down unseen
    Input::BeginFrame();
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_FLOAT_EQ(Input::pointers()[0].position.x, 468);
    EXPECT_EQ(Input::pointers()[1].id, kFirstFinger + 1);
    EXPECT_TRUE(Input::pointers()[1].down);
}

TEST_F(SdlFingers, TheRealMouseIsPointerZeroAndAResizeIsReported) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 200));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    Feed(resize);
    EXPECT_TRUE(out.resized);
    Input::BeginFrame();
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, kMousePointer);
    EXPECT_TRUE(Input::GetMouseButtonDown());
}

}  // namespace
