// Reads of a resource pack's stream.
#include "catalog/ZORLZMAFile.h"

bool ZORLZMAFile::Open(const std::string& path)
{
    // When opening fails, the file opened before is closed all the same, and later reads fail.
    m_file = ZORIFileReadI::Open(path);
    return m_file != nullptr;
}

bool ZORLZMAFile::read(void* buffer, unsigned size)
{
    // A short read fails but has still moved the position and filled part of buffer.
    return m_file && m_file->Read(buffer, size) == size;
}

bool ZORLZMAFile::skip(int count)
{
    return m_file && m_file->Skip(count) == 0;
}

bool ZORLZMAFile::readInt(int& value)
{
    unsigned char b[4];
    if (!read(b, sizeof(b)))
        return false;
    // The top byte is widened to unsigned first, since 0x80 or more shifted by 24 would overflow
    // an int. Bytes 01 02 00 00 give 513.
    value = static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned int>(b[3]) << 24));
    return true;
}

bool ZORLZMAFile::readShort(short& value)
{
    unsigned char b[2];
    if (!read(b, sizeof(b)))
        return false;
    value = static_cast<short>(b[0] | (b[1] << 8));
    return true;
}

void ZORLZMAFile::Close()
{
    m_file.reset();
}

long ZORLZMAFile::length() const
{
    return m_file ? m_file->Length() : -1;
}
