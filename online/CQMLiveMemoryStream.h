// A whole record (or resource file) in memory, read front to back by one loader; reads past the end give zeros
// and stop at the end.
#pragma once

#include "online/CQMLiveStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qmlive
{

class CQMLiveResourceManager;

class CQMLiveMemoryStream : public CQMLiveStream
{
public:
    //! The record name from the packs of manager, else the file of that name in the resource folder, else empty.
    CQMLiveMemoryStream(const char* name, CQMLiveResourceManager* manager);
    //! Over bytes given (copied).
    CQMLiveMemoryStream(const uint8_t* data, size_t size);

    ~CQMLiveMemoryStream() override { Close(); }

    uint32_t GetLength() const override { return static_cast<uint32_t>(m_data.size()); }
    uint32_t GetPosition() const override { return m_position; }
    bool SetPosition(uint32_t position) override;
    bool Skip(int n) override;
    bool IsReadOnly() const override { return false; }
    //! Copies up to n bytes; the count copied.
    int Read(void* dst, int n) override;
    //! Overwrites up to n bytes within the length (the buffer never grows); the count written.
    int Write(const void* src, int n) override;
    const uint8_t* GetData() const { return m_data.data(); }
    void Close() override;

private:
    std::vector<uint8_t> m_data;
    uint32_t m_position = 0;
};

} // namespace qmlive
