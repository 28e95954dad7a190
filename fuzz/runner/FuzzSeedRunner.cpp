// Runs one fuzz target on an empty input, a few small fixed ones and every file of its seed folder, each in a heap
// block of its exact size as libFuzzer hands it over, so that a read past its end is caught. A crash or a sanitizer
// report ends the run with a failure; so do a leak and anything the target leaves in its temporary folder or in the
// working folder it starts in (each a new empty one of the run's own), at exit.
//     garvo_fuzz_seeds TARGET SEED_FOLDER
#include "fuzz/FuzzSeedFolder.h"
#include "fuzz/FuzzTempFolder.h"
#include "fuzz/runner/SFuzzTarget.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace
{

using SInput = SFuzzSeed;

//! Empty, one byte at either end of the range, zeros, ones and every byte value once.
std::vector<SInput> fixedInputs()
{
    std::vector<uint8_t> ascending(256);
    for (size_t i = 0; i < ascending.size(); ++i)
        ascending[i] = static_cast<uint8_t>(i);
    return {{"empty", {}},
            {"one zero byte", {0x00}},
            {"one 0xFF byte", {0xFF}},
            {"64 zero bytes", std::vector<uint8_t>(64, 0x00)},
            {"64 0xFF bytes", std::vector<uint8_t>(64, 0xFF)},
            {"bytes 0 to 255", ascending}};
}

//! The run's own folder: the target's temporary folder ($TMPDIR while it runs) and its working folder, both in it.
std::string g_RunFolder;

//! Names what is in the folder; true when there is nothing.
bool reportLeftIn(const std::string& folder, const char* what)
{
    std::error_code ignored;
    bool empty = true;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, ignored))
    {
        std::fprintf(stderr, "left in the %s: %s\n", what, entry.path().filename().c_str());
        empty = false;
    }
    return empty;
}

//! Run after the target's own exit handlers: whatever it left in its temporary or working folder fails the run.
void checkRunFolderLeftEmpty()
{
    const bool temporaryEmpty = reportLeftIn(g_RunFolder + "/tmp", "temporary folder");
    const bool workingEmpty = reportLeftIn(g_RunFolder + "/work", "working folder");
    std::error_code ignored;
    std::filesystem::remove_all(g_RunFolder, ignored);
    if (!temporaryEmpty || !workingEmpty)
        std::_Exit(1);
}

void runInput(const SFuzzTarget& target, const SInput& input)
{
    // Named before it runs: a crash's report follows the input that caused it.
    std::fprintf(stderr, "%s: %s (%zu bytes)\n", target.Name, input.first.c_str(), input.second.size());
    const std::unique_ptr<uint8_t[]> copy(new uint8_t[input.second.size()]);
    std::copy(input.second.begin(), input.second.end(), copy.get());
    target.TestOneInput(copy.get(), input.second.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s TARGET SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const SFuzzTarget* target = nullptr;
    for (size_t i = 0; i < g_FuzzTargetCount; ++i)
        if (std::strcmp(g_FuzzTargets[i].Name, argv[1]) == 0)
            target = &g_FuzzTargets[i];
    if (!target)
    {
        std::fprintf(stderr, "no fuzz target %s; the targets:", argv[1]);
        for (size_t i = 0; i < g_FuzzTargetCount; ++i)
            std::fprintf(stderr, " %s", g_FuzzTargets[i].Name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    // Read first: a target may change the working folder as it starts.
    std::vector<SInput> inputs = fixedInputs();
    const std::vector<SInput> seeds = readFuzzSeedFolder(argv[2]);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    g_RunFolder = fuzzTempRoot() + "/garvo_fuzz_seeds_XXXXXX";
    if (!mkdtemp(g_RunFolder.data()))
    {
        std::fprintf(stderr, "cannot make a folder %s\n", g_RunFolder.c_str());
        return 2;
    }
    const std::string temporary = g_RunFolder + "/tmp";
    const std::string working = g_RunFolder + "/work";
    std::error_code error;
    std::filesystem::create_directory(temporary, error);
    if (!error)
        std::filesystem::create_directory(working, error);
    // A file a target writes by a bare name lands in the working folder: a new one, so that it is seen.
    if (error || chdir(working.c_str()) != 0)
    {
        std::fprintf(stderr, "cannot make and enter %s and %s\n", temporary.c_str(), working.c_str());
        std::filesystem::remove_all(g_RunFolder, error);
        return 2;
    }
    setenv("TMPDIR", temporary.c_str(), 1);
    // Registered before the target registers its own handlers, so that it runs after them.
    std::atexit(checkRunFolderLeftEmpty);
    if (target->Initialize)
        target->Initialize(&argc, &argv);
    for (const SInput& input : inputs)
        runInput(*target, input);
    std::printf("%s: %zu inputs, %zu of them seeds\n", target->Name, inputs.size(), seeds.size());
    return 0;
}
