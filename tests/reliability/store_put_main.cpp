// store_put: writes int values into a store file through the engine's own
// store, to give a test run some saved progress to keep.
//   store_put FILE KEY=VALUE...
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "engine/store/PersistentStore.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: store_put FILE KEY=INT...\n");
    return 2;
  }
  eng::PersistentStore store;
  if (!store.Open(argv[1])) return 1;  // the store logged why
  for (int i = 2; i < argc; ++i) {
    const std::string pair = argv[i];
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::fprintf(stderr, "store_put: '%s' is not KEY=INT\n", argv[i]);
      return 2;
    }
    store.SetInt(pair.substr(0, eq), std::stoi(pair.substr(eq + 1)));
  }
  return store.Save() ? 0 : 1;
}
