#pragma once
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/StoredValues.h"

struct sqlite3;
struct sqlite3_stmt;

// The profile file: one row per key, WAL journal, every write committed when made. Reads come
// from a cache loaded at open, so a frame never waits on the disk for a read.
class SqliteStore : public KeyValueStore {
public:
    // Opens or creates the file. A damaged file is moved aside (never overwritten) and a fresh
    // store started, with an error line in the log. Returns null with *error set when the path
    // cannot be opened at all.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error);
    ~SqliteStore() override;

    bool HasKey(const std::string& key) const override { return cache_.count(key) != 0; }
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override { return ReadStored(cache_, key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0) const override { return ReadStored(cache_, key, fallback); }
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    const std::string& path() const { return path_; }
    std::string IntegrityCheck() const;  // "ok" when sound
    const std::string& movedAside() const { return movedAside_; }  // where a damaged file went

private:
    SqliteStore() = default;
    bool OpenFile(std::string* error);
    bool Load(std::string* error);
    void Write(const std::string& key, int kind, double value);
    void Fail(const char* what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    std::string movedAside_;
    bool damaged_ = false;  // the last failure was the file's content, not its path
    StoredValues cache_;
};
