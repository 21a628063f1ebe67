// The AddressSanitizer defaults of every program of the sanitized build (the
// tests, the fuzz replays, zendrel and zendrel-dump; ASAN_OPTIONS still
// overrides them; the fuzz targets have their own, with the same setting).
//
// The run-time's watch over __tls_get_addr is off. With it, the leak checker
// scans the thread-local block of each library opened at run time (the
// picture plugins open the JPEG library, which keeps its SIMD flags
// thread-local) by guessing the block's bounds. This C library allocates
// such a block with malloc, and when the block starts 16 bytes past a page
// start the guess reads the allocator's own header of the block as bounds:
// the scan starts at a small number, and the checker's stop-the-world step
// dies at exit ("Tracer caught signal 11", "LeakSanitizer has encountered a
// fatal error") after every case passed. Where a block lands varies with
// the run (a first run builds the font cache first), so it struck one run in
// many. Without the watch, the blocks are what the dynamic loader allocated,
// which the checker counts as reachable and scans like any other block.
// tests/sanitizer/DynamicTlsLeakCheck.cpp places a block at that offset.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
