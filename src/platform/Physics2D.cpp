#include "platform/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Object.h"

// Sections: shapes / registry / layers / placing / sorting (and the axis) / sweeping / begins
// and delivery / queries / Collider2D

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kMinHalf = 0.005f;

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
    for (Collider2D* c : colliders_)
        if (c) c->listLayer_ = -1;
}

void Physics2D::Register(Collider2D* c) {
    c->registryIndex_ = uint32_t(colliders_.size());
    colliders_.push_back(c);
}

// O(1): the holes it leaves are closed at the next step.
void Physics2D::Unregister(Collider2D* c) {
    assert(c->registryIndex_ < colliders_.size() && colliders_[c->registryIndex_] == c);
    if (c->listLayer_ >= 0) Leave(*c);
    colliders_[c->registryIndex_] = nullptr;
    registryHoles_ = true;
    // A collider freed between a step and its delivery must not be delivered.
    for (auto& begin : begins_)
        if (begin.first == c || begin.second == c) begin = {nullptr, nullptr};
}

void Physics2D::CompactRegistry() {
    if (!registryHoles_) return;
    registryHoles_ = false;
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->registryIndex_ = uint32_t(i);
}

size_t Physics2D::bodyCount() const {
    return size_t(std::count_if(colliders_.begin(), colliders_.end(),
                                [](const Collider2D* c) { return c && c->listLayer_ >= 0; }));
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

// ---------------------------------------------------------------- placing

// Into the world as a new entry: whatever it overlaps from now on begins.
void Physics2D::Enter(Collider2D& c, int layer, const Entry& box) {
    std::vector<Entry>& list = layers_[size_t(layer)];
    c.entry_ = nextEntry_++;
    c.listLayer_ = layer;
    c.listIndex_ = uint32_t(list.size());
    list.push_back(box);
}

// Out of the world: its overlaps end, so coming back is a new entry.
void Physics2D::Leave(Collider2D& c) {
    layers_[size_t(c.listLayer_)][c.listIndex_].collider = nullptr;
    layerHoles_[size_t(c.listLayer_)] = true;
    c.listLayer_ = -1;
    const uint64_t e = c.entry_;
    std::erase_if(touching_, [e](const Key& k) { return k.a == e || k.b == e; });
    c.entry_ = 0;
}

void Physics2D::Place(Collider2D& c) {
    Object& o = *c.gameObject;
    const bool on = c.enabled && !o.removed() && o.activeInHierarchy();
    const int layer = std::clamp(c.layer, 0, kLayers - 1);
    if (c.listLayer_ >= 0 && (!on || c.listLayer_ != layer)) Leave(c);
    if (!on) return;

    // The shape: the offset turns and scales with the object.
    const Vector3 s = o.lossyScale(), p = o.position();
    const float degrees = o.rotation();
    float cs = 1, sn = 0;
    if (degrees != 0) {
        cs = std::cos(degrees * kDegToRad);
        sn = std::sin(degrees * kDegToRad);
    }
    const float ox = c.offset.x * s.x, oy = c.offset.y * s.y;
    const Vector2 centre{p.x + cs * ox - sn * oy, p.y + sn * ox + cs * oy};
    const bool circle = c.shape == Collider2D::Shape::Circle;
    const float hx = std::max(std::fabs(c.size.x * s.x) * 0.5f, kMinHalf);
    const float hy = circle ? hx : std::max(std::fabs(c.size.y * s.y) * 0.5f, kMinHalf);
    c.centre_ = centre;
    c.cos_ = cs;
    c.sin_ = sn;
    c.aligned_ = std::fabs(sn) < 1e-6f || std::fabs(cs) < 1e-6f;
    c.half_ = Vector2{hx, hy};

    // Its box: what the sweep sorts and prunes by.
    const float ex = circle ? hx : std::fabs(cs) * hx + std::fabs(sn) * hy;
    const float ey = circle ? hy : std::fabs(sn) * hx + std::fabs(cs) * hy;
    const Entry box{{centre.x - ex, centre.y - ey}, {centre.x + ex, centre.y + ey}, &c};
    if (!std::isfinite(box.lo[0] + box.hi[0] + box.lo[1] + box.hi[1])) {  // nowhere: it meets nothing
        if (c.listLayer_ >= 0) Leave(c);
        return;
    }
    spread_.Add(centre, ex, ey);
    if (c.listLayer_ < 0)
        Enter(c, layer, box);
    else
        layers_[size_t(layer)][c.listIndex_] = box;
}

// ---------------------------------------------------------------- sorting

// The axis to sweep along is the one along which the boxes overlap least: their mean extent
// over the spread of their centres. A wide field sweeps along x, a tall one along y; it changes
// only when the other axis is clearly better, since a change re-sorts every list.
void Physics2D::Spread::Add(Vector2 centre, float halfWidth, float halfHeight) {
    const float at[2] = {centre.x, centre.y};
    const float half[2] = {halfWidth, halfHeight};
    for (int a = 0; a < 2; ++a) {
        extent[a] += 2 * double(half[a]);
        low[a] = std::min(low[a], at[a]);
        high[a] = std::max(high[a], at[a]);
    }
    ++count;
}

void Physics2D::ChooseAxis() {
    if (spread_.count < 2) return;
    double cost[2];
    for (int a = 0; a < 2; ++a) cost[a] = spread_.extent[a] / std::max(double(spread_.high[a]) - spread_.low[a], 1e-3);
    const int other = 1 - axis_;
    if (cost[other] * 1.5 < cost[axis_]) axis_ = other;
}

// Last step's order is nearly this step's: an insertion sort mends it in a pass. A list that
// moved too much (a scene's first step, a mass teleport, a new axis) is sorted outright instead.
void Physics2D::SortLayer(std::vector<Entry>& list) {
    const int s = axis_;
    const size_t n = list.size();
    const size_t budget = 8 * n + 64;
    size_t shifts = 0;
    for (size_t i = 1; i < n; ++i) {
        if (!(list[i].lo[s] < list[i - 1].lo[s])) continue;
        const Entry e = list[i];
        size_t j = i;
        do {
            list[j] = list[j - 1];
            --j;
        } while (j > 0 && list[j - 1].lo[s] > e.lo[s]);
        list[j] = e;
        shifts += i - j;
        if (shifts > budget) {
            std::sort(list.begin(), list.end(), [s](const Entry& a, const Entry& b) { return a.lo[s] < b.lo[s]; });
            break;
        }
    }
    for (size_t i = 0; i < n; ++i) list[i].collider->listIndex_ = uint32_t(i);
}

// ---------------------------------------------------------------- sweeping

void Physics2D::Test(const Entry& a, const Entry& b) {
    const int t = 1 - axis_;  // the sweep met along its axis: the boxes must meet across it too
    if (a.lo[t] > b.hi[t] || b.lo[t] > a.hi[t]) return;
    ++candidates_;
    Collider2D* ca = a.collider;
    Collider2D* cb = b.collider;
    if (!ca->Overlaps(*cb)) return;
    if (ca->entry_ > cb->entry_) std::swap(ca, cb);
    overlaps_.push_back(Overlap{Key{ca->entry_, cb->entry_}, ca, cb});
}

// Pairs within one layer: each box meets the boxes that start before it ends.
void Physics2D::SweepLayer(const std::vector<Entry>& list) {
    const int s = axis_;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& a = list[i];
        for (size_t j = i + 1; j < n && list[j].lo[s] <= a.hi[s]; ++j) Test(a, list[j]);
    }
}

// Pairs across two layers: walk both lists by leading edge; whichever box starts first meets
// the other list's boxes that start before it ends.
void Physics2D::SweepLayers(const std::vector<Entry>& left, const std::vector<Entry>& right) {
    const int s = axis_;
    size_t i = 0, j = 0;
    const size_t n = left.size(), m = right.size();
    while (i < n && j < m) {
        if (left[i].lo[s] <= right[j].lo[s]) {
            const Entry& a = left[i++];
            for (size_t k = j; k < m && right[k].lo[s] <= a.hi[s]; ++k) Test(a, right[k]);
        } else {
            const Entry& b = right[j++];
            for (size_t k = i; k < n && left[k].lo[s] <= b.hi[s]; ++k) Test(left[k], b);
        }
    }
}

// ---------------------------------------------------------------- begins and delivery

void Physics2D::Step(float dt) {
    if (dt <= 0) return;  // stopped game time stops contacts too, as the scripts expect
    CompactRegistry();
    spread_ = Spread{};
    for (Collider2D* c : colliders_) Place(*c);
    ChooseAxis();
    for (int l = 0; l < kLayers; ++l) {
        std::vector<Entry>& list = layers_[size_t(l)];
        if (layerHoles_[size_t(l)]) {
            std::erase_if(list, [](const Entry& e) { return e.collider == nullptr; });
            layerHoles_[size_t(l)] = false;
        }
        SortLayer(list);
    }
    overlaps_.clear();
    candidates_ = 0;
    for (int a = 0; a < kLayers; ++a) {
        if (layers_[size_t(a)].empty()) continue;
        for (int b = a; b < kLayers; ++b) {
            if (!((touches_[size_t(a)] >> b) & 1u) || layers_[size_t(b)].empty()) continue;
            if (a == b)
                SweepLayer(layers_[size_t(a)]);
            else
                SweepLayers(layers_[size_t(a)], layers_[size_t(b)]);
        }
    }
    FindBegins();
    Deliver();
}

// This step's overlaps against the last step's, both sorted: the new ones are begins.
void Physics2D::FindBegins() {
    std::sort(overlaps_.begin(), overlaps_.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    previous_.swap(touching_);
    touching_.clear();
    size_t k = 0;
    for (const Overlap& o : overlaps_) {
        while (k < previous_.size() && previous_[k] < o.key) ++k;
        if (k == previous_.size() || previous_[k] != o.key) begins_.emplace_back(o.a, o.b);
        touching_.push_back(o.key);
    }
}

// Both sides of one contact hear of it, even when the first removes itself in its handler (a
// shot that vanishes on impact must still hurt what it hit); an object removed before a
// contact's turn hears of no further contacts. A handler that frees colliders at once (a scene
// switched from inside it) blanks their begins, which then go unheard.
void Physics2D::Deliver() {
    beginsLastStep_ = begins_.size();
    for (size_t i = 0; i < begins_.size(); ++i) {
        if (!begins_[i].first || !begins_[i].second) continue;
        if (begins_[i].first->gameObject->removed() || begins_[i].second->gameObject->removed()) continue;
        DeliverTo(i, true);
        DeliverTo(i, false);
    }
    begins_.clear();
}

void Physics2D::DeliverTo(size_t i, bool first) {
    for (size_t k = 0;; ++k) {
        Collider2D* self = first ? begins_[i].first : begins_[i].second;
        Collider2D* other = first ? begins_[i].second : begins_[i].first;
        if (!self || !other) return;
        Object& o = *self->gameObject;
        if (o.removed() || k >= o.components().size()) return;
        o.components()[k]->OnTriggerEnter(*other->gameObject);
    }
}

// ---------------------------------------------------------------- queries

Collider2D* Physics2D::OverlapPoint(Vector2 p) const {
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
        Collider2D* c = *it;
        if (!c || c->listLayer_ < 0 || c->gameObject->removed()) continue;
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
