// An open file of the platform file layer: reading and writing raw bytes and little-endian values, seeking.
#pragma once

class IFileStream
{
public:
    virtual ~IFileStream() = default;

    virtual unsigned long long size() = 0;
    virtual bool canRead() const = 0;
    virtual bool canWrite() const = 0;
    //! The number of bytes read: less than length at the end of the file, 0 when the stream cannot read.
    virtual unsigned long long read(unsigned char* buffer, unsigned long long length) = 0;
    //! Little-endian values; 0 when the stream cannot read or the file ends first.
    virtual unsigned char readByte() = 0;
    virtual short readShort() = 0;
    virtual int readInt() = 0;
    virtual float readFloat() = 0;
    //! The number of bytes written, 0 when the stream cannot write.
    virtual unsigned long long write(const unsigned char* data, unsigned long long length) = 0;
    virtual void seek(unsigned long long offset) = 0;
    virtual unsigned long long tell() = 0;
    //! Moves count bytes on; returns 0.
    virtual int skip(unsigned long long count) = 0;
};
