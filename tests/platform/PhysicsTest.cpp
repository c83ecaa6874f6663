// Trigger contacts as the battle relies on them: one begin per entry, delivered to both sides.
#include <gtest/gtest.h>

#include <map>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct Counter : Component {
    std::map<std::string, int> hits;
    bool destroyOnHit = false;
    std::map<std::string, int>* sink = nullptr;
    void OnTriggerEnter(Object& other) override {
        ++hits[other.name];
        if (sink) ++(*sink)[other.name];
        if (destroyOnHit) Destroy(gameObject);
    }
};

struct PhysicsTest : ::testing::Test {
    Engine engine;
    HeadlessRunner run{engine};

    Counter* Body(const std::string& name, Vector3 at, Vector2 size = {1, 1}) {
        Object* o = CreateObject(name);
        o->localPosition = at;
        Collider2D::Box(o, size);
        return o->AddComponent<Counter>();
    }
};

TEST_F(PhysicsTest, ContactBeginsOncePerEntryAndAgainAfterReentering) {
    Counter* a = Body("a", {0, 0, 0});
    Counter* b = Body("b", {5, 0, 0});
    run.RunFrames(1);
    b->gameObject->localPosition = {0.5f, 0, 0};
    run.RunFrames(5);
    EXPECT_EQ(a->hits["b"], 1);
    EXPECT_EQ(b->hits["a"], 1);
    b->gameObject->localPosition = {5, 0, 0};
    run.RunFrames(2);
    b->gameObject->localPosition = {0.2f, 0, 0};
    run.RunFrames(2);
    EXPECT_EQ(a->hits["b"], 2);
}

TEST_F(PhysicsTest, SwitchingAColliderOnInsideAnotherCountsAsAnEntry) {
    Counter* a = Body("a", {0, 0, 0});
    Counter* b = Body("b", {0, 0, 0});
    b->gameObject->GetComponent<Collider2D>()->enabled = false;
    run.RunFrames(3);
    EXPECT_EQ(a->hits["b"], 0);
    b->gameObject->GetComponent<Collider2D>()->enabled = true;
    run.RunFrames(2);
    EXPECT_EQ(a->hits["b"], 1);
    // Hiding and showing the object does the same.
    b->gameObject->SetActive(false);
    run.RunFrames(2);
    b->gameObject->SetActive(true);
    run.RunFrames(2);
    EXPECT_EQ(a->hits["b"], 2);
}

TEST_F(PhysicsTest, ARotatedBoxOverlapsWhereItsRotationPutsIt) {
    // A long thin beam along x; turned 90 degrees it covers (0, 2) and no longer (2, 0).
    Counter* beam = Body("beam", {0, 0, 0}, {6, 0.2f});
    Body("above", {0, 2, 0}, {0.2f, 0.2f});
    Body("side", {2, 0, 0}, {0.2f, 0.2f});
    beam->gameObject->localRotation = 90;
    run.RunFrames(2);
    EXPECT_EQ(beam->hits["above"], 1);
    EXPECT_EQ(beam->hits["side"], 0);
}

TEST_F(PhysicsTest, ARemovedObjectGetsNoFurtherContacts) {
    Counter* a = Body("a", {0, 0, 0});
    Counter* b = Body("b", {0, 0, 0});
    Counter* c = Body("c", {0, 0, 0});
    a->destroyOnHit = true;  // the first contact removes a: it must see no second one
    std::map<std::string, int> seenByA;  // a itself is freed at the end of the frame
    a->sink = &seenByA;
    run.RunFrames(1);
    EXPECT_EQ(seenByA["b"] + seenByA["c"], 1);
    run.RunFrames(2);
    EXPECT_EQ(b->hits.count("a") + c->hits.count("a"), 1u);
    EXPECT_EQ(engine.physics().bodyCount(), 2u);  // a's body went with it at frame end
}

TEST_F(PhysicsTest, StoppedTimeStopsContacts) {
    Counter* a = Body("a", {0, 0, 0});
    Body("b", {3, 0, 0});
    run.RunFrames(1);
    Time::timeScale = 0;
    engine.Find("b")->localPosition = {0, 0, 0};
    run.RunFrames(3);
    EXPECT_EQ(a->hits["b"], 0);
    Time::timeScale = 1;
    run.RunFrames(1);
    EXPECT_EQ(a->hits["b"], 1);
}

TEST_F(PhysicsTest, PointQueryFindsTheColliderUnderAPoint) {
    Body("a", {0, 0, 0});
    Body("b", {3, 0, 0}, {0.5f, 0.5f});
    run.RunFrames(1);
    ASSERT_NE(engine.physics().OverlapPoint({3.1f, 0.1f}), nullptr);
    EXPECT_EQ(engine.physics().OverlapPoint({3.1f, 0.1f})->gameObject->name, "b");
    EXPECT_EQ(engine.physics().OverlapPoint({1.5f, 0}), nullptr);
}

TEST_F(PhysicsTest, IgnoredLayersNeverPairAndOthersStillMeet) {
    Counter* a = Body("a", {0, 0, 0});
    Counter* b = Body("b", {0.1f, 0, 0});
    Counter* c = Body("c", {0.2f, 0, 0});
    a->gameObject->GetComponent<Collider2D>()->layer = 3;
    b->gameObject->GetComponent<Collider2D>()->layer = 3;
    engine.physics().IgnoreLayerCollision(3, 3);
    run.RunFrames(2);
    EXPECT_EQ(a->hits.count("b"), 0u);
    EXPECT_EQ(a->hits["c"], 1);  // layer 0 still meets layer 3
    EXPECT_EQ(c->hits["a"] + c->hits["b"], 2);
    EXPECT_EQ(engine.physics().pairCount(), 2u);  // the ignored pair is never made
    // Moving a collider to a layer that meets them is a new entry.
    b->gameObject->GetComponent<Collider2D>()->layer = 4;
    run.RunFrames(1);
    EXPECT_EQ(a->hits["b"], 1);
    EXPECT_EQ(c->hits["b"], 2);
}

TEST_F(PhysicsTest, BoxesThatOnlyShareAnEdgeOrAGapDoNotTouch) {
    // Shots 0.2 high in lanes 0.22 apart once touched through a contact skin.
    Counter* low = Body("low", {0, 0, 0}, {0.44f, 0.2f});
    Body("lane", {0.1f, 0.22f, 0}, {0.44f, 0.2f});
    Body("edge", {0.44f, 0, 0}, {0.44f, 0.2f});
    Body("overlap", {-0.43f, 0, 0}, {0.44f, 0.2f});
    run.RunFrames(2);
    EXPECT_EQ(low->hits.count("lane"), 0u);
    EXPECT_EQ(low->hits.count("edge"), 0u);
    EXPECT_EQ(low->hits["overlap"], 1);
}

TEST_F(PhysicsTest, FastMoversAndWrapsKeepOneBeginPerEntry) {
    // A shot crossing a target at shot speed, then wrapped to the far edge and flown back in:
    // each pass is one entry, whatever its fat box did meanwhile.
    Counter* target = Body("target", {0, 0, 0}, {0.5f, 1});
    Counter* shot = Body("shot", {-6, 0, 0}, {0.44f, 0.2f});
    for (int pass = 0; pass < 2; ++pass) {
        shot->gameObject->localPosition = {-6, 0, 0};
        run.RunFrames(1);
        for (int i = 0; i < 80; ++i) {
            shot->gameObject->localPosition.x += 0.15f;
            run.RunFrames(1);
        }
        shot->gameObject->localPosition = {12, 0, 0};  // the wrap
        run.RunFrames(1);
    }
    EXPECT_EQ(target->hits["shot"], 2);
    EXPECT_EQ(shot->hits["target"], 2);
}

TEST_F(PhysicsTest, CircleCollidersTouchByRadius) {
    Object* o = CreateObject("ball");
    Collider2D::Circle(o, 0.5f);
    auto* ball = o->AddComponent<Counter>();
    Body("near", {0.55f, 0, 0}, {0.2f, 0.2f});
    Body("far", {0.5f, 0.5f, 0}, {0.2f, 0.2f});  // inside the circle's square, outside the circle
    run.RunFrames(1);
    EXPECT_EQ(ball->hits["near"], 1);
    EXPECT_EQ(ball->hits["far"], 0);
}

}  // namespace
