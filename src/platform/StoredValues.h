#pragma once
// The typed values a key-value store holds in memory: one integer or one float per key.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

using StoredValue = std::variant<int32_t, float>;
using StoredValues = std::map<std::string, StoredValue>;

// The value under key when it has kind T, else fallback.
template <class T>
T ReadStored(const StoredValues& values, const std::string& key, T fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}
