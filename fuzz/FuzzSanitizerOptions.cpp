// The AddressSanitizer defaults of every fuzz target (ASAN_OPTIONS still
// overrides them). Each allocation and free records its stack, and with the
// default 30 frames that took a sixth of a document target's time: ten still
// show the function that allocated or freed and its callers, which is what a
// report is read for (the stack of the bad access itself is always whole).
// To see the full stacks of a finding, run it again with
// ASAN_OPTIONS=malloc_context_size=30.
// The watch over __tls_get_addr is off as in every program of the test
// build (tests/SanitizerOptions.cpp says why): the leak scan after an input
// would otherwise die now and then where a picture opened the JPEG library.
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=10:intercept_tls_get_addr=0";
}
