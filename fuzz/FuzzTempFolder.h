// The fuzz targets' scratch folders: made in $TMPDIR (/tmp without it), each removed with what it holds when the
// process ends normally, so that neither a fuzzing run nor the seed runs leave anything behind.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

//! The system's temporary folder.
inline std::string fuzzTempRoot()
{
    const char* root = std::getenv("TMPDIR");
    return root && *root ? root : "/tmp";
}

//! A new empty folder named "<prefix>_XXXXXX" (made unique) in the temporary folder; aborts when none can be made.
inline std::string fuzzTempFolder(const char* prefix)
{
    // Kept through a plain pointer: the exit handler runs after the function-local statics are gone.
    static std::vector<std::string>* made = nullptr;
    std::string pattern = fuzzTempRoot() + "/" + prefix + "_XXXXXX";
    if (!mkdtemp(pattern.data()))
    {
        std::fprintf(stderr, "fuzz: cannot make a folder %s\n", pattern.c_str());
        std::abort();
    }
    if (!made)
    {
        made = new std::vector<std::string>();
        std::atexit(
            []
            {
                std::error_code ignored;
                for (const std::string& folder : *made)
                    std::filesystem::remove_all(folder, ignored);
            });
    }
    made->push_back(pattern);
    return pattern;
}
