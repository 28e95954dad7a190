// A read file on disk, opened through the file system's open().
#pragma once

#include "engine/core/irrString.h"
#include "engine/io/IReadFile.h"

#include <cstdio>

namespace irr
{
namespace io
{

class CReadFile : public IReadFile
{
public:
    //! Opens the file for binary reading; null (with nothing logged) when it cannot be opened, is no regular file or
    //! is too large for the engine's 32-bit sizes.
    static IReadFile* create(const c8* fileName);

    ~CReadFile() override;

    s32 read(void* buffer, u32 size) override;
    bool seek(s32 position, bool relative = false) override;
    s32 getSize() const override { return m_size; }
    s32 getPos() const override;
    const c8* getFileName() const override { return m_fileName.c_str(); }

private:
    CReadFile(FILE* file, s32 size, const c8* fileName);

    FILE* m_file;
    s32 m_size;
    core::stringc m_fileName;
};

} // namespace io
} // namespace irr
