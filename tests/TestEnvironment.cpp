// Settings every test program runs with (each kept when the environment already holds it), made before anything
// starts: SDL's dummy audio driver, llvmpipe rendering on the calling thread, and the sanitizer option below, which
// the programs the tests start (garvo4) inherit. Set here, they hold for a test program run by hand too.
//
// The leak check at exit stops every thread and reads their stacks and TLS; its tracer crashes ("Tracer caught
// signal 11") when the sanitizer's record of dynamic TLS keeps a stale entry of an unloaded driver library
// (intercept_tls_get_addr=0 stops that record) and, rarely, while llvmpipe's worker threads wind down.
#include "tests/TestEnvironment.h"

#include <cstdlib>

// Defined by the sanitizers' runtimes, in the programs linked with one.
extern "C" void __asan_init() __attribute__((weak));
extern "C" void __tsan_init() __attribute__((weak));

namespace
{
const char* const kAsanOptions = "intercept_tls_get_addr=0";

struct STestEnvironment
{
    STestEnvironment()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("ASAN_OPTIONS", kAsanOptions, 0);
    }
} s_environment;
} // namespace

// Read by AddressSanitizer when it starts, before any static initialiser of this program; unused elsewhere. Defined
// whatever this file's own flags: the test files are compiled without instrumentation in the instrumented build too.
extern "C" const char* __asan_default_options()
{
    return kAsanOptions;
}

bool testsupport::instrumentedProgram()
{
    return __asan_init != nullptr || __tsan_init != nullptr;
}
