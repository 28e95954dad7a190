// Reading the online client's resource packs.
#include "online/CQMLiveResFile.h"

#include "engine/os/Printer.h"
#include "online/QMLPlatform.h"

#include <zlib.h>

#include <cctype>
#include <cstring>
#include <string>

namespace qmlive
{

namespace
{
bool readUInt(FILE* f, uint32_t& v)
{
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4)
        return false;
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
        static_cast<uint32_t>(b[3]) << 24;
    return true;
}

void logDamaged(const char* what)
{
    irr::os::Printer::log("Online resource pack", what, irr::ELL_WARNING);
}
} // namespace

CQMLiveResFile::~CQMLiveResFile()
{
    Close();
}

uint32_t CQMLiveResFile::ComputeHash(const char* name)
{
    uint32_t h = 0;
    for (const char* p = name; p && *p; ++p)
    {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        const signed char c = static_cast<signed char>(lower == '/' ? '\\' : lower);
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(c));
    }
    return h;
}

bool CQMLiveResFile::Open(const char* name)
{
    char path[512];
    QMLGetConfigFilePath(path, name);
    return OpenPath(path);
}

bool CQMLiveResFile::OpenPath(const char* path)
{
    Close();
    m_file = std::fopen(path, "rb");
    if (!m_file)
        return false;
    std::fseek(m_file, 0, SEEK_END);
    m_fileLength = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_SET);
    uint32_t count = 0, type = 0;
    const bool head = readUInt(m_file, count) && readUInt(m_file, type);
    const long left = m_fileLength - 8;
    // The table must fit in what follows the head: a negative or overlarge count closes the pack.
    if (!head || static_cast<int32_t>(count) < 0 || static_cast<long long>(count + 1ull) * 8 > left)
    {
        logDamaged("table does not fit the file");
        Close();
        return false;
    }
    m_table.resize(count + 1);
    for (SRecord& r : m_table)
    {
        readUInt(m_file, r.hash);
        readUInt(m_file, r.offset);
    }
    m_count = static_cast<int>(count);
    m_type = static_cast<int>(type);
    return true;
}

void CQMLiveResFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_table.clear();
    m_count = 0;
    m_fileLength = 0;
}

const CQMLiveResFile::SRecord* CQMLiveResFile::FindRecord(const char* name) const
{
    if (m_count <= 0 || !name)
        return nullptr;
    const uint32_t h = ComputeHash(name);
    int lo = 0, hi = m_count - 1;
    while (lo <= hi)
    {
        const int mid = lo + (hi - lo) / 2;
        const uint32_t at = m_table[static_cast<size_t>(mid)].hash;
        if (at == h)
            return &m_table[static_cast<size_t>(mid)];
        if (h < at)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return nullptr;
}

long CQMLiveResFile::StoredLength(const SRecord* record) const
{
    const SRecord* next = record + 1;
    const long long stored = static_cast<long long>(next->offset) - record->offset - 4;
    if (stored < 0 || static_cast<long long>(next->offset) > m_fileLength)
        return -1;
    return static_cast<long>(stored);
}

uint32_t CQMLiveResFile::GetRecordSize(const SRecord* record)
{
    if (!m_file || !record || StoredLength(record) < 0)
        return 0;
    uint32_t size = 0;
    if (std::fseek(m_file, static_cast<long>(record->offset), SEEK_SET) != 0 || !readUInt(m_file, size))
        return 0;
    if (size > kMaxRecordSize)
    {
        logDamaged("record larger than 64 MiB");
        return 0;
    }
    return size;
}

bool CQMLiveResFile::ReadRecord(const SRecord* record, void* dst, uint32_t dstSize)
{
    if (!m_file || !record)
        return false;
    const long stored = StoredLength(record);
    if (stored < 0)
    {
        logDamaged("record offsets out of order or past the file");
        return false;
    }
    const uint32_t size = GetRecordSize(record);
    if (m_type == 0)
    {
        if (static_cast<unsigned long>(stored) > dstSize || static_cast<uint32_t>(stored) != size)
        {
            logDamaged("stored record does not fit its destination");
            return false;
        }
        return std::fread(dst, 1, static_cast<size_t>(stored), m_file) == static_cast<size_t>(stored);
    }
    if (m_type == 1)
    {
        if (size > dstSize)
        {
            logDamaged("record larger than its destination");
            return false;
        }
        std::string scratch(static_cast<size_t>(stored), '\0');
        if (std::fread(&scratch[0], 1, scratch.size(), m_file) != scratch.size())
            return false;
        uLongf length = size;
        if (uncompress(static_cast<Bytef*>(dst), &length, reinterpret_cast<const Bytef*>(scratch.data()),
                       static_cast<uLong>(scratch.size())) != Z_OK ||
            length != size)
        {
            logDamaged("damaged zlib record");
            return false;
        }
        return true;
    }
    logDamaged("records of a kind without a decoder");
    return false;
}

} // namespace qmlive
