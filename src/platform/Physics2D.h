#pragma once
// Trigger physics: every collider is a sensor, so the world needs no solver, no continuous
// collision and no islands. Colliders live in Box2D's dynamic AABB trees, one tree per layer;
// a collider that leaves its fat box is re-inserted (the box grows along its motion) and looks
// for new neighbours only in the layers its own layer touches. Each neighbour pair keeps whether
// its shapes overlap, and a pair that starts to overlap is a contact begin. Begins are collected
// during the step and delivered after it, to both sides.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Math.h"

class Collider2D;
class b2DynamicTree;

class Physics2D {
public:
    static constexpr int kLayers = 16;

    Physics2D();
    ~Physics2D();

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Step(float dt);  // sync, find pairs, test overlaps, deliver
    Collider2D* OverlapPoint(Vector2 world) const;  // topmost (newest) shown collider under the point

    // Which layers can touch: every pair of layers does until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersTouch(int a, int b) const;

    size_t bodyCount() const;      // colliders switched on in the world
    size_t pairCount() const { return pairs_.size(); }  // neighbour pairs of touching layers
    size_t touchingCount() const;  // pairs whose shapes overlap now
    size_t beginsLastStep() const { return beginsLastStep_; }

private:
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool touching;
    };
    struct NewPairs;

    void Sync(Collider2D& c);
    void Leave(Collider2D& c);
    void FindPairs();
    void UpdatePairs();
    void DropPairsOf(Collider2D* c);
    void RemovePair(size_t i);
    void Deliver();
    b2DynamicTree& Tree(int layer);

    std::array<std::unique_ptr<b2DynamicTree>, kLayers> trees_;
    std::array<uint16_t, kLayers> touches_;  // bit j of touches_[i]: layer i touches layer j
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> moved_;
    std::vector<Pair> pairs_;
    std::unordered_set<uint64_t> pairKeys_;
    std::vector<std::pair<Collider2D*, Collider2D*>> begins_;
    size_t beginsLastStep_ = 0;
    uint32_t nextId_ = 1;
};
