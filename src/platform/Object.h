#pragma once
// Object: a scene object with a name, a collision tag, a shown/hidden flag, a parent and ordered
// children, a local transform (position, rotation about z in degrees, scale) and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Engine;

class Object {
public:
    std::string name;
    std::string tag;

    Vector3 localPosition;
    float localRotation = 0;  // degrees about z
    Vector3 localScale{1, 1, 1};

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Object* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Object*>& children() const { return children_; }
    void SetParent(Object* newParent, bool keepWorldPosition = false);
    Object* Find(std::string_view path) const;  // "child/grandchild" among descendants
    std::string Path() const;                   // "root/child/this"
    Object* Root();

    // --- shown / hidden ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active) {
        if (active != activeSelf_) ++hierarchyEpoch_;
        activeSelf_ = active;
    }

    // --- world transform ---
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;  // world degrees about z
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;

    // --- life ---
    bool removed() const { return removed_; }
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const;
    std::weak_ptr<bool> LifeToken() const { return life_; }

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;  // on this object or its nearest ancestor
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    uint64_t id() const { return id_; }
    // Changes whenever any object is shown, hidden or moved to another parent.
    static uint64_t HierarchyEpoch() { return hierarchyEpoch_; }

private:
    friend class Engine;
    explicit Object(uint64_t id) : id_(id) {}
    void AttachComponent(Component* c);  // engine bookkeeping (Awake now or at the end of a build)

    uint64_t id_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Shown-ness asked every phase of every frame: kept until some object is shown, hidden or
    // moved to another parent (removal marks a whole subtree, so it needs no new epoch).
    static inline uint64_t hierarchyEpoch_ = 1;
    mutable uint64_t shownEpoch_ = 0;
    mutable bool shown_ = false;
    bool removed_ = false;
    bool persistent_ = false;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    c->gameObject = this;
    components_.push_back(std::move(owned));
    AttachComponent(c);
    return c;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Object* child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Object* child : children_) child->GetComponentsInChildren<T>(out, includeHidden);
}

namespace detail {
inline std::weak_ptr<bool> LifeOf(const Object* o) { return o ? o->LifeToken() : std::weak_ptr<bool>(); }
inline std::weak_ptr<bool> LifeOf(const Component* c) {
    return c && c->gameObject ? c->gameObject->LifeToken() : std::weak_ptr<bool>();
}
}  // namespace detail

template <class T>
Ref<T>::Ref(T* target) : ptr_(target), life_(detail::LifeOf(target)) {}
