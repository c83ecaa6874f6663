/*
 * Finds the panel that back should reach by walking the UI's draw order from its end, skipping
 * disabled ones, and runs that panel's close function.
 */
#include "platform/Dismissable.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"

Dismissable* Dismissable::Topmost(const Engine& engine) {
    const std::vector<Object*> order = const_cast<Engine&>(engine).events().UiDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (auto* panel = (*it)->GetComponent<Dismissable>(); panel && panel->enabled) return panel;
    return nullptr;
}

bool Dismissable::Close() const {
    if (!close) return false;
    close();
    return true;
}
