// Default options for the sanitizer runtimes, linked into every program of a
// sanitizer build (USEDCARS_SANITIZE) that runs the game's code. The
// environment still wins: ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS are
// read after these.
//
// The one leak suppression names a third-party library: D-Bus (loaded for the
// window under Xvfb) keeps a block for the life of the process. A leak in our
// own code is always reported.

extern "C" {

const char* __asan_default_options() { return "detect_leaks=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

// Shared libraries stay loaded. The GL driver (Mesa llvmpipe) is unloaded
// when its context goes; the blocks it still held then look leaked, and the
// report at exit can name neither the driver nor its frames.
int dlclose(void*) { return 0; }

}  // extern "C"
