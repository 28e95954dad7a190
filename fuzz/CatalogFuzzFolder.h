// A Documents and bundle folder of the fuzz targets' own, made once per process, for the catalog's file readers.
#pragma once

#include "fuzz/FuzzTempFolder.h"
#include "platform/CPaths.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

inline const std::filesystem::path& catalogFuzzFolder()
{
    // The static runs this once, on the first call; later calls return the same folder. Installing
    // the paths process-wide is what sends readers using CPaths::process() here.
    static const std::filesystem::path root = []
    {
        const std::string folder = fuzzTempFolder("garvo_fuzz_catalog");
        std::filesystem::create_directories(folder + "/bundle");
        std::filesystem::create_directories(folder + "/docs");
        platform::CPaths paths;
        std::string error;
        if (!paths.resolve(folder + "/bundle", folder + "/docs", error))
            std::abort();
        platform::CPaths::setProcess(paths);
        return std::filesystem::path(folder);
    }();
    return root;
}

// The folder named by where must exist already, as bundle and docs do, because fopen makes none.
// Mode "wb" empties an earlier file, so a shorter input leaves no old tail, and an empty input
// still gives an empty file.
inline void catalogFuzzWrite(const std::string& where, const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = (catalogFuzzFolder() / where / name).string();
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        if (size)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}
