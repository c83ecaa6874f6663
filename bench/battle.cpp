// The battle frame at its heaviest, built from the real battle content headless, against raw
// Box2D moving and stepping the same bodies.
//   battle_us=... box2d_us=... ratio=...   (five bosses, 300 projectiles, ten pickups, the HUD;
//                                            target: ratio <= 1.3 and battle_us < 500)
//   N=... battle_us=...                    (100, 300 and 1000 projectiles)
//   scaling_1000_over_100=...              (target: <= 11)
// Sections: the battle, the raw Box2D peer, main.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "RawBox2D.h"
#include "battle/Boss.h"
#include "battle/BossController.h"
#include "battle/Item.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "content/SceneRegistry.h"
#include "content/battle/Pickups.h"
#include "content/common/TemplateLibrary.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/Object.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"
#include "profile/GameManager.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kBosses = 5;
constexpr int kPickups = 10;
constexpr float kFieldLeft = -12, kFieldRight = 12;

// Where shot i flies: lanes 0.22 apart (a shot is 0.2 high), shots of one lane 0.48 apart (a
// shot is 0.44 long) and of one kind, so shots touch only bosses, pickups and the hero, as on
// screen; even lanes carry boss shots flying left, odd lanes hero shots flying right.
constexpr int kLanes = 22;
constexpr float kGap = 0.48f;
struct Slot {
    int lane;
    float x, y;
    bool hero;
};
Slot SlotOf(int i) {
    const int lane = i % kLanes;
    return Slot{lane, kFieldLeft + kGap * float(i / kLanes), -2.4f + 0.22f * float(lane), lane % 2 == 1};
}

// --- the battle ---

// The real battle scene with the field kept full: shots that leave the field re-enter at the
// other edge, shots and pickups that are used up are replaced, and nobody can die, so every
// frame is a full one.
class HeavyBattle {
public:
    explicit HeavyBattle(int projectiles) : projectiles_(projectiles) {
        Time::Reset();
        Prefs::Use(&store_);
        Random::Seed(7);
        GameManager::ResetNavigation();
        Application::dataPath = std::string(KICLASH_SOURCE_DIR) + "/data";
        SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
        GameManager::SetNumberHeroUnlock(1);
        GameManager::SetHeroUnlock(0, 0);
        GameManager::SetHeroActive(0);
        GameManager::SetLevelSelect(0);
        RegisterScenes(engine_.scenes());
        engine_.scenes().LoadScene(kBattleScene);
        for (int i = 0; i < 5; ++i) engine_.Step(kStep);
        for (int i = 0; i < 30 && !Full(); ++i) Frame();
    }
    ~HeavyBattle() { Prefs::Use(nullptr); }

    void Frame() {
        KeepFull();
        engine_.Step(kStep);
    }
    bool Full() const { return bosses_.size() == kBosses && shots_.size() == size_t(projectiles_); }
    size_t bodies() { return engine_.physics().bodyCount(); }
    size_t bossesLive() const { return bosses_.size(); }
    int shotsReplaced() const { return std::max(0, shotsMade_ - projectiles_); }

private:
    void KeepFull() {
        Drop(bosses_);
        Drop(shots_);
        Drop(pickups_);
        for (Object* boss : LiveBosses()) Immortal(boss);
        while (bosses_.size() < kBosses) AddBoss();
        while (shots_.size() < size_t(projectiles_)) AddShot();
        while (pickups_.size() < kPickups) AddPickup();
        for (auto& s : shots_) Wrap(*s);
        for (auto& p : pickups_) Wrap(*p);
    }

    static void Drop(std::vector<Ref<Object>>& list) { std::erase_if(list, [](const Ref<Object>& o) { return !o; }); }

    std::vector<Object*> LiveBosses() {
        std::vector<Object*> out;
        for (const auto& o : engine_.objects())
            if (!o->removed() && o->GetComponent<Boss>()) out.push_back(o.get());
        return out;
    }

    // Bosses of the scene's own wave count among the five.
    void Immortal(Object* o) {
        auto* boss = o->GetComponent<Boss>();
        boss->HP = boss->HPLive = 1 << 30;
        boss->Power = 0;  // its shots do no harm: the hero never falls
        for (const auto& b : bosses_)
            if (b.get() == o) return;
        bosses_.emplace_back(o);
    }

    void AddBoss() {
        BossController* spawner = BossController::instance;
        const int kind = int(bosses_.size()) % int(spawner->Boss.size());
        Object* o = Instantiate(spawner->Boss[kind], Vector3(2.2f + 0.5f * float(bosses_.size()), 0.4f, 0), spawner->gameObject);
        Immortal(o);
    }

    void AddShot() {
        Slot slot = SlotOf(shotsMade_++);
        if (shotsMade_ > projectiles_) slot.x = slot.hero ? kFieldLeft : kFieldRight;  // a replacement enters at its edge
        const std::string kind = std::to_string((slot.lane / 2) % 4);
        const std::string name = slot.hero ? "proj_hero_" + kind + "_0" : "proj_boss_" + kind + "_0";
        Object* o = Instantiate(*content::TemplateLibrary::Find(name), Vector3(slot.x, slot.y, 0));
        if (auto* s = o->GetComponent<SkillSingleBoss>()) s->TimeLive = 1e9f;
        if (auto* s = o->GetComponent<SkillSingleHero>()) s->TimeLive = 1e9f;
        shots_.emplace_back(o);
    }

    void AddPickup() {
        static const std::vector<Template> kinds = content::PickupTemplates();
        const int i = next_++;
        Object* o = Instantiate(kinds[size_t(i) % kinds.size()], Vector3(kFieldRight, -1.8f + float(i % 10) * 0.4f, 0));
        o->GetComponent<Item>()->timeLife = 1e9f;
        pickups_.emplace_back(o);
    }

    static void Wrap(Object& o) {
        Vector3 p = o.position();
        if (p.x < kFieldLeft) o.SetPosition(Vector3(kFieldRight, p.y, 0));
        if (p.x > kFieldRight) o.SetPosition(Vector3(kFieldLeft, p.y, 0));
    }

    MemoryStore store_;
    Engine engine_;
    int projectiles_;
    int next_ = 0, shotsMade_ = 0;
    std::vector<Ref<Object>> bosses_, shots_, pickups_;
};

// Shots used up per frame in the battle at each count: the peer replaces as many bodies.
std::map<int, double> replacedPerFrame;

void BattleFrame(benchmark::State& state) {
    HeavyBattle battle(int(state.range(0)));
    const int before = battle.shotsReplaced();
    for (auto _ : state) battle.Frame();
    const double replaced = double(battle.shotsReplaced() - before) / double(state.iterations());
    replacedPerFrame[int(state.range(0))] = replaced;
    state.counters["replaced_per_frame"] = replaced;
    state.counters["bodies"] = double(battle.bodies());
    state.counters["bosses"] = double(battle.bossesLive());
}

// --- the raw Box2D peer ---

// The same number of sensor bodies of the projectiles' size, moved across the same field at
// shot speed and stepped as the engine steps them, begin contacts collected, and as many bodies
// replaced each frame as the battle replaced shots.
class Collect : public b2ContactListener {
public:
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begins;
    void BeginContact(b2Contact* c) override { begins.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

void Box2DFrame(benchmark::State& state) {
    const int n = int(state.range(0)) + kBosses + kPickups + 1;  // + bosses, pickups and the hero
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    Collect listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    std::vector<b2Vec2> at;
    std::vector<float> speed;
    auto make = [&world] { return MakeSensorBox(world, 0.22f, 0.1f); };
    for (int i = 0; i < n; ++i) {
        bodies.push_back(make());
        const Slot slot = SlotOf(i);
        at.emplace_back(slot.x, slot.y);
        speed.push_back(slot.hero ? 9.0f : -5.0f);
    }
    const double replace = replacedPerFrame[int(state.range(0))];
    double owed = 0;
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            at[i].x += speed[i] * kStep;
            if (at[i].x < kFieldLeft) at[i].x = kFieldRight;
            if (at[i].x > kFieldRight) at[i].x = kFieldLeft;
            bodies[i]->SetTransform(at[i], 0);
            bodies[i]->SetLinearVelocity(b2Vec2(0, 0));
        }
        for (owed += replace; owed >= 1; owed -= 1) {
            const int i = next++ % n;
            world.DestroyBody(bodies[i]);
            bodies[i] = make();
        }
        world.Step(kStep, 1, 1);
        listener.begins.clear();
    }
}

BENCHMARK(BattleFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2DFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// --- main ---

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    {  // the first battle starts the sound synthesis on a worker: let it finish before timing
        HeavyBattle warmup(0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < until) warmup.Frame();
    }
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto us = [&](const char* what, int n) { return reporter.microseconds[std::string(what) + "/" + std::to_string(n)]; };
    const double battle = us("BattleFrame", 300), box2d = us("Box2DFrame", 300);
    std::printf("battle_us=%.1f box2d_us=%.1f ratio=%.2f  (target: ratio <= 1.3, battle_us < 500)\n", battle, box2d,
                box2d > 0 ? battle / box2d : 0.0);
    for (int n : {100, 300, 1000})
        std::printf("N=%d battle_us=%.1f box2d_us=%.1f ratio=%.2f\n", n, us("BattleFrame", n), us("Box2DFrame", n),
                    us("Box2DFrame", n) > 0 ? us("BattleFrame", n) / us("Box2DFrame", n) : 0.0);
    const double small = us("BattleFrame", 100);
    const double peerSmall = us("Box2DFrame", 100);
    std::printf("scaling_1000_over_100=%.2f box2d_scaling_1000_over_100=%.2f  (target: <= 11)\n",
                small > 0 ? us("BattleFrame", 1000) / small : 0.0, peerSmall > 0 ? us("Box2DFrame", 1000) / peerSmall : 0.0);
    benchmark::Shutdown();
    return 0;
}
