// Where the game finds its bundle (read-only assets) and its Documents folder (save files).
#pragma once

#include <string>

namespace platform
{

class CPaths
{
public:
    //! Resolves both folders: given ones are taken as they are (made absolute), missing ones get their defaults.
    //! The Documents folder is created when it does not exist. Returns false with a message when that fails.
    bool resolve(const std::string& bundleDir, const std::string& documentsDir, std::string& error);

    const std::string& bundleDir() const { return m_bundleDir; }
    const std::string& documentsDir() const { return m_documentsDir; }

    //! The folders of this process: those the application host resolved at start (or a test installed), else the
    //! defaults, unresolved.
    static const CPaths& process();
    static void setProcess(const CPaths& paths);

    //! The folder of the running program, without a trailing slash.
    static std::string programDir();
    //! The bundle beside the running program: "<program folder>/bundle".
    static std::string defaultBundleDir();
    //! $XDG_DATA_HOME/garvo4, else ~/.local/share/garvo4.
    static std::string defaultDocumentsDir();
    //! Whether a bundle folder exists and holds at least one file whose name ends with `archiveExtension`; false
    //! with a one-line message naming the folder otherwise.
    static bool checkBundle(const std::string& bundleDir, const std::string& archiveExtension, std::string& error);

private:
    std::string m_bundleDir;
    std::string m_documentsDir;
};

} // namespace platform
