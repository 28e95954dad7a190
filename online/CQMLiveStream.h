// The online client's byte stream: what its loaders read pictures, sprite banks, fonts and texts through, over a
// file or over memory. The typed readers and writers are built here on Read and Write, so both kinds of stream
// assemble their bytes the same way.
#pragma once

#include <cstdint>

namespace qmlive
{

class CQMLiveStream
{
public:
    CQMLiveStream() = default;
    virtual ~CQMLiveStream() = default;

    CQMLiveStream(const CQMLiveStream&) = delete;
    CQMLiveStream& operator=(const CQMLiveStream&) = delete;

    virtual uint32_t GetLength() const = 0;
    virtual uint32_t GetPosition() const = 0;
    virtual bool SetPosition(uint32_t position) = 0;
    virtual bool Skip(int n) = 0;
    virtual bool IsReadOnly() const = 0;
    //! Copies up to n bytes to dst; the count copied. Bytes a short read leaves are zero.
    virtual int Read(void* dst, int n) = 0;
    virtual int ReadByte();
    virtual int ReadUByte();
    virtual int ReadShortLE();
    virtual int ReadUShortLE();
    virtual int32_t ReadIntLE();
    virtual uint32_t ReadUIntLE();
    virtual int ReadShortBE();
    virtual int ReadUShortBE();
    virtual int32_t ReadIntBE();
    virtual uint32_t ReadUIntBE();
    //! Stores n bytes from src; the count stored.
    virtual int Write(const void* src, int n) = 0;
    virtual bool WriteByte(int value);
    virtual bool WriteShortLE(int value);
    virtual bool WriteIntLE(int value);
    virtual bool WriteShortBE(int value);
    virtual bool WriteIntBE(int value);
    virtual void Close() = 0;

    //! True once a read wanted more than there was.
    bool IsOverrun() const { return m_overrun; }

protected:
    //! Reads n bytes (zeros past the end) and notes a short read.
    void ReadExactly(uint8_t* dst, int n);
    bool m_overrun = false;
};

} // namespace qmlive
