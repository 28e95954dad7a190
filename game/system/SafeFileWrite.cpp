// Paths of the game's save files.
#include "game/system/SafeFileWrite.h"

#include "game/system/AppPaths.h"

std::string DocumentsPath(const std::string& name)
{
    std::string folder = g_AppDocumentPath;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + name;
}
