// The toolkit keeps its caches until the process ends: leaks are not what
// this program looks for.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
