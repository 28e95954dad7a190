// Reader of pak archives: a "PACK" header pointing at a directory of 64-byte records (56-byte name, offset, size);
// entries are stored uncompressed and handed out as windows onto the archive.
#pragma once

#include "engine/io/CArchiveIndex.h"
#include "engine/io/IFileArchive.h"

namespace irr
{
namespace io
{

class CPakReader : public IFileArchive
{
public:
    //! Reads the directory from the start of file and keeps a reference to the file. A bad header or a directory
    //! outside the file gives an archive without entries; single records that point outside the file are skipped.
    CPakReader(IReadFile* file, bool ignoreCase, bool ignorePaths);
    ~CPakReader() override;

    IReadFile* openFile(const c8* name) override;
    bool existFile(const c8* name) const override { return m_index.find(name) >= 0; }
    u32 getFileCount() const override { return m_index.size(); }
    const c8* getFullFileName(u32 index) const override;

private:
    void readDirectory();

    IReadFile* m_file;
    CArchiveIndex m_index;
};

} // namespace io
} // namespace irr
