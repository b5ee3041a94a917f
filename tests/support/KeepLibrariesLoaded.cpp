// Under AddressSanitizer only: the third-party libraries that tests load and unload (Mesa's
// driver with each GL context, SDL's video and audio backends) stay mapped until the process
// ends. LeakSanitizer looks for leaks at exit; once a library is unloaded, what its globals still
// held reads as leaked, from a library it can no longer name (so no suppression could name it).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PH_KEEP_LIBRARIES_LOADED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PH_KEEP_LIBRARIES_LOADED)
extern "C" int dlclose(void*) { return 0; }
#endif
