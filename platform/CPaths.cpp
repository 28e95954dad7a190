#include "platform/CPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform
{

namespace
{
CPaths g_processPaths;
bool g_processPathsSet = false;
} // namespace

const CPaths& CPaths::process()
{
    if (!g_processPathsSet)
    {
        g_processPaths.m_bundleDir = defaultBundleDir();
        g_processPaths.m_documentsDir = defaultDocumentsDir();
        g_processPathsSet = true;
    }
    return g_processPaths;
}

void CPaths::setProcess(const CPaths& paths)
{
    g_processPaths = paths;
    g_processPathsSet = true;
}

std::string CPaths::programDir()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return ".";
    return exe.parent_path().string();
}

std::string CPaths::defaultBundleDir()
{
    return (fs::path(programDir()) / "bundle").string();
}

std::string CPaths::defaultDocumentsDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return (fs::path(xdg) / "garvo4").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "garvo4").string();
}

bool CPaths::checkBundle(const std::string& bundleDir, const std::string& archiveExtension, std::string& error)
{
    std::error_code ec;
    if (!fs::is_directory(bundleDir, ec))
    {
        error = "the bundle folder " + bundleDir + " does not exist";
        return false;
    }
    for (fs::directory_iterator it(bundleDir, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (name.size() > archiveExtension.size() &&
            name.compare(name.size() - archiveExtension.size(), archiveExtension.size(), archiveExtension) == 0 &&
            it->is_regular_file(ec))
            return true;
    }
    error = "the bundle folder " + bundleDir + " holds no " + archiveExtension + " archives";
    return false;
}

bool CPaths::resolve(const std::string& bundleDir, const std::string& documentsDir, std::string& error)
{
    std::error_code ec;
    m_bundleDir = fs::absolute(bundleDir.empty() ? defaultBundleDir() : bundleDir, ec).lexically_normal().string();
    m_documentsDir =
        fs::absolute(documentsDir.empty() ? defaultDocumentsDir() : documentsDir, ec).lexically_normal().string();
    // Callers append file names directly, as the game does with its folder texts.
    if (!m_bundleDir.empty() && m_bundleDir.back() == '/')
        m_bundleDir.pop_back();
    if (!m_documentsDir.empty() && m_documentsDir.back() == '/')
        m_documentsDir.pop_back();

    fs::create_directories(m_documentsDir, ec);
    if (ec || !fs::is_directory(m_documentsDir))
    {
        error = "cannot create the documents folder " + m_documentsDir + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

} // namespace platform
