// The save folder of a fuzz target that plays the game: the game's settings and checkpoint files and the online
// client's trophies all go to a folder of the run's own, never to the working folder (where a bare file name lands
// while the game's folder is unset) or to the player's own save folder (the platform's default).
#pragma once

#include "fuzz/FuzzTempFolder.h"
#include "game/system/AppPaths.h"
#include "online/QMLPlatform.h"
#include "platform/CPaths.h"

#include <cstdio>
#include <cstdlib>
#include <string>

//! Makes "<prefix>_XXXXXX" in the temporary folder (removed at exit) and points every save folder at it; the bundle
//! folder stays the process's unless one is given. Returns the folder, without a trailing slash.
inline std::string fuzzSaveFolder(const char* prefix, const std::string& bundle = std::string())
{
    const std::string folder = fuzzTempFolder(prefix);
    std::snprintf(g_AppDocumentPath, sizeof g_AppDocumentPath, "%s", folder.c_str());
    platform::CPaths paths;
    std::string error;
    if (!paths.resolve(bundle.empty() ? platform::CPaths::process().bundleDir() : bundle, folder, error))
    {
        std::fprintf(stderr, "fuzz: %s\n", error.c_str());
        std::abort();
    }
    platform::CPaths::setProcess(paths);
    // The online client keeps the folders it first read: it reads them again.
    g_qmlSavePath[0] = '\0';
    InitMacPathForQML();
    return folder;
}
