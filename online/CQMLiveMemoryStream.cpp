// Memory streams over pack records and resource files.
#include "online/CQMLiveMemoryStream.h"

#include "online/CQMLiveResourceManager.h"
#include "online/QMLPlatform.h"

#include <cstdio>
#include <cstring>

namespace qmlive
{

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
    char path[512];
    QMLGetConfigFilePath(path, name);
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return;
    if (std::fseek(f, 0, SEEK_END) == 0)
    {
        const long length = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        if (length > 0 && static_cast<unsigned long>(length) <= CQMLiveResFile::kMaxRecordSize)
        {
            m_data.resize(static_cast<size_t>(length));
            m_data.resize(std::fread(m_data.data(), 1, m_data.size(), f));
        }
    }
    std::fclose(f);
}

CQMLiveMemoryStream::CQMLiveMemoryStream(const uint8_t* data, size_t size) : m_data(data, data + size)
{
}

bool CQMLiveMemoryStream::SetPosition(uint32_t position)
{
    m_position = position < GetLength() ? position : GetLength();
    return true;
}

bool CQMLiveMemoryStream::Skip(int n)
{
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
        m_overrun = true;
        std::memset(static_cast<uint8_t*>(dst) + count, 0, static_cast<size_t>(n) - count);
    }
    if (count)
        std::memcpy(dst, m_data.data() + m_position, count);
    m_position += count;
    return static_cast<int>(count);
}

int CQMLiveMemoryStream::ReadUByte()
{
    uint8_t b = 0;
    Read(&b, 1);
    return b;
}

int CQMLiveMemoryStream::ReadByte()
{
    return static_cast<int8_t>(ReadUByte());
}

int CQMLiveMemoryStream::ReadUShortLE()
{
    uint8_t b[2];
    Read(b, 2);
    return b[0] | b[1] << 8;
}

int CQMLiveMemoryStream::ReadShortLE()
{
    return static_cast<int16_t>(ReadUShortLE());
}

uint32_t CQMLiveMemoryStream::ReadUIntLE()
{
    uint8_t b[4];
    Read(b, 4);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

int32_t CQMLiveMemoryStream::ReadIntLE()
{
    return static_cast<int32_t>(ReadUIntLE());
}

void CQMLiveMemoryStream::Close()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_position = 0;
}

} // namespace qmlive
