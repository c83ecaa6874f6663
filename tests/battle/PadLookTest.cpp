// The pad's look matches what it does. It used to draw a fixed joystick whose knob never moved
// while the hero walked to the touched point.
#include "BattleFixture.h"
#include "platform/RectTransform.h"

namespace battletest {
namespace {

struct PadLook : BattleFixture {
    Vector2 At(const char* name) { return RectTransform::ScreenRectOf(Find(name)).Center(); }
    void Pointer(PointerAction a, Vector2 p) {
        Input::QueuePointer(a, p);
        Frames(1);
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

TEST_F(PadLook, TheRingStandsWhereTheHeroIsHeadingAndTheKnobFollowsTheFinger) {
    Open();
    Seconds(3);  // walked in to the start position
    EXPECT_TRUE(Shown("PadHint"));
    EXPECT_FALSE(Shown("PadRing")) << "nowhere to go, nothing to show";

    const Vector2 press{500, 700};
    Pointer(PointerAction::Down, press);
    Frames(1);
    EXPECT_FALSE(Shown("PadHint")) << "the first touch takes the hint away";
    ASSERT_TRUE(Shown("PadRing"));
    EXPECT_LT(Distance(At("PadRing"), press), 1.0f);
    EXPECT_LT(Distance(At("PadKnob"), press), 1.0f);

    // Dragged past the hero's side: the heading stops at its edge, the knob leans toward the
    // finger as far as the ring lets it.
    const Vector2 past{1700, 400};
    Pointer(PointerAction::Move, past);
    Frames(1);
    const Vector2 ring = At("PadRing"), knob = At("PadKnob");
    EXPECT_NEAR(ring.x, Camera::main->WorldToScreenPoint({1, 0, 0}).x, 1.0f);
    EXPECT_NEAR(ring.y, past.y, 1.0f);
    EXPECT_NEAR(Distance(knob, ring), 90.0f, 0.5f);
    EXPECT_GT(knob.x, ring.x);

    Pointer(PointerAction::Up, past);
    Frames(1);
    EXPECT_TRUE(Shown("PadRing")) << "still heading there";
    EXPECT_LT(Distance(At("PadKnob"), At("PadRing")), 1.0f) << "a lifted finger centres the knob";
    Seconds(6);
    EXPECT_FALSE(Shown("PadRing")) << "arrived";
    EXPECT_FALSE(Shown("PadKnob"));
}

TEST_F(PadLook, TheKeysShowTheirHeadingToo) {
    Open();
    Seconds(3);
    Input::QueueKey(Key::Up, true);
    Frames(2);
    ASSERT_TRUE(Shown("PadRing"));
    const Vector3 hero = Camera::main->WorldToScreenPoint(player().GetPossitionHero());
    EXPECT_LT(At("PadRing").y, hero.y) << "ahead of the hero, upward";
}

}  // namespace
}  // namespace battletest
