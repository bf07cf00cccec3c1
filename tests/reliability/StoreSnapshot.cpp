/*
 * Turns a SQLite store file or a JSON object into one map from key to typed value, and compares,
 * prints and exports such maps. Both readers clear the output first and fill the same variant, so
 * a snapshot from either source can be compared with the other. Equality and the list of
 * differences share one value comparison and so agree on NaN. Reading a store notes an unreadable
 * row and goes on, while reading JSON stops at the first bad entry; either may leave the output
 * partly filled when it returns false.
 */
#include "tests/reliability/StoreSnapshot.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "tests/reliability/KeyTable.h"

namespace reliability {
namespace {

constexpr long long kApplicationId = 1430470994;  // the store's mark ("UCAR")
constexpr long long kSchemaVersion = 1;

bool SameValue(const StoreSnapshot::Value& a, const StoreSnapshot::Value& b) {
  // The type counts too: int 3 and float 3 differ.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    // A journal writes NaN and the infinities alike as null (read as NaN).
    const float g = std::get<float>(b);
    // Infinities of opposite sign still differ, though each of them matches NaN.
    return *f == g || (!std::isfinite(*f) && std::isnan(g)) || (std::isnan(*f) && !std::isfinite(g));
  }
  return a == b;
}

// Every row's first column as text.
bool Rows(sqlite3* db, const char* sql, std::vector<std::string>& out, std::string& error) {
  out.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  // rc carries the prepare result into the loop, then each step's. It is reset after a row, so the
  // loop ends on SQLITE_DONE or an error, and a failed prepare skips it.
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(stmt, 0);
    out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) return true;
  error = std::string(sql) + ": " + sqlite3_errmsg(db);
  return false;
}

}  // namespace

bool StoreSnapshot::ReadStore(const std::string& file, StoreSnapshot& out, std::vector<std::string>& problems) {
  out.values.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return true;

  // A URI, so that SQLite never writes: no recovery, no checkpoint.
  std::string uri = "file:";
  for (const char c : file) {
    // These characters have a meaning in a URI: an unescaped '?' would cut the path short and
    // start the parameters. '?' is 0x3F, so it becomes "%3F".
    if (c == '?' || c == '#' || c == '%') {
      const char* hex = "0123456789ABCDEF";
      uri += {'%', hex[(c >> 4) & 15], hex[c & 15]};
    } else {
      uri += c;
    }
  }
  uri += "?mode=ro";
  sqlite3* db = nullptr;
  // The caller's list may already hold entries, so success is judged by whether this call added
  // one.
  const std::size_t before = problems.size();
  std::vector<std::string> rows;
  std::string error;
  auto fail = [&](const std::string& what) {
    problems.push_back(what);
    sqlite3_close(db);
    return false;
  };
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
    return fail("cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));

  if (!Rows(db, "PRAGMA integrity_check", rows, error)) return fail(error);
  // A sound database yields the single row "ok"; otherwise the rows describe the damage, and the
  // first five are quoted.
  if (rows != std::vector<std::string>{"ok"}) {
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < 5; ++i) text += (i ? "; " : "") + rows[i];
    return fail("integrity check: " + text);
  }
  std::vector<std::string> appId, version, objects, columns;
  if (!Rows(db, "PRAGMA application_id", appId, error) || !Rows(db, "PRAGMA user_version", version, error) ||
      !Rows(db, "SELECT name FROM sqlite_master", objects, error))
    return fail(error);
  if (objects.empty() && appId == std::vector<std::string>{"0"}) {  // created, schema not yet committed
    sqlite3_close(db);
    return true;
  }
  if (appId != std::vector<std::string>{std::to_string(kApplicationId)}) return fail("not a store file (application id)");
  if (version != std::vector<std::string>{std::to_string(kSchemaVersion)}) return fail("unknown store version");
  // The table-valued form lets the query pick the name, as Rows keeps just the first column. A
  // missing table gives no rows and so fails the next check, as do extra or reordered columns.
  if (!Rows(db, "SELECT name FROM pragma_table_info('kv')", columns, error)) return fail(error);
  if (columns != std::vector<std::string>{"key", "type", "value"}) return fail("wrong schema");

  sqlite3_stmt* select = nullptr;
  // SQLite types each value, not the column, so typeof tells how this one is really stored, to be
  // checked against the row's type number.
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), value FROM kv", -1, &select, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const std::string key = k ? k : "";
    const int type = sqlite3_column_int(select, 1);
    const std::string storage = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
    if (type == 1 && storage == "integer") {
      const sqlite3_int64 v = sqlite3_column_int64(select, 3);
      // An integer outside this range, such as 3000000000, skips the continue and is reported
      // below the chain.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        out.values[key] = static_cast<int>(v);
        continue;
      }
    } else if (type == 2 && (storage == "real" || storage == "integer" || storage == "null")) {
      out.values[key] = storage == "null" ? std::numeric_limits<float>::quiet_NaN()
                                          : static_cast<float>(sqlite3_column_double(select, 3));
      continue;
    } else if (type == 3 && (storage == "text" || storage == "blob")) {
      // The length is asked for after the pointer and passed on, so embedded zero bytes survive.
      // An empty blob gives a null pointer.
      const void* bytes = sqlite3_column_blob(select, 3);
      out.values[key] = std::string(bytes ? static_cast<const char*>(bytes) : "", sqlite3_column_bytes(select, 3));
      continue;
    }
    problems.push_back("row '" + key + "' is unreadable (type " + std::to_string(type) + ", stored as " + storage + ")");
  }
  if (rc != SQLITE_DONE) problems.push_back(std::string("reading the rows: ") + sqlite3_errmsg(db));
  sqlite3_finalize(select);
  sqlite3_close(db);
  return problems.size() == before;
}

bool StoreSnapshot::FromJson(const nlohmann::json& j, StoreSnapshot& out, std::string& error) {
  out.values.clear();
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  for (const auto& [key, v] : j.items()) {
    const KeyTable::Rule* rule = KeyTable::Find(key);
    // JSON can't tell 3 the int from 3 the float, so the key table decides; a key it doesn't know
    // stays an int.
    const bool isFloat = rule && rule->type == KeyTable::Type::Float;
    if (v.is_string()) {
      out.values[key] = v.get<std::string>();
    } else if (v.is_null()) {
      out.values[key] = std::numeric_limits<float>::quiet_NaN();
    } else if (v.is_number_integer() && !isFloat) {
      const long long i = v.get<long long>();
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        error = "'" + key + "' is out of the int range";
        return false;
      }
      out.values[key] = static_cast<int>(i);
    } else if (v.is_number()) {
      out.values[key] = static_cast<float>(v.get<double>());
    } else {
      error = "'" + key + "' is neither a number nor a string";
      return false;
    }
  }
  return true;
}

nlohmann::json StoreSnapshot::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, v] : values) {
    if (const int* i = std::get_if<int>(&v)) j[key] = *i;
    else if (const float* f = std::get_if<float>(&v)) j[key] = std::isnan(*f) ? nlohmann::json(nullptr) : nlohmann::json(static_cast<double>(*f));
    else j[key] = std::get<std::string>(v);
  }
  return j;
}

bool StoreSnapshot::operator==(const StoreSnapshot& other) const {
  // With equal sizes, finding each key of this map in the other proves that the key sets are the
  // same.
  if (values.size() != other.values.size()) return false;
  for (const auto& [key, v] : values) {
    auto it = other.values.find(key);
    if (it == other.values.end() || !SameValue(v, it->second)) return false;
  }
  return true;
}

std::string StoreSnapshot::Show(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    char buf[32];
    // Nine significant digits tell any two floats apart, and the trailing f marks the type: float
    // 3 shows as 3f, int 3 as 3.
    std::snprintf(buf, sizeof buf, "%.9gf", *f);
    return buf;
  }
  const std::string& s = std::get<std::string>(v);
  return "\"" + (s.size() > 40 ? s.substr(0, 40) + "...(" + std::to_string(s.size()) + " bytes)" : s) + "\"";
}

std::vector<std::string> StoreSnapshot::Differences(const StoreSnapshot& other, std::size_t limit) const {
  std::vector<std::string> out;
  auto add = [&](const std::string& line) {
    // One "..." follows the last allowed line, after which the size exceeds the limit and further
    // lines are dropped. With a limit of 8, ten differences give nine entries.
    if (out.size() < limit) out.push_back(line);
    else if (out.size() == limit) out.push_back("...");
  };
  for (const auto& [key, v] : values) {
    auto it = other.values.find(key);
    if (it == other.values.end()) add(key + ": " + Show(v) + ", other: absent");
    else if (!SameValue(v, it->second)) add(key + ": " + Show(v) + ", other: " + Show(it->second));
  }
  // Keys found just in the other snapshot come last, so they are the first to be lost to the
  // limit.
  for (const auto& [key, v] : other.values)
    if (!values.count(key)) add(key + ": absent, other: " + Show(v));
  return out;
}

}  // namespace reliability
