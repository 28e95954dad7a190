// The stdio file system of the sound engine: files opened by path under a stack of directory prefixes.
#pragma once

#include "sound/FileSystemInterface.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vaz
{

class FileStdio : public FileInterface
{
public:
    explicit FileStdio(std::FILE* file) : m_file(file) {}
    ~FileStdio() override;

    int Read(void* dst, int size, int count) override;
    int Seek(int offset, VazFileSeekOrigin origin) override;
    int Tell() override;

private:
    std::FILE* m_file;
};

class FileSystemStdio : public FileSystemInterface
{
public:
    //! Opens the top prefix joined directly (no separator added) to name.
    FileInterface* OpenFile(char* name) override;
    int CloseFile(FileInterface* file) override;
    //! Archives are not supported: -1.
    int SetArchive(void*) override { return -1; }
    int PushDirectory(char* directory) override;
    int PopDirectory() override;

private:
    std::vector<std::string> m_directories;
};

} // namespace vaz
