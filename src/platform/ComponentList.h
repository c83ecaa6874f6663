#pragma once
// Components in the order the frame visits them: by their objects' creation (the order of the
// engine's objects), each object's own in the order they were added. Appending keeps that
// order cheaply when components arrive in it (they nearly always do); one added to an older
// object marks the list for a stable sort before its next walk.
#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class ComponentList {
public:
    void Add(Component* c) {
        if (!items_.empty() && items_.back()->gameObject->id() > c->gameObject->id()) unsorted_ = true;
        items_.push_back(c);
    }
    void Sort() {
        if (!unsorted_) return;
        std::stable_sort(items_.begin(), items_.end(), [](const Component* a, const Component* b) {
            return a->gameObject->id() < b->gameObject->id();
        });
        unsorted_ = false;
    }
    // Removed objects are freed at the end of the frame: their components go first.
    void DropRemoved() {
        std::erase_if(items_, [](const Component* c) { return c->gameObject->removed(); });
    }
    // Keeps the first `kept` of the walked `walked` items, and what was added during the walk.
    void KeepWalked(size_t kept, size_t walked) {
        items_.erase(items_.begin() + std::ptrdiff_t(kept), items_.begin() + std::ptrdiff_t(walked));
        if (kept > 0 && kept < items_.size() && items_[kept - 1]->gameObject->id() > items_[kept]->gameObject->id())
            unsorted_ = true;
    }
    std::vector<Component*>& items() { return items_; }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }

private:
    std::vector<Component*> items_;
    bool unsorted_ = false;
};
