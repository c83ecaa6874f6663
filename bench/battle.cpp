// The battle frame at its heaviest, built from the real battle content headless, against a raw
// Box2D world replaying the same colliders frame by frame.
//   N=... battle_us=... peer_us=... ratio=...        (100, 300 and 1000 projectiles;
//                                                      target at 1000: battle_us <= 1000, ratio <= 0.5)
//   N=... begins_per_frame battle=... peer=...  touching battle=... peer=...
//   scaling_1000_over_100 battle=... peer=...        (target: battle's no worse than the peer's)
// The peer does the battle's collider work and nothing else: every collider the battle had in
// a measured frame (hero, bosses, pickups, shots, at their shapes, sizes and layers) is a
// sensor body there, created, moved, switched and destroyed when the battle's was, and stepped
// as the engine once stepped its own world. Both sides are timed over the same frames, after
// a warm-up that lets the field settle.
// Sections: the battle, recording, the raw Box2D peer, main.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/Boss.h"
#include "battle/BossController.h"
#include "battle/Item.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "content/SceneRegistry.h"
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
        RegisterScenes(engine_.scenes());
        engine_.scenes().LoadScene(kBattleScene);
        spawner_ = Spawner();
        for (int i = 0; i < 5; ++i) engine_.Step(kStep);
        KeepFull(true);
    }
    ~HeavyBattle() { Prefs::Use(nullptr); }

    void Frame() {
        KeepFull(false);
        engine_.Step(kStep);
    }
    Engine& engine() { return engine_; }
    int shotsReplaced() const { return replaced_; }

private:
    void KeepFull(bool first) {
        Drop(bosses_);
        const size_t before = shots_.size();
        Drop(shots_);
        if (!first) replaced_ += int(before - shots_.size());
        Drop(pickups_);
        for (Object* boss : LiveBosses()) Immortal(boss);
        while (bosses_.size() < kBosses) AddBoss();
        while (shots_.size() < size_t(projectiles_)) AddShot(first);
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

    BossController* Spawner() const { return engine_.Find("BossController")->GetComponent<BossController>(); }

    void AddBoss() {
        BossController* spawner = Spawner();
        const int kind = int(bosses_.size()) % int(spawner->Boss.size());
        Object* o = Instantiate(spawner->Boss[kind], Vector3(2.2f + 0.5f * float(bosses_.size()), 0.4f, 0), spawner->gameObject);
        spawner->Equip(*o->GetComponent<Boss>());
        Immortal(o);
    }

    float Height() { return std::uniform_real_distribution<float>(kBandLow, kBandHigh)(rng_); }

    // The first volley fills the whole field; later shots enter near their own edge.
    void AddShot(bool first) {
        const bool hero = made_++ % 2 == 0;
        float x = std::uniform_real_distribution<float>(0, first ? kFieldRight - kFieldLeft : kEntryDepth)(rng_);
        x = hero ? kFieldLeft + x : kFieldRight - x;
        const std::string kind = std::to_string((made_ / 2) % 4);
        const std::string name = hero ? "proj_hero_" + kind + "_0" : "proj_boss_" + kind + "_0";
        Object* o = Instantiate(*content::TemplateLibrary::Find(name), Vector3(x, Height(), 0));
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
    BossController* spawner_ = nullptr;
    int projectiles_;
    int made_ = 0, pickupsMade_ = 0, replaced_ = 0;
    std::mt19937 rng_{11};
    std::vector<Ref<Object>> bosses_, shots_, pickups_;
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

// What the peer does in one frame, resolved to body slots beforehand so that replaying costs
// no look-ups the battle does not pay.
struct Op {
    enum Kind { Create, Destroy, Move, Switch } kind;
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
            if (it != slots_.end() && (last_[it->second].hx != p.hx || last_[it->second].hy != p.hy)) {
                ops.push_back(Op{Op::Destroy, it->second, p});  // resized: a new fixture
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
            if (last_[size_t(slot)].on != p.on) ops.push_back(Op{Op::Switch, slot, p});
            if (p.on) ops.push_back(Op{Op::Move, slot, p});
            last_[size_t(slot)] = p;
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
    double us = 0;            // mean frame time
    double begins = 0;        // contact begins per frame
    double touching = 0;      // overlapping pairs per frame
};

Side RunBattle(HeavyBattle& battle, Recording& recording, int* replaced) {
    Side side;
    for (int i = 0; i < kWarmupFrames; ++i) battle.Frame();
    recording.Add(Snapshot(battle.engine()));  // the state the peer starts from
    const int before = battle.shotsReplaced();
    double total = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto t0 = Clock::now();
        battle.Frame();
        total += Micros(Clock::now() - t0);
        side.begins += double(battle.engine().physics().beginsLastStep());
        side.touching += double(battle.engine().physics().touchingCount());
        recording.Add(Snapshot(battle.engine()));
    }
    *replaced = battle.shotsReplaced() - before;
    side.us = total / kMeasuredFrames;
    side.begins /= kMeasuredFrames;
    side.touching /= kMeasuredFrames;
    return side;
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

}  // namespace

// --- main ---

int main() {
    {  // the first battle starts the sound synthesis on a worker: let it finish before timing
        HeavyBattle warmup(0);
        const auto until = Clock::now() + std::chrono::milliseconds(400);
        while (Clock::now() < until) warmup.Frame();
    }
    std::printf("each N: %d warm-up frames, then %d frames timed on both sides; the peer is a b2World of "
                "dynamic sensor bodies with the same layer filter, replaying the battle's colliders\n",
                kWarmupFrames, kMeasuredFrames);
    std::map<int, std::pair<Side, Side>> results;
    for (int n : {100, 300, 1000}) {
        Recording recording;
        int replaced = 0;
        Side battle, peer;
        {
            HeavyBattle heavy(n);
            battle = RunBattle(heavy, recording, &replaced);
            peer = RunPeer(recording, heavy.engine().physics());
        }
        results[n] = {battle, peer};
        std::printf("N=%d battle_us=%.1f peer_us=%.1f ratio=%.2f  shots_replaced_per_frame=%.2f\n", n, battle.us, peer.us,
                    peer.us > 0 ? battle.us / peer.us : 0.0, double(replaced) / kMeasuredFrames);
        std::printf("N=%d begins_per_frame battle=%.2f peer=%.2f  touching battle=%.1f peer=%.1f\n", n, battle.begins,
                    peer.begins, battle.touching, peer.touching);
    }
    const auto& [big, bigPeer] = results[1000];
    const auto& [small, smallPeer] = results[100];
    std::printf("target N=1000: battle_us=%.1f (<= 1000) ratio=%.2f (<= 0.5)\n", big.us, bigPeer.us > 0 ? big.us / bigPeer.us : 0.0);
    std::printf("scaling_1000_over_100 battle=%.2f peer=%.2f  (target: battle's <= peer's)\n",
                small.us > 0 ? big.us / small.us : 0.0, smallPeer.us > 0 ? bigPeer.us / smallPeer.us : 0.0);
    return 0;
}
