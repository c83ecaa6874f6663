// The bosses' roaming points and the pickups' lanes keep clear of the HUD. The boss used to
// spend most of the fight with a quarter of its body or more behind the skill buttons, and
// pickups drifted behind them.
#include "BattleFixture.h"
#include "battle/Boss.h"
#include "battle/BossController.h"
#include "battle/Item.h"
#include "content/battle/FieldArea.h"
#include "platform/Collider2D.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"

namespace battletest {
namespace {

using content::FieldArea;
using content::WorldBox;

// The HUD's widgets in the world, read from the canvas as drawn.
std::vector<WorldBox> HudInWorld(BattleFixture& f) {
    std::vector<WorldBox> out;
    std::vector<std::string> names{"PortraitFrame", "ContentHP", "ContentKI", "PauseButton", "LevelText", "CoinText",
                                   "GemText",       "BeanText",  "ZorvanButton", "UseBeanButton"};
    for (int i = 0; i < 5; ++i) names.push_back("CastSkill_" + std::to_string(i));
    for (const std::string& name : names) {
        Object* o = f.Find(name);
        if (!o) continue;
        const Rect r = RectTransform::ScreenRectOf(o);
        const Vector3 a = Camera::main->ScreenToWorldPoint({r.x, r.y, 0});
        const Vector3 b = Camera::main->ScreenToWorldPoint({r.x + r.w, r.y + r.h, 0});
        out.push_back({a.x, b.y, b.x, a.y});
    }
    return out;
}

WorldBox BoxOf(Object* o, Vector2 size) {
    const Vector3 p = o->position();
    return {p.x - size.x / 2, p.y - size.y / 2, p.x + size.x / 2, p.y + size.y / 2};
}

float Covered(const WorldBox& body, const std::vector<WorldBox>& hud) {
    float sum = 0;
    for (const WorldBox& h : hud) sum += body.Overlap(h);
    return sum / body.Area();
}

struct FieldClear : BattleFixture {
    ~FieldClear() override { Screen::Reset(); }
};

TEST_F(FieldClear, BossesAndPickupsStayClearOfTheHudThroughAFightAtEveryShape) {
    struct Case {
        int width, level;  // the window, 1080 high
    } cases[] = {{1920, 0}, {1920, 5}, {1920, 59}, {2340, 0}, {2340, 59}, {1440, 0}, {2520, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " wide, level " + std::to_string(c.level + 1));
        Screen::SetWindow(c.width, 1080);
        Battle b;
        b.level = c.level;
        b.bosses = b.pickups = true;
        Open(b);
        const Vector3 corner = Camera::main->ScreenToWorldPoint({0, 0, 0});
        const WorldBox view{corner.x, -corner.y, -corner.x, corner.y};
        // What of the HUD shows: a widget the window leaves off its edge covers nothing.
        std::vector<WorldBox> hud;
        for (WorldBox h : HudInWorld(*this)) {
            h.left = std::max(h.left, view.left), h.right = std::min(h.right, view.right);
            if (h.left < h.right) hud.push_back(h);
        }
        ASSERT_GE(hud.size(), 5u);
        int sightings = 0, quarter = 0, drawnCovered = 0, pickups = 0, pickupsCovered = 0;
        float worst = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            battle().HPLive = battle().HP;  // the hero lives through the whole fight
            Frames(1);
            for (const auto& o : engine.objects()) {
                if (o->removed() || !o->activeInHierarchy()) continue;
                if (o->GetComponent<Boss>()) {
                    const WorldBox body = BoxOf(o.get(), o->GetComponent<Collider2D>()->size);
                    if (body.left > view.right) continue;  // still entering
                    ++sightings;
                    quarter += Covered(body, hud) >= 0.25f;
                    // The whole drawn figure with its HP bar (the sprite's square: the flying bosses
                    // fill it), not only the body that takes hits.
                    const Vector3 at = o->position();
                    const float size = o->Find("Figure")->GetComponent<SpriteRenderer>()->size.x;
                    const float covered = Covered(FieldArea::BossBody({at.x, at.y}, size), hud);
                    worst = std::max(worst, covered);
                    drawnCovered += covered > FieldArea::kPathAllowed;
                } else if (o->GetComponent<Item>()) {
                    const WorldBox box = BoxOf(o.get(), {FieldArea::kPickupSize, FieldArea::kPickupSize});
                    if (box.left > view.right) continue;
                    ++pickups;
                    pickupsCovered += Covered(box, hud) > 0;
                }
            }
            if (Time::timeScale == 0) break;  // the victory: nothing moves any more
        }
        EXPECT_GT(sightings, 600);
        EXPECT_EQ(quarter, 0) << "of " << sightings << " boss sightings";
        EXPECT_EQ(drawnCovered, 0) << "of " << sightings << " boss sightings, the worst " << worst << " covered";
        EXPECT_GT(pickups, 0);
        EXPECT_EQ(pickupsCovered, 0) << "of " << pickups << " pickup sightings";
    }
}

// A window shape the canvas does not have yet: the HUD anchored to the corners of a wider (or
// squarer) view, the points and lanes derived from it.
TEST(FieldAreaShapes, PointsAndLanesFollowTheViewAndTheHudAnchors) {
    struct Shape {
        const char* what;
        float halfWidth;
    } shapes[] = {{"4:3", 3.6f}, {"16:9", 4.8f}, {"19.5:9", 5.85f}, {"21:9", 6.3f}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        const WorldBox view{-s.halfWidth, -2.7f, s.halfWidth, 2.7f};
        const float r = view.right, l = view.left;
        // As the battle HUD stands at 16:9, measured from its corners.
        const std::vector<WorldBox> hud{
            {l + 0.1f, 1.76f, l + 3.1f, 2.6f},       // portrait, name and bars
            {r - 4.7f, 2.07f, r - 0.1f, 2.6f},       // counters, level, pause
            {l + 0.22f, -2.42f, l + 0.88f, -1.78f},  // bean button
            {r - 2.06f, -2.36f, r - 1.44f, -1.74f},  // skill 1
            {r - 1.91f, -1.81f, r - 1.29f, -1.19f},  // skill 2
            {r - 1.5f, -1.41f, r - 0.88f, -0.79f},   // skill 3
            {r - 1.07f, -1.26f, r - 0.45f, -0.64f},  // skill 4
            {r - 1.08f, -2.48f, r - 0.23f, -1.63f},  // skill 0
            {r - 0.73f, -0.63f, r - 0.17f, -0.07f},  // transform
        };
        for (float size : {1.65f, 2.0f, 2.3f}) {
            const auto points = FieldArea::RoamingPoints(view, hud, size);
            ASSERT_GE(points.size(), 4u) << size;
            for (const Vector2& p : points) {
                const WorldBox body = FieldArea::BossBody(p, size);
                EXPECT_GE(p.x, FieldArea::kBossLeft);
                EXPECT_LE(p.x, FieldArea::kBossRight);
                EXPECT_LE(body.right, view.right + 1e-4f) << size;
                EXPECT_LT(FieldArea::Covered(body, hud), 0.25f) << size << " at " << p.x << ", " << p.y;
            }
        }
        const auto lanes = FieldArea::PickupLanes(view, hud);
        ASSERT_FALSE(lanes.empty());
        for (float y : lanes) {
            const WorldBox lane{view.left, y - 0.25f, view.right, y + 0.25f};
            for (const WorldBox& h : hud) EXPECT_EQ(lane.Overlap(h), 0.0f) << y;
        }
    }
}

TEST(FieldAreaShapes, AHudThatCoversTooMuchStillLeavesTheLeastCoveredPoints) {
    const WorldBox view{-4.8f, -2.7f, 4.8f, 2.7f};
    const std::vector<WorldBox> hud{{-4.8f, -2.7f, 4.8f, 0.5f}};  // the lower part, all across
    const auto points = FieldArea::RoamingPoints(view, hud, 2.0f);
    ASSERT_EQ(points.size(), 4u);
    for (const Vector2& p : points) EXPECT_FLOAT_EQ(p.y, FieldArea::kBossHigh) << "the highest row is the least covered";
    const auto lanes = FieldArea::PickupLanes(view, hud);
    ASSERT_FALSE(lanes.empty());
    for (float y : lanes) EXPECT_GT(y - FieldArea::kPickupSize / 2, 0.5f);
}

}  // namespace
}  // namespace battletest
