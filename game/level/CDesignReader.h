// Bounded reading of a stage design file held whole in memory: every read checks the bytes left, and the first
// failure is logged once with the file, the element and the offset, after which every read fails.
#pragma once

#include <cstddef>
#include <cstdint>

class CDesignReader
{
public:
    CDesignReader(const uint8_t* data, size_t size, const char* name) : m_pData(data), m_nSize(size), m_pName(name) {}

    //! Little-endian int32; false (value 0) past the end.
    bool ReadInt(int32_t& value);
    //! Raw bytes; false (nothing copied) past the end.
    bool ReadBytes(void* out, size_t length);
    //! Reads a record of int32 fields laid out as in the file.
    template <class T> bool ReadRecord(T& record) { return ReadBytes(&record, sizeof(T)); }
    //! Skips bytes; false past the end.
    bool Skip(size_t length);

    //! Refuses the file: logs what went wrong once, at the current offset.
    bool Fail(const char* what);
    bool Failed() const { return m_bFailed; }
    //! Whether count items of itemSize bytes can still follow (count must be non-negative).
    bool Fits(int64_t count, size_t itemSize) const;

    size_t Offset() const { return m_nPos; }
    size_t Left() const { return m_nSize - m_nPos; }
    //! The element being read, named in log lines.
    void SetElement(int element) { m_nElement = element; }
    int GetElement() const { return m_nElement; }
    const char* GetName() const { return m_pName; }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
    const char* m_pName;
    int m_nElement = -1;
    bool m_bFailed = false;
};
