// The front object's trophy and profile files in the Documents folder. Both are replaced whole through a temporary
// file, so a failed or torn write leaves the old file as it was; a damaged one is kept beside it when it is read.
#include "online/CQMLive.h"

#include "engine/io/CDamagedSaveFile.h"
#include "engine/os/Printer.h"
#include "online/QMLPlatform.h"
#include "online/XPAPI.h"
#include "platform/SafeFileWrite.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
const char kProfileHeader[] = "_QMLive_Profile_Head_V_0.0.0.1"; // 30 characters and the NUL: 31 bytes
const char kTrophyHeader[] = "_Trophy_Header_";                 // 15 bytes, written without the NUL
constexpr int kProfileHeaderSize = 31;
constexpr int kTrophyHeaderSize = 15;
constexpr int kTrophyFileSize = 1024;
constexpr int kTrophyCount = 1005;
constexpr int kTrophyFlags = 19;

std::string savePath(const char* name)
{
    char path[512];
    QMLGetSaveFilePath(path, name);
    return path;
}

//! Reads a Documents file whole into bytes; false when it does not open.
bool readFile(const char* name, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    const int file = qmlive::XP_API_FILE_OPEN(savePath(name).c_str(), "rb");
    if (!file)
        return false;
    const long length = qmlive::XP_API_FILE_GET_LENGTH(file);
    bytes.resize(length > 0 ? static_cast<size_t>(length) : 0);
    bytes.resize(qmlive::XP_API_FILE_READ(bytes.data(), 1, bytes.size(), file));
    qmlive::XP_API_FILE_CLOSE(file);
    return true;
}

//! Whether a Documents file read into bytes is whole: of the sizes given (at least the header's) and starting with
//! its header. A damaged one is kept beside it, as the caller's next write replaces it.
bool isWhole(const char* name, const std::vector<unsigned char>& bytes, long long minSize, long long maxSize,
             const char* header, size_t headerSize)
{
    const long long size = static_cast<long long>(bytes.size());
    const char* why = irr::io::CDamagedSaveFile::SizeProblem(size, minSize, maxSize);
    if (!why && std::memcmp(bytes.data(), header, headerSize) != 0)
        why = "wrong header";
    if (why)
        irr::io::CDamagedSaveFile::Keep(savePath(name), why);
    return !why;
}

//! The whole trophy file into buffer (kTrophyFileSize bytes); false, buffer untouched, without one.
bool readTrophyFile(unsigned char* buffer)
{
    std::vector<unsigned char> bytes;
    if (!readFile("trophy.sav", bytes) ||
        !isWhole("trophy.sav", bytes, kTrophyFileSize, kTrophyFileSize, kTrophyHeader, kTrophyHeaderSize))
        return false;
    std::memcpy(buffer, bytes.data(), kTrophyFileSize);
    return true;
}

bool writeFile(const char* name, const void* data, size_t size, unsigned mode, const char* what)
{
    const std::string path = savePath(name);
    if (WriteFileReplacing(path, data, size, mode))
        return true;
    irr::os::Printer::log(what, path.c_str(), irr::ELL_ERROR);
    return false;
}

int32_t readInt32(const unsigned char* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void writeInt32(unsigned char* p, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

//! The text of a fixed field: up to its first NUL, at most fieldSize characters.
size_t fieldLength(const unsigned char* field, size_t fieldSize)
{
    size_t n = 0;
    while (n < fieldSize && field[n])
        ++n;
    return n;
}
} // namespace

int CQMLive::SaveUserInfo(bool remember, const char* name, const char* password, int timeStamp)
{
    unsigned char data[68] = {};
    std::memcpy(data, kProfileHeader, kProfileHeaderSize);
    data[31] = remember ? 1 : 0;
    // The fields are 16 bytes; a shorter text is copied to its end and not read past it.
    if (name)
        std::memcpy(data + 32, name, strnlen(name, 16));
    if (remember && password)
        std::memcpy(data + 48, password, strnlen(password, 16));
    size_t size = 64;
    if (timeStamp > 0)
    {
        writeInt32(data + 64, timeStamp);
        size = 68;
    }
    // The password stays in clear for the next automatic login: only the owner may read the file.
    return writeFile("profile.sav", data, size, 0600, "SaveProfile(), Error writing file") ? 1 : 0;
}

int CQMLive::ReadUserInfo(char* name, int nameSize, char* password, int passwordSize, int* timeStamp)
{
    if (!name || nameSize <= 0 || !password || passwordSize <= 0)
        return 0;
    std::vector<unsigned char> bytes;
    if (!readFile("profile.sav", bytes))
    {
        qmlive::XP_DEBUG_OUT("LoadProfile(), File %s not found \n", "profile.sav");
        return 0;
    }
    // 64 bytes, or 68 with the time stamp.
    const long long whole = bytes.size() > 64 ? 68 : 64;
    if (!isWhole("profile.sav", bytes, whole, whole, kProfileHeader, kProfileHeaderSize))
        return 0;
    const unsigned char* data = bytes.data();
    std::memset(name, 0, static_cast<size_t>(nameSize));
    std::memset(password, 0, static_cast<size_t>(passwordSize));
    if (timeStamp)
        *timeStamp = bytes.size() == 68 ? readInt32(data + 64) : 0;
    const size_t nameLength = fieldLength(data + 32, 16);
    std::memcpy(name, data + 32, std::min(nameLength, static_cast<size_t>(nameSize - 1)));
    if (data[31])
    {
        const size_t passwordLength = fieldLength(data + 48, 16);
        std::memcpy(password, data + 48, std::min(passwordLength, static_cast<size_t>(passwordSize - 1)));
    }
    return 1;
}

int CQMLive::NotifyTrophy(int n)
{
    if (static_cast<unsigned>(n) >= static_cast<unsigned>(kTrophyCount))
        return 0;
    unsigned char buffer[kTrophyFileSize] = {};
    if (!readTrophyFile(buffer))
    {
        qmlive::XP_DEBUG_OUT("[NotifyTrophy] No trophy profile, Create a new profile!\n");
        std::memcpy(buffer, kTrophyHeader, kTrophyHeaderSize);
        writeInt32(buffer + kTrophyHeaderSize, -1);
    }
    buffer[kTrophyFlags + n] = 1;
    return writeFile("trophy.sav", buffer, sizeof buffer, 0644, "SaveTrophyData(), Error writing file") ? 1 : 0;
}

int CQMLive::ReadTrophyAccount()
{
    unsigned char buffer[kTrophyFileSize] = {};
    return readTrophyFile(buffer) ? readInt32(buffer + kTrophyHeaderSize) : -1;
}

int CQMLive::BindTrophyAccount(int account)
{
    unsigned char buffer[kTrophyFileSize] = {};
    // Trophies earned before any login go to this account; those of another account are dropped, and a damaged
    // file gives none.
    if (readTrophyFile(buffer) && readInt32(buffer + kTrophyHeaderSize) != -1)
        std::memset(buffer + kTrophyFlags, 0, kTrophyCount);
    std::memcpy(buffer, kTrophyHeader, kTrophyHeaderSize);
    writeInt32(buffer + kTrophyHeaderSize, account);
    return writeFile("trophy.sav", buffer, sizeof buffer, 0644, "BindTrophyAccount(), Error writing file") ? 1 : 0;
}

char* CQMLive::LoadTrophyData(int account)
{
    unsigned char buffer[kTrophyFileSize] = {};
    if (!readTrophyFile(buffer) || readInt32(buffer + kTrophyHeaderSize) != account)
        return nullptr;
    char* flags = new char[kTrophyCount];
    std::memcpy(flags, buffer + kTrophyFlags, kTrophyCount);
    return flags;
}
