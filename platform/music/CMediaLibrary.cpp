#include "platform/music/CMediaLibrary.h"

#include "platform/music/CMusicFolderScanner.h"
#include "platform/music/CMusicFolderWatcher.h"
#include "platform/music/CNotificationCenter.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace platform
{

const char* const kMediaLibraryDidChangeNotification = "MPMediaLibraryDidChangeNotification";

namespace
{
std::shared_ptr<CMediaLibrary>& defaultLibrary()
{
    static std::shared_ptr<CMediaLibrary> library;
    return library;
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string();
}

// The value of XDG_MUSIC_DIR in a user-dirs file: a quoted path, "$HOME" allowed at its start.
std::string musicDirFromUserDirs(const std::string& file, const std::string& home)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
    {
        const std::string key = "XDG_MUSIC_DIR=";
        const size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
            continue;
        std::string value = line.substr(at + key.size());
        if (value.size() < 2 || value.front() != '"')
            return std::string();
        const size_t close = value.find('"', 1);
        if (close == std::string::npos)
            return std::string();
        value = value.substr(1, close - 1);
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        // user-dirs.dirs holds only absolute paths or $HOME-relative ones; "$HOME/" alone means none.
        if (value.empty() || value.front() != '/' || value == home || value == home + "/")
            return std::string();
        return value;
    }
    return std::string();
}
} // namespace

void CMediaLibrary::setFolder(const std::string& dir)
{
    defaultLibrary().reset();
    if (dir.empty())
        return;
    char resolved[PATH_MAX];
    struct stat info;
    if (!realpath(dir.c_str(), resolved) || stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode))
    {
        std::fprintf(stderr, "music library: %s is not a folder, no music library\n", dir.c_str());
        return;
    }
    defaultLibrary() = std::make_shared<CMediaLibrary>(resolved);
}

std::string CMediaLibrary::defaultFolder()
{
    const std::string home = homeFolder();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string configDir = config && *config == '/' ? std::string(config) : std::string();
    if (configDir.empty() && !home.empty())
        configDir = home + "/.config";
    if (!configDir.empty())
    {
        std::string fromFile = musicDirFromUserDirs(configDir + "/user-dirs.dirs", home);
        if (!fromFile.empty())
            return fromFile;
    }
    return home.empty() ? std::string() : home + "/Music";
}

std::shared_ptr<CMediaLibrary> CMediaLibrary::defaultMediaLibrary()
{
    return defaultLibrary();
}

CMediaLibrary::CMediaLibrary(std::string rootDir) : m_root(std::move(rootDir))
{
}

CMediaLibrary::~CMediaLibrary()
{
    // The watcher's thread calls back into this object: it is joined before the members go.
    m_watcher.reset();
}

void CMediaLibrary::beginGeneratingLibraryChangeNotifications()
{
    std::lock_guard<std::mutex> lock(m_watchMutex);
    if (m_watchDepth++ == 0)
        m_watcher = std::make_unique<CMusicFolderWatcher>(m_root, [this] { onFolderChanged(); });
}

void CMediaLibrary::endGeneratingLibraryChangeNotifications()
{
    std::unique_ptr<CMusicFolderWatcher> stopped;
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        if (m_watchDepth == 0 || --m_watchDepth > 0)
            return;
        stopped = std::move(m_watcher);
    }
}

void CMediaLibrary::onFolderChanged()
{
    m_stale = true;
    CNotificationCenter::defaultCenter().postNotification(kMediaLibraryDidChangeNotification, this);
}

std::shared_ptr<const SMediaLibraryContents> CMediaLibrary::contents()
{
    if (m_stale.exchange(false) || !m_contents)
    {
        m_contents = CMusicFolderScanner::scan(m_root);
        ++m_scans;
    }
    return m_contents;
}

} // namespace platform
