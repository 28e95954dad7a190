// Pak archive reader; like zip archives, pak files are data from outside and every record is checked.
#include "engine/io/CPakReader.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/CLimitReadFile.h"
#include "engine/os/Printer.h"

#include <cstring>

namespace irr
{
namespace io
{

namespace
{

const u32 HEADER_SIZE = 12;
const u32 RECORD_SIZE = 64;
const u32 NAME_SIZE = 56;

s32 les32(const u8* p)
{
    return static_cast<s32>(static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) |
                            (static_cast<u32>(p[2]) << 16) | (static_cast<u32>(p[3]) << 24));
}

} // namespace

CPakReader::CPakReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
    : m_file(file), m_index(ignoreCase, ignorePaths)
{
    setDebugName("CPakReader");
    if (!m_file)
        return;
    m_file->grab();
    readDirectory();
}

CPakReader::~CPakReader()
{
    if (m_file)
        m_file->drop();
}

void CPakReader::readDirectory()
{
    const s64 fileSize = m_file->getSize();
    u8 header[HEADER_SIZE];
    if (!m_file->seek(0) || m_file->read(header, HEADER_SIZE) != static_cast<s32>(HEADER_SIZE) ||
        std::memcmp(header, "PACK", 4) != 0)
    {
        os::Printer::log("Not a pak archive", m_file->getFileName(), ELL_ERROR);
        return;
    }
    const s64 dirOffset = les32(header + 4);
    const s64 dirLength = les32(header + 8);
    if (dirOffset < HEADER_SIZE || dirLength < 0 || dirLength % RECORD_SIZE != 0 ||
        dirOffset + dirLength > fileSize || !m_file->seek(static_cast<s32>(dirOffset)))
    {
        os::Printer::log("Pak archive directory lies outside the file", m_file->getFileName(), ELL_ERROR);
        return;
    }

    for (s64 i = 0; i < dirLength / RECORD_SIZE; ++i)
    {
        u8 record[RECORD_SIZE];
        if (m_file->read(record, RECORD_SIZE) != static_cast<s32>(RECORD_SIZE))
            return;
        u32 nameLength = 0;
        while (nameLength < NAME_SIZE && record[nameLength] != 0)
            ++nameLength;
        const s64 offset = les32(record + NAME_SIZE);
        const s64 size = les32(record + NAME_SIZE + 4);
        SArchiveEntry entry;
        entry.Name = core::stringc(reinterpret_cast<const c8*>(record), nameLength);
        if (offset < 0 || size < 0 || offset + size > fileSize)
        {
            os::Printer::log("Pak entry lies outside the file", entry.Name.c_str(), ELL_ERROR);
            continue;
        }
        entry.DataOffset = static_cast<s32>(offset);
        entry.CompressedSize = entry.UncompressedSize = static_cast<u32>(size);
        m_index.add(entry);
    }
}

const c8* CPakReader::getFullFileName(u32 index) const
{
    return index < m_index.size() ? m_index[index].Name.c_str() : nullptr;
}

IReadFile* CPakReader::openFile(const c8* name)
{
    const s32 index = m_index.find(name);
    if (index < 0)
        return nullptr;
    const SArchiveEntry& entry = m_index[static_cast<u32>(index)];
    return new (EMH_DEFAULT)
        CLimitReadFile(m_file, entry.DataOffset, static_cast<s32>(entry.CompressedSize), entry.Name.c_str());
}

} // namespace io
} // namespace irr
