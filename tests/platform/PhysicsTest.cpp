// Trigger contacts as the battle relies on them: one begin per entry, delivered to both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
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

// Every pair tested against every other after each frame, with entries numbered the way the
// rules say (a collider that leaves the world, or changes layer, comes back as a new entry):
// the begins it predicts must be the world's, frame by frame and pair by pair, through walks,
// teleports across the field, everything scattered at once, switches, hiding, layer changes,
// turns, circles, a parent that moves its children, removals and newcomers; first in a wide
// field, then in a tall one (which the world sweeps along its other axis).
class Reference {
public:
    struct Body {
        Object* object;
        Collider2D* collider;
        Counter* counter;
        uint64_t entry = 0;
        int layer = 0;
    };
    std::vector<Body> bodies;

    // After a frame: the begins that frame should have had.
    std::vector<std::pair<std::string, std::string>> Begins(const Physics2D& world) {
        for (Body& b : bodies) {
            const bool in = b.collider->enabled && b.object->activeInHierarchy();
            if (!in) b.entry = 0;
            if (in && (b.entry == 0 || b.layer != b.collider->layer)) b.entry = ++entries_;
            b.layer = b.collider->layer;
        }
        std::set<std::pair<uint64_t, uint64_t>> now;
        std::vector<std::pair<std::string, std::string>> begins;
        for (size_t i = 0; i < bodies.size(); ++i)
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                const Body& a = bodies[i];
                const Body& b = bodies[j];
                if (!a.entry || !b.entry || !world.LayersTouch(a.layer, b.layer) || !a.collider->Overlaps(*b.collider)) continue;
                const auto key = std::minmax(a.entry, b.entry);
                now.insert(key);
                if (!touching_.count(key)) begins.emplace_back(a.object->name, b.object->name);
            }
        touching_ = std::move(now);
        return begins;
    }

private:
    std::set<std::pair<uint64_t, uint64_t>> touching_;
    uint64_t entries_ = 0;
};

TEST_F(PhysicsTest, TheSweepFindsTheBeginsThatTestingEveryPairFinds) {
    std::mt19937 rng(5);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    engine.physics().IgnoreLayerCollision(1, 1);
    engine.physics().IgnoreLayerCollision(2, 3);
    Object* carrier = CreateObject("carrier");  // turns, scales and moves what it carries
    Reference reference;
    int made = 0;
    Vector2 field{6, 3};  // half its width and height
    auto anywhere = [&] { return Vector3(uniform(-field.x, field.x), uniform(-field.y, field.y), 0); };
    auto add = [&] {
        Object* o = CreateObject("body" + std::to_string(made), made % 7 == 0 ? carrier : nullptr);
        o->localPosition = anywhere();
        Collider2D* c = made % 3 == 0 ? Collider2D::Circle(o, uniform(0.1f, 0.6f))
                                      : Collider2D::Box(o, {uniform(0.1f, 1.5f), uniform(0.1f, 0.8f)}, {uniform(-0.2f, 0.2f), 0});
        c->layer = made % 4;
        if (made % 5 == 0) o->localRotation = 15.0f * float(made % 12);
        reference.bodies.push_back({o, c, o->AddComponent<Counter>()});
        ++made;
    };
    for (int i = 0; i < 240; ++i) add();  // dense enough that a scatter overwhelms the mending sort

    std::map<std::pair<std::string, std::string>, int> expected;
    int begins = 0;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 150) field = {1.5f, 12};
        for (auto& b : reference.bodies) {
            Vector3& p = b.object->localPosition;
            p.x += uniform(-0.2f, 0.2f);
            p.y += uniform(-0.1f, 0.1f);
            if (chance(0.01)) p = anywhere();             // a teleport
            if (frame % 75 == 0) p = anywhere();          // everything scattered
            if (chance(0.02)) b.collider->enabled = !b.collider->enabled;
            if (chance(0.01)) b.object->SetActive(!b.object->activeSelf());
            if (chance(0.01)) b.collider->layer = int(rng() % 4);
            if (chance(0.02)) b.object->localRotation += 30;
        }
        carrier->localRotation += 7;
        carrier->localScale = {1 + 0.3f * std::sin(float(frame) * 0.1f), 1, 1};
        carrier->localPosition.x = 2 * std::sin(float(frame) * 0.05f);
        if (chance(0.3) && !reference.bodies.empty()) {  // one leaves for good
            const size_t k = rng() % reference.bodies.size();
            Destroy(reference.bodies[k].object);
            reference.bodies.erase(reference.bodies.begin() + std::ptrdiff_t(k));
        }
        if (chance(0.3)) add();
        run.RunFrames(1);
        const auto now = reference.Begins(engine.physics());
        ASSERT_EQ(engine.physics().beginsLastStep(), now.size()) << "frame " << frame;
        for (const auto& [a, b] : now) {
            ++expected[{a, b}];
            ++expected[{b, a}];
        }
        begins += int(now.size());
    }
    EXPECT_GT(begins, 300);  // the field was busy enough to mean something
    for (const auto& body : reference.bodies)
        for (const auto& [other, hits] : body.counter->hits)
            EXPECT_EQ(hits, (expected[{body.object->name, other}])) << body.object->name << " with " << other;
}

TEST_F(PhysicsTest, AColliderPlacedNowhereMeetsNothingAndEntersAgainWhenPlacedBack) {
    Counter* a = Body("a", {0, 0, 0});
    Counter* b = Body("b", {0, 0, 0});
    run.RunFrames(1);
    EXPECT_EQ(a->hits["b"], 1);
    b->gameObject->localPosition = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    run.RunFrames(2);
    EXPECT_EQ(a->hits["b"], 1);
    EXPECT_EQ(engine.physics().bodyCount(), 1u);
    b->gameObject->localPosition = {0.1f, 0, 0};
    run.RunFrames(1);
    EXPECT_EQ(a->hits["b"], 2);
}

// A handler that switches the scene at once frees the colliders of contacts not yet delivered:
// those go unheard instead of reaching freed objects (the sanitizer build checks the memory).
TEST_F(PhysicsTest, AHandlerThatFreesTheSceneLeavesTheRestOfTheStepsContactsUnheard) {
    struct SwitchesScene : Component {
        int* heard = nullptr;
        void OnTriggerEnter(Object&) override {
            ++*heard;
            Engine::Get().scenes().LoadScene(1);
        }
    };
    engine.scenes().Register(1, [] {});
    int switched = 0;
    std::map<std::string, int> heardByTheRest;
    Object* first = CreateObject("first");
    Collider2D::Box(first, {1, 1});
    first->AddComponent<SwitchesScene>()->heard = &switched;
    for (const char* name : {"second", "third", "fourth"}) {
        Counter* c = Body(name, {0.2f, 0, 0});
        c->sink = &heardByTheRest;
    }
    run.RunFrames(1);
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(heardByTheRest.empty());
    EXPECT_EQ(engine.physics().bodyCount(), 0u);
    run.RunFrames(1);
}

}  // namespace
