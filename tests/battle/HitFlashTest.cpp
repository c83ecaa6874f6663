// A hit flashes the body red for a moment and then gives it back its own colour; healing does not.
#include <gtest/gtest.h>

#include "content/battle/HitFlash.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct Flashing : ::testing::Test {
    Engine engine;
    HeadlessRunner run{engine};
    int32_t hp = 100;
    SpriteRenderer* body = nullptr;
    HitFlash* flash = nullptr;

    Flashing() {
        Object* o = engine.CreateObject("Fighter");
        body = o->AddComponent<SpriteRenderer>("", Vector2{1, 1}, 0);
        body->color = Color(0.9f, 0.9f, 1.0f, 0.75f);  // a tint of its own (a shield, a fade)
        flash = o->AddComponent<HitFlash>();
        flash->body = body;
        flash->health = [this] { return hp; };
        run.RunFrames(2);
    }
    bool red() const { return body->color.g < 0.6f; }
};

TEST_F(Flashing, AHitTurnsTheBodyRedThenBackToItsOwnColour) {
    hp = 80;
    run.RunFrames(1);
    EXPECT_TRUE(red());
    EXPECT_FLOAT_EQ(body->color.a, 0.75f);
    hp = 60;  // a second hit inside the flash must not take the red as the colour to return to
    run.RunFrames(2);
    EXPECT_TRUE(red());
    run.RunFrames(20);
    EXPECT_EQ(body->color, Color(0.9f, 0.9f, 1.0f, 0.75f));
}

TEST_F(Flashing, HealingAndAStillHealthDoNotFlash) {
    hp = 120;
    run.RunFrames(1);
    EXPECT_FALSE(red());
    run.RunFrames(30);
    EXPECT_EQ(body->color, Color(0.9f, 0.9f, 1.0f, 0.75f));
}

}  // namespace
