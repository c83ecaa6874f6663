#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Object.h"

// Sections: listener / registry / sync / step and delivery / queries / Collider2D

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
}  // namespace

// ---------------------------------------------------------------- listener

class Physics2D::Listener : public b2ContactListener {
public:
    explicit Listener(std::vector<std::pair<Collider2D*, Collider2D*>>& out) : out_(out) {}
    void BeginContact(b2Contact* contact) override {
        out_.emplace_back(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    }

private:
    std::vector<std::pair<Collider2D*, Collider2D*>>& out_;
};

// ---------------------------------------------------------------- registry

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<Listener>(begins_)) {
    world_->SetAllowSleeping(false);
    world_->SetContactListener(listener_.get());
}

Physics2D::~Physics2D() {
    for (Collider2D* c : colliders_) {
        c->body_ = nullptr;
        c->fixture_ = nullptr;
    }
}

void Physics2D::Register(Collider2D* c) { colliders_.push_back(c); }

void Physics2D::Unregister(Collider2D* c) {
    if (c->body_) world_->DestroyBody(c->body_);
    c->body_ = nullptr;
    c->fixture_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // A collider freed between a step and its delivery must not be delivered.
    begins_.erase(std::remove_if(begins_.begin(), begins_.end(),
                                 [c](const auto& p) { return p.first == c || p.second == c; }),
                  begins_.end());
}

size_t Physics2D::bodyCount() const { return static_cast<size_t>(world_->GetBodyCount()); }

// ---------------------------------------------------------------- sync

void Physics2D::Rebuild(Collider2D& c, Vector2 scaledSize) {
    if (c.fixture_) c.body_->DestroyFixture(c.fixture_);
    b2FixtureDef def;
    def.isSensor = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    Vector3 s = c.gameObject->lossyScale();
    b2Vec2 off(c.offset.x * s.x, c.offset.y * s.y);
    b2PolygonShape box;
    b2CircleShape circle;
    if (c.shape == Collider2D::Shape::Box) {
        box.SetAsBox(std::max(scaledSize.x * 0.5f, 0.005f), std::max(scaledSize.y * 0.5f, 0.005f), off, 0);
        def.shape = &box;
    } else {
        circle.m_radius = std::max(scaledSize.x * 0.5f, 0.005f);
        circle.m_p = off;
        def.shape = &circle;
    }
    c.fixture_ = c.body_->CreateFixture(&def);
    c.builtSize_ = scaledSize;
    c.builtOffset_ = c.offset;
    c.builtShape_ = c.shape;
}

void Physics2D::Sync(Collider2D& c) {
    Object& o = *c.gameObject;
    bool on = c.enabled && !o.removed() && o.activeInHierarchy();
    if (!c.body_) {
        if (!on) return;  // no body until the collider is first switched on
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.fixedRotation = true;
        c.body_ = world_->CreateBody(&def);
    }
    if (c.body_->IsEnabled() != on) c.body_->SetEnabled(on);
    if (!on) return;
    Vector3 s = o.lossyScale();
    Vector2 scaled{std::fabs(c.size.x * s.x), std::fabs(c.size.y * s.y)};
    if (!c.fixture_ || !(scaled == c.builtSize_) || !(c.offset == c.builtOffset_) || c.shape != c.builtShape_)
        Rebuild(c, scaled);
    Vector3 p = o.position();
    c.body_->SetTransform(b2Vec2(p.x, p.y), o.rotation() * kDegToRad);
    c.body_->SetLinearVelocity(b2Vec2(0, 0));
}

// ---------------------------------------------------------------- step and delivery

void Physics2D::Step(float dt) {
    if (dt <= 0) return;  // stopped game time stops contacts too, as the scripts expect
    for (size_t i = 0; i < colliders_.size(); ++i) Sync(*colliders_[i]);
    world_->Step(dt, 1, 1);  // sensors only: contacts need no solver iterations
    Deliver();
}

void Physics2D::Deliver() {
    auto begins = std::move(begins_);
    begins_.clear();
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
    Collider2D* best = nullptr;
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
        Collider2D* c = *it;
        if (!c->fixture_ || !c->body_->IsEnabled() || c->gameObject->removed()) continue;
        if (c->fixture_->TestPoint(b2Vec2(p.x, p.y))) { best = c; break; }
    }
    return best;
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
