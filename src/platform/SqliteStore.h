#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/StoredValues.h"

struct sqlite3;
struct sqlite3_stmt;

// The profile file: one row per key, WAL journal. Reads come from a cache loaded at open, so a
// frame never waits on the disk for a read.
//
// A value counts as saved only once SQLite has committed it. A failed commit keeps the values
// in memory as unsaved, says why in SaveProblem(), and Poll() tries again about once a second
// until a commit succeeds. A busy lock is waited on for a few milliseconds, never seconds.
//
// Open refuses or moves aside what it cannot trust, byte for byte: a "-wal" (and its "-shm")
// that is not the database's own goes aside alone and the database is kept; a database that
// fails its checks goes aside with its "-wal" and "-shm", and a fresh profile starts. A single
// damaged value falls back to its default.
//
// A profile removed while the game runs (the file, or its folder) is noticed at the next
// commit, said, and written back whole from what is open.
class SqliteStore : public KeyValueStore {
public:
    // Says why a stored value cannot be the key's value ("" when it can): the game's own rules
    // on kinds and ranges, applied as the file loads.
    using Validator = std::function<std::string(const std::string& key, const StoredValue& value)>;

    // Opens or creates the file. Returns null with *error set when the path is refused (an
    // in-memory or URI name) or cannot be opened at all.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error,
                                             Validator validator = nullptr);
    ~SqliteStore() override;

    bool HasKey(const std::string& key) const override { return cache_.count(key) != 0; }
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const override { return ReadStored(cache_, key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0) const override { return ReadStored(cache_, key, fallback); }
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    StoredValues AllValues() const override { return cache_; }
    // A consistent copy of the open database in a new file beside it (SQLite's online backup).
    bool KeepCopy(const std::string& why, std::string* where, std::string* error) override;

    void Begin() override { ++depth_; }
    void Commit() override;
    std::string SaveProblem() const override { return problem_; }
    std::vector<std::string> TakeNotices() override;

    // The checks again over the values loaded, once the rules know more (the catalogue sizes):
    // a value that fails them is dropped from what the game reads, as at open.
    void Revalidate();
    void Poll();                                   // once a frame: retries unsaved values
    bool SaveNow();                                // one attempt now; true when all is saved
    bool Unsaved() const { return !pending_.empty() || clearAll_; }
    int64_t failedCommits() const { return failedCommits_; }
    int64_t writes() const { return writes_; }  // changes asked for so far
    int64_t commits() const { return commits_; }  // commits that reached the file
    // Runs after every commit that reached the file: the browser build copies the file to its
    // lasting storage here, so what it keeps is always a whole action.
    void SetAfterCommit(std::function<void()> hook) { afterCommit_ = std::move(hook); }

    const std::string& path() const { return path_; }
    std::string IntegrityCheck() const;  // "ok" when sound
    const std::string& movedAside() const { return movedAside_; }  // where a damaged file went

    // For tests: from here on nothing reaches the file, as if the process had died.
    void Abandon();
    // For tests: the process is killed at once (SIGKILL, nothing closed) right after the
    // count-th commit from now reaches the file, as a crash at that moment would kill it.
    void DieAfterCommits(int count) { dieAfter_ = count; }

    static constexpr int kBusyMs = 25;       // longest wait on another writer's lock
    static constexpr int kRetryPolls = 60;   // frames between two retries

private:
    struct Snapshot;  // the bytes of "-wal" and "-shm" before SQLite read them
    SqliteStore() = default;
    bool OpenAndLoad(Snapshot& before, std::string* error);
    bool Connect(std::string* error);
    bool CheckSchema(std::string* error);
    bool Load(std::string* error);
    bool Prepare(std::string* error);
    bool MoveAside(const std::string& why, const Snapshot& before, std::string* error);
    bool MoveLogAside(const std::string& why, std::string* error);
    void RememberFile();     // which file the path names now that it is open
    bool StillAtPath() const;
    bool WriteBackWhole();   // the file went from its path: a new one there with every value
    void Close();
    void Queue(const std::string& key, std::optional<StoredValue> value);
    bool Flush();
    bool WritePending();
    int TryCommit();  // SQLITE_OK or the failure's code, the transaction rolled back
    bool Reconnect();
    void Failed(int code);
    void Damaged(const std::string& key, const std::string& why);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    std::string movedAside_;
    Validator validator_;
    bool damaged_ = false;  // the last failure was the file's content, not its path
    uint64_t device_ = 0, inode_ = 0;  // the open file; 0: not known yet
    bool lost_ = false;                // the path no longer names the open file
    bool writtenBack_ = false;         // a write-back waits for its commit to be said
    StoredValues cache_;    // what the game sees
    std::map<std::string, std::optional<StoredValue>> pending_;  // not yet committed (nullopt: deleted)
    bool clearAll_ = false;
    int depth_ = 0;
    int pollsSinceTry_ = 0;
    int64_t failedCommits_ = 0;
    int64_t writes_ = 0;
    int64_t commits_ = 0;
    int dieAfter_ = 0;
    bool abandoned_ = false;
    std::string problem_;
    std::vector<std::string> notices_;
    std::function<void()> afterCommit_;
};
