#include "engine/store/PersistentStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Marks a file as ours ("UCAR"); the same number is written by kCreateSchema.
constexpr int kApplicationId = 1430470994;
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "PRAGMA application_id = 1430470994;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// The `type` column.
constexpr int kStoredInt = 1;
constexpr int kStoredFloat = 2;
constexpr int kStoredString = 3;

using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value>;

// Whether SQLite can still allocate: a small database in memory works.
bool MemoryWorks() {
  sqlite3* probe = nullptr;
  const bool ok = sqlite3_open(":memory:", &probe) == SQLITE_OK &&
                  sqlite3_exec(probe, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr,
                               nullptr) == SQLITE_OK;
  sqlite3_close(probe);
  return ok;
}

// Failures of opening and reading the file that may pass: it is locked, out
// of reach or unwritable just now, the disk is full, memory ran out. The
// store keeps trying. Our SQL is fixed, so any other failure comes from the
// file's contents (damaged pages or header: SQLITE_CORRUPT, NOTADB, but also
// ERROR "unsupported file format", TOOBIG, or NOMEM while memory is fine).
bool IsTransient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT: return true;
    case SQLITE_NOMEM: return !MemoryWorks();
    default: return false;
  }
}

// Runs a statement that returns at most one interesting row; its first column
// lands in `first` (empty when there is no row).
int QueryFirst(sqlite3* db, const char* sql, std::string& first) {
  first.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (text) first.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

struct PersistentStore::Impl {
  enum class Outcome { Ok, NotAStore, CannotOpen };
  struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
  };

  // The values as the game sees them, and what the file does not have yet.
  ValueMap values;
  std::unordered_set<std::string> dirty;
  bool wipe = false;  // DeleteAll pending: clear the table before writing `dirty`

  std::string path;  // empty: memory only
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  // The file's values were read without writing, while it could not be opened.
  bool peeked = false;

  CommitObserver observer;

  // Write failures: reported once, retried every kRetryFrames frames.
  bool failing = false;
  bool unsynced = false;  // frame commits since the last sync to storage
  long long frame = 0;
  long long nextAttempt = 0;

  ~Impl() { CloseDb(); }

  bool Tracking() const { return !path.empty(); }
  bool Pending() const { return wipe || !dirty.empty(); }
  void Touch(const std::string& key) {
    if (Tracking()) dirty.insert(key);
  }

  template <class T>
  const T* Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  template <class T, class V>
  void Set(const std::string& key, V&& value) {
    auto it = values.find(key);
    if (it != values.end()) {
      const T* old = std::get_if<T>(&it->second);
      if (old && *old == value) return;  // unchanged: nothing to write
      it->second.template emplace<T>(std::forward<V>(value));
    } else {
      values.emplace(key, Value(std::in_place_type<T>, std::forward<V>(value)));
    }
    Touch(key);
  }

  void Failed(const std::string& what) {
    if (!failing) {
      Debug::EngineLog("store: " + what + "; keeping progress in memory and retrying");
      failing = true;
    }
    nextAttempt = frame + kRetryFrames;
  }

  void Recovered() {
    if (!failing) return;
    failing = false;
    Debug::EngineLog("store: writing " + path + " again; progress saved");
  }

  void CloseDb() {
    for (sqlite3_stmt** s : {&begin, &commit, &rollback, &upsert, &erase, &eraseAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  Attempt Fail(Outcome outcome, const std::string& reason) {
    CloseDb();
    return {outcome, reason};
  }
  Attempt FailRc(int rc) {
    const bool header = (rc & 0xff) == SQLITE_READONLY && Writable();
    return Fail(IsTransient(rc) && !header ? Outcome::CannotOpen : Outcome::NotAStore, Error());
  }

  // SQLite opens a file read-only when its header forbids writing (a write
  // version it does not know). When the file and its folder are writable,
  // that is why, and every commit would fail: the file is unusable.
  bool Writable() const {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return access(path.c_str(), W_OK) == 0 && access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
  }

  // Opens `path`, checks it is an intact store (creating the schema in an empty
  // file) and reads every row into `loaded`.
  Attempt OpenFile(ValueMap& loaded) {
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return FailRc(rc);
    sqlite3_extended_result_codes(db, 1);

    std::string text;
    if ((rc = QueryFirst(db, "PRAGMA journal_mode = WAL", text)) != SQLITE_OK) return FailRc(rc);
    if (text != "wal") Debug::EngineLog("store: " + path + " cannot use WAL, journal mode " + text);
    // NORMAL in WAL mode: a commit reaches the OS before the call returns, so a
    // killed process loses nothing it committed and the file never tears. Only a
    // power cut can drop the last frames' commits; Save/Flush sync for that.
    if ((rc = QueryFirst(db, "PRAGMA synchronous = NORMAL", text)) != SQLITE_OK) return FailRc(rc);

    // The full check, not quick_check: that one skips comparing the key index
    // with the table, and a key missing from the index could neither be deleted
    // nor overwritten (a second row would shadow the new value).
    if ((rc = QueryFirst(db, "PRAGMA integrity_check", text)) != SQLITE_OK) return FailRc(rc);
    if (text != "ok") return Fail(Outcome::NotAStore, "integrity check: " + text);
    if (sqlite3_db_readonly(db, "main") == 1 && Writable())
      return Fail(Outcome::NotAStore, "its header does not allow writing");

    Attempt schema = CheckSchema();
    if (schema.outcome != Outcome::Ok) return schema;

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert,
         "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)"
         " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase, "DELETE FROM kv WHERE key = ?1"},
        {&eraseAll, "DELETE FROM kv"},
    };
    for (const auto& [stmt, sql] : statements) {
      if ((rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) !=
          SQLITE_OK)
        return FailRc(rc);
    }
    return Load(loaded);
  }

  Attempt CheckSchema() {
    std::string appId, version, objects;
    int rc;
    if ((rc = QueryFirst(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryFirst(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryFirst(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
      return FailRc(rc);

    if (appId == "0" && objects == "0") {  // a new, empty file
      if ((rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        std::string ignored;
        QueryFirst(db, "ROLLBACK", ignored);
        return FailRc(rc);
      }
      return {};
    }
    if (appId != std::to_string(kApplicationId))
      return Fail(Outcome::NotAStore, "not a store file");
    if (version != std::to_string(kSchemaVersion))
      return Fail(Outcome::NotAStore, "unknown store version " + version);

    sqlite3_stmt* info = nullptr;
    if ((rc = sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &info, nullptr)) != SQLITE_OK)
      return FailRc(rc);
    std::vector<std::string> columns;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(info, 1);
      columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return FailRc(rc);
    if (columns != std::vector<std::string>{"key", "type", "value"})
      return Fail(Outcome::NotAStore, "wrong schema");
    return {};
  }

  Attempt Load(ValueMap& loaded) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &select, nullptr);
    if (rc != SQLITE_OK) return FailRc(rc);
    int unreadable = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const void* keyBytes = sqlite3_column_blob(select, 0);
      std::string key = keyBytes ? std::string(static_cast<const char*>(keyBytes),
                                               sqlite3_column_bytes(select, 0))
                                 : std::string();
      const int stored = sqlite3_column_int(select, 1);
      const int storage = sqlite3_column_type(select, 2);
      if (stored == kStoredInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(select, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
          loaded.emplace(std::move(key), Value(std::in_place_type<int>, static_cast<int>(v)));
          continue;
        }
      } else if (stored == kStoredFloat &&
                 (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
        // SQLite keeps a NaN as NULL.
        const float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                               : static_cast<float>(sqlite3_column_double(select, 2));
        loaded.emplace(std::move(key), Value(std::in_place_type<float>, v));
        continue;
      } else if (stored == kStoredString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        const void* bytes = sqlite3_column_blob(select, 2);
        const int size = sqlite3_column_bytes(select, 2);
        loaded.emplace(std::move(key),
                       Value(std::in_place_type<std::string>,
                             bytes ? std::string(static_cast<const char*>(bytes), size) : ""));
        continue;
      }
      ++unreadable;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return FailRc(rc);
    if (unreadable > 0)
      Debug::EngineLog("store: " + path + ": skipped " + std::to_string(unreadable) +
                       " unreadable value(s)");
    return {};
  }

  // Renames a broken file (and its write-ahead log) out of the way.
  bool MoveAside(std::string& aside, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1;; ++n) {
      aside = path + ".corrupt-" + std::to_string(n);
      if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec)) break;
    }
    fs::rename(path, aside, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
    // A log left next to the fresh file would be replayed into it.
    const std::string wal = path + "-wal";
    if (fs::exists(wal, ec)) {
      fs::rename(wal, aside + "-wal", ec);
      if (ec) fs::remove(wal, ec);
      if (ec) {
        error = "cannot remove " + wal + ": " + ec.message();
        return false;
      }
    }
    fs::remove(path + "-shm", ec);
    return true;
  }

  // A file that cannot be opened for writing (a read-only folder or file) is
  // still read, once, so the game goes on from the saved progress instead of a
  // fresh start whose values would overwrite it once the file is writable.
  // Without a log beside it the file holds every commit, and SQLite reads a
  // WAL-mode file in a folder it cannot write only as immutable. Returns how
  // many values it read.
  std::size_t PeekReadOnly() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (peeked || !fs::exists(path, ec)) return 0;
    peeked = true;
    std::string uri = "file:";
    for (const char c : path) {
      if (c == '%' || c == '?' || c == '#') {
        static const char* hex = "0123456789ABCDEF";
        uri += '%';
        uri += hex[static_cast<unsigned char>(c) >> 4];
        uri += hex[c & 0xf];
      } else {
        uri += c;
      }
    }
    uri += fs::exists(path + "-wal", ec) ? "?mode=ro" : "?immutable=1";
    ValueMap loaded;
    std::string text;
    const bool ok =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK &&
        QueryFirst(db, "PRAGMA integrity_check", text) == SQLITE_OK && text == "ok" &&
        CheckSchema().outcome == Outcome::Ok && db && Load(loaded).outcome == Outcome::Ok;
    CloseDb();
    if (!ok || wipe) return 0;
    std::size_t read = 0;
    for (auto& [key, value] : loaded)
      if (!dirty.count(key)) {
        values.insert_or_assign(key, std::move(value));
        ++read;
      }
    return read;
  }

  // Opens the file, moving a broken one aside; on success the file's values join
  // the cache under any change made while the file was out of reach.
  bool Attach() {
    ValueMap loaded;
    Attempt attempt = OpenFile(loaded);
    if (attempt.outcome == Outcome::NotAStore) {
      std::string aside, error;
      if (!MoveAside(aside, error)) {
        Debug::EngineLog("store: " + path + " is not a usable store (" + attempt.reason +
                         ") and cannot be moved aside (" + error + "); keeping progress in memory only");
        path.clear();
        dirty.clear();
        wipe = false;
        failing = false;
        return false;
      }
      Debug::EngineLog("store: " + path + " is not a usable store (" + attempt.reason +
                       "); moved it to " + aside + " and started a fresh store");
      loaded.clear();
      attempt = OpenFile(loaded);
    }
    if (attempt.outcome != Outcome::Ok) {
      const std::size_t read = PeekReadOnly();
      Failed("cannot open " + path + " (" + attempt.reason + ")" +
             (read ? "; read its " + std::to_string(read) + " saved value(s)" : ""));
      return false;
    }
    if (!wipe) {
      for (auto& [key, value] : loaded)
        if (!dirty.count(key)) values.insert_or_assign(key, std::move(value));
    }
    return true;
  }

  bool Run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  }

  bool WriteRow(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) {
      sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      return Run(erase);
    }
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(upsert, 2, kStoredInt);
      sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&it->second)) {
      sqlite3_bind_int(upsert, 2, kStoredFloat);
      sqlite3_bind_double(upsert, 3, *f);
    } else {
      const std::string& s = std::get<std::string>(it->second);
      sqlite3_bind_int(upsert, 2, kStoredString);
      sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Run(upsert);
  }

  // One transaction with every pending change.
  bool WritePending(bool sync, std::string& error) {
    std::string ignored;
    if (sync) QueryFirst(db, "PRAGMA synchronous = FULL", ignored);
    bool ok = Run(begin);
    if (ok && wipe) ok = Run(eraseAll);
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) ok = WriteRow(*it);
    if (ok) ok = Run(commit);
    if (!ok) {
      error = Error();
      if (!sqlite3_get_autocommit(db)) Run(rollback);
    }
    if (sync) QueryFirst(db, "PRAGMA synchronous = NORMAL", ignored);
    return ok;
  }

  bool Commit(bool sync) {
    if (!Tracking()) return true;
    if (!db && !Attach()) return false;
    if (Pending()) {
      std::string error;
      const std::int64_t now = Time::frameCount;
      if (observer) observer(CommitPhase::Before, now);
      if (!WritePending(sync, error)) {
        Failed("cannot save to " + path + " (" + error + ")");
        return false;
      }
      if (observer) observer(CommitPhase::After, now);
      dirty.clear();
      wipe = false;
      unsynced = !sync;  // a synced commit syncs the whole log, earlier frames too
    } else if (sync && unsynced) {
      // Nothing new, but earlier frames' commits may still sit in the OS cache:
      // a checkpoint syncs the log and then the database.
      std::string ignored;
      if (QueryFirst(db, "PRAGMA wal_checkpoint(PASSIVE)", ignored) == SQLITE_OK) unsynced = false;
    }
    Recovered();
    return true;
  }

  void EndFrame() {
    ++frame;
    if (!Tracking() || (db && !Pending())) return;
    if (failing && frame < nextAttempt) return;
    Commit(false);
  }

  void Close() {
    if (Tracking() && !Commit(false))
      Debug::EngineLog("store: closed " + path + " with " + std::to_string(dirty.size() + wipe) +
                       " unsaved change(s); they are kept in memory only");
    CloseDb();
    path.clear();
    dirty.clear();
    wipe = false;
    failing = false;
    unsynced = false;
    peeked = false;
  }
};

PersistentStore& PersistentStore::Instance() {
  // Touch the log first so it outlives the store: the last commit at exit may log.
  (void)Debug::EngineLines();
  static PersistentStore store;
  return store;
}

PersistentStore::PersistentStore() : impl_(std::make_unique<Impl>()) {}
PersistentStore::~PersistentStore() { impl_->Close(); }

bool PersistentStore::Open(const std::string& path) {
  impl_->Close();
  impl_->values.clear();
  if (path.empty()) {
    Debug::EngineLog("store: no file given; keeping progress in memory only");
    return false;
  }
  impl_->path = path;
  return impl_->Attach();
}

void PersistentStore::Close() { impl_->Close(); }
bool PersistentStore::IsOpen() const { return impl_->db != nullptr; }
std::string PersistentStore::Path() const { return impl_->path; }

int PersistentStore::GetInt(const std::string& key, int defaultValue) const {
  const int* v = impl_->Find<int>(key);
  return v ? *v : defaultValue;
}

float PersistentStore::GetFloat(const std::string& key, float defaultValue) const {
  const float* v = impl_->Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PersistentStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  const std::string* v = impl_->Find<std::string>(key);
  return v ? *v : defaultValue;
}

void PersistentStore::SetInt(const std::string& key, int value) { impl_->Set<int>(key, value); }
void PersistentStore::SetFloat(const std::string& key, float value) {
  impl_->Set<float>(key, value);
}

bool PersistentStore::SetString(const std::string& key, const std::string& value) {
  if (value.size() > kMaxValueBytes) {
    Debug::EngineLog("store: value for key '" + key + "' is " + std::to_string(value.size()) +
                     " bytes, over the " + std::to_string(kMaxValueBytes) +
                     "-byte limit; not stored");
    return false;
  }
  impl_->Set<std::string>(key, value);
  return true;
}

bool PersistentStore::HasKey(const std::string& key) const { return impl_->values.count(key) > 0; }

void PersistentStore::DeleteKey(const std::string& key) {
  // While the file is out of reach its values are not loaded yet: remember the
  // delete anyway, so the key does not come back when the file opens.
  if (impl_->values.erase(key) > 0 || !impl_->db) impl_->Touch(key);
}

void PersistentStore::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->wipe = impl_->Tracking();
}

bool PersistentStore::Save() { return impl_->Commit(true); }
bool PersistentStore::Flush() { return impl_->Commit(true); }
void PersistentStore::EndFrame() { impl_->EndFrame(); }
void PersistentStore::SetCommitObserver(CommitObserver observer) { impl_->observer = std::move(observer); }
bool PersistentStore::HasUnsavedChanges() const {
  return impl_->Tracking() && impl_->Pending();
}

std::vector<std::string> PersistentStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

PersistentStore::ValueType PersistentStore::Type(const std::string& key) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return ValueType::None;
  switch (it->second.index()) {
    case 0: return ValueType::Int;
    case 1: return ValueType::Float;
    default: return ValueType::String;
  }
}

}  // namespace eng
