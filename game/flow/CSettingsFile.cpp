#include "game/flow/CSettingsFile.h"

#include "game/flow/SettingsLayout.h"
#include "game/system/AppPaths.h"
#include "game/system/CNDSFile.h"

#include "engine/os/Printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::string documentsPath(const std::string& name)
{
    std::string folder = g_AppDocumentPath;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + name;
}

void logFailure(const char* what, const std::string& path)
{
    std::string message = std::string("settings not saved: ") + what + " " + path;
    if (errno != 0)
        message += std::string(" (") + std::strerror(errno) + ")";
    irr::os::Printer::log(message.c_str(), irr::ELL_ERROR);
}

// Pushes the temporary file's bytes to the disk so that the rename cannot expose an empty file after a power loss.
bool syncFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

bool CSettingsFile::Read(unsigned char* block, int blockSize)
{
    CNDSFile file;
    if (!file.OpenSaveFile(SETTING_FILE_NAME, false))
        return false;
    unsigned char tag[4] = {};
    if (file.Read(tag, 4) != 4)
        return false;
    const int value = tag[0] | (tag[1] << 8) | (tag[2] << 16) | (tag[3] << 24);
    if (value != CHECK_SUM)
        return false;
    file.Read(block, blockSize);
    return true;
}

bool CSettingsFile::Write(const unsigned char* block, int blockSize)
{
    const std::string tempName = std::string(SETTING_FILE_NAME) + TEMP_SUFFIX;
    const std::string tempPath = documentsPath(tempName);
    const std::string finalPath = documentsPath(SETTING_FILE_NAME);
    errno = 0;
    {
        CNDSFile file;
        if (!file.OpenSaveFile(tempName.c_str(), true))
        {
            logFailure("cannot create", tempPath);
            return false;
        }
        const unsigned char tag[4] = {CHECK_SUM & 0xFF, (CHECK_SUM >> 8) & 0xFF, (CHECK_SUM >> 16) & 0xFF,
                                      (CHECK_SUM >> 24) & 0xFF};
        if (file.Write(tag, 4) != 4 || file.Write(block, blockSize) != blockSize)
        {
            file.Close();
            logFailure("cannot write", tempPath);
            std::remove(tempPath.c_str());
            return false;
        }
    } // closing flushes the file
    if (!syncFile(tempPath) || std::rename(tempPath.c_str(), finalPath.c_str()) != 0)
    {
        logFailure("cannot replace", finalPath);
        std::remove(tempPath.c_str());
        return false;
    }
    return true;
}
