// AddressSanitizer's defaults for the fuzz targets (ASAN_OPTIONS still overrides them).
//
// The system's JsonCpp is built without frame pointers, so the fast unwinder that records where
// each block was allocated reads garbage past the first frame inside it. Every such stack looks
// new, and the sanitizer's stack store keeps every new stack for good: a long run grows by a few
// kilobytes an input until the fuzzer's memory limit trips (after about 8 minutes). Two frames
// (the allocator and its caller) are always real; the slow unwinder would be exact too, but
// twenty times slower.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }
