#pragma once
// Trigger physics over Box2D. Every collider is a sensor on a dynamic body without gravity or
// sleep (Box2D only reports contacts with a dynamic body, and a sleeping body moved by hand
// reports nothing). Contact begins are collected during the step and delivered after it,
// since Box2D forbids changing bodies inside its callbacks.
#include <memory>
#include <utility>
#include <vector>

#include "platform/Math.h"

class Collider2D;
class b2World;
class b2Body;

class Physics2D {
public:
    Physics2D();
    ~Physics2D();

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Step(float dt);  // sync, step, deliver
    Collider2D* OverlapPoint(Vector2 world) const;  // topmost (newest) shown collider under the point
    size_t bodyCount() const;
    b2World& world() { return *world_; }

private:
    class Listener;
    void Sync(Collider2D& c);
    void Rebuild(Collider2D& c, Vector2 scaledSize);
    void Deliver();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Collider2D*> colliders_;
    std::vector<std::pair<Collider2D*, Collider2D*>> begins_;
};
