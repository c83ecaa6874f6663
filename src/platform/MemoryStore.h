/*
 * Holds ints and floats by key in one StoredValues map, and lets KeepCopy append snapshots of that
 * map to a public list that tests can inspect.
 */
#pragma once
#include "platform/KeyValueStore.h"
#include "platform/StoredValues.h"

#include <string>
#include <vector>

// An in-memory store for tests.
class MemoryStore : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override { return ReadStored(values_, key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0) const override { return ReadStored(values_, key, fallback); }
    // Both setters write to the same map, so an int and a float under one key share a single
    // entry.
    void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    StoredValues AllValues() const override { return values_; }
    // The caller must pass a valid where. The copy is stored before the label is built, so
    // numbering starts at 1: a second call with why "old" gives "copy 2 (old)".
    bool KeepCopy(const std::string& why, std::string* where, std::string*) override {
        copies.push_back(values_);
        *where = "copy " + std::to_string(copies.size()) + " (" + why + ")";
        return true;
    }
    size_t size() const { return values_.size(); }
    std::vector<StoredValues> copies;  // what KeepCopy kept, oldest first

private:
    StoredValues values_;
};
