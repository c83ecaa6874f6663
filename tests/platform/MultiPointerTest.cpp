// Several pointers at once: each finger presses, drags and releases on its own, the mouse is one
// pointer, and polled input keeps a primary pointer plus the list of all.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct Pad : Component, PointerHandler {
    std::vector<PointerEvent> downs, drags, ups;
    void OnPointerDown(const PointerEvent& e) override { downs.push_back(e); }
    void OnDrag(const PointerEvent& e) override { drags.push_back(e); }
    void OnPointerUp(const PointerEvent& e) override { ups.push_back(e); }
};

struct MultiPointerTest : ::testing::Test {
    Engine engine;
    HeadlessRunner run{engine};
    Object* canvas = nullptr;
    Pad* pad = nullptr;
    Button* skill = nullptr;
    int casts = 0;

    void SetUp() override {
        Input::Reset();
        canvas = CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        auto* rt = canvas->AddComponent<RectTransform>();
        rt->stretch = true;
        rt->size = {0, 0};
        pad = Widget("Pad", {0, 600, 480, 480})->AddComponent<Pad>();
        skill = Widget("Skill", {1600, 800, 200, 200})->AddComponent<Button>([this] { ++casts; });
    }
    void TearDown() override { Input::Reset(); }
    Object* Widget(const std::string& name, Rect r) {
        Object* o = CreateObject(name, canvas);
        o->AddComponent<RectTransform>(Vector2{0, 0}, Vector2{r.w, r.h}, Vector2{0, 0});
        o->localPosition = {r.x, r.y, 0};
        o->AddComponent<Image>();
        return o;
    }
    void Send(PointerAction a, float x, float y, int id, int frames = 1) {
        Input::QueuePointer(a, {x, y}, id);
        run.RunFrames(frames);
    }
};

TEST_F(MultiPointerTest, OneFingerHoldsThePadWhileAnotherTapsASkill) {
    Send(PointerAction::Down, 240, 840, 1);
    Send(PointerAction::Move, 300, 800, 1);
    Send(PointerAction::Down, 1700, 900, 2);  // the second thumb
    EXPECT_TRUE(skill->pressed());
    Send(PointerAction::Move, 320, 780, 1);  // the pad keeps following the first
    Send(PointerAction::Up, 1700, 900, 2);
    EXPECT_EQ(casts, 1);
    EXPECT_FALSE(skill->pressed());
    EXPECT_EQ(engine.events().pressed(1), pad->gameObject);  // the pad is still held
    ASSERT_EQ(pad->drags.size(), 2u);
    EXPECT_EQ(pad->drags[1].pointerId, 1);
    EXPECT_FLOAT_EQ(pad->drags[1].dx, 20);
    EXPECT_FLOAT_EQ(pad->drags[1].pressX, 240);
    EXPECT_TRUE(pad->ups.empty());
    Send(PointerAction::Up, 320, 780, 1);
    ASSERT_EQ(pad->ups.size(), 1u);
    EXPECT_EQ(pad->ups[0].pointerId, 1);
}

TEST_F(MultiPointerTest, AButtonBelongsToTheFingerThatPressedIt) {
    Send(PointerAction::Down, 1700, 900, 1);
    // Another finger going down and up on the same button neither presses nor releases it.
    Send(PointerAction::Down, 1650, 850, 2);
    Send(PointerAction::Up, 1650, 850, 2);
    EXPECT_TRUE(skill->pressed());
    EXPECT_EQ(casts, 0);
    // The owner's release over it clicks; the events of two fingers in one frame keep their order.
    Input::QueuePointer(PointerAction::Down, {100, 700}, 3);
    Input::QueuePointer(PointerAction::Up, {1700, 900}, 1);
    run.RunFrames(1);
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(engine.events().pressed(3), pad->gameObject);
    // A finger that slides off before lifting does not click.
    Send(PointerAction::Down, 1700, 900, 4);
    Send(PointerAction::Move, 1000, 100, 4);
    Send(PointerAction::Up, 1000, 100, 4);
    EXPECT_EQ(casts, 1);
}

TEST_F(MultiPointerTest, PolledInputFollowsThePrimaryPointerAndListsEveryOne) {
    Send(PointerAction::Down, 10, 20, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::primaryPointer(), 1);
    Send(PointerAction::Down, 500, 600, 2);
    EXPECT_FALSE(Input::GetMouseButtonDown());  // a second finger is not the primary's press
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10);
    Send(PointerAction::Move, 520, 610, 2);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10);
    Send(PointerAction::Up, 10, 20, 1);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());  // the primary lifted; the other finger does not take over
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_TRUE(Input::pointers()[0].up);
    run.RunFrames(1);
    ASSERT_EQ(Input::pointers().size(), 1u);  // a lifted finger is gone the frame after
    EXPECT_EQ(Input::pointers()[0].id, 2);
    Send(PointerAction::Up, 520, 610, 2);
    Send(PointerAction::Down, 30, 40, 3);  // with none held, the next finger is the primary
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::primaryPointer(), 3);
}

TEST_F(MultiPointerTest, TheMouseIsOnePointerThatStaysListedWhileItHovers) {
    Send(PointerAction::Move, 5, 5, kMousePointer);
    Send(PointerAction::Down, 1700, 900, kMousePointer);
    Send(PointerAction::Down, 1700, 900, kMousePointer);  // a repeated press is one press
    EXPECT_EQ(Input::touchCount(), 1);
    Send(PointerAction::Up, 1700, 900, kMousePointer);
    EXPECT_EQ(casts, 1);
    run.RunFrames(2);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_FALSE(Input::pointers()[0].held);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 1700);
}

}  // namespace
