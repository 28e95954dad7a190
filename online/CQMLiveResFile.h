// A resource pack of the online client: records named by a hash of their file name, stored or zlib-compressed,
// read on demand. Damaged packs and records read as empty, with a log line.
#pragma once

#include "online/CQMLiveFileStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qmlive
{

class CQMLiveResFile
{
public:
    struct SRecord
    {
        uint32_t hash;
        uint32_t offset;
    };

    static constexpr uint32_t kMaxRecordSize = 64u * 1024u * 1024u;

    CQMLiveResFile() = default;
    virtual ~CQMLiveResFile();

    CQMLiveResFile(const CQMLiveResFile&) = delete;
    CQMLiveResFile& operator=(const CQMLiveResFile&) = delete;

    //! Opens a pack of the resource folder; false (and closed) when it is missing or its table does not fit.
    bool Open(const char* name);
    //! Opens a pack at a full path.
    bool OpenPath(const char* path);
    //! The table entry of a name (any case, '/' and '\' alike), or null.
    const SRecord* FindRecord(const char* name) const;
    //! The record's unpacked size; 0 for a record that cannot be read whole.
    uint32_t GetRecordSize(const SRecord* record);
    //! Fills dst with the unpacked record; false, with a log line and dst's contents not to be used, when the
    //! record is damaged, of a kind without a decoder, or larger than dstSize.
    bool ReadRecord(const SRecord* record, void* dst, uint32_t dstSize);
    void Close();
    int GetCount() const { return m_count; }
    int GetType() const { return m_type; }

    static uint32_t ComputeHash(const char* name);

private:
    //! Reads the head and the table from the stream just opened; false (and closed) when the table does not fit.
    bool ReadTable();
    //! The stored length of the record, or -1 when its place in the file makes no sense.
    long StoredLength(const SRecord* record) const;

    int m_count = 0;
    std::vector<SRecord> m_table;
    std::unique_ptr<CQMLiveFileStream> m_pStream;
    long m_fileLength = 0;
    int m_type = 0;
};

} // namespace qmlive
