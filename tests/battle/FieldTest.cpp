// The field: pickups appearing, drifting and expiring; the backdrop and the scrolling strip.
#include "BattleFixture.h"
#include "battle/BackgroundController.h"
#include "battle/BossController.h"
#include "battle/Item.h"
#include "battle/ScrollBackground.h"
#include "content/battle/BattleBackground.h"
#include "content/battle/PickupCatalogue.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>

namespace battletest {
namespace {

using Field = BattleFixture;

std::vector<Object*> Pickups(Engine& engine) {
    std::vector<Object*> out;
    for (const auto& o : engine.objects())
        if (!o->removed() && o->GetComponent<Item>()) out.push_back(o.get());
    return out;
}

TEST_F(Field, PickupsAppearEveryFiveToNineSecondsAndExpireAfterTheirLifetime) {
    const float life = content::Pickups().timeLife;  // data/pickups.json
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Battle b;
        b.pickups = true;
        Random::Seed(seed);
        const double started = Time::time + 1.0 / 60;  // the spawner starts on the scene's first frame
        Open(b);
        Remove("PlayerController");  // a pickup now drifts across the hero's spot: none takes it
        run.RunUntil([&] { return !Pickups(engine).empty(); }, 11 * 60);
        ASSERT_EQ(Pickups(engine).size(), 1u) << seed;
        const double seconds = Time::time - started;
        EXPECT_GE(seconds, 5.0 - 1e-6) << seed;
        EXPECT_LE(seconds, 9.0 + 2.0 / 60) << seed;

        Ref<Object> item = Pickups(engine).front();
        const Vector3 from = item->position();
        EXPECT_NEAR(from.x, 5.2f, 1e-4f);  // just beyond the right edge of the 16:9 view
        Seconds(life - 0.1);
        EXPECT_FALSE(Gone(item));
        EXPECT_LT(item->position().x, from.x - 4.0f);  // drifting left
        Seconds(0.2);
        EXPECT_TRUE(Gone(item));
    }
}

TEST_F(Field, NoPickupAppearsOrAgesWhileTheGameIsStopped) {
    Battle b;
    b.pickups = true;
    Open(b);
    Time::timeScale = 0;
    Seconds(20);
    EXPECT_TRUE(Pickups(engine).empty());
    Time::timeScale = 1;
    run.RunUntil([&] { return !Pickups(engine).empty(); }, 10 * 60);
    Ref<Object> item = Pickups(engine).front();
    Time::timeScale = 0;
    Seconds(10);
    EXPECT_FALSE(Gone(item));
    EXPECT_EQ(item->GetComponent<Item>()->timing, 0.0f);
}

// The strip used to risk a gap: each wrap drops the distance passed beyond the last marker.
TEST_F(Field, TheStripWrapsWithoutEverOpeningAGap) {
    Open();
    auto* strip = Find("Background")->GetComponent<ScrollBackground>();
    const float last = strip->LastPossition->position().x;
    Time::timeScale = 0;  // the strip moves per frame, paused or not
    for (int frame = 0; frame < 1500; ++frame) {
        Frames(1);
        std::vector<float> xs{strip->Background_1->position().x, strip->Background_2->position().x,
                              strip->Background_3->position().x};
        for (float x : xs) ASSERT_GT(x, last) << frame;  // landing on the marker wraps at once
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs[1] - xs[0], content::kStripWidth) << frame;
        ASSERT_EQ(xs[2] - xs[1], content::kStripWidth) << frame;
    }
}

TEST_F(Field, AStripMovingRightNeverWraps) {
    Open();
    auto* strip = Find("Background")->GetComponent<ScrollBackground>();
    strip->scrollSpeed = 0.05f;
    const float start = strip->Background_1->position().x;
    Frames(100);
    EXPECT_NEAR(strip->Background_1->position().x, start + 5.0f, 1e-3f);
}

TEST_F(Field, EveryBackdropPieceShowsTheSamePicture) {
    Open();
    auto* backdrop = Find("Background")->GetComponent<BackgroundController>();
    ASSERT_FALSE(backdrop->bg.empty());
    const std::string chosen = backdrop->bg[0]->sprite;
    EXPECT_EQ(chosen.rfind("bg_far_", 0), 0u);
    for (SpriteRenderer* r : backdrop->bg) EXPECT_EQ(r->sprite, chosen);
}

TEST_F(Field, TheWholeSceneBuildsWithoutAnError) {
    Log::Drain();
    Battle b;
    b.bosses = true;
    b.pickups = true;
    Open(b);
    Seconds(3);
    for (const auto& line : Log::Drain()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_TRUE(spawner());
}

}  // namespace
}  // namespace battletest
