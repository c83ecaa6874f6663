#pragma once
#include <cstdint>
#include <string>

// 32-bit integers and floats under string keys. A key holds one value; reading it as the other
// kind, or reading an absent key, gives the default.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

// The store the game's profile reads: set once by the app (or a test) at start.
class Prefs {
public:
    static void Use(KeyValueStore* store) { store_ = store; }
    static KeyValueStore& store();
    static bool Ready() { return store_ != nullptr; }

private:
    static inline KeyValueStore* store_ = nullptr;
};
