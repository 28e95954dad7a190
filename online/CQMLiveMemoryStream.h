// A whole record (or resource file) in memory, read front to back by one loader; reads past the end give zeros
// and stop at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qmlive
{

class CQMLiveResourceManager;

class CQMLiveMemoryStream
{
public:
    //! The record name from the packs of manager, else the file of that name in the resource folder, else empty.
    CQMLiveMemoryStream(const char* name, CQMLiveResourceManager* manager);
    //! Over bytes given (copied).
    CQMLiveMemoryStream(const uint8_t* data, size_t size);

    uint32_t GetLength() const { return static_cast<uint32_t>(m_data.size()); }
    uint32_t GetPosition() const { return m_position; }
    bool SetPosition(uint32_t position);
    bool Skip(int n);
    //! Copies up to n bytes; the count copied.
    int Read(void* dst, int n);
    int ReadUByte();
    int ReadByte();
    int ReadShortLE();
    int ReadUShortLE();
    int32_t ReadIntLE();
    uint32_t ReadUIntLE();
    //! True once a read wanted more than there was.
    bool IsOverrun() const { return m_overrun; }
    const uint8_t* GetData() const { return m_data.data(); }
    void Close();

private:
    std::vector<uint8_t> m_data;
    uint32_t m_position = 0;
    bool m_overrun = false;
};

} // namespace qmlive
