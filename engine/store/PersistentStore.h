#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The player's saved progress: typed int / float / string values by key, kept in
// one SQLite file (WAL mode) in the data directory.
//
// Reads are served from an in-memory copy, so they are cheap. Changes are cached
// and written in one transaction at the end of the frame (`EndFrame`, called by
// the frame loop), so a change is durable by the end of the frame it was made in
// and a crash never leaves a half-written frame behind. If writing fails (full
// disk, read-only data directory, the file locked by another process) the
// progress stays in memory, reads keep seeing it, and the store retries about
// once a second, with one log line when the trouble starts and one when it ends.
//
// A store that never had `Open` called works in memory only (headless tests).
// Main thread only.
class PersistentStore {
 public:
  enum class ValueType { None, Int, Float, String };

  // Longest string value accepted, in bytes; a longer one is refused.
  static constexpr std::size_t kMaxValueBytes = 64 * 1024;
  // While writing fails, the store tries again once every this many frames.
  static constexpr int kRetryFrames = 60;

  // The store the game uses.
  static PersistentStore& Instance();

  PersistentStore();
  ~PersistentStore();
  PersistentStore(const PersistentStore&) = delete;
  PersistentStore& operator=(const PersistentStore&) = delete;

  // Opens (or creates) the store file and loads it, replacing what the store held.
  // A file that is not a usable store is renamed to `<path>.corrupt-<n>` with one
  // engine log line, and a fresh store is created in its place. Returns false when
  // the file cannot be opened at all; the store then runs from memory and keeps
  // trying to open it.
  bool Open(const std::string& path);
  // Commits what is pending and lets go of the file; the values stay readable,
  // in memory only.
  void Close();
  bool IsOpen() const;
  // The file given to `Open`; empty when the store lives in memory only.
  std::string Path() const;

  // A key written with another type than asked for reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  // Setting a key replaces its value and its type.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  // Refused (false, one engine log line, previous value kept) above kMaxValueBytes.
  bool SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Commit now, synced to storage so it survives a power cut too. Game code calls
  // Save after something it must never lose; the frame loop calls Flush on pause
  // and quit. True when nothing is left unwritten.
  bool Save();
  bool Flush();
  // End of every frame: commits this frame's changes in one transaction.
  void EndFrame();
  // Changes not yet in the file (always false in memory-only mode).
  bool HasUnsavedChanges() const;

  // Around each commit that writes changes to the file (a frame's, Save's,
  // Flush's, Close's): `Before` just ahead of the transaction, while the
  // store's values are exactly what is about to be written, and `After` once
  // it succeeded (a failed commit gets no After). `frame` is the engine's
  // frame count. One observer; an empty function removes it. The observer
  // may read the store, not change it.
  enum class CommitPhase { Before, After };
  using CommitObserver = std::function<void(CommitPhase, std::int64_t frame)>;
  void SetCommitObserver(CommitObserver observer);

  // Every key, sorted, and the type a key holds (for tests and the scenario runner).
  std::vector<std::string> Keys() const;
  ValueType Type(const std::string& key) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
