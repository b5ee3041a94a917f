// Under AddressSanitizer only: the third-party libraries that tests load and unload (Mesa's
// driver with each GL context, SDL's video and audio backends) stay mapped until the process
// ends. LeakSanitizer looks for leaks at exit; once a library is unloaded, what its globals still
// held reads as leaked, from a library it can no longer name (so no suppression could name it).
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif
