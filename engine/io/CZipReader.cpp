// Zip archive reader. Archives are data from outside: every size and offset is checked against the archive before
// it is used, and an entry that does not inflate to exactly its stated size is refused.
#include "engine/io/CZipReader.h"

#include "engine/os/Byteswap.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/CLimitReadFile.h"
#include "engine/io/CMemoryReadFile.h"
#include "engine/os/Printer.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace irr
{
namespace io
{

namespace
{

const u32 LOCAL_HEADER_SIGNATURE = 0x04034B50;
const u32 LOCAL_HEADER_SIZE = 30;
const u16 FLAG_ENCRYPTED = 0x0001;
const u16 FLAG_DATA_DESCRIPTOR = 0x0008;
const u16 METHOD_STORED = 0;
const u16 METHOD_DEFLATED = 8;
// Deflate cannot expand one input byte to more than 1032 output bytes (a 258-byte match in two bits).
const u64 MAX_DEFLATE_RATIO = 1032;



// Owns a scratch array for the length of one call.
struct SScratch
{
    u8* Data = nullptr;
    ~SScratch() { delete[] Data; }
};

} // namespace

CZipReader::CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
    : m_file(file), m_index(ignoreCase, ignorePaths)
{
    setDebugName("CZipReader");
    if (!m_file)
        return;
    m_file->grab();
    while (scanLocalHeader())
    {
    }
}

CZipReader::~CZipReader()
{
    if (m_file)
        m_file->drop();
}

bool CZipReader::scanLocalHeader()
{
    const s64 headerPos = m_file->getPos();
    const s64 fileSize = m_file->getSize();
    u8 header[LOCAL_HEADER_SIZE];
    if (headerPos < 0 || headerPos + LOCAL_HEADER_SIZE > fileSize ||
        m_file->read(header, LOCAL_HEADER_SIZE) != static_cast<s32>(LOCAL_HEADER_SIZE))
        return false;
    // Anything else (normally the central directory) ends the entries.
    if (os::Byteswap::readLittle32(header) != LOCAL_HEADER_SIGNATURE)
        return false;

    const u16 flags = os::Byteswap::readLittle16(header + 6);
    const u16 method = os::Byteswap::readLittle16(header + 8);
    const u32 crc = os::Byteswap::readLittle32(header + 14);
    const u32 compressedSize = os::Byteswap::readLittle32(header + 18);
    const u32 uncompressedSize = os::Byteswap::readLittle32(header + 22);
    const u16 nameLength = os::Byteswap::readLittle16(header + 26);
    const u16 extraLength = os::Byteswap::readLittle16(header + 28);

    const s64 namePos = headerPos + LOCAL_HEADER_SIZE;
    if (namePos + nameLength > fileSize)
    {
        os::Printer::log("Zip entry name runs past the end of the archive", m_file->getFileName(), ELL_ERROR);
        return false;
    }
    const s64 dataPos = namePos + nameLength + extraLength;
    if (dataPos > fileSize)
    {
        os::Printer::log("Zip entry extra field runs past the end of the archive", m_file->getFileName(), ELL_ERROR);
        return false;
    }
    if (flags & FLAG_DATA_DESCRIPTOR)
    {
        // The sizes follow the data, so the next header cannot be found from here.
        os::Printer::log("Zip entries with a trailing data descriptor are not supported", m_file->getFileName(),
                         ELL_ERROR);
        return false;
    }
    if (dataPos + compressedSize > fileSize)
    {
        os::Printer::log("Zip entry data runs past the end of the archive", m_file->getFileName(), ELL_ERROR);
        return false;
    }

    SScratch name;
    name.Data = new (EMH_DEFAULT) u8[nameLength + 1u];
    if (!name.Data || m_file->read(name.Data, nameLength) != static_cast<s32>(nameLength))
        return false;

    SArchiveEntry entry;
    entry.Name = core::stringc(reinterpret_cast<const c8*>(name.Data), nameLength);
    entry.DataOffset = static_cast<s32>(dataPos);
    entry.CompressedSize = compressedSize;
    entry.UncompressedSize = uncompressedSize;
    entry.Method = method;
    entry.Crc = crc;
    if (flags & FLAG_ENCRYPTED)
        os::Printer::log("Encrypted zip entries are not supported", entry.Name.c_str(), ELL_ERROR);
    else
        m_index.add(entry);

    return m_file->seek(static_cast<s32>(dataPos + compressedSize));
}

const c8* CZipReader::getFullFileName(u32 index) const
{
    return index < m_index.size() ? m_index[index].Name.c_str() : nullptr;
}

const SArchiveEntry* CZipReader::getEntry(u32 index) const
{
    return index < m_index.size() ? &m_index[index] : nullptr;
}

IReadFile* CZipReader::openFile(const c8* name)
{
    const s32 index = findFile(name);
    return index < 0 ? nullptr : openFile(static_cast<u32>(index));
}

IReadFile* CZipReader::openFile(u32 index)
{
    if (index >= m_index.size())
        return nullptr;
    const SArchiveEntry& entry = m_index[index];
    switch (entry.Method)
    {
    case METHOD_STORED:
        return openStored(entry);
    case METHOD_DEFLATED:
        return openDeflated(entry);
    default:
        os::Printer::log("file has unsupported compression method.", entry.Name.c_str(), ELL_ERROR);
        return nullptr;
    }
}

IReadFile* CZipReader::openStored(const SArchiveEntry& entry)
{
    if (entry.CompressedSize != entry.UncompressedSize)
    {
        os::Printer::log("Stored zip entry has two different sizes", entry.Name.c_str(), ELL_ERROR);
        return nullptr;
    }
    // The scan made sure that the window lies inside the archive.
    return new (EMH_DEFAULT)
        CLimitReadFile(m_file, entry.DataOffset, static_cast<s32>(entry.CompressedSize), entry.Name.c_str());
}

IReadFile* CZipReader::openDeflated(const SArchiveEntry& entry)
{
    const u32 outSize = entry.UncompressedSize;
    if (static_cast<u64>(outSize) > static_cast<u64>(entry.CompressedSize) * MAX_DEFLATE_RATIO ||
        outSize >= static_cast<u32>(std::numeric_limits<s32>::max()))
    {
        os::Printer::log("Zip entry states more data than its compressed size can hold", entry.Name.c_str(),
                         ELL_ERROR);
        return nullptr;
    }

    // The compressed bytes: in place when the archive itself is in memory, else read into scratch memory.
    const u8* source = nullptr;
    SScratch compressed;
    if (m_file->isAllInMemory() && m_file->getBuffer())
    {
        source = static_cast<const u8*>(m_file->getBuffer()) + entry.DataOffset;
    }
    else
    {
        compressed.Data = new (EMH_DEFAULT) u8[entry.CompressedSize ? entry.CompressedSize : 1];
        if (!compressed.Data)
        {
            os::Printer::log("Not enough memory to read zip entry", entry.Name.c_str(), ELL_ERROR);
            return nullptr;
        }
        if (!m_file->seek(entry.DataOffset) ||
            m_file->read(compressed.Data, entry.CompressedSize) != static_cast<s32>(entry.CompressedSize))
        {
            os::Printer::log("Could not read zip entry", entry.Name.c_str(), ELL_ERROR);
            return nullptr;
        }
        source = compressed.Data;
    }

    // One byte of room beyond the stated size shows an entry that inflates to more than it says.
    SScratch inflated;
    inflated.Data = new (EMH_DEFAULT) u8[outSize + 1];
    if (!inflated.Data)
    {
        os::Printer::log("Not enough memory to inflate zip entry", entry.Name.c_str(), ELL_ERROR);
        return nullptr;
    }

    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    {
        os::Printer::log("Could not start inflating zip entry", entry.Name.c_str(), ELL_ERROR);
        return nullptr;
    }
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = entry.CompressedSize;
    stream.next_out = inflated.Data;
    stream.avail_out = outSize + 1;
    const int rc = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    inflateEnd(&stream);

    if (produced > outSize)
    {
        os::Printer::log("Zip entry inflates to more than its stated size", entry.Name.c_str(), ELL_ERROR);
        return nullptr;
    }
    if (rc != Z_STREAM_END)
    {
        os::Printer::log("Zip entry holds corrupt or truncated deflate data", entry.Name.c_str(), ELL_ERROR);
        return nullptr;
    }
    if (produced < outSize)
    {
        os::Printer::log("Zip entry inflates to less than its stated size", entry.Name.c_str(), ELL_ERROR);
        return nullptr;
    }
    if (static_cast<u32>(crc32(crc32(0L, Z_NULL, 0), inflated.Data, outSize)) != entry.Crc)
    {
        os::Printer::log("Zip entry fails its CRC check", entry.Name.c_str(), ELL_ERROR);
        return nullptr;
    }

    IReadFile* file = createMemoryReadFile(inflated.Data, static_cast<s32>(outSize), entry.Name.c_str(), true);
    if (file)
        inflated.Data = nullptr; // the memory file owns it now
    return file;
}

} // namespace io
} // namespace irr
