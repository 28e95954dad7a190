// A stream over a file of the online client (the resource packs are read through it).
#pragma once

#include "online/CQMLiveRawFile.h"
#include "online/CQMLiveStream.h"

namespace qmlive
{

class CQMLiveFileStream : public CQMLiveStream
{
public:
    ~CQMLiveFileStream() override { Close(); }

    //! Opens name of the resource folder in a mode of CQMLiveRawFile::EMode.
    bool Open(const char* name, int mode);
    //! Opens a full path.
    bool OpenPath(const char* path, int mode);

    uint32_t GetLength() const override;
    uint32_t GetPosition() const override;
    bool SetPosition(uint32_t position) override;
    bool Skip(int n) override;
    bool IsReadOnly() const override { return m_mode == CQMLiveRawFile::kRead; }
    int Read(void* dst, int n) override;
    int Write(const void* src, int n) override;
    void Close() override { m_file.Close(); }
    bool IsOpen() const { return m_file.IsOpen(); }

private:
    mutable CQMLiveRawFile m_file;
    int m_mode = 0;
};

} // namespace qmlive
