// The battle frame at its heaviest, built from the real battle content headless, against a raw
// Box2D world and a plain sweep-and-prune replaying the same colliders frame by frame.
//   N=... battle_us=... peer_us=... ratio=... floor_us=... over_floor=...   (100, 300 and 1000
//        projectiles; targets at 1000: battle_us <= 200, ratio <= 0.25, over_floor <= 2)
//   N=... sweep_by_layer_us=... over_sweep_by_layer=...  (no target: the engine's sweep alone)
//   N=... begins_per_frame battle=... floor=... by_layer=... peer=...  (battle and sweeps agree)
//   scaling_1000_over_100 battle=... peer=...        (target: battle's no worse than the peer's)
// The battle figure is the game's work alone: the engine's frame and the instantiation of the
// shots, bosses and pickups that keep the field full (the game instantiates as much when it
// fires); the benchmark's own bookkeeping (which shots are gone, wrapping shots at the edges,
// snapshots for the peers) runs outside the clock, and the bosses are held by reference.
// The peers do the battle's collider work and nothing else: every collider the battle had when
// its physics stepped (hero, bosses, pickups, shots, at their shapes, sizes and layers) is
// created, moved, switched and destroyed when the battle's was: in a b2World as a sensor body
// stepped as the engine once stepped its own world, and in the sweep-and-prune floor
// (bench/SweepAndPrune.h), plain and by layer. All are timed over the same frames, after a warm-up that lets
// the field settle.
// Sections: the battle, recording, the raw Box2D peer, the floor, main.
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "SweepAndPrune.h"
#include "battle/Boss.h"
#include "battle/BossController.h"
#include "battle/Item.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "content/battle/Pickups.h"
#include "content/common/TemplateLibrary.h"
#include "platform/Application.h"
#include "platform/Collider2D.h"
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
using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.0f / 60;
constexpr int kBosses = 5;
constexpr int kPickups = 10;
constexpr int kWarmupFrames = 600;    // ten seconds of play: the opening volleys have met
constexpr int kMeasuredFrames = 900;  // fifteen more
constexpr float kFieldLeft = -12, kFieldRight = 12;
constexpr float kBandLow = -2.6f, kBandHigh = 2.6f;
constexpr float kEntryDepth = 2.0f;  // replacements enter anywhere this deep inside their edge

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// --- the battle ---

// The real battle scene with the field kept full: hero shots fly right and boss shots left at
// their templates' speeds, spread over the field's height; a shot that leaves the field comes
// back at the other edge at a new height, and shots and pickups that are used up (a hero shot
// on a boss, two shots cancelling, a boss shot on the hero) are replaced at their own edge.
// Nobody can die, so every frame is a full one.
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
        RegisterScenes(engine_.scenes(), {&GameManager::profile(), content::AdServiceVideos()});
        engine_.scenes().LoadScene(kBattleScene);
        spawner_ = engine_.Find("BossController")->GetComponent<BossController>();
        for (size_t k = 0; k < 4; ++k) {
            heroShots_[k] = content::TemplateLibrary::Find("proj_hero_" + std::to_string(k) + "_0");
            bossShots_[k] = content::TemplateLibrary::Find("proj_boss_" + std::to_string(k) + "_0");
        }
        for (int i = 0; i < 5; ++i) engine_.Step(kStep);
        KeepSpawnedBosses();
        KeepFull(true);
    }
    ~HeavyBattle() { Prefs::Use(nullptr); }

    // The bookkeeping, outside the clock: what is gone, who wraps.
    void Prepare() {
        std::erase_if(bosses_, [](const Ref<Boss>& b) { return !b; });
        Drop(shots_);
        Drop(pickups_);
        for (const Ref<Boss>& boss : bosses_) Immortal(*boss);
        if (spawner_->CouterBossCreate != spawnedSeen_) KeepSpawnedBosses();
        for (auto& s : shots_) Wrap(*s);
        for (auto& p : pickups_) Wrap(*p);
    }
    // The game's work: the replacements' instantiation, then the engine's frame.
    void Refill() { KeepFull(false); }
    double Frame() {  // microseconds of the game's work
        Prepare();
        const auto t0 = Clock::now();
        Refill();
        engine_.Step(kStep);
        return Micros(Clock::now() - t0);
    }
    Engine& engine() { return engine_; }
    int shotsReplaced() const { return replaced_; }
    size_t bossesKept() const { return bosses_.size(); }
    int bossesSpawnedByTheScene() const { return spawnedByScene_; }

private:
    void KeepFull(bool first) {
        if (!first) replaced_ += int(size_t(projectiles_) - std::min(shots_.size(), size_t(projectiles_)));
        while (bosses_.size() < kBosses) AddBoss();
        while (shots_.size() < size_t(projectiles_)) AddShot(first);
        while (pickups_.size() < kPickups) AddPickup();
    }

    static void Drop(std::vector<Ref<Object>>& list) { std::erase_if(list, [](const Ref<Object>& o) { return !o; }); }

    // The bosses the scene's own spawner made count among the five; they are found once, when
    // the spawner says it made some (it does when a wave starts; these bosses never die).
    void KeepSpawnedBosses() {
        spawnedSeen_ = spawner_->CouterBossCreate;
        for (Object* child : spawner_->gameObject->children()) {
            Boss* boss = child->removed() ? nullptr : child->GetComponent<Boss>();
            if (!boss || std::find(bosses_.begin(), bosses_.end(), Ref<Boss>(boss)) != bosses_.end()) continue;
            Immortal(*boss);
            bosses_.emplace_back(boss);
            ++spawnedByScene_;
        }
    }

    static void Immortal(Boss& boss) {
        boss.HP = boss.HPLive = 1 << 30;
        boss.Power = 0;  // its shots do no harm: the hero never falls
    }

    void AddBoss() {
        const int kind = int(bosses_.size()) % int(spawner_->Boss.size());
        Object* o = Instantiate(spawner_->Boss[kind], Vector3(2.2f + 0.5f * float(bosses_.size()), 0.4f, 0), spawner_->gameObject);
        Boss* boss = o->GetComponent<Boss>();
        spawner_->Equip(*boss);  // what the spawner hands the bosses it makes
        Immortal(*boss);
        bosses_.emplace_back(boss);
    }

    float Height() { return std::uniform_real_distribution<float>(kBandLow, kBandHigh)(rng_); }

    // The first volley fills the whole field; later shots enter near their own edge.
    void AddShot(bool first) {
        const bool hero = made_++ % 2 == 0;
        float x = std::uniform_real_distribution<float>(0, first ? kFieldRight - kFieldLeft : kEntryDepth)(rng_);
        x = hero ? kFieldLeft + x : kFieldRight - x;
        const Template& shot = hero ? *heroShots_[size_t((made_ / 2) % 4)] : *bossShots_[size_t((made_ / 2) % 4)];
        Object* o = Instantiate(shot, Vector3(x, Height(), 0));
        if (auto* s = o->GetComponent<SkillSingleBoss>()) s->TimeLive = 1e9f;
        if (auto* s = o->GetComponent<SkillSingleHero>()) {
            s->TimeLive = 1e9f;
            s->explosions = spawner_->explosions.get();  // as the fighter's cast hands it
        }
        shots_.emplace_back(o);
    }

    void AddPickup() {
        static const std::vector<Template> kinds = content::PickupTemplates();
        const int i = pickupsMade_++;
        Object* o = Instantiate(kinds[size_t(i) % kinds.size()], Vector3(kFieldRight, -1.8f + float(i % 10) * 0.4f, 0));
        o->GetComponent<Item>()->timeLife = 1e9f;
        pickups_.emplace_back(o);
    }

    void Wrap(Object& o) {
        const Vector3 p = o.position();
        if (p.x < kFieldLeft) o.SetPosition(Vector3(kFieldRight, Height(), 0));
        if (p.x > kFieldRight) o.SetPosition(Vector3(kFieldLeft, Height(), 0));
    }

    MemoryStore store_;
    Engine engine_;
    BossController* spawner_ = nullptr;  // the scene's
    int projectiles_;
    int made_ = 0, pickupsMade_ = 0, replaced_ = 0;
    int spawnedSeen_ = 0, spawnedByScene_ = 0;
    std::mt19937 rng_{11};
    // Held as a fighter holds its skills' templates: found once, not by name at each shot.
    std::array<const Template*, 4> heroShots_{}, bossShots_{};
    std::vector<Ref<Boss>> bosses_;
    std::vector<Ref<Object>> shots_, pickups_;
};

// --- recording ---

// One collider as a frame left it, in world terms.
struct Placed {
    uint64_t key;  // object id and the collider's place among its components
    int layer;
    bool circle, on;
    float hx, hy, x, y, angle;
};

std::vector<Placed> Snapshot(Engine& engine) {
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    std::vector<Placed> out;
    for (const auto& object : engine.objects()) {
        const Object& o = *object;
        for (size_t i = 0; i < o.components().size(); ++i) {
            const auto* c = dynamic_cast<const Collider2D*>(o.components()[i].get());
            if (!c) continue;
            const Vector3 s = o.lossyScale(), p = o.position();
            const float a = o.rotation() * kDegToRad, cs = std::cos(a), sn = std::sin(a);
            const float ox = c->offset.x * s.x, oy = c->offset.y * s.y;
            const bool circle = c->shape == Collider2D::Shape::Circle;
            const float hx = std::max(std::fabs(c->size.x * s.x) * 0.5f, 0.005f);
            const float hy = circle ? hx : std::max(std::fabs(c->size.y * s.y) * 0.5f, 0.005f);
            out.push_back(Placed{o.id() * 16 + i, c->layer, circle, c->enabled && !o.removed() && o.activeInHierarchy(), hx, hy,
                                 p.x + cs * ox - sn * oy, p.y + sn * ox + cs * oy, a});
        }
    }
    return out;
}

// What the peers do in one frame, resolved to slots beforehand so that replaying costs no
// look-ups the battle does not pay.
struct Op {
    enum Kind { Create, Destroy, Move, Switch, Resize } kind;
    int slot;
    Placed at;
};

class Recording {
public:
    void Add(const std::vector<Placed>& frame) {
        std::vector<Op> ops;
        std::unordered_map<uint64_t, bool> seen;
        for (const Placed& p : frame) {
            seen[p.key] = true;
            auto it = slots_.find(p.key);
            if (it != slots_.end() && last_[size_t(it->second)].layer != p.layer) {
                ops.push_back(Op{Op::Destroy, it->second, p});  // another layer: a new entry, as in the engine
                free_.push_back(it->second);
                slots_.erase(it);
                it = slots_.end();
            }
            if (it == slots_.end()) {
                const int slot = Slot();
                slots_[p.key] = slot;
                last_[size_t(slot)] = p;
                ops.push_back(Op{Op::Create, slot, p});
                continue;
            }
            const int slot = it->second;
            Placed& was = last_[size_t(slot)];
            const bool resized = was.hx != p.hx || was.hy != p.hy;
            if (resized) ops.push_back(Op{Op::Resize, slot, p});
            if (was.on != p.on) ops.push_back(Op{Op::Switch, slot, p});
            if (p.on && !resized) ops.push_back(Op{Op::Move, slot, p});
            was = p;
        }
        for (auto it = slots_.begin(); it != slots_.end();) {
            if (seen.count(it->first)) { ++it; continue; }
            ops.push_back(Op{Op::Destroy, it->second, {}});
            free_.push_back(it->second);
            it = slots_.erase(it);
        }
        frames.push_back(std::move(ops));
    }
    std::vector<std::vector<Op>> frames;
    size_t slotCount() const { return last_.size(); }

private:
    int Slot() {
        if (!free_.empty()) {
            const int s = free_.back();
            free_.pop_back();
            return s;
        }
        last_.emplace_back();
        return int(last_.size()) - 1;
    }
    std::unordered_map<uint64_t, int> slots_;
    std::vector<Placed> last_;
    std::vector<int> free_;
};

struct Side {
    double us = 0;        // mean frame time
    double begins = 0;    // contact begins per frame
    double touching = 0;  // overlapping pairs per frame
};

struct BattleRun {
    Side side;
    double bookkeepingUs = 0;  // the benchmark's own work, left out of side.us
    double replacedPerFrame = 0;
};

// Each frame: the bookkeeping, then the timed refill, then (untimed) the colliders as the
// physics step is about to see them, then the timed engine frame. The last warm-up frame's
// snapshot is the state the peers start from.
BattleRun RunBattle(HeavyBattle& battle, Recording& recording) {
    for (int i = 0; i < kWarmupFrames - 1; ++i) battle.Frame();
    battle.Prepare();
    battle.Refill();
    recording.Add(Snapshot(battle.engine()));
    battle.engine().Step(kStep);
    BattleRun run;
    const int before = battle.shotsReplaced();
    double total = 0, bookkeeping = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto t0 = Clock::now();
        battle.Prepare();
        const auto t1 = Clock::now();
        battle.Refill();
        const auto t2 = Clock::now();
        recording.Add(Snapshot(battle.engine()));
        const auto t3 = Clock::now();
        battle.engine().Step(kStep);
        const auto t4 = Clock::now();
        total += Micros(t2 - t1) + Micros(t4 - t3);
        bookkeeping += Micros(t1 - t0);
        run.side.begins += double(battle.engine().physics().beginsLastStep());
        run.side.touching += double(battle.engine().physics().touchingCount());
    }
    run.replacedPerFrame = double(battle.shotsReplaced() - before) / kMeasuredFrames;
    run.side.us = total / kMeasuredFrames;
    run.bookkeepingUs = bookkeeping / kMeasuredFrames;
    run.side.begins /= kMeasuredFrames;
    run.side.touching /= kMeasuredFrames;
    return run;
}

// --- the raw Box2D peer ---

class Collect : public b2ContactListener {
public:
    size_t begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

// Every collider a sensor fixture on a dynamic body without gravity or rotation, moved by hand
// with its velocity zeroed, filtered by the same layers as the battle.
b2Body* MakeBody(b2World& world, const Placed& p, const Physics2D& layers) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.fixedRotation = true;
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    def.enabled = p.on;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    b2CircleShape ball;
    b2FixtureDef fixture;
    if (p.circle) {
        ball.m_radius = p.hx;
        fixture.shape = &ball;
    } else {
        box.SetAsBox(p.hx, p.hy);
        fixture.shape = &box;
    }
    fixture.isSensor = true;
    fixture.filter.categoryBits = uint16_t(1u << p.layer);
    fixture.filter.maskBits = 0;
    for (int l = 0; l < Physics2D::kLayers; ++l)
        if (layers.LayersTouch(p.layer, l)) fixture.filter.maskBits |= uint16_t(1u << l);
    body->CreateFixture(&fixture);
    return body;
}

size_t Touching(b2World& world) {
    size_t n = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
}

Side RunPeer(const Recording& recording, const Physics2D& layers) {
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    Collect listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies(recording.slotCount(), nullptr);
    auto apply = [&](const std::vector<Op>& ops) {
        for (const Op& op : ops) {
            b2Body*& body = bodies[size_t(op.slot)];
            switch (op.kind) {
                case Op::Create: body = MakeBody(world, op.at, layers); break;
                case Op::Destroy: world.DestroyBody(body); body = nullptr; break;
                case Op::Resize:  // a new fixture
                    world.DestroyBody(body);
                    body = MakeBody(world, op.at, layers);
                    break;
                case Op::Switch: body->SetEnabled(op.at.on); break;
                case Op::Move:
                    body->SetTransform(b2Vec2(op.at.x, op.at.y), op.at.angle);
                    body->SetLinearVelocity(b2Vec2(0, 0));
                    break;
            }
        }
    };
    apply(recording.frames[0]);
    world.Step(kStep, 1, 1);  // the starting state's contacts are the battle's old news
    listener.begins = 0;
    Side side;
    double total = 0;
    for (size_t f = 1; f < recording.frames.size(); ++f) {
        const auto t0 = Clock::now();
        apply(recording.frames[f]);
        world.Step(kStep, 1, 1);
        total += Micros(Clock::now() - t0);
        side.touching += double(Touching(world));
    }
    const double frames = double(recording.frames.size() - 1);
    side.us = total / frames;
    side.begins = double(listener.begins) / frames;
    side.touching /= frames;
    return side;
}

// --- the floor ---

SweepAndPrune::Shape ShapeOf(const Placed& p) {
    return SweepAndPrune::Shape{p.x, p.y, p.hx, p.hy, p.angle, p.circle, p.layer};
}

Side RunFloor(const Recording& recording, const Physics2D& layers, SweepAndPrune::Sweep sweep) {
    std::array<uint16_t, SweepAndPrune::kLayers> touches{};
    for (int a = 0; a < SweepAndPrune::kLayers; ++a)
        for (int b = 0; b < SweepAndPrune::kLayers; ++b)
            if (layers.LayersTouch(a, b)) touches[size_t(a)] |= uint16_t(1u << b);
    SweepAndPrune floor(touches, sweep);
    std::vector<int> slots(recording.slotCount(), -1);
    auto apply = [&](const std::vector<Op>& ops) {
        for (const Op& op : ops) {
            int& slot = slots[size_t(op.slot)];
            switch (op.kind) {
                case Op::Create: slot = floor.Add(ShapeOf(op.at), op.at.on); break;
                case Op::Destroy: floor.Remove(slot); slot = -1; break;
                case Op::Switch: floor.Switch(slot, op.at.on); break;
                case Op::Move:
                case Op::Resize: floor.Move(slot, ShapeOf(op.at)); break;
            }
        }
    };
    apply(recording.frames[0]);
    floor.Step();  // the starting state's contacts are the battle's old news
    Side side;
    double total = 0;
    size_t begins = 0;
    for (size_t f = 1; f < recording.frames.size(); ++f) {
        const auto t0 = Clock::now();
        apply(recording.frames[f]);
        begins += floor.Step();
        total += Micros(Clock::now() - t0);
        side.touching += double(floor.touching());
    }
    const double frames = double(recording.frames.size() - 1);
    side.us = total / frames;
    side.begins = double(begins) / frames;
    side.touching /= frames;
    return side;
}

}  // namespace

// --- main ---

// `bench_battle --profile N [FRAMES]` only plays the battle at N (for a profiler): the warm-up,
// then FRAMES frames (36000 unless told).
int ProfileOnly(int n, int frames) {
    HeavyBattle heavy(n);
    for (int i = 0; i < kWarmupFrames; ++i) heavy.Frame();
    double total = 0;
    for (int i = 0; i < frames; ++i) total += heavy.Frame();
    std::printf("profile N=%d: %d frames, %.1f us a frame\n", n, frames, total / frames);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--profile")
        return ProfileOnly(std::atoi(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 36000);
    // `bench_battle --more N...` adds sizes after the three (scaling beyond them, e.g. 10000).
    std::vector<int> sizes{100, 300, 1000};
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) != "--more") sizes.push_back(std::atoi(argv[i]));
    {  // the first battle starts the sound synthesis on a worker: let it finish before timing
        HeavyBattle warmup(0);
        const auto until = Clock::now() + std::chrono::milliseconds(400);
        while (Clock::now() < until) warmup.Frame();
    }
    std::printf("each N: %d warm-up frames, then %d frames timed on every side; the peer is a b2World of "
                "dynamic sensor bodies with the same layer filter, the floor a plain sweep-and-prune, both "
                "replaying the colliders the battle's physics saw\n",
                kWarmupFrames, kMeasuredFrames);
    struct Result {
        BattleRun battle;
        Side peer, floor, byLayer;
        size_t bosses = 0;
        int spawned = 0;
    };
    std::map<int, Result> results;
    bool honest = true;
    for (int n : sizes) {
        Recording recording;
        Result r;
        {
            HeavyBattle heavy(n);
            r.battle = RunBattle(heavy, recording);
            r.bosses = heavy.bossesKept();
            r.spawned = heavy.bossesSpawnedByTheScene();
            r.peer = RunPeer(recording, heavy.engine().physics());
            r.floor = RunFloor(recording, heavy.engine().physics(), SweepAndPrune::Sweep::Plain);
            r.byLayer = RunFloor(recording, heavy.engine().physics(), SweepAndPrune::Sweep::ByLayer);
        }
        results[n] = r;
        const Side& b = r.battle.side;
        std::printf("N=%d battle_us=%.1f peer_us=%.1f ratio=%.2f floor_us=%.1f over_floor=%.2f%s\n", n, b.us, r.peer.us,
                    r.peer.us > 0 ? b.us / r.peer.us : 0.0, r.floor.us, r.floor.us > 0 ? b.us / r.floor.us : 0.0,
                    n == 1000 ? "  (targets: battle_us <= 200, ratio <= 0.25, over_floor <= 2)" : "  (targets at N=1000)");
        std::printf("N=%d sweep_by_layer_us=%.1f over_sweep_by_layer=%.2f  (no target: the engine's own way of sweeping, "
                    "without the engine or the scripts)\n",
                    n, r.byLayer.us, r.byLayer.us > 0 ? b.us / r.byLayer.us : 0.0);
        std::printf("N=%d begins_per_frame battle=%.2f floor=%.2f by_layer=%.2f peer=%.2f  (the battle and both sweeps "
                    "agree; the peer's boxes carry Box2D's skin)  touching floor=%.1f peer=%.1f\n",
                    n, b.begins, r.floor.begins, r.byLayer.begins, r.peer.begins, r.floor.touching, r.peer.touching);
        std::printf("N=%d measured: %zu bosses kept by reference (%d from the scene's spawner), %.2f shots replaced a "
                    "frame, bookkeeping_us=%.1f left out of battle_us\n",
                    n, r.bosses, r.spawned, r.battle.replacedPerFrame, r.battle.bookkeepingUs);
        if (b.begins != r.floor.begins || b.begins != r.byLayer.begins || r.bosses != size_t(kBosses)) honest = false;
    }
    const Result& big = results[1000];
    const Result& small = results[100];
    const double bigUs = big.battle.side.us, smallUs = small.battle.side.us;
    const bool met = bigUs <= 200 && bigUs <= 0.25 * big.peer.us && bigUs <= 2 * big.floor.us;
    std::printf("target N=1000: battle_us=%.1f (<= 200) ratio=%.2f (<= 0.25) over_floor=%.2f (<= 2): %s\n", bigUs,
                big.peer.us > 0 ? bigUs / big.peer.us : 0.0, big.floor.us > 0 ? bigUs / big.floor.us : 0.0,
                met ? "met" : "NOT met");
    std::printf("scaling_1000_over_100 battle=%.2f peer=%.2f  (target: battle's <= peer's)\n", smallUs > 0 ? bigUs / smallUs : 0.0,
                small.peer.us > 0 ? big.peer.us / small.peer.us : 0.0);
    for (size_t i = 3; i < sizes.size(); ++i) {
        const Result& more = results[sizes[i]];
        std::printf("scaling_%d_over_100 battle=%.2f peer=%.2f  (target: battle's <= peer's)\n", sizes[i],
                    smallUs > 0 ? more.battle.side.us / smallUs : 0.0, small.peer.us > 0 ? more.peer.us / small.peer.us : 0.0);
    }
    if (!honest) {
        std::printf("CHECK FAILED: the floor saw other contacts than the battle, or the bosses were not the five kept\n");
        return 1;
    }
    return 0;
}
