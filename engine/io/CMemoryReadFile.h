// A read file over a block of memory; deflated archive entries come back as these.
#pragma once

#include "engine/core/irrString.h"
#include "engine/io/IReadFile.h"

namespace irr
{
namespace io
{

class CMemoryReadFile : public IReadFile
{
public:
    //! deleteMemoryWhenDropped: the block was allocated as an array (new[]) and the file releases it with delete[].
    CMemoryReadFile(const void* memory, s32 length, const c8* fileName, bool deleteMemoryWhenDropped);
    ~CMemoryReadFile() override;

    s32 read(void* buffer, u32 size) override;
    bool seek(s32 position, bool relative = false) override;
    s32 getSize() const override { return m_length; }
    s32 getPos() const override { return m_position; }
    const c8* getFileName() const override { return m_fileName.c_str(); }
    const void* getBuffer(s32* position = nullptr) const override;
    bool isAllInMemory() const override { return true; }

private:
    const void* m_buffer;
    s32 m_length;
    s32 m_position;
    core::stringc m_fileName;
    bool m_deleteMemoryWhenDropped;
};

//! A memory file without a null test (the file system's createMemoryReadFile refuses null memory).
IReadFile* createMemoryReadFile(const void* memory, s32 size, const c8* fileName, bool deleteMemoryWhenDropped);

} // namespace io
} // namespace irr
