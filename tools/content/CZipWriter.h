// Writes zip archives (".bar"), optionally behind the 4-byte "BZIP" prefix, with stored and deflated entries, their
// sizes in the local headers or, as streaming tools write them, after the data or in Zip64 fields. Besides honest
// archives it can write the broken ones that the archive-reader tests feed the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content
{

//! Compression methods of a zip entry.
enum EZipMethod : uint16_t
{
    EZM_STORED = 0,
    EZM_DEFLATED = 8
};

//! How entries are written, as streaming tools write them: the sizes after the data or in Zip64 fields.
struct SZipStreaming
{
    //! Flag 3 set, CRC and sizes 0 in the local header, a data descriptor after the data.
    bool DataDescriptor = false;
    //! The data descriptor opens with its optional signature.
    bool DescriptorSignature = true;
    //! Local and central sizes (and the central record's header offset) read 0xFFFFFFFF, the real values in Zip64
    //! extra fields (the local one holds zeros under a data descriptor); the archive ends with the Zip64 end record
    //! and its locator.
    bool Zip64 = false;
};

//! Header fields an entry may lie about (test hook). An unset field is written with its true value. The lies are
//! written into both the local header and the central directory record of the entry.
struct SZipEntryFaults
{
    std::optional<uint32_t> CompressedSize;
    std::optional<uint32_t> UncompressedSize;
    std::optional<uint16_t> NameLength;
    std::optional<uint16_t> Method;
    std::optional<uint32_t> Crc;
    std::optional<uint16_t> Flags;
    std::optional<uint16_t> ExtraLength;
    //! Lies told by the central directory record alone (in its Zip64 field for a Zip64 entry).
    std::optional<uint64_t> CentralCompressedSize;
    std::optional<uint64_t> CentralUncompressedSize;
    std::optional<uint32_t> CentralCrc;
    std::optional<uint64_t> CentralLocalOffset;
    std::optional<std::string> CentralName;
    //! A data descriptor that states another CRC.
    std::optional<uint32_t> DescriptorCrc;
};

class CZipWriter
{
public:
    //! With bzipPrefix the archive starts with "BZIP"; every offset in the zip data is then counted from the byte
    //! after the prefix, so the data behind the prefix is an ordinary zip file on its own.
    explicit CZipWriter(bool bzipPrefix = false);

    //! zlib level 0..9 (or -1 for zlib's default) for deflated entries added from now on.
    void setCompressionLevel(int level);

    //! How entries added from now on are written (by default with their sizes in the local header).
    void setStreaming(const SZipStreaming& streaming) { m_streaming = streaming; }

    //! Adds an entry; false (and nothing added) when the name or the data does not fit a plain zip archive or the
    //! compressor fails.
    bool addEntry(const std::string& name, const void* data, size_t size, EZipMethod method);
    bool addEntry(const std::string& name, const std::string& data, EZipMethod method);
    bool addEntry(const std::string& name, const std::vector<uint8_t>& data, EZipMethod method);

    //! Test hook: an entry compressed by method (stored or deflated) whose headers then lie as faults say.
    bool addFaultyEntry(const std::string& name, const std::vector<uint8_t>& data, EZipMethod method,
                        const SZipEntryFaults& faults);

    //! Test hook: an entry whose payload is written as given under any method number, with the stated sizes and
    //! CRC taken from the arguments (for unknown methods and corrupt deflate streams).
    bool addRawEntry(const std::string& name, uint16_t method, const std::vector<uint8_t>& payload,
                     uint32_t uncompressedSize, uint32_t crc);

    //! Test hook: the built archive is cut to this many bytes (the whole archive when larger); nullopt disables it.
    void setTruncation(std::optional<size_t> bytes);

    //! The archive's bytes, prefix included.
    std::vector<uint8_t> build() const;

    //! Writes build() to a file; on failure false with a reason in error (when not null).
    bool writeFile(const std::string& path, std::string* error = nullptr) const;

    size_t getEntryCount() const { return m_entries.size(); }
    bool hasBzipPrefix() const { return m_bzipPrefix; }

    //! CRC-32 as zip stores it.
    static uint32_t crc32(const void* data, size_t size);

    //! Raw deflate (no zlib or gzip wrapper), as zip method 8 stores it; false when zlib fails.
    static bool deflateRaw(const void* data, size_t size, int level, std::vector<uint8_t>& out);

private:
    struct SEntry
    {
        std::string Name;
        uint16_t Method = EZM_STORED;
        uint32_t Crc = 0;
        uint32_t UncompressedSize = 0;
        std::vector<uint8_t> Payload;
        SZipEntryFaults Faults;
        SZipStreaming Streaming;
    };

    void writeLocal(std::vector<uint8_t>& out, const SEntry& e) const;
    void writeCentral(std::vector<uint8_t>& out, const SEntry& e, uint64_t localOffset) const;

    bool acceptsName(const std::string& name) const;
    bool compressInto(SEntry& entry, const void* data, size_t size, EZipMethod method) const;

    bool m_bzipPrefix;
    int m_level;
    std::optional<size_t> m_truncation;
    SZipStreaming m_streaming;
    std::vector<SEntry> m_entries;
};

} // namespace content
