// Allocations that the system libraries under the window keep for the life of the process.
// Only these libraries are named; a leak in the game's own code is still reported. LeakSanitizer
// reads this list itself, so it holds for every way the tests are run (one process or one per
// test, with or without a display).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libGLX_mesa.so\n";
}
