// A file on disk opened for writing, through the file system's open().
#pragma once

#include "engine/core/irrString.h"
#include "engine/io/IWriteFile.h"

#include <cstdio>

namespace irr
{
namespace io
{

class CWriteFile : public IWriteFile
{
public:
    //! Opens for binary writing: appended to when append is set, else truncated. Null when it cannot be opened.
    static IWriteFile* create(const c8* fileName, bool append);

    ~CWriteFile() override;

    s32 write(const void* buffer, u32 size) override;
    bool seek(s32 position, bool relative = false) override;
    s32 getPos() const override;
    const c8* getFileName() const override { return m_fileName.c_str(); }

private:
    CWriteFile(FILE* file, const c8* fileName);

    FILE* m_file;
    core::stringc m_fileName;
};

} // namespace io
} // namespace irr
