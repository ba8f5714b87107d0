// Leaks inside system libraries (D-Bus, Mesa, X11) are not ours. The suppressions file is
// named here as well as in the test environment, so the tests hold however they are started.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" ORBIX_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
