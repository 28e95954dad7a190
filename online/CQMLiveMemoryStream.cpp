// Memory streams over pack records and resource files.
#include "online/CQMLiveMemoryStream.h"

#include "online/CQMLiveFileStream.h"
#include "online/CQMLiveResourceManager.h"

#include <cstring>

namespace qmlive
{

// The packs win over the loose file: once a record is found, the resource folder is not tried,
// even when reading that record fails and the stream stays empty. A null manager goes straight to
// the file.
CQMLiveMemoryStream::CQMLiveMemoryStream(const char* name, CQMLiveResourceManager* manager)
{
    const CQMLiveResFile::SRecord* record = nullptr;
    CQMLiveResFile* pack = nullptr;
    uint32_t size = 0;
    if (manager)
        manager->FindRecord(name, &record, &pack, size);
    if (record)
    {
        m_data.resize(size);
        if (!pack->ReadRecord(record, m_data.data(), size))
            m_data.clear();
        return;
    }
    CQMLiveFileStream file;
    if (!file.Open(name, CQMLiveRawFile::kRead))
        return;
    const uint32_t length = file.GetLength();
    // Loose files get the same size cap as pack records; an empty or larger one leaves the stream
    // empty.
    if (length > 0 && length <= CQMLiveResFile::kMaxRecordSize)
    {
        m_data.resize(length);
        const int got = file.Read(m_data.data(), static_cast<int>(length));
        // Shrinks to what was delivered, so GetLength does not count bytes that never came from
        // the file.
        m_data.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
}

CQMLiveMemoryStream::CQMLiveMemoryStream(const uint8_t* data, size_t size) : m_data(data, data + size)
{
}

bool CQMLiveMemoryStream::SetPosition(uint32_t position)
{
    // The clamp keeps m_position at or below GetLength; Read and Write subtract the two as
    // unsigned numbers and would wrap without it.
    m_position = position < GetLength() ? position : GetLength();
    return true;
}

bool CQMLiveMemoryStream::Skip(int n)
{
    // Summed in 64 bits so that a large n cannot overflow; from position 10, skipping -20 ends at
    // 0.
    const long long to = static_cast<long long>(m_position) + n;
    m_position = to < 0 ? 0 : (to > GetLength() ? GetLength() : static_cast<uint32_t>(to));
    return true;
}

int CQMLiveMemoryStream::Read(void* dst, int n)
{
    if (n <= 0)
        return 0;
    const uint32_t left = GetLength() - m_position;
    const uint32_t count = static_cast<uint32_t>(n) < left ? static_cast<uint32_t>(n) : left;
    if (count < static_cast<uint32_t>(n))
    {
        // With 3 bytes left and n = 8, 3 are copied, 5 zeroed, the overrun is noted and 3 is
        // returned.
        m_overrun = true;
        std::memset(static_cast<uint8_t*>(dst) + count, 0, static_cast<size_t>(n) - count);
    }
    if (count)
        std::memcpy(dst, m_data.data() + m_position, count);
    m_position += count;
    return static_cast<int>(count);
}

int CQMLiveMemoryStream::Write(const void* src, int n)
{
    if (n <= 0)
        return 0;
    // A short write shows only in the count returned; m_overrun is for reads.
    const uint32_t left = GetLength() - m_position;
    const uint32_t count = static_cast<uint32_t>(n) < left ? static_cast<uint32_t>(n) : left;
    if (count)
        std::memcpy(m_data.data() + m_position, src, count);
    m_position += count;
    return static_cast<int>(count);
}

void CQMLiveMemoryStream::Close()
{
    m_data.clear();
    m_data.shrink_to_fit();
    // Goes back to 0 together with the emptied buffer, so later reads find nothing left rather
    // than a wrapped remainder.
    m_position = 0;
}

} // namespace qmlive
