// A fuzz target's seed folder read whole: its files by name, in name order. The seed runner feeds them to the target;
// the tests check that the readers accept them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

using SFuzzSeed = std::pair<std::string, std::vector<uint8_t>>;

//! The folder's files, by name; none when there is no such folder.
inline std::vector<SFuzzSeed> readFuzzSeedFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> paths;
    std::error_code ignored;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.is_regular_file())
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<SFuzzSeed> seeds;
    for (const std::filesystem::path& path : paths)
    {
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back(path.filename().string(),
                           std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    return seeds;
}
