// A window onto another read file: stored archive entries are read through one of these.
#pragma once

#include "engine/core/irrString.h"
#include "engine/io/IReadFile.h"

namespace irr
{
namespace io
{

class CLimitReadFile : public IReadFile
{
public:
    //! The window covers areaSize bytes from areaStart of file, which it keeps a reference to. The caller makes
    //! sure the window lies inside the file.
    CLimitReadFile(IReadFile* file, s32 areaStart, s32 areaSize, const c8* fileName);
    ~CLimitReadFile() override;

    s32 read(void* buffer, u32 size) override;
    bool seek(s32 position, bool relative = false) override;
    s32 getSize() const override { return m_areaSize; }
    s32 getPos() const override { return m_position; }
    const c8* getFileName() const override { return m_fileName.c_str(); }

private:
    IReadFile* m_file;
    s32 m_areaStart;
    s32 m_areaSize;
    s32 m_position;
    core::stringc m_fileName;
};

} // namespace io
} // namespace irr
