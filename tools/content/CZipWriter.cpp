// Zip archive writer over zlib: local headers, payloads, central directory and end record.
#include "tools/content/CZipWriter.h"

#include "tools/content/FileBytes.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace content
{

namespace
{

// appendU32() writes the low byte first, so each signature starts with the bytes 50 4B ("PK"):
// this one comes out as 50 4B 03 04.
const uint32_t LOCAL_HEADER_SIGNATURE = 0x04034B50;
const uint32_t CENTRAL_HEADER_SIGNATURE = 0x02014B50;
const uint32_t END_RECORD_SIGNATURE = 0x06054B50;
const uint32_t DESCRIPTOR_SIGNATURE = 0x08074B50;
const uint32_t ZIP64_END_RECORD_SIGNATURE = 0x06064B50;
const uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064B50;
const uint16_t ZIP64_EXTRA_ID = 0x0001;
const uint16_t FLAG_DATA_DESCRIPTOR = 0x0008;
// Filled into a 32-bit size or offset field, this tells a reader to take the real value from the
// Zip64 data.
const uint32_t ZIP64_MARK = 0xFFFFFFFF;
const uint16_t VERSION_NEEDED = 20;
const uint16_t VERSION_NEEDED_ZIP64 = 45;
// 1980-01-01 00:00: a fixed stamp keeps the builder's output byte-for-byte reproducible.
const uint16_t DOS_TIME = 0;
// Years since 1980 from bit 9, month from bit 5, day in the low five bits: 0x0021. Month and day
// count from 1, so an all-zero word would be no date.
const uint16_t DOS_DATE = (0 << 9) | (1 << 5) | 1;

void put64(std::vector<uint8_t>& out, uint64_t v)
{
    appendU32(out, static_cast<uint32_t>(v));
    appendU32(out, static_cast<uint32_t>(v >> 32));
}

} // namespace

CZipWriter::CZipWriter(bool bzipPrefix) : m_bzipPrefix(bzipPrefix), m_level(Z_BEST_COMPRESSION)
{
}

void CZipWriter::setCompressionLevel(int level)
{
    m_level = level;
}

// zlib takes its length as uInt, which can be narrower than size_t, so larger data goes through in
// pieces with the running CRC handed on. Empty data gives 0. The leading :: reaches zlib's
// function, which this method's own name would hide.
uint32_t CZipWriter::crc32(const void* data, size_t size)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    const Bytef* p = static_cast<const Bytef*>(data);
    while (size > 0)
    {
        const uInt chunk = size > std::numeric_limits<uInt>::max() ? std::numeric_limits<uInt>::max()
                                                                   : static_cast<uInt>(size);
        crc = ::crc32(crc, p, chunk);
        p += chunk;
        size -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

// Compresses in a single deflate() call, so the input length must fit zlib's uInt. On failure out
// is left empty.
bool CZipWriter::deflateRaw(const void* data, size_t size, int level, std::vector<uint8_t>& out)
{
    out.clear();
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    // Negative window bits: raw deflate, which is what zip method 8 stores.
    if (deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    if (size > std::numeric_limits<uInt>::max())
    {
        // The stream is already initialised here, so its internal state has to be released before
        // leaving.
        deflateEnd(&zs);
        return false;
    }
    // deflateBound() is the worst case for this stream and level, which lets one Z_FINISH call
    // complete. Any result but Z_STREAM_END therefore counts as failure.
    out.resize(deflateBound(&zs, static_cast<uLong>(size)));
    zs.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(data));
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const uLong produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
    {
        out.clear();
        return false;
    }
    // Drops the unused rest of the worst-case buffer; the payload's length is later written as the
    // compressed size.
    out.resize(produced);
    return true;
}

// Fills method, true size, CRC and payload of entry. It may leave entry half filled when it fails,
// so callers hand in a local one and store it only on success. The CRC is that of the uncompressed
// data, whichever method is used.
bool CZipWriter::compressInto(SEntry& entry, const void* data, size_t size, EZipMethod method) const
{
    // The size fields of an entry have 32 bits. Null data is accepted only together with size 0.
    if (size > std::numeric_limits<uint32_t>::max() || (size > 0 && data == nullptr))
        return false;
    entry.Method = method;
    entry.UncompressedSize = static_cast<uint32_t>(size);
    entry.Crc = crc32(data, size);
    if (method == EZM_STORED)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        entry.Payload.assign(p, p + size);
        return true;
    }
    if (method == EZM_DEFLATED)
        return deflateRaw(data, size, m_level, entry.Payload) &&
               entry.Payload.size() <= std::numeric_limits<uint32_t>::max();
    return false;
}

bool CZipWriter::addEntry(const std::string& name, const void* data, size_t size, EZipMethod method)
{
    // An ordinary entry is a faulty one with no fault set, so both kinds go through the same
    // checks and the same header code.
    return addFaultyEntry(name, std::vector<uint8_t>(static_cast<const uint8_t*>(data),
                                                     static_cast<const uint8_t*>(data) + (data ? size : 0)),
                          method, SZipEntryFaults());
}

bool CZipWriter::addEntry(const std::string& name, const std::string& data, EZipMethod method)
{
    return addEntry(name, data.data(), data.size(), method);
}

bool CZipWriter::addEntry(const std::string& name, const std::vector<uint8_t>& data, EZipMethod method)
{
    return addFaultyEntry(name, data, method, SZipEntryFaults());
}

// A name must have 1 to 65535 bytes, as its length field has 16 bits. Names are not compared with
// those already added, so a duplicate becomes a second entry.
bool CZipWriter::acceptsName(const std::string& name) const
{
    // The end record counts entries in 16 bits (its Zip64 form is only written for streamed entries).
    return !name.empty() && name.size() <= std::numeric_limits<uint16_t>::max() &&
           m_entries.size() < std::numeric_limits<uint16_t>::max();
}

bool CZipWriter::addFaultyEntry(const std::string& name, const std::vector<uint8_t>& data, EZipMethod method,
                                const SZipEntryFaults& faults)
{
    if (!acceptsName(name))
        return false;
    SEntry entry;
    entry.Name = name;
    entry.Faults = faults;
    // Copied into the entry, so a later setStreaming() leaves this one as it is; one archive can
    // mix both kinds. The compression level likewise takes effect here and not in build().
    entry.Streaming = m_streaming;
    if (!compressInto(entry, data.data(), data.size(), method))
        return false;
    m_entries.push_back(std::move(entry));
    return true;
}

// Nothing is compressed or compared: size and CRC may contradict the payload. The compressed size
// is still the payload's real length, and the current streaming settings apply as for other
// entries.
bool CZipWriter::addRawEntry(const std::string& name, uint16_t method, const std::vector<uint8_t>& payload,
                             uint32_t uncompressedSize, uint32_t crc)
{
    if (!acceptsName(name) || payload.size() > std::numeric_limits<uint32_t>::max())
        return false;
    SEntry entry;
    entry.Name = name;
    entry.Method = method;
    entry.Crc = crc;
    entry.UncompressedSize = uncompressedSize;
    entry.Payload = payload;
    entry.Streaming = m_streaming;
    m_entries.push_back(std::move(entry));
    return true;
}

void CZipWriter::setTruncation(std::optional<size_t> bytes)
{
    // Only build() applies the cut. The entries stay whole, so nullopt brings the full archive
    // back.
    m_truncation = bytes;
}

// Lays out the prefix, each local header with its data, the central directory, the Zip64 records
// if needed and the end record. The order matters: the directory needs the offsets of the local
// headers, and the end record needs the place and size of the directory.
std::vector<uint8_t> CZipWriter::build() const
{
    // Fixed sizes: 22 for the end record, 30 for a local header, 46 for a central one, with the
    // name stored twice. A 5-byte name with 3 payload bytes makes 22 + 76 + 10 + 3 = 111.
    // Descriptors and Zip64 fields are left out; the vector grows for them, as this is only a
    // reservation.
    size_t total = (m_bzipPrefix ? 4 : 0) + 22;
    for (const SEntry& e : m_entries)
        total += 30 + 46 + 2 * e.Name.size() + e.Payload.size();
    std::vector<uint8_t> out;
    out.reserve(total);
    if (m_bzipPrefix)
    {
        for (char c : {'B', 'Z', 'I', 'P'})
            out.push_back(static_cast<uint8_t>(c));
    }
    // Offsets are relative to the zip data, so stripping the prefix leaves a valid archive.
    const size_t base = out.size();

    std::vector<uint64_t> localOffsets;
    localOffsets.reserve(m_entries.size());
    bool zip64 = false;
    for (const SEntry& e : m_entries)
    {
        // Taken before the header is written, since the directory must point at its signature. The
        // first entry gets 0 with or without the prefix.
        localOffsets.push_back(out.size() - base);
        writeLocal(out, e);
        // One Zip64 entry is enough to give the whole archive the Zip64 end record.
        zip64 = zip64 || e.Streaming.Zip64;
    }

    const size_t centralStart = out.size() - base;
    for (size_t i = 0; i < m_entries.size(); ++i)
        writeCentral(out, m_entries[i], localOffsets[i]);
    const size_t centralSize = out.size() - base - centralStart;

    const uint16_t count = static_cast<uint16_t>(m_entries.size());
    if (zip64)
    {
        // The locator below points back to this position, so it must be taken before the record is
        // appended.
        const size_t recordOffset = out.size() - base;
        appendU32(out, ZIP64_END_RECORD_SIGNATURE);
        // Two versions (4), two disk numbers (8) and four 64-bit values (32) make 44.
        put64(out, 44); // the record's size after this field
        appendU16(out, VERSION_NEEDED_ZIP64);
        appendU16(out, VERSION_NEEDED_ZIP64);
        appendU32(out, 0); // this disk
        appendU32(out, 0); // disk with the central directory
        // Written twice: entries on this disk, then entries in all, which agree in a one-disk
        // archive.
        put64(out, count);
        put64(out, count);
        put64(out, centralSize);
        put64(out, centralStart);
        appendU32(out, ZIP64_LOCATOR_SIGNATURE);
        appendU32(out, 0); // disk with the Zip64 end record
        put64(out, recordOffset);
        appendU32(out, 1); // disks
    }
    appendU32(out, END_RECORD_SIGNATURE);
    appendU16(out, 0); // this disk
    appendU16(out, 0); // disk with the central directory
    appendU16(out, zip64 ? 0xFFFF : count);
    appendU16(out, zip64 ? 0xFFFF : count);
    appendU32(out, zip64 ? ZIP64_MARK : static_cast<uint32_t>(centralSize));
    appendU32(out, zip64 ? ZIP64_MARK : static_cast<uint32_t>(centralStart));
    appendU16(out, 0); // comment length

    // The limit counts the prefix too: a cut to 10 bytes behind "BZIP" keeps 6 bytes of zip data.
    if (m_truncation && *m_truncation < out.size())
        out.resize(*m_truncation);
    return out;
}

// Writes header, name, Zip64 field, payload and descriptor of one entry. A fault replaces just the
// number in its header field; name, extra field and payload keep their real lengths, so a false
// length makes a reader look in the wrong place.
void CZipWriter::writeLocal(std::vector<uint8_t>& out, const SEntry& e) const
{
    const SZipEntryFaults& f = e.Faults;
    const SZipStreaming& st = e.Streaming;
    const uint32_t compressed = static_cast<uint32_t>(e.Payload.size());
    // Under a data descriptor the local header knows neither CRC nor sizes.
    const uint32_t crc = st.DataDescriptor ? 0 : e.Crc;
    const uint32_t localCompressed = st.Zip64 ? ZIP64_MARK : (st.DataDescriptor ? 0 : compressed);
    const uint32_t localUncompressed = st.Zip64 ? ZIP64_MARK : (st.DataDescriptor ? 0 : e.UncompressedSize);
    // Id and length take 2 bytes each, the two 64-bit sizes 16: 20 in all.
    const uint16_t extraLength = st.Zip64 ? 20 : 0;
    appendU32(out, LOCAL_HEADER_SIGNATURE);
    appendU16(out, st.Zip64 ? VERSION_NEEDED_ZIP64 : VERSION_NEEDED);
    appendU16(out, f.Flags.value_or(st.DataDescriptor ? FLAG_DATA_DESCRIPTOR : 0));
    appendU16(out, f.Method.value_or(e.Method));
    appendU16(out, DOS_TIME);
    appendU16(out, DOS_DATE);
    // A set fault wins over the zero of a data descriptor too.
    appendU32(out, f.Crc.value_or(crc));
    appendU32(out, f.CompressedSize.value_or(localCompressed));
    appendU32(out, f.UncompressedSize.value_or(localUncompressed));
    appendU16(out, f.NameLength.value_or(static_cast<uint16_t>(e.Name.size())));
    appendU16(out, f.ExtraLength.value_or(extraLength));
    out.insert(out.end(), e.Name.begin(), e.Name.end());
    if (st.Zip64)
    {
        appendU16(out, ZIP64_EXTRA_ID);
        appendU16(out, 16);
        // The Zip64 field holds the uncompressed size first, the reverse of the header and the
        // descriptor.
        put64(out, st.DataDescriptor ? 0 : e.UncompressedSize);
        put64(out, st.DataDescriptor ? 0 : compressed);
    }
    out.insert(out.end(), e.Payload.begin(), e.Payload.end());
    if (!st.DataDescriptor)
        return;
    if (st.DescriptorSignature)
        appendU32(out, DESCRIPTOR_SIGNATURE);
    // Only DescriptorCrc can falsify the descriptor; a Crc fault stays in the headers, and the
    // sizes below are the true ones.
    appendU32(out, f.DescriptorCrc.value_or(e.Crc));
    // Zip64 descriptors have 8-byte sizes, so with the signature this one takes 24 bytes instead
    // of 16.
    if (st.Zip64)
    {
        put64(out, compressed);
        put64(out, e.UncompressedSize);
    }
    else
    {
        appendU32(out, compressed);
        appendU32(out, e.UncompressedSize);
    }
}

// Repeats the entry's data for the directory. For sizes and CRC a fault of the central record
// alone goes first, then the one shared with the local header, then the true value: CompressedSize
// 5 with CentralCompressedSize 9 gives 5 locally and 9 here.
void CZipWriter::writeCentral(std::vector<uint8_t>& out, const SEntry& e, uint64_t localOffset) const
{
    const SZipEntryFaults& f = e.Faults;
    const SZipStreaming& st = e.Streaming;
    // The stated name length follows the replaced name, unless NameLength is set as well.
    const std::string& name = f.CentralName ? *f.CentralName : e.Name;
    const uint64_t compressed =
        f.CentralCompressedSize.value_or(f.CompressedSize.value_or(static_cast<uint32_t>(e.Payload.size())));
    const uint64_t uncompressed = f.CentralUncompressedSize.value_or(f.UncompressedSize.value_or(e.UncompressedSize));
    const uint64_t offset = f.CentralLocalOffset.value_or(localOffset);
    appendU32(out, CENTRAL_HEADER_SIGNATURE);
    appendU16(out, st.Zip64 ? VERSION_NEEDED_ZIP64 : VERSION_NEEDED); // made by: MS-DOS attributes
    appendU16(out, st.Zip64 ? VERSION_NEEDED_ZIP64 : VERSION_NEEDED);
    appendU16(out, f.Flags.value_or(st.DataDescriptor ? FLAG_DATA_DESCRIPTOR : 0));
    appendU16(out, f.Method.value_or(e.Method));
    appendU16(out, DOS_TIME);
    appendU16(out, DOS_DATE);
    appendU32(out, f.CentralCrc.value_or(f.Crc.value_or(e.Crc)));
    // Without Zip64 only the low 32 bits of a 64-bit fault are kept: 0x100000005 is written as 5.
    appendU32(out, st.Zip64 ? ZIP64_MARK : static_cast<uint32_t>(compressed));
    appendU32(out, st.Zip64 ? ZIP64_MARK : static_cast<uint32_t>(uncompressed));
    appendU16(out, f.NameLength.value_or(static_cast<uint16_t>(name.size())));
    // The id and length (4) and three 64-bit values (24); the local field has no offset and is 8
    // bytes shorter.
    appendU16(out, st.Zip64 ? 28 : 0); // extra field length
    appendU16(out, 0);                 // comment length
    appendU16(out, 0);                 // disk number
    appendU16(out, 0);                 // internal attributes
    appendU32(out, 0);                 // external attributes
    appendU32(out, st.Zip64 ? ZIP64_MARK : static_cast<uint32_t>(offset));
    out.insert(out.end(), name.begin(), name.end());
    if (st.Zip64)
    {
        appendU16(out, ZIP64_EXTRA_ID);
        appendU16(out, 24);
        put64(out, uncompressed);
        put64(out, compressed);
        put64(out, offset);
    }
}

bool CZipWriter::writeFile(const std::string& path, std::string* error) const
{
    // Built anew on each call, so the file shows the entries and the truncation set at that
    // moment.
    return writeBytesToFile(build(), path, error);
}

} // namespace content
