// Built-in AddressSanitizer defaults for the GL test program; options given
// in ASAN_OPTIONS still win key by key.
//
// Mesa's driver libraries are loaded at run time and use dynamic TLS. With
// GCC 12's sanitizer runtime on glibc 2.36, tracking those blocks through the
// __tls_get_addr interceptor can record a bogus range for the main thread,
// and the leak check at exit then crashes while scanning it ("Tracer caught
// signal 11", "DTLS ... at 0x...fd6"). Whether it happens depends only on
// where things land in memory, so it comes and goes as the program changes.
// Without the interceptor the blocks are still found as ordinary heap
// reachable from each thread's vector of TLS blocks, so leaks are still
// reported.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
