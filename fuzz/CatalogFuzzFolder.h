// A Documents and bundle folder of the fuzz targets' own, made once per process, for the catalog's file readers.
#pragma once

#include "platform/CPaths.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

inline const std::filesystem::path& catalogFuzzFolder()
{
    static const std::filesystem::path root = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "garvo4-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::filesystem::create_directories(std::filesystem::path(pattern) / "bundle");
        std::filesystem::create_directories(std::filesystem::path(pattern) / "docs");
        platform::CPaths paths;
        std::string error;
        if (!paths.resolve(pattern + "/bundle", pattern + "/docs", error))
            std::abort();
        platform::CPaths::setProcess(paths);
        return std::filesystem::path(pattern);
    }();
    return root;
}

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
