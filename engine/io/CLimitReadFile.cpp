// Window read file.
#include "engine/io/CLimitReadFile.h"

namespace irr
{
namespace io
{

CLimitReadFile::CLimitReadFile(IReadFile* file, s32 areaStart, s32 areaSize, const c8* fileName)
    : m_file(file), m_areaStart(areaStart), m_areaSize(areaSize < 0 ? 0 : areaSize), m_position(0),
      m_fileName(fileName)
{
    setDebugName("CLimitReadFile");
    if (m_file)
        m_file->grab();
}

CLimitReadFile::~CLimitReadFile()
{
    if (m_file)
        m_file->drop();
}

s32 CLimitReadFile::read(void* buffer, u32 size)
{
    // Bytes left in the window, in 64 bits so that a large unsigned size compares correctly. With
    // an area of 100 and position 90, a request for 32 is cut to 10.
    s64 count = static_cast<s64>(m_areaSize) - m_position;
    if (static_cast<s64>(size) < count)
        count = size;
    if (count <= 0 || !m_file)
        return 0;
    // Several windows and the archive reader share the file, so every read seeks first.
    if (!m_file->seek(m_areaStart + m_position))
        return 0;
    const s32 got = m_file->read(buffer, static_cast<u32>(count));
    // Moves by what was really read, so a short read leaves the position at the next unread byte.
    if (got > 0)
        m_position += got;
    return got > 0 ? got : 0;
}

bool CLimitReadFile::seek(s32 position, bool relative)
{
    const s64 target = relative ? static_cast<s64>(m_position) + position : static_cast<s64>(position);
    // The end itself is a valid position, where reads return 0. A refused seek leaves the position
    // as it was.
    if (target < 0 || target > m_areaSize)
        return false;
    m_position = static_cast<s32>(target);
    return true;
}

} // namespace io
} // namespace irr
