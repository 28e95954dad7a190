// Settings every test program runs with (each kept when the environment already holds it), made before anything
// starts: SDL's dummy audio driver, llvmpipe rendering on the calling thread, and the sanitizer option below, which
// the programs the tests start (garvo4) inherit. Set here, they hold for a test program run by hand too.
//
// HOME and the XDG folders the game reads are always replaced by a test HOME's: the default save folder is
// $XDG_DATA_HOME/garvo4, else ~/.local/share/garvo4, and a test that fell back to it would write into the player's own
// trophy and save files; the music folder is named in $XDG_CONFIG_HOME/user-dirs.dirs. The test HOME is CTest's
// (GARVO_TEST_HOME: shared by the tests, and checked after the last one that nothing wrote its save folder), else one
// this process makes in the temp folder and removes at its exit.
//
// The leak check at exit stops every thread and reads their stacks and TLS; its tracer crashes ("Tracer caught
// signal 11") when the sanitizer's record of dynamic TLS keeps a stale entry of an unloaded driver library
// (intercept_tls_get_addr=0 stops that record) and, rarely, while llvmpipe's worker threads wind down.
#include "tests/TestEnvironment.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

        std::string home;
        if (const char* given = std::getenv("GARVO_TEST_HOME"); given && *given)
            home = given;
        else
        {
            std::error_code ec;
            std::string pattern = (std::filesystem::temp_directory_path(ec) / "garvo_test_home_XXXXXX").string();
            if (ec || !mkdtemp(pattern.data()))
            {
                // Better no test at all than one that reaches the player's folders.
                std::fprintf(stderr, "cannot make a HOME folder for the tests under %s\n", pattern.c_str());
                std::_Exit(1);
            }
            home = m_ownHome = pattern;
            m_owner = ::getpid();
        }
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    }
    ~STestEnvironment()
    {
        // Not from a child forked by a test (a death test's), which shares the folder with this process.
        std::error_code ec;
        if (!m_ownHome.empty() && ::getpid() == m_owner)
            std::filesystem::remove_all(m_ownHome, ec);
    }

    std::string m_ownHome;
    pid_t m_owner = 0;
};
// First of the program's static objects, so that nothing reads the folders before they are set.
__attribute__((init_priority(101))) STestEnvironment s_environment;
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
