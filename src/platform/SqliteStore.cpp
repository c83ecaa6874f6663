#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Clock.h"
#include "platform/Log.h"

// Sections: names and file checks / open and recovery / loading / writes and retries

namespace fs = std::filesystem;

namespace {
constexpr int kInt = 0, kFloat = 1;
constexpr int32_t kApplicationId = 0x4B69436C;  // "KiCl" in the database header
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value REAL NOT NULL)";
constexpr uintmax_t kMaxSideFile = 64u << 20;  // a "-wal" or "-shm" past this is not a profile's

// ---------------------------------------------------------------- names and file checks

// A free name beside path for a damaged file: never overwrites an earlier one.
std::string AsideName(const std::string& path) {
    std::string stamp = Clock::Now().ToIso();
    for (char& c : stamp) if (c == ':') c = '-';
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string Refused(const std::string& path) {
    if (path.empty()) return "an empty profile path";
    if (path == ":memory:" || path.rfind(":memory:", 0) == 0) return "an in-memory database keeps nothing";
    if (path.size() >= 5 && strncasecmp(path.c_str(), "file:", 5) == 0) return "a URI is not a file path";
    return {};
}

std::string ReadBytes(const std::string& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    bytes.resize(limit);
    in.read(bytes.data(), std::streamsize(limit));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

uint32_t Big32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

uint32_t PageSizeField(const std::string& header) {  // offset 16, 1 standing for 65536
    uint32_t size = uint32_t(uint8_t(header[16])) << 8 | uint8_t(header[17]);
    return size == 1 ? 65536 : size;
}

// The running checksum of the write-ahead log over bytes [at, at + n), n a multiple of 8.
void WalChecksum(const std::string& b, size_t at, size_t n, bool bigEndian, uint32_t& s0, uint32_t& s1) {
    for (size_t i = at; i + 8 <= at + n; i += 8) {
        uint32_t x0 = Big32(b, i), x1 = Big32(b, i + 4);
        if (!bigEndian) {
            x0 = __builtin_bswap32(x0);
            x1 = __builtin_bswap32(x1);
        }
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
}

// Why the -wal beside a database is not its own ("" when it may be).
std::string InspectLog(const std::string& path, const std::string& db, uintmax_t dbSize) {
    std::error_code ec;
    const std::string wal = path + "-wal";
    const uintmax_t walSize = fs::is_regular_file(wal, ec) ? fs::file_size(wal, ec) : 0;
    const std::string shm = path + "-shm";
    if ((fs::is_regular_file(shm, ec) && fs::file_size(shm, ec) > kMaxSideFile) || walSize > kMaxSideFile)
        return "its -wal or -shm file is far too large";
    if (walSize == 0) return {};
    if (dbSize == 0) return {};  // a log can hold the whole of a database not yet copied back
    const std::string log = ReadBytes(wal, size_t(walSize));
    if (log.size() < 32) return "its -wal file is cut short";
    const uint32_t magic = Big32(log, 0);
    if ((magic & 0xFFFFFFFEu) != 0x377f0682u || Big32(log, 4) != 3007000) return "its -wal file is no write-ahead log";
    uint32_t s0 = 0, s1 = 0;
    const bool big = magic & 1;
    WalChecksum(log, 0, 24, big, s0, s1);
    if (s0 != Big32(log, 24) || s1 != Big32(log, 28)) return "its -wal file's header checksum does not match";
    const uint32_t pageSize = Big32(log, 8);
    if (pageSize != PageSizeField(db)) return "its -wal file belongs to a database of another page size";
    // Frames of the current log carry its salts and a checksum chained from the header; the
    // first break ends the log. A copy of page 1 in the log must be this database's header.
    for (size_t at = 32; at + 24 + pageSize <= log.size(); at += 24 + pageSize) {
        if (Big32(log, at + 8) != Big32(log, 16) || Big32(log, at + 12) != Big32(log, 20)) break;
        WalChecksum(log, at, 8, big, s0, s1);
        WalChecksum(log, at + 24, pageSize, big, s0, s1);
        if (s0 != Big32(log, at + 16) || s1 != Big32(log, at + 20)) break;
        // A database of ours only ever logs page 1 with our mark; a foreign log does not.
        if (Big32(log, at) == 1 && Big32(db, 68) == uint32_t(kApplicationId)) {
            const std::string page1 = log.substr(at + 24, 100);
            if (page1.compare(0, 16, db, 0, 16) != 0 || Big32(page1, 68) != Big32(db, 68))
                return "its -wal file belongs to another database";
        }
    }
    return {};
}

// Why the files at path cannot be one sound profile, judged from their bytes alone, before
// SQLite reads them (it would fold a log into the database or drop it). Empty when they can;
// logOnly when the database may be sound and only its -wal and -shm are not its own.
struct Hostile {
    std::string why;
    bool logOnly = false;
};

Hostile InspectFiles(const std::string& path) {
    std::error_code ec;
    const uintmax_t dbSize = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
    std::string db = dbSize ? ReadBytes(path, 100) : std::string();
    if (dbSize && (db.size() < 100 || db.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0))
        return {"the file is not a database", false};
    std::string why = InspectLog(path, db, dbSize);
    return {why, !why.empty()};
}

bool Writable(const std::string& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// What the player is told; path tells a read-only file from unwritable -wal/-shm beside it.
std::string Reason(int code, const std::string& path) {
    switch (code & 0xFF) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY:
            return Writable(path) ? "the profile's -wal or -shm file cannot be written" : "the profile file is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is writing the profile";
        case SQLITE_CANTOPEN: return "the profile's journal files cannot be opened";
        case SQLITE_PERM: return "no permission to write the profile";
        case SQLITE_IOERR: return "the disk could not be written";
        default: return sqlite3_errstr(code);
    }
}
}  // namespace

// The bytes of "-wal" and "-shm" as found: SQLite rewrites "-shm" as soon as it reads.
struct SqliteStore::Snapshot {
    std::map<std::string, std::optional<std::string>> sides;  // suffix -> bytes, nullopt: absent
    void Take(const std::string& path) {
        for (const char* side : {"-wal", "-shm"}) {
            std::error_code ec;
            if (fs::exists(path + side, ec))
                sides[side] = ReadBytes(path + side, size_t(std::min(fs::file_size(path + side, ec), kMaxSideFile)));
            else
                sides[side] = std::nullopt;
        }
    }
};

// ---------------------------------------------------------------- open and recovery

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* error, Validator validator) {
    if (std::string why = Refused(path); !why.empty()) {
        if (error) *error = "refusing the profile path '" + path + "': " + why;
        return nullptr;
    }
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        if (error) *error = "cannot open profile '" + path + "': it is not a regular file";
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    store->validator_ = std::move(validator);
    std::string why;
    Snapshot before;
    if (const Hostile hostile = InspectFiles(path); hostile.logOnly) {
        // Nothing read them yet: the log goes aside as it is, the player's database stays.
        if (!store->MoveLogAside(hostile.why, error)) return nullptr;
        before.Take(path);
    } else if (!hostile.why.empty()) {
        before.Take(path);  // nothing read them yet: move them as they are
        if (!store->MoveAside(hostile.why, before, error)) return nullptr;
        before = {};
    } else {
        before.Take(path);
    }
    if (store->OpenAndLoad(before, &why)) return store;
    // Either the file cannot be opened at all, or it is damaged. Tell the two apart: a
    // path we cannot create is an error; a file we can read but not use is moved aside.
    store->Close();
    if (!store->damaged_ || !fs::exists(path)) {
        if (error) *error = "cannot open profile '" + path + "': " + why;
        return nullptr;
    }
    if (!store->MoveAside(why, before, error)) return nullptr;
    Snapshot none;
    if (store->OpenAndLoad(none, &why)) return store;
    if (error) *error = "cannot start a fresh profile at '" + path + "': " + why;
    return nullptr;
}

bool SqliteStore::OpenAndLoad(Snapshot& before, std::string* error) {
    (void)before;
    damaged_ = false;
    cache_.clear();
    return Connect(error) && CheckSchema(error) && Load(error) && Prepare(error);
}

bool SqliteStore::Connect(std::string* error) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed its checks, closing must not fold the log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kBusyMs);
    std::string check = IntegrityCheck();
    if (check != "ok") {
        *error = "integrity check: " + check;
        const int code = sqlite3_errcode(db_) & 0xFF;
        damaged_ = check != "no answer" || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        if (code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_BUSY) damaged_ = false;
        return false;
    }
    return true;
}

// The only table is prefs with its three columns; any other layout is another program's file.
bool SqliteStore::CheckSchema(std::string* error) {
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT name, sql FROM sqlite_master WHERE type = 'table'";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        damaged_ = true;
        return false;
    }
    std::string other;
    bool prefs = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string n = name ? name : "";
        if (n == "prefs") prefs = true;
        else other = n;
    }
    sqlite3_finalize(st);
    if (!other.empty()) {
        *error = "it holds a table \"" + other.substr(0, 60) + "\" of another program";
        damaged_ = true;
        return false;
    }
    if (prefs) {
        sqlite3_stmt* cols = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &cols, nullptr) != SQLITE_OK) {
            *error = std::string("its prefs table has another layout: ") + sqlite3_errmsg(db_);
            damaged_ = true;
            return false;
        }
        sqlite3_finalize(cols);
    }
    return true;
}

bool SqliteStore::MoveAside(const std::string& why, const Snapshot& before, std::string* error) {
    Close();
    const std::string aside = AsideName(path_);
    std::error_code ec;
    if (fs::exists(path_, ec)) fs::rename(path_, aside, ec);
    if (ec) {
        if (error) *error = "profile '" + path_ + "' is damaged (" + why + ") and cannot be moved aside: " + ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
        auto it = before.sides.find(side);
        std::error_code ignored;
        if (it != before.sides.end() && it->second) {
            std::ofstream(aside + side, std::ios::binary) << *it->second;
            fs::remove(path_ + side, ignored);
        } else if (it == before.sides.end() && fs::exists(path_ + side, ignored)) {
            fs::rename(path_ + side, aside + side, ignored);
        } else {
            fs::remove(path_ + side, ignored);  // made by SQLite itself: nothing of the player's
        }
    }
    Log::Error("profile '" + path_ + "' was damaged (" + why + "); moved it to '" + aside + "' and started a fresh profile");
    notices_.push_back("The profile was damaged and was moved to " + aside + "; a new one has started");
    movedAside_ = aside;
    return true;
}

bool SqliteStore::MoveLogAside(const std::string& why, std::string* error) {
    const std::string aside = AsideName(path_);
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ec;
        if (!fs::exists(path_ + side, ec)) continue;
        fs::rename(path_ + side, aside + side, ec);
        if (ec) {
            if (error) *error = "profile '" + path_ + "': its " + side + " file is foreign (" + why + ") and cannot be moved aside: " + ec.message();
            return false;
        }
    }
    Log::Error("profile '" + path_ + "': its -wal file was not its own (" + why + "); moved it to '" + aside +
               "-wal' and kept the profile");
    notices_.push_back("A file beside the profile was not its own and was moved to " + aside + "-wal; the profile is kept");
    return true;
}

void SqliteStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::~SqliteStore() {
    if (Unsaved()) SaveNow();
    Close();
}

std::string SqliteStore::IntegrityCheck() const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string result = "no answer";
    if (sqlite3_step(st) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        result = text ? text : "";
    }
    sqlite3_finalize(st);
    return result;
}

// ---------------------------------------------------------------- loading

bool SqliteStore::Load(std::string* error) {
    sqlite3_stmt* select = nullptr;
    const char* sql = "SELECT key, kind, value, typeof(key), typeof(kind), typeof(value) FROM prefs";
    bool hasTable = sqlite3_prepare_v2(db_, sql, -1, &select, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (hasTable && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, col));
            return std::string(t ? t : "");
        };
        const std::string key = text(0);
        const std::string keyType = text(3), kindType = text(4), valueType = text(5);
        const int64_t kind = sqlite3_column_int64(select, 1);
        const double value = sqlite3_column_double(select, 2);
        std::string bad;
        std::optional<StoredValue> v;
        if (keyType != "text") bad = "a value without a text name";
        else if (kindType != "integer" || (kind != kInt && kind != kFloat)) bad = "an unknown kind";
        else if (valueType != "real" && valueType != "integer") bad = valueType + " where a number belongs";
        else if (kind == kInt && (value != std::floor(value) || value < INT32_MIN || value > INT32_MAX))
            bad = "a number that is no 32-bit whole number";
        else if (kind == kFloat && !(std::isfinite(value) && std::fabs(value) <= 3.4e38)) bad = "a number out of range";
        else v = kind == kInt ? StoredValue(int32_t(value)) : StoredValue(float(value));
        if (v && validator_) bad = validator_(key, *v);
        if (bad.empty()) {
            cache_[key] = *v;
            continue;
        }
        Damaged(key, bad);
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        *error = sqlite3_errmsg(db_);
        damaged_ = true;
        return false;
    }
    return true;
}

// The file passed its checks: from here on it is ours to write.
bool SqliteStore::Prepare(std::string* error) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // synchronous is per connection: set on every open. WAL + NORMAL keeps every commit across
    // a crash of the process; only a power cut can take the last ones.
    const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    char* msg = nullptr;
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        *error = msg ? msg : sqlite3_errmsg(db_);
        sqlite3_free(msg);
        return false;
    }
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly) {
        const std::string create = std::string(kSchema) + "; PRAGMA application_id=" + std::to_string(kApplicationId);
        if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            // Not fatal: the values read are kept and the failure is the player's to see.
            problem_ = Reason(sqlite3_extended_errcode(db_), path_);
            Log::Error("profile '" + path_ + "' cannot be written: " + (msg ? msg : sqlite3_errmsg(db_)));
            sqlite3_free(msg);
            msg = nullptr;
        }
    } else {
        // SQLite falls back to reading when it cannot write the file or its -wal/-shm.
        problem_ = Reason(SQLITE_READONLY, path_);
        Log::Error("profile '" + path_ + "' opened read-only (" + problem_ + "): nothing will be saved");
    }
    const char* upsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    // A file without its table yet (read-only, or the disk full) prepares these on first save.
    sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    RememberFile();
    return true;
}

void SqliteStore::RememberFile() {
    struct stat st {};
    if (stat(path_.c_str(), &st) != 0) return;
    device_ = uint64_t(st.st_dev);
    inode_ = uint64_t(st.st_ino);
}

// The path still names the file the connection has open. A file removed (or its folder) keeps
// taking writes into nothing while it stays open, so each commit looks first.
bool SqliteStore::StillAtPath() const {
    if (lost_) return false;
    if (inode_ == 0) return true;
    struct stat st {};
    return stat(path_.c_str(), &st) == 0 && uint64_t(st.st_dev) == device_ && uint64_t(st.st_ino) == inode_;
}

// A retry after a failed write-back writes into whatever it made at the path the time before.
bool SqliteStore::WriteBackWhole() {
    std::error_code ec;
    if (!lost_) {
        lost_ = true;
        const bool replaced = fs::exists(path_, ec);
        Log::Error("profile '" + path_ + "' was " + (replaced ? "replaced by another file" : "removed") +
                   " while the game ran; writing it back whole");
        Close();
        device_ = inode_ = 0;
        if (replaced) {
            const std::string aside = AsideName(path_);
            fs::rename(path_, aside, ec);
            if (!ec) Log::Error("profile '" + path_ + "': the file found in its place was moved to '" + aside + "'");
        } else {
            // What is left beside a removed file was its own: nothing of it belongs to the new one.
            for (const char* side : {"-wal", "-shm"}) fs::remove(path_ + side, ec);
        }
    }
    Close();
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string why;
    if (!Connect(&why) || !CheckSchema(&why) || !Prepare(&why)) {
        Close();
        ++failedCommits_;
        const std::string reason = "the profile was removed and cannot be written again (" + why + ")";
        if (reason != problem_) Log::Error("profile '" + path_ + "': " + reason);
        problem_ = reason;
        return false;
    }
    lost_ = false;
    for (const auto& [key, value] : cache_) pending_[key] = value;  // every value, not just the unsaved
    clearAll_ = true;
    writtenBack_ = true;
    return true;
}

void SqliteStore::Revalidate() {
    if (!validator_) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        const std::string bad = pending_.count(it->first) ? "" : validator_(it->first, it->second);
        if (bad.empty()) {
            ++it;
            continue;
        }
        Damaged(it->first, bad);
        it = cache_.erase(it);
    }
}

// The copy is a database of its own under a fresh name (never over an earlier one, never through
// a link): the player's profile as it stood, whole, whatever replaces it next.
bool SqliteStore::KeepCopy(const std::string& why, std::string* where, std::string* error) {
    if (!db_) {
        *error = "the profile is not open";
        return false;
    }
    if (Unsaved() && depth_ == 0) SaveNow();  // what the game shows, as far as the file takes it
    std::string stamp = Clock::Now().ToIso();
    for (char& c : stamp) if (c == ':') c = '-';
    const std::string base = path_ + "." + why + "-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(name, ec)) || fs::exists(fs::symlink_status(name + "-wal", ec)); ++n)
        name = base + "-" + std::to_string(n);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
        if (backup) sqlite3_backup_finish(backup);
        rc = rc == SQLITE_DONE ? sqlite3_errcode(copy) : rc;
    }
    sqlite3_close(copy);
    if (rc != SQLITE_OK) {
        fs::remove(name, ec);
        *error = "cannot copy the profile to " + name + ": " + sqlite3_errstr(rc);
        return false;
    }
    *where = name;
    return true;
}

void SqliteStore::Damaged(const std::string& key, const std::string& why) {
    const std::string name = key.substr(0, 60);
    Log::Error("profile '" + path_ + "': the saved value \"" + name + "\" is damaged (" + why + "); it starts again from its default");
    notices_.push_back("The saved value " + name + " was damaged and starts again from its default");
}

std::vector<std::string> SqliteStore::TakeNotices() {
    std::vector<std::string> out;
    out.swap(notices_);
    return out;
}

// ---------------------------------------------------------------- writes and retries

void SqliteStore::Queue(const std::string& key, std::optional<StoredValue> value) {
    if (value) cache_[key] = *value;
    else cache_.erase(key);
    pending_[key] = std::move(value);
    ++writes_;
    // While the file refuses writes, the next attempt waits for Poll: a frame never stalls on
    // one failing commit after another.
    if (depth_ == 0 && problem_.empty()) Flush();
}

void SqliteStore::SetInt(const std::string& key, int32_t value) { Queue(key, StoredValue(value)); }
void SqliteStore::SetFloat(const std::string& key, float value) { Queue(key, StoredValue(value)); }
void SqliteStore::DeleteKey(const std::string& key) { Queue(key, std::nullopt); }

void SqliteStore::DeleteAll() {
    cache_.clear();
    pending_.clear();
    clearAll_ = true;
    ++writes_;
    if (depth_ == 0 && problem_.empty()) Flush();
}

void SqliteStore::Commit() {
    assert(depth_ > 0 && "Commit without Begin");
    if (depth_ > 0 && --depth_ == 0 && problem_.empty()) Flush();
}

void SqliteStore::Poll() {
    if (!Unsaved() || depth_ > 0) return;
    if (++pollsSinceTry_ < kRetryPolls) return;
    Flush();
}

bool SqliteStore::SaveNow() {
    if (depth_ > 0) return false;
    return Flush();
}

bool SqliteStore::Flush() {
    pollsSinceTry_ = 0;
    if (abandoned_) return false;
    if (!Unsaved()) return true;
    if (!StillAtPath() && !WriteBackWhole()) return false;
    if (!WritePending()) return false;
    ++commits_;
#ifndef __EMSCRIPTEN__
    if (dieAfter_ > 0 && --dieAfter_ == 0) kill(getpid(), SIGKILL);
#endif
    pending_.clear();
    clearAll_ = false;
    if (!problem_.empty()) Log::Info("profile '" + path_ + "' is saved again");
    problem_.clear();
    if (writtenBack_) {
        writtenBack_ = false;
        notices_.push_back("The profile was removed while the game ran and has been written back");
    }
    if (afterCommit_) afterCommit_();
    return true;
}

// Every unsaved change in one SQLite transaction; rolled back whole on any failure. A
// connection that found the file or its -wal/-shm read-only stays so: a fresh one sees
// whether the player has since made them writable.
bool SqliteStore::WritePending() {
    int rc = TryCommit();
    if ((rc & 0xFF) == SQLITE_READONLY && Reconnect()) rc = TryCommit();
    if (rc == SQLITE_OK) return true;
    Failed(rc);
    return false;
}

int SqliteStore::TryCommit() {
    std::string why;
    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    if (sqlite3_db_readonly(db_, "main") == 1) return SQLITE_READONLY;
    int rc = upsert_ && remove_ ? SQLITE_OK : SQLITE_ERROR;
    if (!upsert_ || !remove_) {  // the table could not be made at open: try again now
        exec(kSchema);
        Prepare(&why);
        rc = upsert_ && remove_ ? SQLITE_OK : sqlite3_extended_errcode(db_);
    }
    if (rc == SQLITE_OK) rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && clearAll_) rc = exec("DELETE FROM prefs");
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        sqlite3_stmt* st = it->second ? upsert_ : remove_;
        sqlite3_bind_text(st, 1, it->first.c_str(), int(it->first.size()), SQLITE_TRANSIENT);
        if (it->second) {
            const bool isInt = std::holds_alternative<int32_t>(*it->second);
            sqlite3_bind_int(st, 2, isInt ? kInt : kFloat);
            sqlite3_bind_double(st, 3, isInt ? double(std::get<int32_t>(*it->second)) : double(std::get<float>(*it->second)));
        }
        rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (rc == SQLITE_OK) rc = exec("COMMIT");
    if (rc == SQLITE_OK) return SQLITE_OK;
    rc = sqlite3_extended_errcode(db_) != SQLITE_OK ? sqlite3_extended_errcode(db_) : rc;
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return rc;
}

// A fresh connection to the same file; the values in memory stay as they are.
bool SqliteStore::Reconnect() {
    Close();
    std::string why;
    if (!Connect(&why)) return false;
    const std::string before = problem_;
    Prepare(&why);
    problem_ = before;  // cleared only once the pending values commit
    return sqlite3_db_readonly(db_, "main") != 1;
}

void SqliteStore::Failed(int code) {
    ++failedCommits_;
    const std::string reason = Reason(code, path_);
    if (reason != problem_)
        Log::Error("profile '" + path_ + "' cannot be saved (" + reason + "): " + sqlite3_errstr(code) +
                   "; the game keeps trying");
    problem_ = reason;
}

void SqliteStore::Abandon() {
    abandoned_ = true;
    pending_.clear();
    clearAll_ = false;
}
