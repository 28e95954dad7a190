// Runs one fuzz target on an empty input, a few small fixed ones and every file of its seed folder, each in a heap
// block of its exact size as libFuzzer hands it over, so that a read past its end is caught. A crash or a sanitizer
// report ends the run with a failure; so do a leak and anything the target leaves in its temporary folder, at exit.
//     garvo_fuzz_seeds TARGET SEED_FOLDER
#include "fuzz/FuzzTempFolder.h"
#include "fuzz/runner/SFuzzTarget.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace
{

using SInput = std::pair<std::string, std::vector<uint8_t>>;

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

//! The folder's files, by name; none when there is no such folder.
std::vector<SInput> seedInputs(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> paths;
    std::error_code ignored;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.is_regular_file())
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<SInput> inputs;
    for (const std::filesystem::path& path : paths)
    {
        std::ifstream in(path, std::ios::binary);
        inputs.emplace_back(path.filename().string(),
                            std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    return inputs;
}

//! The target's temporary folder ($TMPDIR while it runs), one of the run's own.
std::string g_Scratch;

//! Run after the target's own exit handlers: whatever it left in its temporary folder fails the run.
void checkScratchLeftEmpty()
{
    std::error_code ignored;
    bool empty = true;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(g_Scratch, ignored))
    {
        std::fprintf(stderr, "left in the temporary folder: %s\n", entry.path().filename().c_str());
        empty = false;
    }
    std::filesystem::remove_all(g_Scratch, ignored);
    if (!empty)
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
    const std::vector<SInput> seeds = seedInputs(argv[2]);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    g_Scratch = fuzzTempRoot() + "/garvo_fuzz_seeds_XXXXXX";
    if (!mkdtemp(g_Scratch.data()))
    {
        std::fprintf(stderr, "cannot make a folder %s\n", g_Scratch.c_str());
        return 2;
    }
    setenv("TMPDIR", g_Scratch.c_str(), 1);
    // Registered before the target registers its own handlers, so that it runs after them.
    std::atexit(checkScratchLeftEmpty);
    if (target->Initialize)
        target->Initialize(&argc, &argv);
    for (const SInput& input : inputs)
        runInput(*target, input);
    std::printf("%s: %zu inputs, %zu of them seeds\n", target->Name, inputs.size(), seeds.size());
    return 0;
}
