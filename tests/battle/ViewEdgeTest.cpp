// The battle at every window shape: bosses, pickups and the hero enter at the visible edges,
// bosses roam inside the view, and the far picture and the scrolling strip cover the view.
#include "BattleFixture.h"
#include "battle/BossController.h"
#include "battle/Item.h"
#include "battle/ScrollBackground.h"
#include "content/battle/BattleBackground.h"
#include "content/battle/ViewEdge.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"

namespace battletest {
namespace {

struct ViewEdges : BattleFixture {
    ~ViewEdges() override { Screen::Reset(); }
    float X(const std::string& name) { return engine.Find(name)->position().x; }
};

struct ShapeCase {
    int w, h;
    float half;  // world units from the centre to the side edge
} const kShapes[] = {{1440, 1080, 3.6f}, {1920, 1080, 4.8f}, {2340, 1080, 5.85f}, {2520, 1080, 6.3f}};

TEST_F(ViewEdges, EntriesStandJustBeyondTheVisibleEdgesAndRoamingStaysInView) {
    Battle b;
    b.bosses = true;
    b.pickups = true;
    Open(b);
    for (const auto& s : kShapes) {
        Screen::SetWindow(s.w, s.h);  // the window turns mid-battle: the markers follow
        run.RunFrames(1);
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        EXPECT_NEAR(X("CreatePossision"), s.half + 0.8f, 1e-4f);  // 5.6 at 16:9, as authored
        EXPECT_NEAR(X("PossistionItem_0"), s.half + 0.4f, 1e-4f);
        EXPECT_NEAR(X("CreatePosition"), -s.half - 0.8f, 1e-4f);
        for (Object* p : spawner()->Possition) {
            EXPECT_GE(p->position().x, content::ViewEdge::kBossSideStart);
            EXPECT_LE(p->position().x, s.half - content::ViewEdge::kBossMargin + 1e-4f);
        }
    }
}

// Before, three far pictures side by side showed their seams on a 21:9 view and the strip left
// the left of the view bare for part of every scroll.
TEST_F(ViewEdges, FarPictureAndStripCoverTheWidestViewAtEveryScrollStep) {
    Screen::SetWindow(2520, 1080);
    Open();
    const float half = 6.3f;
    auto* far = engine.Find("BackgroundFar")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->size.x / far->size.y, 9.6f / 5.4f, 1e-4f) << "the picture keeps its shape";
    EXPECT_GE(far->size.x, 2 * half);
    const float farBottom = far->gameObject->position().y - far->size.y / 2;
    EXPECT_NEAR(farBottom, -2.7f, 1e-4f);
    auto* strip = engine.Find("Background")->GetComponent<ScrollBackground>();
    for (int frame = 0; frame < 700; ++frame) {  // more than one whole wrap of a piece
        run.RunFrames(1);
        float lo = 1e9f, hi = -1e9f;
        for (Object* p : {strip->Background_1, strip->Background_2, strip->Background_3}) {
            lo = std::min(lo, p->position().x - content::kStripWidth / 2);
            hi = std::max(hi, p->position().x + content::kStripWidth / 2);
        }
        ASSERT_LE(lo, -half) << frame;
        ASSERT_GE(hi, half) << frame;
    }
}

TEST_F(ViewEdges, APickupOnAWideViewLivesLongEnoughToCrossTheHerosSide) {
    Screen::SetWindow(2520, 1080);
    Battle b;
    b.pickups = true;
    Open(b);
    Object* item = nullptr;
    run.RunUntil([&] {
        for (const auto& o : engine.objects())
            if (!o->removed() && o->GetComponent<Item>()) item = o.get();
        return item != nullptr;
    }, 11 * 60);
    ASSERT_TRUE(item);
    Ref<Object> kept(item);
    EXPECT_NEAR(item->position().x, 6.7f, 1e-4f);
    float lastX = item->position().x;
    while (kept) {
        lastX = kept->position().x;
        run.RunFrames(1);
    }
    EXPECT_LT(lastX, 0.0f) << "it vanished before reaching the hero's side (x < 1)";
}

}  // namespace
}  // namespace battletest
