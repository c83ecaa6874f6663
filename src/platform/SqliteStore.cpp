#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/Clock.h"
#include "platform/Log.h"

// Sections: open and recovery / writes (reads come from the cache)

namespace {
constexpr int kInt = 0, kFloat = 1;
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value REAL NOT NULL)";

// A free name beside path for a damaged file: never overwrites an earlier one.
std::string AsideName(const std::string& path) {
    std::string stamp = Clock::Now().ToIso();
    for (char& c : stamp) if (c == ':') c = '-';
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 1; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}
}  // namespace

// ---------------------------------------------------------------- open and recovery

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* error) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    std::string why;
    if (store->OpenFile(&why) && store->Load(&why)) return store;
    // Either the file cannot be opened at all, or it is damaged. Tell the two apart: a
    // path we cannot create is an error; a file we can read but not use is moved aside.
    if (store->db_) { sqlite3_close_v2(store->db_); store->db_ = nullptr; }
    if (!store->damaged_ || !std::filesystem::exists(path)) {
        if (error) *error = "cannot open profile '" + path + "': " + why;
        return nullptr;
    }
    std::string aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        if (error) *error = "profile '" + path + "' is damaged (" + why + ") and cannot be moved aside: " + ec.message();
        return nullptr;
    }
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + side)) std::filesystem::rename(path + side, aside + side, ignored);
    }
    Log::Error("profile '" + path + "' was damaged (" + why + "); moved it to '" + aside + "' and started a fresh profile");
    store->movedAside_ = aside;
    store->damaged_ = false;
    store->cache_.clear();
    if (store->OpenFile(&why) && store->Load(&why)) return store;
    if (error) *error = "cannot start a fresh profile at '" + path + "': " + why;
    return nullptr;
}

bool SqliteStore::OpenFile(std::string* error) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // synchronous is per connection: set on every open. WAL + NORMAL keeps every commit across
    // a crash of the process; only a power cut can take the last ones.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    char* msg = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &msg) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, &msg) != SQLITE_OK) {
        *error = msg ? msg : sqlite3_errmsg(db_);
        sqlite3_free(msg);
        int code = sqlite3_errcode(db_);
        damaged_ = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return false;
    }
    std::string check = IntegrityCheck();
    if (check != "ok") {
        *error = "integrity check: " + check;
        damaged_ = true;
        return false;
    }
    return true;
}

bool SqliteStore::Load(std::string* error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        int kind = sqlite3_column_int(select, 1);
        if (!key) continue;
        if (kind == kFloat) cache_[key] = float(sqlite3_column_double(select, 2));
        else cache_[key] = int32_t(sqlite3_column_int64(select, 2));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        *error = sqlite3_errmsg(db_);
        damaged_ = true;
        return false;
    }
    const char* upsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    if (db_) sqlite3_close_v2(db_);
}

std::string SqliteStore::IntegrityCheck() const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string result = "no answer";
    if (sqlite3_step(st) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        result = text ? text : "";
    } else {
        result = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(st);
    return result;
}

// ---------------------------------------------------------------- writes

void SqliteStore::Fail(const char* what) const {
    Log::Error(std::string("profile write failed (") + what + "): " + sqlite3_errmsg(db_));
}

void SqliteStore::Write(const std::string& key, int kind, double value) {
    sqlite3_bind_text(upsert_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, kind);
    sqlite3_bind_double(upsert_, 3, value);
    if (sqlite3_step(upsert_) != SQLITE_DONE) Fail(key.c_str());
    sqlite3_reset(upsert_);
}

void SqliteStore::SetInt(const std::string& key, int32_t value) {
    cache_[key] = value;
    Write(key, kInt, value);
}

void SqliteStore::SetFloat(const std::string& key, float value) {
    cache_[key] = value;
    Write(key, kFloat, value);
}

void SqliteStore::DeleteKey(const std::string& key) {
    cache_.erase(key);
    sqlite3_bind_text(remove_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE) Fail("delete");
    sqlite3_reset(remove_);
}

void SqliteStore::DeleteAll() {
    cache_.clear();
    if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("delete all");
}
