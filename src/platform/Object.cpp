/*
 * Maintains the parent and child links and derives paths, visibility and world transforms by
 * walking up through the parents. Only local transforms are stored, so moving a parent moves its
 * descendants with no update pass. Visibility alone is cached, against an epoch shared by all
 * objects.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// The world pose is read before relinking, while the old parent still defines it. Without
// keepWorldPosition the local values stay and the object moves with its new parent; scale is never
// compensated. newParent must not be this object or a descendant, since upward walks end only at a
// null parent.
void Object::SetParent(Object* newParent, bool keepWorldPosition) {
    Vector3 world = position();
    float worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    ++hierarchyEpoch_;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) {
        SetPosition(world);
        SetRotation(worldRot);
    }
}

Object* Object::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Object* child : children_) {
        if (child->removed_ || child->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed match does not end the search: a later sibling with the same name may still
        // hold the rest of the path.
        if (Object* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool Object::activeInHierarchy() const {
    // Tested before the cache because removal does not advance the epoch.
    if (removed_) return false;
    if (shownEpoch_ == hierarchyEpoch_) return shown_;
    bool shown = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    shownEpoch_ = hierarchyEpoch_;
    shown_ = shown;
    return shown;
}

bool Object::persistent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->persistent_) return true;
    return false;
}

// Multiplies scales axis by axis and leaves rotation out.
Vector3 Object::lossyScale() const {
    Vector3 s = localScale;
    for (const Object* o = parent_; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

// Order matters: scale, rotate, then translate. With scale 2, rotation 90 and position (5,0),
// local (1,0) becomes (5,2).
Vector3 Object::TransformPoint(Vector3 local) const {
    Vector3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vector3 inParent = Rotate(scaled, localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Object::SetPosition(Vector3 world) {
    if (!parent_) { localPosition = world; return; }
    // Reverses TransformPoint's order: under a parent at (10,0), rotated 90 with scale 2, world
    // (10,4) gives rel (4,0) and local (2,0). An axis of zero scale cannot be divided out and gets
    // 0.
    Vector3 rel = Rotate(world - parent_->position(), -parent_->rotation());
    Vector3 s = parent_->lossyScale();
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

float Object::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void Object::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

void Object::AttachComponent(Component* c) { Engine::Get().OnComponentAdded(c); }
