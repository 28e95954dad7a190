// The stream a resource pack is read from: a plain file (nothing is decompressed) with reads of whole runs of bytes
// and of little-endian numbers, each of which fails when the file ends first.
#pragma once

#include "catalog/ZORIFileReadI.h"

#include <memory>
#include <string>

class ZORLZMAFile
{
public:
    //! Opens path (closing any file opened before); false when it does not open.
    bool Open(const std::string& path);
    //! Reads exactly size bytes.
    bool read(void* buffer, unsigned size);
    bool skip(int count);
    bool readInt(int& value);
    bool readShort(short& value);
    void Close();

    //! The file's size in bytes; -1 when none is open.
    long length() const;

private:
    std::unique_ptr<ZORIFileReadI> m_file;
};
