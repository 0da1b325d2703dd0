// Built into every instrumented executable: the sanitizer runtime reads these
// before main, so test runs, the game and child processes all get the same
// settings without environment variables.

extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// SDL keeps a per-thread error buffer for threads it did not create (the
// texture loader decodes through SDL_image); it is never freed, by design.
// Starting video also opens the session bus, whose library keeps globals
// that only the application may free, and SDL leaves them on purpose.
// The suppressions' use counts are noise in the output tests read.
const char* __lsan_default_options() { return "print_suppressions=0"; }

const char* __lsan_default_suppressions() { return "leak:libSDL2\nleak:libdbus-1\n"; }
}
