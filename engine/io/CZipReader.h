// Reader of zip archives (".bar"): finds the entries by walking the local file headers, hands out stored entries as
// windows onto the archive and deflated ones inflated whole into memory. Entries whose local header does not give
// their sizes (written by streaming tools: a trailing data descriptor, or Zip64 sizes) take them from the archive's
// central directory.
#pragma once

#include "engine/io/CArchiveIndex.h"
#include "engine/io/IFileArchive.h"

namespace irr
{
namespace io
{

class CZipReader : public IFileArchive
{
public:
    //! Scans the local headers from the file's current position (where the zip data begins, behind any "BZIP"
    //! prefix) and keeps a reference to the file. Headers that run past the end of the file end the scan; the
    //! entries found before stay usable.
    CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths);
    ~CZipReader() override;

    IReadFile* openFile(const c8* name) override;
    bool existFile(const c8* name) const override { return findFile(name) >= 0; }
    u32 getFileCount() const override { return m_index.size(); }
    const c8* getFullFileName(u32 index) const override;

    //! Index of the name in lookup order, or -1.
    s32 findFile(const c8* name) const { return m_index.find(name); }

    //! Opens the entry at index; null (with a log line) when it cannot be read.
    IReadFile* openFile(u32 index);

    //! The entry at index, or null.
    const SArchiveEntry* getEntry(u32 index) const;

private:
    //! The central directory's records, read the first time a local header lacks its sizes.
    struct SCentralDirectory;

    bool scanLocalHeader(SCentralDirectory& central);
    bool loadCentralDirectory(SCentralDirectory& central);
    //! Where the entry's data descriptor at pos ends, or -1 when it is cut or disagrees with the stated values.
    s64 descriptorEnd(s64 pos, bool zip64, u32 crc, u64 compressedSize, u64 uncompressedSize);
    //! Reads size bytes at pos; false when they are not all inside the archive.
    bool readAt(s64 pos, void* buffer, u32 size);
    IReadFile* openStored(const SArchiveEntry& entry);
    IReadFile* openDeflated(const SArchiveEntry& entry);

    IReadFile* m_file;
    //! Where the zip data begins (behind any prefix); the archive's own offsets count from here.
    s64 m_start = 0;
    CArchiveIndex m_index;
};

} // namespace io
} // namespace irr
