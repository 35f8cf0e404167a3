// Sanitizer settings for every test program, compiled in so that they hold however the test
// is started (CTest, a debugger, by hand). An environment variable still overrides them.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
