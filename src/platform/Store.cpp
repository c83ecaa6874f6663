#include <cassert>

#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"

KeyValueStore& Prefs::store() {
    assert(store_ && "the app sets the profile store before any scene runs");
    return *store_;
}

int32_t MemoryStore::GetInt(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return fallback;
}

float MemoryStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}
