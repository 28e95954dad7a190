// A Documents folder of a stage's or test's own, installed everywhere the game finds one: the game's folder text
// (settings and checkpoints), the process's folders (the online client's trophy and profile files, the file system's
// save files) and the online client's copy of its save path. A fixture that set only the first sent the trophies an
// achievement writes to the process's default folder, the player's own. Everything is put back when the object goes,
// the working folder first (writing a save enters the folder), and the folder is removed.
#pragma once

#include "game/system/AppPaths.h"
#include "online/QMLPlatform.h"
#include "platform/CPaths.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

class CTestDocuments
{
public:
    //! folder: made when missing. bundle: the process's bundle folder as well (empty: the process's stays).
    explicit CTestDocuments(const std::filesystem::path& folder, const std::filesystem::path& bundle = {})
        : m_Folder(folder), m_SavedPaths(platform::CPaths::process())
    {
        std::error_code ec;
        m_Cwd = std::filesystem::current_path(ec);
        std::snprintf(m_SavedDocPath, sizeof m_SavedDocPath, "%s", g_AppDocumentPath);
        std::memcpy(m_SavedQmlSavePath, g_qmlSavePath, sizeof m_SavedQmlSavePath);

        // A folder that cannot be made is still the one installed: its writes fail rather than reach another.
        platform::CPaths paths;
        std::string error;
        paths.resolve(bundle.empty() ? m_SavedPaths.bundleDir() : bundle.string(), m_Folder.string(), error);
        platform::CPaths::setProcess(paths);
        std::snprintf(g_AppDocumentPath, sizeof g_AppDocumentPath, "%s/", paths.documentsDir().c_str());
        // The online client reads the process's folders again on its next file.
        g_qmlSavePath[0] = '\0';
    }

    ~CTestDocuments()
    {
        std::error_code ec;
        if (!m_Cwd.empty())
            std::filesystem::current_path(m_Cwd, ec);
        platform::CPaths::setProcess(m_SavedPaths);
        std::snprintf(g_AppDocumentPath, sizeof g_AppDocumentPath, "%s", m_SavedDocPath);
        std::memcpy(g_qmlSavePath, m_SavedQmlSavePath, sizeof m_SavedQmlSavePath);
        std::filesystem::remove_all(m_Folder, ec);
    }

    CTestDocuments(const CTestDocuments&) = delete;
    CTestDocuments& operator=(const CTestDocuments&) = delete;

    const std::filesystem::path& Path() const { return m_Folder; }

private:
    std::filesystem::path m_Folder;
    std::filesystem::path m_Cwd;
    platform::CPaths m_SavedPaths;
    char m_SavedDocPath[APP_PATH_SIZE] = {};
    char m_SavedQmlSavePath[sizeof g_qmlSavePath] = {};
};
