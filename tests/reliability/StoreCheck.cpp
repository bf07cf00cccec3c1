/*
 * Judges a data directory after a game run and sorts what it finds into failures, which make the
 * report not ok, and notes, which do not. Run looks for moved-aside files, reads the store into
 * the report, then loads the journal before the key check, because the journaled keys decide
 * whether an unknown key is a failure. Counters are compared only when a previous snapshot is
 * given. The helpers add to one shared Report, so a single run can show several failures.
 */
#include "tests/reliability/StoreCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/reliability/Journal.h"
#include "tests/reliability/KeyTable.h"

namespace reliability {
namespace {

// The case numbers follow the order of the alternatives in StoreSnapshot::Value: int, float,
// string. Reordering them there would make the type check wrong without a compile error.
KeyTable::Type TypeOf(const StoreSnapshot::Value& v) {
  switch (v.index()) {
    case 0: return KeyTable::Type::Int;
    case 1: return KeyTable::Type::Float;
    default: return KeyTable::Type::String;
  }
}

void CheckKeys(const StoreSnapshot& store, const std::set<std::string>& journaled, StoreCheck::Report& r) {
  for (const auto& [key, value] : store.values) {
    const KeyTable::Rule* rule = KeyTable::Find(key);
    if (!rule) {
      if (journaled.count(key))
        r.notes.push_back("key '" + key + "' is not in the key table (the game writes it)");
      else
        r.failures.push_back("key '" + key + "' is not one the game writes");
      continue;
    }
    if (!rule->inTable) r.notes.push_back("key '" + key + "' is written by the game but not in the key table");
    if (TypeOf(value) != rule->type) {
      r.failures.push_back("key '" + key + "' holds " + KeyTable::TypeName(TypeOf(value)) + " " +
                           StoreSnapshot::Show(value) + ", the key table says " + KeyTable::TypeName(rule->type));
      // A value of the wrong type gets one failure; the allowed-values test below is for the right
      // type only.
      continue;
    }
    const std::string* text = std::get_if<std::string>(&value);
    const int* number = std::get_if<int>(&value);
    // An empty list allows any value. The Car_Sell rule lists 0 and 1, so a 2 fails here, while
    // the money rule has no list and takes any int.
    if ((text && !rule->texts.empty() && std::find(rule->texts.begin(), rule->texts.end(), *text) == rule->texts.end()) ||
        (number && !rule->numbers.empty() &&
         std::find(rule->numbers.begin(), rule->numbers.end(), *number) == rule->numbers.end()))
      r.failures.push_back("key '" + key + "' holds " + StoreSnapshot::Show(value) + ", a value the game never writes");
  }
}

// An absent counter reads as the rule's absentValue, and so does one that is not an int; for the
// current store CheckKeys reports the wrong type.
int CounterValue(const StoreSnapshot& s, const KeyTable::Rule& rule) {
  auto it = s.values.find(rule.name);
  const int* v = it == s.values.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : rule.absentValue;
}

void CheckCounters(const StoreSnapshot& store, const StoreSnapshot& previous, StoreCheck::Report& r) {
  // Walks the rules and not the stored keys, so a counter that vanished is compared too: 3 rides
  // before and no key now reads as 0 and fails.
  for (const KeyTable::Rule& rule : KeyTable::Rules()) {
    if (!rule.counter) continue;
    const int before = CounterValue(previous, rule), now = CounterValue(store, rule);
    if (now < before)
      r.failures.push_back("counter '" + rule.name + "' went down: " + std::to_string(before) + " at the previous check, " +
                           std::to_string(now) + " now");
  }
}

void CheckJournal(const StoreSnapshot& store, const Journal& journal, const StoreSnapshot* previous, StoreCheck::Report& r) {
  for (const std::string& p : journal.problems) r.failures.push_back(p);
  for (const std::string& n : journal.notes) r.notes.push_back(n);
  const int last = journal.LastCommitted();
  // Before the first confirmed commit, the store may still hold what it held
  // when the journal began.
  static const StoreSnapshot kEmpty;
  const StoreSnapshot& start = previous ? *previous : kEmpty;
  if (last < 0 && store == start) {
    r.notes.push_back("no commit confirmed in the journal; the store is as it was before");
    return;
  }
  // Starts at the last confirmed frame, as matching only an older one means a lost commit. Later
  // unconfirmed frames count too, since the game may die after the commit and before its C. With
  // frame 1 confirmed at index 0 and frame 2 pending at index 1, a store equal to either passes.
  for (std::size_t i = std::max(last, 0); i < journal.frames.size(); ++i) {
    if (!(journal.frames[i].values == store)) continue;
    const Journal::Frame& f = journal.frames[i];
    r.notes.push_back("the store holds frame " + std::to_string(f.frame) + " of run " + std::to_string(f.run) +
                      (f.committed ? " (confirmed)" : " (committed, not yet confirmed)"));
    return;
  }
  const StoreSnapshot& expected = last >= 0 ? journal.frames[last].values : start;
  std::string what = last >= 0 ? "frame " + std::to_string(journal.frames[last].frame) + " of run " +
                                     std::to_string(journal.frames[last].run) + ", the last confirmed commit,"
                               : std::string("the state before the journal began");
  r.failures.push_back("the store matches neither " + what + " nor any later frame; store vs that frame:");
  for (const std::string& d : store.Differences(expected)) r.failures.push_back("  " + d);
}

}  // namespace

std::string StoreCheck::Report::Text() const {
  std::string out = ok() ? "OK, " + std::to_string(store.values.size()) + " key(s)\n" : "FAILED\n";
  for (const std::string& f : failures) out += "  failure: " + f + "\n";
  for (const std::string& n : notes) out += "  note: " + n + "\n";
  return out;
}

StoreCheck::Report StoreCheck::Run(const Options& options) {
  namespace fs = std::filesystem;
  Report r;
  const std::string file = options.dataDir + "/" + kStoreFile;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(options.dataDir, ec)) {
    const std::string name = e.path().filename().string();
    // The -wal and -shm files are SQLite's side files; skipping them reports a moved store once.
    if (name.rfind(std::string(kStoreFile) + ".corrupt-", 0) != 0 || name.ends_with("-wal") || name.ends_with("-shm"))
      continue;
    (options.allowMovedAside ? r.notes : r.failures).push_back("the store moved a broken file aside: " + name);
  }
  // Must be tested here, before fs::exists below reuses ec.
  if (ec) r.failures.push_back("cannot list " + options.dataDir + ": " + ec.message());

  std::vector<std::string> problems;
  if (!StoreSnapshot::ReadStore(file, r.store, problems)) {
    for (const std::string& p : problems) r.failures.push_back(p);
    // Without a readable store, the key, counter and journal checks have nothing to compare.
    return r;
  }
  if (!fs::exists(file, ec)) r.notes.push_back("no store file yet");

  Journal journal;
  std::set<std::string> journaled;
  bool haveJournal = false;
  if (!options.journal.empty()) {
    std::string error;
    if (!fs::exists(options.journal, ec)) {
      r.notes.push_back("no journal yet (the game was killed before it wrote one)");
      // An absent journal is still checked, as one with no frames: the store must equal the
      // previous snapshot, or be empty when there is none.
      haveJournal = true;
    } else if (!Journal::ReadFile(options.journal, journal, error)) {
      r.failures.push_back(error);
    } else {
      haveJournal = true;
      for (const Journal::Frame& f : journal.frames)
        for (const auto& [key, value] : f.values.values) journaled.insert(key);
    }
  }
  CheckKeys(r.store, journaled, r);
  if (options.previous) CheckCounters(r.store, *options.previous, r);
  if (haveJournal) CheckJournal(r.store, journal, options.previous, r);
  return r;
}

}  // namespace reliability
