// Reader of zip archives (".bar"): finds the entries by walking the local file headers, hands out stored entries as
// windows onto the archive and deflated ones inflated whole into memory.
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
    bool scanLocalHeader();
    IReadFile* openStored(const SArchiveEntry& entry);
    IReadFile* openDeflated(const SArchiveEntry& entry);

    IReadFile* m_file;
    CArchiveIndex m_index;
};

} // namespace io
} // namespace irr
