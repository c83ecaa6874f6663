// Menus without a pointer: the arrow keys and a controller's d-pad and stick move the focus to
// the nearest control that way, Enter or A presses it as a finger would, a panel that opens
// takes the focus and gives it back when it closes, and a touch hides the ring.
#include <gtest/gtest.h>

#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/MenuFocus.h"
#include "platform/RectTransform.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct MenuFocusTest : ::testing::Test {
    Engine engine;
    HeadlessRunner run{engine};
    Object* canvas = nullptr;
    MenuFocus* focus = nullptr;
    std::string clicked;

    // A menu of six: a big PLAY in the middle, a row of three beneath, one at the top right.
    void SetUp() override {
        Input::Reset();
        Screen::Reset();
        canvas = MakeCanvas("Canvas", 0);
        Make(canvas, "Play", {760, 400, 400, 160});
        Make(canvas, "Left", {300, 700, 240, 100});
        Make(canvas, "Middle", {840, 700, 240, 100});
        Make(canvas, "Right", {1380, 700, 240, 100});
        Make(canvas, "Settings", {1700, 40, 120, 120});
        focus = CreateObject("MenuFocus")->AddComponent<MenuFocus>();
        run.RunFrames(1);
    }
    void TearDown() override { Input::Reset(); }

    Object* MakeCanvas(const std::string& name, int order) {
        Object* c = CreateObject(name);
        c->AddComponent<Canvas>(order);
        auto* rt = c->AddComponent<RectTransform>();
        rt->stretch = true;
        rt->size = {0, 0};
        return c;
    }
    Object* Place(Object* parent, const std::string& name, Rect r) {
        Object* o = CreateObject(name, parent);
        o->AddComponent<RectTransform>(Vector2{0, 0}, Vector2{r.w, r.h}, Vector2{0, 0});
        o->localPosition = {r.x, r.y, 0};
        return o;
    }
    Button* Make(Object* parent, const std::string& name, Rect r) {
        Object* o = Place(parent, name, r);
        o->AddComponent<Image>();
        return o->AddComponent<Button>([this, name] { clicked += name + " "; });
    }
    void Tap(Key k) {
        Input::QueueKey(k, true);
        run.RunFrames(1);
        Input::QueueKey(k, false);
        run.RunFrames(1);
    }
    void Pad(PadButton b) {
        Input::QueuePadButton(7, b, true);
        run.RunFrames(1);
        Input::QueuePadButton(7, b, false);
        run.RunFrames(1);
    }
    std::string On() const { return focus->focused() ? focus->focused()->name : "none"; }
};

TEST_F(MenuFocusTest, TheFirstKeyShowsTheRingOnTheMainControlAndTheNextOnesMove) {
    EXPECT_FALSE(focus->ringShown());
    Tap(Key::Down);
    EXPECT_TRUE(focus->ringShown());
    EXPECT_EQ(On(), "Play");  // shown, not moved: the biggest control is where a screen starts
    const Rect ring = RectTransform::ScreenRectOf(focus->ring()->children()[0]);
    EXPECT_LT(ring.x, 760);  // the ring stands around the control
    EXPECT_GT(ring.x + ring.w, 1160);

    struct Step {
        Key key;
        const char* to;
    };
    const Step road[] = {{Key::Down, "Middle"}, {Key::Left, "Left"},  {Key::Left, "Left"},  // nothing further that way
                         {Key::Right, "Middle"}, {Key::Right, "Right"}, {Key::Up, "Play"},
                         {Key::Up, "Settings"},    {Key::Down, "Play"}};
    for (const Step& s : road) {
        Tap(s.key);
        EXPECT_EQ(On(), s.to);
    }
    EXPECT_EQ(clicked, "");
}

TEST_F(MenuFocusTest, TheControllersDpadAndStickMoveAndAPressesAsAFingerWould) {
    Input::QueuePadDevice(7, true);
    Pad(PadButton::DpadDown);  // shows the ring
    Pad(PadButton::DpadDown);
    EXPECT_EQ(On(), "Middle");
    Input::QueuePadAxis(7, PadAxis::LeftX, 0.9f);
    run.RunFrames(1);
    EXPECT_EQ(On(), "Right");
    run.RunFrames(10);  // held, under the repeat's delay: no second move
    EXPECT_EQ(On(), "Right");
    Input::QueuePadAxis(7, PadAxis::LeftX, 0.0f);
    run.RunFrames(1);

    auto* button = focus->focused()->GetComponent<Button>();
    Input::QueuePadButton(7, PadButton::A, true);
    run.RunFrames(1);
    EXPECT_TRUE(button->pressed());  // held down, the pressed look shows
    EXPECT_EQ(clicked, "");
    Input::QueuePadButton(7, PadButton::A, false);
    run.RunFrames(1);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(clicked, "Right ");
    Tap(Key::Enter);
    EXPECT_EQ(clicked, "Right Right ");
}

TEST_F(MenuFocusTest, AHeldDirectionRepeatsAfterADelay) {
    Object* list = MakeCanvas("List", 5);
    for (int i = 0; i < 6; ++i) Make(list, "Row" + std::to_string(i), {100, 100.0f + 150 * i, 300, 100});
    Tap(Key::Down);  // the ring on Play
    Tap(Key::Left);
    ASSERT_EQ(On().rfind("Row", 0), 0u) << On();
    const std::string first = On();
    Input::QueueKey(Key::Down, true);
    run.RunSeconds(0.3);
    const std::string early = On();
    run.RunSeconds(0.5);
    Input::QueueKey(Key::Down, false);
    run.RunFrames(1);
    EXPECT_NE(early, first);   // the press moved once at once
    EXPECT_NE(On(), early);    // and went on while held
}

TEST_F(MenuFocusTest, APanelTakesTheFocusAndGivesItBackWhenItCloses) {
    Object* panels = MakeCanvas("Panels", 10);
    Object* modal = Place(panels, "Modal", {0, 0, 1920, 1080});
    modal->AddComponent<Image>();  // its shade takes every press under it
    Make(modal, "Ok", {760, 500, 400, 120});
    Make(modal, "Close", {1300, 300, 100, 100});
    modal->SetActive(false);
    canvas->Find("Settings")->GetComponent<Button>()->onClick = [modal] { modal->SetActive(true); };
    modal->Find("Close")->GetComponent<Button>()->onClick = [modal] { modal->SetActive(false); };

    Tap(Key::Up);
    Tap(Key::Up);
    ASSERT_EQ(On(), "Settings");
    Tap(Key::Enter);
    run.RunFrames(1);
    EXPECT_EQ(On(), "Ok");  // the screen under the shade is out of reach
    for (Object* o : MenuFocus::Reachable(engine)) EXPECT_TRUE(o->name == "Ok" || o->name == "Close") << o->name;
    Tap(Key::Right);
    EXPECT_EQ(On(), "Close");
    Tap(Key::Enter);
    run.RunFrames(1);
    EXPECT_EQ(On(), "Settings");  // back on the control that opened it
}

TEST_F(MenuFocusTest, HiddenAndSwitchedOffControlsAreSkipped) {
    canvas->Find("Middle")->SetActive(false);
    canvas->Find("Right")->GetComponent<Button>()->interactable = false;
    Tap(Key::Down);
    Tap(Key::Down);
    EXPECT_EQ(On(), "Left");
    Tap(Key::Right);
    EXPECT_EQ(On(), "Play");  // past the hidden one and the one switched off
}

TEST_F(MenuFocusTest, ATouchHidesTheRingAndTheNextKeyBringsItBackWithoutActing) {
    Tap(Key::Down);
    ASSERT_TRUE(focus->ringShown());
    Input::QueuePointer(PointerAction::Down, {10, 10});
    run.RunFrames(1);
    Input::QueuePointer(PointerAction::Up, {10, 10});
    run.RunFrames(1);
    EXPECT_FALSE(focus->ringShown());
    EXPECT_FALSE(focus->ring()->activeSelf());
    Tap(Key::Enter);  // shows where the focus is; does not press it unseen
    EXPECT_TRUE(focus->ringShown());
    EXPECT_EQ(clicked, "");
}

TEST_F(MenuFocusTest, LeftAndRightMoveAFocusedSliderUpAndDownMoveOn) {
    Object* o = Place(canvas, "Volume", {760, 900, 400, 40});
    o->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    slider->SetValueWithoutNotify(0.5f);
    float heard = -1;
    slider->onValueChanged = [&](float v) { heard = v; };
    Tap(Key::Down);
    Tap(Key::Down);
    Tap(Key::Down);
    ASSERT_EQ(On(), "Volume");
    Tap(Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_FLOAT_EQ(heard, 0.6f);
    Tap(Key::Left);
    Tap(Key::Left);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    Tap(Key::Enter);  // a press at its middle would set it to a half: confirm leaves it
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    Tap(Key::Up);
    EXPECT_EQ(On(), "Middle");
}

TEST_F(MenuFocusTest, WhileNotActiveTheKeysAreLeftToTheGame) {
    bool active = false;
    focus->active = [&] { return active; };
    Tap(Key::Down);
    Tap(Key::Enter);
    EXPECT_FALSE(focus->ringShown());
    EXPECT_EQ(clicked, "");
    active = true;
    Tap(Key::Down);
    EXPECT_TRUE(focus->ringShown());
}

}  // namespace
