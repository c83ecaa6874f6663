#pragma once
// Trigger physics: every collider is a sensor, so the world needs no solver, no continuous
// collision, no islands and no pairs kept between steps. Each step sweeps the field afresh:
// every layer keeps its colliders sorted by the leading edge of their boxes (last step's order,
// so the sort only mends what moved), each pair of layers that touch is swept along the axis
// the boxes spread along most (x in a wide field), and the candidates whose boxes meet get the
// exact shape test. The pairs that overlap are a sorted
// buffer; a pair in this step's buffer and not in the last one's is a contact begin. A collider
// that leaves the world (switched off, hidden, moved to another layer) comes back as a new entry
// with a new number, so its next overlap begins again. Begins are collected during the step and
// delivered after it, to both sides, in the order of their entry numbers.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

class Collider2D;

class Physics2D {
public:
    static constexpr int kLayers = 16;

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Step(float dt);  // place, sort, sweep, compare with the last step, deliver
    Collider2D* OverlapPoint(Vector2 world) const;  // topmost (newest) shown collider under the point

    // Which layers can touch: every pair of layers does until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersTouch(int a, int b) const;

    size_t bodyCount() const;                               // colliders switched on in the world
    size_t pairCount() const { return candidates_; }        // pairs of touching layers whose boxes met last step
    size_t touchingCount() const { return touching_.size(); }  // pairs whose shapes overlap now
    size_t beginsLastStep() const { return beginsLastStep_; }

private:
    // A collider's box as this step placed it, in its layer's sorted list.
    struct Entry {
        float lo[2], hi[2];    // the box's corners: [0] along x, [1] along y
        Collider2D* collider;  // null once it left the world or was freed
    };
    // Where this step's boxes lie, to choose the axis to sweep along.
    struct Spread {
        double extent[2] = {0, 0};  // sums of widths and heights
        float low[2] = {1e30f, 1e30f}, high[2] = {-1e30f, -1e30f};  // of the centres
        size_t count = 0;
        void Add(Vector2 centre, float halfWidth, float halfHeight);
    };
    // Two entries by their numbers, the older first.
    struct Key {
        uint64_t a, b;
        auto operator<=>(const Key&) const = default;
    };
    struct Overlap {
        Key key;
        Collider2D* a;
        Collider2D* b;
    };

    void CompactRegistry();
    void Place(Collider2D& c);
    void Enter(Collider2D& c, int layer, const Entry& box);
    void Leave(Collider2D& c);
    void ChooseAxis();
    void SortLayer(std::vector<Entry>& list);
    void SweepLayer(const std::vector<Entry>& list);
    void SweepLayers(const std::vector<Entry>& left, const std::vector<Entry>& right);
    void Test(const Entry& a, const Entry& b);
    void FindBegins();
    void Deliver();
    void DeliverTo(size_t begin, bool first);

    std::array<uint16_t, kLayers> touches_;  // bit j of touches_[i]: layer i touches layer j
    std::vector<Collider2D*> colliders_;     // in registration order; null where one was freed
    bool registryHoles_ = false;
    std::array<std::vector<Entry>, kLayers> layers_;
    std::array<bool, kLayers> layerHoles_{};
    std::vector<Overlap> overlaps_;  // this step's, sorted by key once found
    std::vector<Key> touching_;      // the last step's, sorted
    std::vector<Key> previous_;
    std::vector<std::pair<Collider2D*, Collider2D*>> begins_;
    Spread spread_;
    int axis_ = 0;  // 0 sweeps along x, 1 along y
    size_t candidates_ = 0;
    size_t beginsLastStep_ = 0;
    uint64_t nextEntry_ = 1;
};
