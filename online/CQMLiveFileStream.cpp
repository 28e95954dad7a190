#include "online/CQMLiveFileStream.h"

namespace qmlive
{

bool CQMLiveFileStream::Open(const char* name, int mode)
{
    m_mode = mode;
    m_overrun = false;
    return m_file.Open(name, mode);
}

bool CQMLiveFileStream::OpenPath(const char* path, int mode)
{
    m_mode = mode;
    m_overrun = false;
    return m_file.OpenPath(path, mode);
}

uint32_t CQMLiveFileStream::GetLength() const
{
    return static_cast<uint32_t>(m_file.GetLength());
}

uint32_t CQMLiveFileStream::GetPosition() const
{
    return static_cast<uint32_t>(m_file.Tell());
}

bool CQMLiveFileStream::SetPosition(uint32_t position)
{
    // Records are read one seek at a time: a short read before is no fault of the next record.
    m_overrun = false;
    return m_file.Seek(static_cast<long>(position), 0);
}

bool CQMLiveFileStream::Skip(int n)
{
    return m_file.Seek(n, 1);
}

int CQMLiveFileStream::Read(void* dst, int n)
{
    return m_file.Read(dst, n);
}

int CQMLiveFileStream::Write(const void* src, int n)
{
    return m_file.Write(src, n);
}

} // namespace qmlive
