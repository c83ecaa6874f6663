// The battle's controls as the player sets them: mirrored they cross sides, their size grows or
// shrinks them from their corner, their opacity fades them, and a change applies in the next
// frame. The pad: fixed, a press sends the hero to the point under it (mirrored, the pad on the
// right is laid over the hero's side); floating, the thumb's landing point is its centre and
// the hero runs the way it pushes.
#include "BattleFixture.h"
#include "battle/Movement.h"
#include "content/battle/FieldArea.h"
#include "platform/CanvasGroup.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"

namespace battletest {
namespace {

struct Controls : BattleFixture {
    Rect RectOf(const std::string& name) { return RectTransform::ScreenRectOf(Find(name)); }
    void Set(Settings::Layout layout, Settings::Size size, Settings::Pad pad = Settings::Pad::Fixed) {
        settings.SetLayout(layout);
        settings.SetSize(size);
        settings.SetPad(pad);
        Frames(1);
    }
    void Finger(PointerAction a, Vector2 at) {
        Input::QueuePointer(a, at, 1);
        Frames(1);
    }
};

TEST_F(Controls, MirroredTheSkillsAndBeanCrossSidesAndSizeScalesFromTheCorner) {
    Open();
    const Rect skill = RectOf("CastSkill_0"), bean = RectOf("UseBeanButton"), pad = RectOf("Movement");
    ASSERT_GT(skill.x, 960);
    ASSERT_LT(bean.x, 960);
    ASSERT_LT(pad.x, 1);
    Set(Settings::Layout::Mirrored, Settings::Size::Normal);
    const Rect mSkill = RectOf("CastSkill_0"), mBean = RectOf("UseBeanButton"), mPad = RectOf("Movement");
    EXPECT_NEAR(mSkill.x, 1920 - skill.x - skill.w, 0.5f);  // its mirror image
    EXPECT_NEAR(mBean.x, 1920 - bean.x - bean.w, 0.5f);
    EXPECT_NEAR(mPad.x + mPad.w, 1920, 0.5f);
    EXPECT_NEAR(mPad.w, pad.w, 0.5f);

    struct Case {
        Settings::Size size;
        float scale;
    };
    for (const Case& c : {Case{Settings::Size::Small, 0.8f}, Case{Settings::Size::Large, 1.25f}}) {
        SCOPED_TRACE(c.scale);
        Set(Settings::Layout::Normal, c.size);
        const Rect r = RectOf("CastSkill_0");
        EXPECT_NEAR(r.w, skill.w * c.scale, 0.5f);
        // Its distance from the corner scales with it.
        EXPECT_NEAR(1920 - (r.x + r.w / 2), (1920 - (skill.x + skill.w / 2)) * c.scale, 0.5f);
        EXPECT_NEAR(RectOf("CastSkill_0/SkillIconButton_0").w, RectOf("CastSkill_0").w * 0.62f, 0.5f);  // the icon grows along
    }
}

TEST_F(Controls, OpacityFadesEveryControlAndNothingElse) {
    Open();
    settings.SetOpacity(60);
    Frames(1);
    for (const char* name : {"CastSkill_0", "CastSkill_4", "ZorvanButton", "UseBeanButton", "PadHint"})
        EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(Find(name)), 0.6f) << name;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(Find("CastSkill_2/SkillIconButton_2")), 0.6f);
    for (const char* name : {"PauseButton", "ContentHP", "NameText"}) EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(Find(name)), 1.0f) << name;
}

TEST_F(Controls, AMirroredFixedPadIsLaidOverTheHerosSide) {
    Open();
    Frames(60);
    Set(Settings::Layout::Mirrored, Settings::Size::Normal);
    const Rect pad = RectOf("Movement");
    const float shift = Find("Movement")->GetComponent<Movement>()->shift;
    EXPECT_NEAR(shift, pad.x, 0.5f);
    // A press at a pad point sends the hero where the normal pad's same point would.
    // Mid-height: clear of the HUD above and of the mirrored skills below, which the figure keeps out of.
    const Vector2 at{pad.x + 200, 560};
    Finger(PointerAction::Down, at);
    const Vector3 normal = Camera::main->ScreenToWorldPoint({at.x - shift, at.y, 0});
    EXPECT_NEAR(hero()->target.x, normal.x, 1e-3);
    EXPECT_NEAR(hero()->target.y, normal.y - 1, 1e-3);
    Finger(PointerAction::Up, at);
}

TEST_F(Controls, AFloatingPadCentresWhereTheThumbLandsAndRunsTheWayItPushes) {
    Open();
    Seconds(2);
    Set(Settings::Layout::Normal, Settings::Size::Normal, Settings::Pad::Floating);
    const Vector3 start = battle().PossitionTavroLive;
    const Vector2 land{300, 800};
    Finger(PointerAction::Down, land);
    EXPECT_EQ(hero()->target.x, start.x);  // a landing thumb alone moves nothing
    ASSERT_TRUE(Shown("PadRing"));
    const Rect ring = RectOf("PadRing");
    EXPECT_NEAR(ring.x + ring.w / 2, land.x, 0.5f);
    EXPECT_NEAR(ring.y + ring.h / 2, land.y, 0.5f);
    Finger(PointerAction::Move, {land.x + 10, land.y});  // inside the dead zone
    Seconds(0.3);
    EXPECT_NEAR(battle().PossitionTavroLive.x, start.x, 0.01f);
    Finger(PointerAction::Move, {land.x + 200, land.y - 200});  // far up and right: a full push
    Seconds(0.5);
    EXPECT_GT(battle().PossitionTavroLive.x, start.x + 0.2f);
    EXPECT_GT(battle().PossitionTavroLive.y, start.y + 0.2f);
    const Rect knob = RectOf("PadKnob");
    EXPECT_NEAR(Vector2(knob.x + knob.w / 2 - land.x, knob.y + knob.h / 2 - land.y).Length(), 90, 1);  // at the ring's edge
    Finger(PointerAction::Up, {land.x + 200, land.y - 200});
    EXPECT_FALSE(Shown("PadRing"));
    const Vector3 lifted = battle().PossitionTavroLive;
    Seconds(0.5);
    EXPECT_LT(Vector3::Distance(battle().PossitionTavroLive, lifted), 0.6f);  // it stops short after the thumb lifts
}

TEST_F(Controls, TheBossesRoamingPointsFollowTheControls) {
    Open({{0}, 0, 0, true});
    auto* field = Find("FieldArea")->GetComponent<content::FieldArea>();
    const auto before = field->HudBoxes();
    Set(Settings::Layout::Mirrored, Settings::Size::Large);
    const auto after = field->HudBoxes();
    ASSERT_EQ(before.size(), after.size());
    // The skill cluster's boxes went to the hero's side (world x below 0).
    int left = 0;
    for (const auto& b : after) left += b.right < 0;
    int leftBefore = 0;
    for (const auto& b : before) leftBefore += b.right < 0;
    EXPECT_GT(left, leftBefore);
}

}  // namespace
}  // namespace battletest
