// Objects, components and scenes: creation order, removal, handles, transforms, scene switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

std::vector<std::string> gCalls;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override {
        // Awake sees the whole tree it was built with.
        gCalls.push_back(id + ".Awake(children=" + std::to_string(gameObject->childCount()) + ")");
    }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

struct ObjectTest : ::testing::Test {
    Engine engine;
    HeadlessRunner run{engine};
    void SetUp() override { gCalls.clear(); }
};

TEST_F(ObjectTest, AwakeAfterTheTreeThenStartBeforeFirstUpdateInCreationOrder) {
    Template tmpl{"t", [] {
        Object* root = CreateObject("root");
        root->AddComponent<Probe>("a");
        CreateObject("child", root)->AddComponent<Probe>("b");
        return root;
    }};
    Instantiate(tmpl, {1, 2, 0});
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake(children=1)", "b.Awake(children=0)"}));
    gCalls.clear();
    run.RunFrames(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST_F(ObjectTest, HiddenObjectsStartOnlyOnceShown) {
    Object* o = CreateObject("o");
    o->AddComponent<Probe>("p");
    o->SetActive(false);
    run.RunFrames(3);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake(children=0)"}));
    o->SetActive(true);
    run.RunFrames(1);
    EXPECT_EQ(gCalls.back(), "p.Update");
    EXPECT_EQ(gCalls[1], "p.Start");
}

// The start and update passes walk lists of the components that need them, not every object:
// they still run in the objects' creation order, each object's components in the order added,
// whichever order the components arrived in.
TEST_F(ObjectTest, StartsAndUpdatesKeepCreationOrderWhenComponentsJoinOlderObjects) {
    struct Quiet : Component {};               // no Update of its own: the frame stops asking it
    struct Inherits : Probe { using Probe::Probe; };  // an Update from its script base still runs
    Object* older = CreateObject("older");
    older->AddComponent<Probe>("a");
    older->AddComponent<Quiet>();
    Object* newer = CreateObject("newer");
    newer->AddComponent<Inherits>("b");
    older->AddComponent<Probe>("a2");  // joins the older object after the newer one's
    gCalls.clear();
    run.RunFrames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "a2.Start", "b.Start", "a.Update", "a2.Update", "b.Update"}));
    gCalls.clear();
    older->AddComponent<Probe>("a3");
    newer->AddComponent<Probe>("b2");
    run.RunFrames(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a3.Awake(children=0)", "b2.Awake(children=0)", "a3.Start", "b2.Start",
                                                "a.Update", "a2.Update", "a3.Update", "b.Update", "b2.Update", "a.Update",
                                                "a2.Update", "a3.Update", "b.Update", "b2.Update"}));
}

// Whether an object is shown is asked as the pass reaches it: hiding itself from one of its
// Updates does not skip its later components that frame, and hides all of them from the next.
TEST_F(ObjectTest, AnObjectThatHidesItselfFinishesTheFramesUpdates) {
    struct Hider : Component {
        void Update() override {
            gCalls.push_back("hider.Update");
            gameObject->SetActive(false);
        }
    };
    Object* o = CreateObject("o");
    o->AddComponent<Hider>();
    o->AddComponent<Probe>("p");
    Object* next = CreateObject("next");
    next->AddComponent<Probe>("q");
    run.RunFrames(1);
    gCalls.clear();
    o->SetActive(true);
    run.RunFrames(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"hider.Update", "p.Update", "q.Update", "q.Update"}));
}

TEST_F(ObjectTest, RemovalStopsEventsAtOnceAndTearsDownAtFrameEnd) {
    Object* parent = CreateObject("parent");
    Object* child = CreateObject("child", parent);
    child->AddComponent<Probe>("c");
    Ref<Object> handle(child);
    run.RunFrames(1);
    gCalls.clear();
    Destroy(parent);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDestroy"}));
    EXPECT_FALSE(handle);  // weak handles read null at once
    EXPECT_TRUE(child->removed());
    EXPECT_EQ(engine.ObjectCount(), 0u);
    run.RunFrames(1);
    EXPECT_EQ(gCalls.size(), 1u);  // no Update after removal
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(ObjectTest, InstantiatePlacesTheCopyWithIdentityRotationUnderItsParent) {
    Object* parent = CreateObject("parent");
    parent->localPosition = {10, 0, 0};
    parent->localRotation = 90;
    Template tmpl{"t", [] {
        Object* o = CreateObject("copy");
        o->localRotation = 45;
        return o;
    }};
    Object* copy = Instantiate(tmpl, {1, 2, 0}, parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_NEAR(copy->position().x, 1, 1e-5);
    EXPECT_NEAR(copy->position().y, 2, 1e-5);
    EXPECT_NEAR(copy->rotation(), 0, 1e-5);
}

TEST_F(ObjectTest, WorldTransformFollowsParents) {
    Object* a = CreateObject("a");
    a->localPosition = {1, 0, 0};
    a->localRotation = 90;
    a->localScale = {2, 2, 1};
    Object* b = CreateObject("b", a);
    b->localPosition = {1, 0, 0};
    EXPECT_NEAR(b->position().x, 1, 1e-5);
    EXPECT_NEAR(b->position().y, 2, 1e-5);
    b->SetPosition({5, 5, 0});
    EXPECT_NEAR(b->position().x, 5, 1e-5);
    EXPECT_NEAR(b->position().y, 5, 1e-5);
    EXPECT_EQ(engine.Find("a/b"), b);
    EXPECT_EQ(a->Find("b"), b);
}

TEST_F(ObjectTest, SceneSwitchKeepsPersistentObjectsAndDropsOtherPendingLoads) {
    int builtOne = 0, builtTwo = 0;
    engine.scenes().Register(1, [&] { ++builtOne; CreateObject("one"); });
    engine.scenes().Register(2, [&] { ++builtTwo; CreateObject("two"); });
    Object* keeper = CreateObject("keeper");
    keeper->DontDestroyOnLoad();
    CreateObject("scene0 object");

    auto first = engine.scenes().LoadSceneAsync(1);
    auto second = engine.scenes().LoadSceneAsync(2);  // its requester will be gone
    run.RunFrames(3);
    EXPECT_EQ(builtOne + builtTwo, 0);  // held until activation is allowed
    second->allowSceneActivation = true;
    run.RunFrames(1);
    EXPECT_EQ(builtTwo, 1);
    EXPECT_TRUE(second->isDone());
    EXPECT_TRUE(first->dropped());
    EXPECT_EQ(engine.scenes().pendingLoads(), 0u);
    EXPECT_EQ(engine.Find("scene0 object"), nullptr);
    EXPECT_EQ(engine.Find("keeper"), keeper);
    // A later load is not held back by the dropped one.
    auto third = engine.scenes().LoadSceneAsync(1);
    third->allowSceneActivation = true;
    run.RunFrames(2);
    EXPECT_EQ(builtOne, 1);
    EXPECT_EQ(engine.scenes().current(), 1);
}

TEST_F(ObjectTest, SceneBuildAwakesAfterTheWholeSceneExists) {
    engine.scenes().Register(3, [] {
        CreateObject("first")->AddComponent<Probe>("first");
        Object* later = CreateObject("later");
        CreateObject("kid", later);
        later->AddComponent<Probe>("later");
    });
    engine.scenes().LoadScene(3);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first.Awake(children=0)", "later.Awake(children=1)"}));
}

}  // namespace
