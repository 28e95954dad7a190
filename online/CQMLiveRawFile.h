// A C-library file of the online client, named from the resource folder or by its full path.
#pragma once

#include <cstdio>

namespace qmlive
{

class CQMLiveRawFile
{
public:
    //! Open modes, bits of the mode argument: write wins over append; with neither the file is read.
    enum EMode
    {
        kRead = 1,
        kWrite = 2,
        kWriteToo = 4,
        kAppend = 8
    };

    CQMLiveRawFile() = default;
    ~CQMLiveRawFile() { Close(); }

    CQMLiveRawFile(const CQMLiveRawFile&) = delete;
    CQMLiveRawFile& operator=(const CQMLiveRawFile&) = delete;

    //! Opens name in the resource folder; false when no handle was obtained (or the path does not fit 255 bytes).
    bool Open(const char* name, int mode);
    //! Opens a full path.
    bool OpenPath(const char* path, int mode);
    int Read(void* buf, int n);
    int Write(const void* buf, int n);
    //! The file's size; 0 without a handle.
    long GetLength();
    //! whence 0 from the start, 1 from the current position, 2 from the end; false on failure or another whence.
    bool Seek(long offset, int whence);
    long Tell() const;
    bool IsOpen() const { return m_file != nullptr; }
    void Close();

private:
    FILE* m_file = nullptr;
};

} // namespace qmlive
