// Zip archive reader. Archives are data from outside: every size and offset is checked against the archive before
// it is used, and an entry that does not inflate to exactly its stated size is refused.
#include "engine/io/CZipReader.h"

#include "engine/os/Byteswap.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/CLimitReadFile.h"
#include "engine/io/CMemoryReadFile.h"
#include "engine/os/Printer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace irr
{
namespace io
{

namespace
{

const u32 LOCAL_HEADER_SIGNATURE = 0x04034B50;
const u32 LOCAL_HEADER_SIZE = 30;
const u32 CENTRAL_HEADER_SIGNATURE = 0x02014B50;
const u32 CENTRAL_HEADER_SIZE = 46;
const u32 END_RECORD_SIGNATURE = 0x06054B50;
const u32 END_RECORD_SIZE = 22;
const u32 ZIP64_LOCATOR_SIGNATURE = 0x07064B50;
const u32 ZIP64_LOCATOR_SIZE = 20;
const u32 ZIP64_END_RECORD_SIGNATURE = 0x06064B50;
const u32 ZIP64_END_RECORD_SIZE = 56;
const u32 DESCRIPTOR_SIGNATURE = 0x08074B50;
const u16 ZIP64_EXTRA_ID = 0x0001;
const u32 ZIP64_MARK = 0xFFFFFFFF;
// The end record may be followed by a comment of up to 65535 bytes.
const u32 MAX_END_SEARCH = END_RECORD_SIZE + 0xFFFF;
const u16 FLAG_ENCRYPTED = 0x0001;
const u16 FLAG_DATA_DESCRIPTOR = 0x0008;
const u16 METHOD_STORED = 0;
const u16 METHOD_DEFLATED = 8;
// Deflate cannot expand one input byte to more than 1032 output bytes (a 258-byte match in two bits).
const u64 MAX_DEFLATE_RATIO = 1032;

u64 readLittle64(const u8* p)
{
    return static_cast<u64>(os::Byteswap::readLittle32(p)) |
           (static_cast<u64>(os::Byteswap::readLittle32(p + 4)) << 32);
}

//! The data of the extra field with id inside an extra block, or null; size receives its length.
const u8* findExtraField(const u8* extra, u32 extraLength, u16 id, u32& size)
{
    u32 pos = 0;
    while (pos + 4 <= extraLength)
    {
        const u16 fieldId = os::Byteswap::readLittle16(extra + pos);
        const u32 fieldSize = os::Byteswap::readLittle16(extra + pos + 2);
        if (fieldSize > extraLength - pos - 4)
            return nullptr;
        if (fieldId == id)
        {
            size = fieldSize;
            return extra + pos + 4;
        }
        pos += 4 + fieldSize;
    }
    return nullptr;
}

// Owns a scratch array for the length of one call.
struct SScratch
{
    u8* Data = nullptr;
    ~SScratch() { delete[] Data; }
};

} // namespace

struct CZipReader::SCentralDirectory
{
    struct SRecord
    {
        u64 LocalOffset = 0;
        u64 CompressedSize = 0;
        u64 UncompressedSize = 0;
        u32 Crc = 0;
        u16 Method = 0;
        core::stringc Name;
    };

    bool Loaded = false;
    //! Sorted by the offset of their local header.
    std::vector<SRecord> Records;

    const SRecord* find(u64 localOffset) const
    {
        auto it = std::lower_bound(Records.begin(), Records.end(), localOffset,
                                   [](const SRecord& r, u64 offset) { return r.LocalOffset < offset; });
        return it != Records.end() && it->LocalOffset == localOffset ? &*it : nullptr;
    }
};

CZipReader::CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
    : m_file(file), m_index(ignoreCase, ignorePaths)
{
    setDebugName("CZipReader");
    if (!m_file)
        return;
    m_file->grab();
    m_start = m_file->getPos();
    SCentralDirectory central;
    while (scanLocalHeader(central))
    {
    }
}

bool CZipReader::readAt(s64 pos, void* buffer, u32 size)
{
    return pos >= 0 && pos + size <= m_file->getSize() && m_file->seek(static_cast<s32>(pos)) &&
           m_file->read(buffer, static_cast<s32>(size)) == static_cast<s32>(size);
}

bool CZipReader::loadCentralDirectory(SCentralDirectory& central)
{
    central.Loaded = true;
    const c8* archive = m_file->getFileName();
    const s64 fileSize = m_file->getSize();
    if (fileSize - m_start < END_RECORD_SIZE)
        return false;

    // The end record: the last signature whose comment reaches exactly to the end of the archive.
    const u32 tailSize = static_cast<u32>(std::min<s64>(fileSize - m_start, MAX_END_SEARCH));
    std::vector<u8> tail(tailSize);
    if (!readAt(fileSize - tailSize, tail.data(), tailSize))
        return false;
    s64 endRecord = -1;
    for (s64 i = tailSize - END_RECORD_SIZE; i >= 0; --i)
    {
        const u8* p = tail.data() + i;
        if (os::Byteswap::readLittle32(p) == END_RECORD_SIGNATURE &&
            i + END_RECORD_SIZE + os::Byteswap::readLittle16(p + 20) == tailSize)
        {
            endRecord = i;
            break;
        }
    }
    if (endRecord < 0)
    {
        os::Printer::log("Zip archive has no end of central directory record", archive, ELL_ERROR);
        return false;
    }
    const u8* end = tail.data() + endRecord;
    const s64 endPos = fileSize - tailSize + endRecord;
    if (os::Byteswap::readLittle16(end + 4) != 0 || os::Byteswap::readLittle16(end + 6) != 0)
    {
        os::Printer::log("Zip archives spanning several disks are not supported", archive, ELL_ERROR);
        return false;
    }
    u64 count = os::Byteswap::readLittle16(end + 10);
    u64 directorySize = os::Byteswap::readLittle32(end + 12);
    u64 directoryOffset = os::Byteswap::readLittle32(end + 16);
    s64 directoryLimit = endPos;

    // A Zip64 archive keeps the true values in its own end record, found through the locator before the end record.
    u8 locator[ZIP64_LOCATOR_SIZE];
    if (endPos - ZIP64_LOCATOR_SIZE >= m_start && readAt(endPos - ZIP64_LOCATOR_SIZE, locator, ZIP64_LOCATOR_SIZE) &&
        os::Byteswap::readLittle32(locator) == ZIP64_LOCATOR_SIGNATURE)
    {
        const u64 recordOffset = readLittle64(locator + 8);
        u8 record[ZIP64_END_RECORD_SIZE];
        if (recordOffset > static_cast<u64>(endPos - ZIP64_LOCATOR_SIZE - m_start) ||
            !readAt(m_start + static_cast<s64>(recordOffset), record, ZIP64_END_RECORD_SIZE) ||
            os::Byteswap::readLittle32(record) != ZIP64_END_RECORD_SIGNATURE ||
            m_start + static_cast<s64>(recordOffset) + ZIP64_END_RECORD_SIZE > endPos - ZIP64_LOCATOR_SIZE)
        {
            os::Printer::log("Zip64 end of central directory record is missing or cut", archive, ELL_ERROR);
            return false;
        }
        count = readLittle64(record + 32);
        directorySize = readLittle64(record + 40);
        directoryOffset = readLittle64(record + 48);
        directoryLimit = m_start + static_cast<s64>(recordOffset);
    }
    else if (count == 0xFFFF || directorySize == ZIP64_MARK || directoryOffset == ZIP64_MARK)
    {
        os::Printer::log("Zip64 end of central directory locator is missing", archive, ELL_ERROR);
        return false;
    }

    if (directoryOffset > static_cast<u64>(directoryLimit - m_start) ||
        directorySize > static_cast<u64>(directoryLimit - m_start) - directoryOffset ||
        count > directorySize / CENTRAL_HEADER_SIZE)
    {
        os::Printer::log("Zip central directory lies outside the archive", archive, ELL_ERROR);
        return false;
    }
    std::vector<u8> directory(static_cast<size_t>(directorySize));
    if (!readAt(m_start + static_cast<s64>(directoryOffset), directory.data(), static_cast<u32>(directorySize)))
        return false;

    std::vector<SCentralDirectory::SRecord> records;
    records.reserve(static_cast<size_t>(count));
    size_t pos = 0;
    for (u64 i = 0; i < count; ++i)
    {
        const u8* h = directory.data() + pos;
        if (directory.size() - pos < CENTRAL_HEADER_SIZE || os::Byteswap::readLittle32(h) != CENTRAL_HEADER_SIGNATURE)
        {
            os::Printer::log("Zip central directory record is cut or damaged", archive, ELL_ERROR);
            return false;
        }
        const u32 nameLength = os::Byteswap::readLittle16(h + 28);
        const u32 extraLength = os::Byteswap::readLittle16(h + 30);
        const u32 commentLength = os::Byteswap::readLittle16(h + 32);
        if (directory.size() - pos - CENTRAL_HEADER_SIZE <
            static_cast<size_t>(nameLength) + extraLength + commentLength)
        {
            os::Printer::log("Zip central directory record is cut or damaged", archive, ELL_ERROR);
            return false;
        }
        SCentralDirectory::SRecord r;
        r.Method = os::Byteswap::readLittle16(h + 10);
        r.Crc = os::Byteswap::readLittle32(h + 16);
        r.CompressedSize = os::Byteswap::readLittle32(h + 20);
        r.UncompressedSize = os::Byteswap::readLittle32(h + 24);
        r.LocalOffset = os::Byteswap::readLittle32(h + 42);
        r.Name = core::stringc(reinterpret_cast<const c8*>(h + CENTRAL_HEADER_SIZE), nameLength);

        // Values too large for their field are marked and follow, in this order, in the Zip64 extra field.
        u64* const wide[3] = {&r.UncompressedSize, &r.CompressedSize, &r.LocalOffset};
        u32 zip64Size = 0;
        const u8* zip64 = findExtraField(h + CENTRAL_HEADER_SIZE + nameLength, extraLength, ZIP64_EXTRA_ID, zip64Size);
        u32 used = 0;
        for (u64* value : wide)
        {
            if (*value != ZIP64_MARK)
                continue;
            if (!zip64 || zip64Size - used < 8)
            {
                os::Printer::log("Zip central directory record lacks its Zip64 sizes", r.Name.c_str(), ELL_ERROR);
                return false;
            }
            *value = readLittle64(zip64 + used);
            used += 8;
        }
        records.push_back(r);
        pos += CENTRAL_HEADER_SIZE + nameLength + extraLength + commentLength;
    }
    std::sort(records.begin(), records.end(),
              [](const SCentralDirectory::SRecord& a, const SCentralDirectory::SRecord& b)
              { return a.LocalOffset < b.LocalOffset; });
    central.Records.swap(records);
    return true;
}

s64 CZipReader::descriptorEnd(s64 pos, bool zip64, u32 crc, u64 compressedSize, u64 uncompressedSize)
{
    // The signature is optional and the size fields are 4 or 8 bytes wide (8 for Zip64 entries, as a rule): the
    // form whose values are the stated ones is the descriptor.
    for (bool signature : {true, false})
        for (u32 width : {zip64 ? 8u : 4u, zip64 ? 4u : 8u})
        {
            const u32 length = (signature ? 4u : 0u) + 4u + 2u * width;
            u8 d[24];
            if (!readAt(pos, d, length))
                continue;
            const u8* p = d;
            if (signature)
            {
                if (os::Byteswap::readLittle32(p) != DESCRIPTOR_SIGNATURE)
                    continue;
                p += 4;
            }
            const u64 c = width == 8 ? readLittle64(p + 4) : os::Byteswap::readLittle32(p + 4);
            const u64 u = width == 8 ? readLittle64(p + 4 + width) : os::Byteswap::readLittle32(p + 4 + width);
            if (os::Byteswap::readLittle32(p) == crc && c == compressedSize && u == uncompressedSize)
                return pos + length;
        }
    return -1;
}

CZipReader::~CZipReader()
{
    if (m_file)
        m_file->drop();
}

bool CZipReader::scanLocalHeader(SCentralDirectory& central)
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

    const c8* archive = m_file->getFileName();
    const u16 flags = os::Byteswap::readLittle16(header + 6);
    const u16 method = os::Byteswap::readLittle16(header + 8);
    u32 crc = os::Byteswap::readLittle32(header + 14);
    u64 compressedSize = os::Byteswap::readLittle32(header + 18);
    u64 uncompressedSize = os::Byteswap::readLittle32(header + 22);
    const u16 nameLength = os::Byteswap::readLittle16(header + 26);
    const u16 extraLength = os::Byteswap::readLittle16(header + 28);

    const s64 namePos = headerPos + LOCAL_HEADER_SIZE;
    if (namePos + nameLength > fileSize)
    {
        os::Printer::log("Zip entry name runs past the end of the archive", archive, ELL_ERROR);
        return false;
    }
    const s64 dataPos = namePos + nameLength + extraLength;
    if (dataPos > fileSize)
    {
        os::Printer::log("Zip entry extra field runs past the end of the archive", archive, ELL_ERROR);
        return false;
    }

    SScratch nameAndExtra;
    nameAndExtra.Data = new (EMH_DEFAULT) u8[nameLength + extraLength + 1u];
    if (!nameAndExtra.Data || !readAt(namePos, nameAndExtra.Data, nameLength + extraLength))
        return false;
    const core::stringc name(reinterpret_cast<const c8*>(nameAndExtra.Data), nameLength);
    u32 zip64Size = 0;
    const u8* zip64 = findExtraField(nameAndExtra.Data + nameLength, extraLength, ZIP64_EXTRA_ID, zip64Size);

    // Streaming tools write the sizes after the data (a data descriptor) or only in Zip64 fields: then the central
    // directory states them, and it must agree with everything the local header does state.
    const bool descriptor = (flags & FLAG_DATA_DESCRIPTOR) != 0;
    const bool zip64Sizes = compressedSize == ZIP64_MARK || uncompressedSize == ZIP64_MARK;
    if (descriptor || zip64Sizes)
    {
        if (!central.Loaded)
            loadCentralDirectory(central);
        const SCentralDirectory::SRecord* record = central.find(static_cast<u64>(headerPos - m_start));
        if (!record)
        {
            os::Printer::log("Zip entry states its sizes neither in its local header nor in the central directory",
                             name.c_str(), ELL_ERROR);
            return false;
        }
        // Without a descriptor the local CRC is real; Zip64 sizes in the local extra field, when given, too.
        bool agrees = record->Name == name && record->Method == method && (descriptor || record->Crc == crc);
        if (agrees && !descriptor && zip64 && zip64Size >= 16)
            agrees =
                readLittle64(zip64) == record->UncompressedSize && readLittle64(zip64 + 8) == record->CompressedSize;
        if (!agrees)
        {
            os::Printer::log("Zip central directory record disagrees with the entry's local header", name.c_str(),
                             ELL_ERROR);
            return false;
        }
        crc = record->Crc;
        compressedSize = record->CompressedSize;
        uncompressedSize = record->UncompressedSize;
        if (compressedSize >= static_cast<u64>(std::numeric_limits<s32>::max()) ||
            uncompressedSize >= static_cast<u64>(std::numeric_limits<s32>::max()))
        {
            os::Printer::log("Zip entry is too large", name.c_str(), ELL_ERROR);
            return false;
        }
    }
    if (compressedSize > static_cast<u64>(fileSize - dataPos))
    {
        os::Printer::log("Zip entry data runs past the end of the archive", archive, ELL_ERROR);
        return false;
    }
    s64 next = dataPos + static_cast<s64>(compressedSize);
    if (descriptor)
    {
        next = descriptorEnd(next, zip64Sizes || zip64, crc, compressedSize, uncompressedSize);
        if (next < 0)
        {
            os::Printer::log("Zip entry's data descriptor is cut or disagrees with the central directory", name.c_str(),
                             ELL_ERROR);
            return false;
        }
    }

    SArchiveEntry entry;
    entry.Name = name;
    entry.DataOffset = static_cast<s32>(dataPos);
    entry.CompressedSize = static_cast<u32>(compressedSize);
    entry.UncompressedSize = static_cast<u32>(uncompressedSize);
    entry.Method = method;
    entry.Crc = crc;
    if (flags & FLAG_ENCRYPTED)
        os::Printer::log("Encrypted zip entries are not supported", entry.Name.c_str(), ELL_ERROR);
    else
        m_index.add(entry);

    return next <= fileSize && m_file->seek(static_cast<s32>(next));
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
