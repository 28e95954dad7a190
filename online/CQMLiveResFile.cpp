// Reading the online client's resource packs.
#include "online/CQMLiveResFile.h"

#include "engine/os/Printer.h"
#include "online/CQMLiveFileStream.h"

#include <zlib.h>

#include <cctype>
#include <cstring>
#include <string>

namespace qmlive
{

namespace
{
void logDamaged(const char* what)
{
    irr::os::Printer::log("Online resource pack", what, irr::ELL_WARNING);
}
} // namespace

CQMLiveResFile::~CQMLiveResFile()
{
    Close();
}

// Each character is folded to lower case with '\' for '/', then h becomes h * 31 plus its code,
// wrapping at 32 bits. For "a/b" that is 97, then 97 * 31 + 92 = 3099, then 3099 * 31 + 98 =
// 96167. A null or empty name gives 0.
uint32_t CQMLiveResFile::ComputeHash(const char* name)
{
    uint32_t h = 0;
    for (const char* p = name; p && *p; ++p)
    {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        // The signed type fixes how bytes above 127 count, whatever the platform's plain char:
        // 0xE9 adds -23. Changing this would change the hashes of such names and lose their
        // records.
        const signed char c = static_cast<signed char>(lower == '/' ? '\\' : lower);
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(c));
    }
    return h;
}

bool CQMLiveResFile::Open(const char* name)
{
    Close();
    m_pStream = std::make_unique<CQMLiveFileStream>();
    return m_pStream->Open(name, CQMLiveRawFile::kRead) && ReadTable();
}

bool CQMLiveResFile::OpenPath(const char* path)
{
    Close();
    m_pStream = std::make_unique<CQMLiveFileStream>();
    return m_pStream->OpenPath(path, CQMLiveRawFile::kRead) && ReadTable();
}

// Expects the stream at its start: count and type come first, 8 bytes, then the table. A pack of
// unknown type still opens; it is ReadRecord that refuses its records.
bool CQMLiveResFile::ReadTable()
{
    m_fileLength = static_cast<long>(m_pStream->GetLength());
    const uint32_t count = m_pStream->ReadUIntLE();
    const uint32_t type = m_pStream->ReadUIntLE();
    const long left = m_fileLength - 8;
    // The table must fit in what follows the head: a negative or overlarge count closes the pack.
    if (m_pStream->IsOverrun() || static_cast<int32_t>(count) < 0 || static_cast<long long>(count + 1ull) * 8 > left)
    {
        logDamaged("table does not fit the file");
        Close();
        return false;
    }
    // One entry more than the count: the offset of the last one marks where the last real record
    // ends. Two records need three entries, 24 bytes, so a file of at least 32.
    m_table.resize(count + 1);
    for (SRecord& r : m_table)
    {
        r.hash = m_pStream->ReadUIntLE();
        r.offset = m_pStream->ReadUIntLE();
    }
    m_count = static_cast<int>(count);
    m_type = static_cast<int>(type);
    return true;
}

// Emptying the table ends the life of every SRecord pointer that FindRecord handed out.
void CQMLiveResFile::Close()
{
    m_pStream.reset();
    m_table.clear();
    m_count = 0;
    m_fileLength = 0;
}

// Binary search, which relies on the table being sorted by rising unsigned hash. The closing entry
// lies beyond hi and is never matched. Only hashes are compared, as the table holds no names.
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

// Looks at the entry after record, so record must point into m_table. The length is the gap
// between the two offsets less the 4-byte size word: offsets 100 and 150 give 46.
long CQMLiveResFile::StoredLength(const SRecord* record) const
{
    const SRecord* next = record + 1;
    const long long stored = static_cast<long long>(next->offset) - record->offset - 4;
    if (stored < 0 || static_cast<long long>(next->offset) > m_fileLength)
        return -1;
    return static_cast<long>(stored);
}

// Leaves the stream just behind the size word, on the first stored byte; ReadRecord counts on
// that.
uint32_t CQMLiveResFile::GetRecordSize(const SRecord* record)
{
    if (!m_pStream || !record || StoredLength(record) < 0 || !m_pStream->SetPosition(record->offset))
        return 0;
    const uint32_t size = m_pStream->ReadUIntLE();
    if (m_pStream->IsOverrun())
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
    if (!m_pStream || !record)
        return false;
    const long stored = StoredLength(record);
    if (stored < 0)
    {
        logDamaged("record offsets out of order or past the file");
        return false;
    }
    // Besides giving the size, this call positions the stream for the reads below, so it cannot be
    // moved after them.
    const uint32_t size = GetRecordSize(record);
    if (m_type == 0)
    {
        // For plain records the size word and the gap in the table must agree, or the record
        // counts as damaged.
        if (static_cast<unsigned long>(stored) > dstSize || static_cast<uint32_t>(stored) != size)
        {
            logDamaged("stored record does not fit its destination");
            return false;
        }
        return m_pStream->Read(dst, static_cast<int>(stored)) == static_cast<int>(stored);
    }
    if (m_type == 1)
    {
        if (size > dstSize)
        {
            logDamaged("record larger than its destination");
            return false;
        }
        std::string scratch(static_cast<size_t>(stored), '\0');
        if (m_pStream->Read(&scratch[0], static_cast<int>(stored)) != static_cast<int>(stored))
            return false;
        // Goes in as the room allowed and comes back as the bytes produced. Giving size rather
        // than dstSize makes a record that unpacks to more than it declares fail; the comparison
        // below catches one that unpacks to less.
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
