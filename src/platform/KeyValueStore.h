#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// 32-bit integers and floats under string keys. A key holds one value; reading it as the other
// kind, or reading an absent key, gives the default.
//
// Writes between Begin() and Commit() land together or not at all: one player action is one
// transaction. Pairs nest; only the outermost Commit writes. A store that cannot save says why
// in SaveProblem() until a later write succeeds.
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
    // Every key with its value, as the game reads them now (a store that cannot list its keys,
    // such as a test's wrapper, lists none).
    virtual std::map<std::string, std::variant<int32_t, float>> AllValues() const { return {}; }
    // A whole copy of the profile as it stands, kept beside it before something replaces it;
    // *where names the copy. False with *error set when none could be made.
    virtual bool KeepCopy(const std::string& why, std::string* where, std::string* error) {
        (void)why;
        (void)where;
        *error = "this store keeps no copies";
        return false;
    }

    virtual void Begin() {}
    virtual void Commit() {}
    virtual std::string SaveProblem() const { return {}; }  // empty while everything is saved
    // Messages for the player about the profile itself (a damaged file moved aside), each once.
    virtual std::vector<std::string> TakeNotices() { return {}; }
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
