/*
 * Adapts an engine read file to the reader interface that the container loads through, turning
 * signed results into unsigned ones so that a negative count or size becomes 0.
 */
#include "engine/collada/CResFileReader.h"

#include "engine/io/IReadFile.h"

namespace irr
{
namespace collada
{

u32 CResFileReader::read(void* buffer, u32 size)
{
    if (size == 0)
        return 0;
    const s32 count = m_file->read(buffer, size);
    return count > 0 ? static_cast<u32>(count) : 0u;
}

void CResFileReader::seek(long position, bool relative)
{
    m_file->seek(static_cast<s32>(position), relative);
}

u32 CResFileReader::getSize()
{
    const s32 size = m_file->getSize();
    return size > 0 ? static_cast<u32>(size) : 0u;
}

} // namespace collada
} // namespace irr
