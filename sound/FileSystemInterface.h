// The sound engine's abstract file system and file, with the process-wide instance.
#pragma once

namespace vaz
{

enum VazFileSeekOrigin
{
    VAZ_SEEK_SET = 0,
    VAZ_SEEK_CUR = 1,
    VAZ_SEEK_END = 2
};

class FileInterface
{
public:
    virtual ~FileInterface() = default;
    virtual int Read(void* dst, int size, int count) = 0;
    virtual int Seek(int offset, VazFileSeekOrigin origin) = 0;
    virtual int Tell() = 0;
};

class FileSystemInterface
{
public:
    virtual ~FileSystemInterface() = default;
    //! A new file, or null when it cannot be opened.
    virtual FileInterface* OpenFile(char* name) = 0;
    virtual int CloseFile(FileInterface* file) = 0;
    virtual int SetArchive(void* archive) = 0;
    virtual int PushDirectory(char* directory) = 0;
    virtual int PopDirectory() = 0;

    //! The instance, made by VazNewFileSystem on first use.
    static FileSystemInterface* GetInstance();
    static void DestroyInstance();

private:
    static FileSystemInterface* m_instance;
};

//! A new stdio file system.
FileSystemInterface* VazNewFileSystem();

} // namespace vaz
