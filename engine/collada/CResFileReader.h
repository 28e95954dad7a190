// Streams a scene file out of an engine read file into a new block.
#pragma once

#include "engine/res/FileReader.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace collada
{

class CResFileReader : public res::FileReader
{
public:
    //! Reads from file, which the caller keeps alive for the load (no reference taken).
    explicit CResFileReader(io::IReadFile* file) : m_file(file) {}

    u32 read(void* buffer, u32 size) override;
    void seek(long position, bool relative) override;
    u32 getSize() override;

private:
    io::IReadFile* m_file;
};

} // namespace collada
} // namespace irr
