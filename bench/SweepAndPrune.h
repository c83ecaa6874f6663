#pragma once
// The floor under a world of trigger colliders: a sweep-and-prune with nothing else. A candidate
// whose layers touch and whose boxes meet gets the exact shape test (boxes turned or not,
// circles: the same tests as the engine's colliders), the overlapping pairs are sorted, and
// those not in the last frame's sorted pairs are contact begins. A collider that is switched
// off, or comes back, is a new entry, as in the engine. Two ways to sweep:
//   Plain    every box in one list, sorted afresh each frame, swept once.
//   ByLayer  one list a layer kept in last frame's order (an insertion sort mends it), each pair
//            of layers that touch swept together: the way the engine sweeps, without the engine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

class SweepAndPrune {
public:
    static constexpr int kLayers = 16;
    struct Shape {
        float x = 0, y = 0;    // centre
        float hx = 0, hy = 0;  // half extents; a circle's radius in hx
        float radians = 0;
        bool circle = false;
        int layer = 0;
    };

    enum class Sweep { Plain, ByLayer };

    // touches[i] bit j: layer i meets layer j.
    SweepAndPrune(const std::array<uint16_t, kLayers>& touches, Sweep sweep) : touches_(touches), sweep_(sweep) {}

    int Add(const Shape& shape, bool on = true) {
        const int slot = int(slots_.size());
        slots_.emplace_back();
        slots_.back().live = true;
        Move(slot, shape);
        Switch(slot, on);
        return slot;
    }
    void Remove(int slot) {
        slots_[size_t(slot)].live = false;
        slots_[size_t(slot)].on = false;
    }
    void Move(int slot, const Shape& shape) {
        Slot& s = slots_[size_t(slot)];
        s.shape = shape;
        s.cos = 1;
        s.sin = 0;
        if (shape.radians != 0) {
            s.cos = std::cos(shape.radians);
            s.sin = std::sin(shape.radians);
        }
        s.aligned = std::fabs(s.sin) < 1e-6f || std::fabs(s.cos) < 1e-6f;
    }
    void Switch(int slot, bool on) {
        Slot& s = slots_[size_t(slot)];
        if (on && !s.on) {
            s.entry = nextEntry_++;
            entered_.push_back(uint32_t(slot));
        }
        s.on = on;
    }

    // One frame's sweep; returns its contact begins.
    size_t Step() {
        pairs_.clear();
        if (sweep_ == Sweep::Plain)
            StepPlain();
        else
            StepByLayer();
        std::sort(pairs_.begin(), pairs_.end());
        size_t begins = 0, k = 0;
        for (const Key& p : pairs_) {
            while (k < last_.size() && last_[k] < p) ++k;
            if (k == last_.size() || last_[k] != p) ++begins;
        }
        last_.swap(pairs_);
        return begins;
    }
    size_t touching() const { return last_.size(); }

private:
    struct Box {
        float minX, maxX, minY, maxY;
        uint32_t slot;
    };
    struct LayerBox : Box {
        uint64_t entry;  // the entry it was listed as: one that left and came back is listed anew
    };

    Box BoxOf(uint32_t i) const {
        const Slot& s = slots_[i];
        const float ex = s.shape.circle ? s.shape.hx : std::fabs(s.cos) * s.shape.hx + std::fabs(s.sin) * s.shape.hy;
        const float ey = s.shape.circle ? s.shape.hx : std::fabs(s.sin) * s.shape.hx + std::fabs(s.cos) * s.shape.hy;
        return Box{s.shape.x - ex, s.shape.x + ex, s.shape.y - ey, s.shape.y + ey, i};
    }
    LayerBox LayerBoxOf(uint32_t i) const { return LayerBox{BoxOf(i), slots_[i].entry}; }

    void Test(const Box& a, const Box& b) {
        if (a.minY > b.maxY || b.minY > a.maxY) return;
        const Slot& sa = slots_[a.slot];
        const Slot& sb = slots_[b.slot];
        if (!Overlaps(sa, sb)) return;
        pairs_.push_back(sa.entry < sb.entry ? Key{sa.entry, sb.entry} : Key{sb.entry, sa.entry});
    }

    void StepPlain() {
        boxes_.clear();
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].on) boxes_.push_back(BoxOf(uint32_t(i)));
        std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.minX < b.minX; });
        for (size_t i = 0; i < boxes_.size(); ++i) {
            const Box& a = boxes_[i];
            const uint16_t meets = touches_[size_t(slots_[a.slot].shape.layer)];
            for (size_t j = i + 1; j < boxes_.size() && boxes_[j].minX <= a.maxX; ++j)
                if ((meets >> slots_[boxes_[j].slot].shape.layer) & 1u) Test(a, boxes_[j]);
        }
    }

    void StepByLayer() {
        // Last frame's lists with this frame's boxes, less what left; then what entered.
        for (auto& list : layers_) {
            size_t kept = 0;
            for (const LayerBox& b : list) {
                const Slot& s = slots_[b.slot];
                if (s.on && s.entry == b.entry) list[kept++] = LayerBoxOf(b.slot);
            }
            list.resize(kept);
        }
        for (uint32_t i : entered_) {
            const Slot& s = slots_[i];
            if (s.on) layers_[size_t(s.shape.layer)].push_back(LayerBoxOf(i));
        }
        entered_.clear();
        for (auto& list : layers_) Mend(list);
        for (int a = 0; a < kLayers; ++a) {
            if (layers_[size_t(a)].empty()) continue;
            for (int b = a; b < kLayers; ++b)
                if (((touches_[size_t(a)] >> b) & 1u) && !layers_[size_t(b)].empty()) SweepPair(layers_[size_t(a)], layers_[size_t(b)], a == b);
        }
    }

    template <class List>
    static void Mend(List& list) {
        for (size_t i = 1; i < list.size(); ++i) {
            if (!(list[i].minX < list[i - 1].minX)) continue;
            const auto e = list[i];
            size_t j = i;
            do {
                list[j] = list[j - 1];
                --j;
            } while (j > 0 && list[j - 1].minX > e.minX);
            list[j] = e;
        }
    }

    template <class List>
    void SweepPair(const List& left, const List& right, bool same) {
        if (same) {
            for (size_t i = 0; i < left.size(); ++i)
                for (size_t j = i + 1; j < left.size() && left[j].minX <= left[i].maxX; ++j) Test(left[i], left[j]);
            return;
        }
        size_t i = 0, j = 0;
        while (i < left.size() && j < right.size()) {
            if (left[i].minX <= right[j].minX) {
                const auto& a = left[i++];
                for (size_t k = j; k < right.size() && right[k].minX <= a.maxX; ++k) Test(a, right[k]);
            } else {
                const auto& b = right[j++];
                for (size_t k = i; k < left.size() && left[k].minX <= b.maxX; ++k) Test(left[k], b);
            }
        }
    }

    struct Slot {
        Shape shape;
        float cos = 1, sin = 0;
        bool aligned = true, on = false, live = false;
        uint64_t entry = 0;
    };
    struct Key {
        uint64_t a, b;
        auto operator<=>(const Key&) const = default;
    };

    static float Radius(float hx, float hy, float c, float s, float nx, float ny) {
        return hx * std::fabs(nx * c + ny * s) + hy * std::fabs(-nx * s + ny * c);
    }

    // Interiors that meet; boxes sharing an edge do not.
    static bool Overlaps(const Slot& p, const Slot& q) {
        const float dx = q.shape.x - p.shape.x, dy = q.shape.y - p.shape.y;
        if (p.shape.circle && q.shape.circle) {
            const float r = p.shape.hx + q.shape.hx;
            return dx * dx + dy * dy < r * r;
        }
        if (p.shape.circle || q.shape.circle) {
            const Slot& box = p.shape.circle ? q : p;
            const Slot& ball = p.shape.circle ? p : q;
            const float px = ball.shape.x - box.shape.x, py = ball.shape.y - box.shape.y;
            const float lx = px * box.cos + py * box.sin, ly = -px * box.sin + py * box.cos;
            const float qx = lx - std::clamp(lx, -box.shape.hx, box.shape.hx);
            const float qy = ly - std::clamp(ly, -box.shape.hy, box.shape.hy);
            return qx * qx + qy * qy < ball.shape.hx * ball.shape.hx;
        }
        if (p.aligned && q.aligned) {
            const float ax = std::fabs(p.cos) * p.shape.hx + std::fabs(p.sin) * p.shape.hy;
            const float ay = std::fabs(p.sin) * p.shape.hx + std::fabs(p.cos) * p.shape.hy;
            const float bx = std::fabs(q.cos) * q.shape.hx + std::fabs(q.sin) * q.shape.hy;
            const float by = std::fabs(q.sin) * q.shape.hx + std::fabs(q.cos) * q.shape.hy;
            return std::fabs(dx) < ax + bx && std::fabs(dy) < ay + by;
        }
        const float axes[4][2] = {{p.cos, p.sin}, {-p.sin, p.cos}, {q.cos, q.sin}, {-q.sin, q.cos}};
        for (const auto& n : axes) {
            const float gap = std::fabs(dx * n[0] + dy * n[1]);
            if (gap >= Radius(p.shape.hx, p.shape.hy, p.cos, p.sin, n[0], n[1]) +
                           Radius(q.shape.hx, q.shape.hy, q.cos, q.sin, n[0], n[1]))
                return false;
        }
        return true;
    }

    std::array<uint16_t, kLayers> touches_;
    Sweep sweep_;
    std::vector<Slot> slots_;
    std::vector<Box> boxes_;                            // Plain
    std::array<std::vector<LayerBox>, kLayers> layers_;  // ByLayer
    std::vector<uint32_t> entered_;                     // ByLayer: slots switched on since the last step
    std::vector<Key> pairs_, last_;
    uint64_t nextEntry_ = 1;
};
