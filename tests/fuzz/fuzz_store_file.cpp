// The save file: whatever bytes sit in the store file when the game starts,
// Open either loads it or moves it aside and starts fresh; the game then
// reads, writes and closes as usual, and its progress is in the file the next
// time. Never a crash, a hang or a leak.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "FuzzCheck.h"
#include "engine/store/PersistentStore.h"

namespace {

using eng::PersistentStore;
namespace fs = std::filesystem;

std::string g_dir;
std::string g_file;

void EmptyDir() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(g_dir, ec)) fs::remove_all(entry.path(), ec);
}

void RemoveDir() {
  std::error_code ec;
  fs::remove_all(g_dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  // A RAM disk when there is one: every input writes and syncs a database.
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "fuzz-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  g_dir = pattern;
  g_file = g_dir + "/save.db";
  std::atexit(RemoveDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EmptyDir();
  {
    std::ofstream out(g_file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  std::vector<std::string> keys;
  {
    PersistentStore store;
    // The directory is writable, so a broken file can always be moved aside.
    FUZZ_CHECK(store.Open(g_file), "refused to open or recover");
    FUZZ_CHECK(store.IsOpen(), "open but not open");
    keys = store.Keys();
    for (const std::string& k : keys) {
      FUZZ_CHECK(store.HasKey(k) && store.Type(k) != PersistentStore::ValueType::None, k);
      (void)store.GetInt(k, -1);
      (void)store.GetFloat(k, -1.f);
      FUZZ_CHECK(store.GetString(k, "").size() <= size, "a value longer than the file: " + k);
    }
    // A frame of play: a few changes, one of them deleting a loaded key.
    store.SetInt("fuzz.money", 1250);
    store.SetFloat("fuzz.volume", 0.75f);
    FUZZ_CHECK(store.SetString("fuzz.name", "Ann's Cars"), "string refused");
    if (!keys.empty()) store.DeleteKey(keys.front());
    store.EndFrame();
    FUZZ_CHECK(!store.HasUnsavedChanges(), "a frame's changes not written");
    FUZZ_CHECK(store.GetInt("fuzz.money") == 1250, "a read missed this frame's change");
    store.Close();
  }

  // The next start of the game sees that frame.
  PersistentStore again;
  FUZZ_CHECK(again.Open(g_file), "the store's own file does not open");
  FUZZ_CHECK(again.GetInt("fuzz.money") == 1250 && again.GetFloat("fuzz.volume") == 0.75f &&
                 again.GetString("fuzz.name") == "Ann's Cars",
             "a committed frame was lost");
  if (!keys.empty() && keys.front().rfind("fuzz.", 0) != 0)
    FUZZ_CHECK(!again.HasKey(keys.front()), "a deleted key came back: " + keys.front());
  again.Close();

  fuzz::ForgetLog();
  return 0;
}
