// Stream type 1: a file read through C stdio, each cursor with its own handle.
#pragma once

#include "sound/StreamInterface.h"

#include <cstdio>
#include <string>

namespace vaz
{

class StreamCFile : public StreamInterface
{
public:
    //! path may be null (size 0).
    explicit StreamCFile(const char* path);

    void Init() override;
    //! Null for a missing or empty file.
    StreamCursorInterface* CreateNewCursor() override;

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};

class StreamCFileCursor : public StreamCursorInterface
{
public:
    explicit StreamCFileCursor(StreamCFile* stream);
    ~StreamCFileCursor() override;

    void Init() override;
    void Shutdown() override;
    int Seek(int offset, int origin) override;
    bool IsSeekable() override { return true; }
    int Tell() override;
    int Read(unsigned char* dst, int bytes) override;
    //! True at size - 1: the file reports its end one byte early.
    bool EndOfStream() override;

private:
    std::FILE* m_file = nullptr;
};

//! Stream factory of type 1; params is the path as a C string (or null).
StreamInterface* StreamCFileFactory(void* params);

} // namespace vaz
