#include "platform/Physics2D.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Object.h"

// Sections: shapes / registry / layers / sync / pairs / delivery / queries / Collider2D

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kMinHalf = 0.005f;
// A jump farther than this in one step is a teleport (a wrap, a respawn), not motion: its fat
// box must not stretch across the field.
constexpr float kTeleport = 2.0f;

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// Half extent of a box along a unit axis n: its projection radius.
float Radius(Vector2 half, float c, float s, float nx, float ny) {
    return half.x * std::fabs(nx * c + ny * s) + half.y * std::fabs(-nx * s + ny * c);
}
}  // namespace

// ---------------------------------------------------------------- shapes

// Overlap means the interiors meet: boxes that only share an edge do not touch.
bool Collider2D::Overlaps(const Collider2D& o) const {
    const float dx = o.centre_.x - centre_.x, dy = o.centre_.y - centre_.y;
    const bool circle = shape == Shape::Circle, otherCircle = o.shape == Shape::Circle;
    if (circle && otherCircle) {
        const float r = half_.x + o.half_.x;
        return dx * dx + dy * dy < r * r;
    }
    if (circle || otherCircle) {
        const Collider2D& box = circle ? o : *this;
        const Collider2D& ball = circle ? *this : o;
        const float px = ball.centre_.x - box.centre_.x, py = ball.centre_.y - box.centre_.y;
        const float lx = px * box.cos_ + py * box.sin_, ly = -px * box.sin_ + py * box.cos_;
        const float qx = lx - std::clamp(lx, -box.half_.x, box.half_.x);
        const float qy = ly - std::clamp(ly, -box.half_.y, box.half_.y);
        return qx * qx + qy * qy < ball.half_.x * ball.half_.x;
    }
    if (aligned_ && o.aligned_) {  // both boxes along the axes: their boxes are their extents
        const float ax = std::fabs(cos_) * half_.x + std::fabs(sin_) * half_.y;
        const float ay = std::fabs(sin_) * half_.x + std::fabs(cos_) * half_.y;
        const float bx = std::fabs(o.cos_) * o.half_.x + std::fabs(o.sin_) * o.half_.y;
        const float by = std::fabs(o.sin_) * o.half_.x + std::fabs(o.cos_) * o.half_.y;
        return std::fabs(dx) < ax + bx && std::fabs(dy) < ay + by;
    }
    // Separating axes: the two axes of each box.
    const float axes[4][2] = {{cos_, sin_}, {-sin_, cos_}, {o.cos_, o.sin_}, {-o.sin_, o.cos_}};
    for (const auto& n : axes) {
        const float gap = std::fabs(dx * n[0] + dy * n[1]);
        if (gap >= Radius(half_, cos_, sin_, n[0], n[1]) + Radius(o.half_, o.cos_, o.sin_, n[0], n[1])) return false;
    }
    return true;
}

bool Collider2D::Contains(Vector2 p) const {
    const float px = p.x - centre_.x, py = p.y - centre_.y;
    if (shape == Shape::Circle) return px * px + py * py <= half_.x * half_.x;
    const float lx = px * cos_ + py * sin_, ly = -px * sin_ + py * cos_;
    return std::fabs(lx) <= half_.x && std::fabs(ly) <= half_.y;
}

// ---------------------------------------------------------------- registry

Physics2D::Physics2D() { touches_.fill(0xFFFF); }

Physics2D::~Physics2D() {
    for (Collider2D* c : colliders_) c->proxy_ = -1;
}

void Physics2D::Register(Collider2D* c) {
    c->id_ = nextId_++;
    colliders_.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    if (c->proxy_ >= 0) Leave(*c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    moved_.erase(std::remove(moved_.begin(), moved_.end(), c), moved_.end());
    // A collider freed between a step and its delivery must not be delivered.
    begins_.erase(std::remove_if(begins_.begin(), begins_.end(),
                                 [c](const auto& p) { return p.first == c || p.second == c; }),
                  begins_.end());
}

size_t Physics2D::bodyCount() const {
    return size_t(std::count_if(colliders_.begin(), colliders_.end(), [](const Collider2D* c) { return c->proxy_ >= 0; }));
}

size_t Physics2D::touchingCount() const {
    return size_t(std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.touching; }));
}

b2DynamicTree& Physics2D::Tree(int layer) {
    if (!trees_[size_t(layer)]) trees_[size_t(layer)] = std::make_unique<b2DynamicTree>();
    return *trees_[size_t(layer)];
}

// ---------------------------------------------------------------- layers

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    assert(a >= 0 && a < kLayers && b >= 0 && b < kLayers);
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return;
    auto set = [ignore](uint16_t& row, int bit) {
        row = ignore ? uint16_t(row & ~(1u << bit)) : uint16_t(row | (1u << bit));
    };
    set(touches_[size_t(a)], b);
    set(touches_[size_t(b)], a);
}

bool Physics2D::LayersTouch(int a, int b) const {
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return false;
    return (touches_[size_t(a)] >> b) & 1u;
}

// ---------------------------------------------------------------- sync

// Out of the world: its proxy and its pairs go, so coming back is a new entry.
void Physics2D::Leave(Collider2D& c) {
    trees_[size_t(c.proxyLayer_)]->DestroyProxy(c.proxy_);
    c.proxy_ = -1;
    DropPairsOf(&c);
}

void Physics2D::Sync(Collider2D& c) {
    Object& o = *c.gameObject;
    const bool on = c.enabled && !o.removed() && o.activeInHierarchy();
    const int layer = std::clamp(c.layer, 0, kLayers - 1);
    if (c.proxy_ >= 0 && (!on || c.proxyLayer_ != layer)) Leave(c);
    if (!on) return;

    // Place the shape: the offset turns and scales with the object.
    const Vector3 s = o.lossyScale(), p = o.position();
    const float degrees = o.rotation();
    float cs = 1, sn = 0;
    if (degrees != 0) {
        cs = std::cos(degrees * kDegToRad);
        sn = std::sin(degrees * kDegToRad);
    }
    const float ox = c.offset.x * s.x, oy = c.offset.y * s.y;
    const Vector2 centre{p.x + cs * ox - sn * oy, p.y + sn * ox + cs * oy};
    const Vector2 was = c.centre_;
    c.centre_ = centre;
    c.cos_ = cs;
    c.sin_ = sn;
    c.aligned_ = std::fabs(sn) < 1e-6f || std::fabs(cs) < 1e-6f;
    if (c.shape == Collider2D::Shape::Circle) {
        const float r = std::max(std::fabs(c.size.x * s.x) * 0.5f, kMinHalf);
        c.half_ = Vector2{r, r};
    } else {
        c.half_ = Vector2{std::max(std::fabs(c.size.x * s.x) * 0.5f, kMinHalf), std::max(std::fabs(c.size.y * s.y) * 0.5f, kMinHalf)};
    }
    const bool circle = c.shape == Collider2D::Shape::Circle;
    const float ex = circle ? c.half_.x : std::fabs(cs) * c.half_.x + std::fabs(sn) * c.half_.y;
    const float ey = circle ? c.half_.y : std::fabs(sn) * c.half_.x + std::fabs(cs) * c.half_.y;
    b2AABB box;
    box.lowerBound.Set(centre.x - ex, centre.y - ey);
    box.upperBound.Set(centre.x + ex, centre.y + ey);

    // Into its layer's tree, or moved there with its motion so its fat box leads it.
    b2DynamicTree& tree = Tree(layer);
    if (c.proxy_ < 0) {
        c.proxy_ = tree.CreateProxy(box, &c);
        c.proxyLayer_ = layer;
        moved_.push_back(&c);
        return;
    }
    b2Vec2 motion(centre.x - was.x, centre.y - was.y);
    if (std::fabs(motion.x) > kTeleport || std::fabs(motion.y) > kTeleport) motion.SetZero();
    if (tree.MoveProxy(c.proxy_, box, motion)) moved_.push_back(&c);
}

// ---------------------------------------------------------------- pairs

// A collider whose fat box was (re)inserted meets the proxies its fat box now overlaps, in the
// layers its layer touches; pairs that exist already are kept as they are.
struct Physics2D::NewPairs {
    Physics2D& world;
    Collider2D* self;
    const b2DynamicTree* tree;
    bool QueryCallback(int32 proxy) {
        auto* other = static_cast<Collider2D*>(tree->GetUserData(proxy));
        if (other == self) return true;
        if (world.pairKeys_.insert(PairKey(self->id_, other->id_)).second) {
            world.pairs_.push_back(Pair{self, other, false});
            ++self->pairs_;
            ++other->pairs_;
        }
        return true;
    }
};

void Physics2D::FindPairs() {
    for (Collider2D* c : moved_) {
        if (c->proxy_ < 0) continue;
        const b2AABB& fat = trees_[size_t(c->proxyLayer_)]->GetFatAABB(c->proxy_);
        const uint16_t touches = touches_[size_t(c->proxyLayer_)];
        for (int layer = 0; layer < kLayers; ++layer) {
            if (!((touches >> layer) & 1u) || !trees_[size_t(layer)]) continue;
            NewPairs found{*this, c, trees_[size_t(layer)].get()};
            trees_[size_t(layer)]->Query(&found, fat);
        }
    }
    moved_.clear();
}

// Pairs whose fat boxes parted are dropped; the rest learn whether their shapes overlap, and a
// pair that starts to overlap is a begin.
void Physics2D::UpdatePairs() {
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        const b2AABB& fa = trees_[size_t(p.a->proxyLayer_)]->GetFatAABB(p.a->proxy_);
        const b2AABB& fb = trees_[size_t(p.b->proxyLayer_)]->GetFatAABB(p.b->proxy_);
        if (!b2TestOverlap(fa, fb)) {
            RemovePair(i);
            continue;
        }
        const bool now = p.a->Overlaps(*p.b);
        if (now && !p.touching) begins_.emplace_back(p.a, p.b);
        p.touching = now;
        ++i;
    }
}

void Physics2D::DropPairsOf(Collider2D* c) {
    for (size_t i = 0; i < pairs_.size() && c->pairs_ > 0;) {
        if (pairs_[i].a == c || pairs_[i].b == c)
            RemovePair(i);
        else
            ++i;
    }
}

void Physics2D::RemovePair(size_t i) {
    Pair& p = pairs_[i];
    pairKeys_.erase(PairKey(p.a->id_, p.b->id_));
    --p.a->pairs_;
    --p.b->pairs_;
    p = pairs_.back();
    pairs_.pop_back();
}

// ---------------------------------------------------------------- delivery

void Physics2D::Step(float dt) {
    if (dt <= 0) return;  // stopped game time stops contacts too, as the scripts expect
    for (size_t i = 0; i < colliders_.size(); ++i) Sync(*colliders_[i]);
    FindPairs();
    UpdatePairs();
    Deliver();
}

void Physics2D::Deliver() {
    auto begins = std::move(begins_);
    begins_.clear();
    beginsLastStep_ = begins.size();
    // Both sides of one contact hear of it, even when the first removes itself in its handler
    // (a shot that vanishes on impact must still hurt what it hit); an object removed before
    // a contact's turn hears of no further contacts.
    auto deliverTo = [](Object* self, Object& other) {
        for (size_t i = 0; i < self->components().size() && !self->removed(); ++i)
            self->components()[i]->OnTriggerEnter(other);
    };
    for (auto& [ca, cb] : begins) {
        Object* a = ca->gameObject;
        Object* b = cb->gameObject;
        if (a->removed() || b->removed()) continue;
        deliverTo(a, *b);
        deliverTo(b, *a);
    }
}

// ---------------------------------------------------------------- queries

Collider2D* Physics2D::OverlapPoint(Vector2 p) const {
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
        Collider2D* c = *it;
        if (c->proxy_ < 0 || c->gameObject->removed()) continue;
        if (c->Contains(p)) return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------- Collider2D

Collider2D::~Collider2D() {
    if (Engine::Exists()) Engine::Get().physics().Unregister(this);
}

Collider2D* Collider2D::Box(Object* o, Vector2 size, Vector2 offset) {
    return o->AddComponent<Collider2D>(Shape::Box, size, offset);
}

Collider2D* Collider2D::Circle(Object* o, float radius, Vector2 offset) {
    return o->AddComponent<Collider2D>(Shape::Circle, Vector2{radius * 2, radius * 2}, offset);
}
