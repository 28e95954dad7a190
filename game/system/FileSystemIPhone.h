// The platform file system over the application's folders: the program's folder, the bundle and the Documents
// folder (as the platform layer resolved them), with streams over plain file descriptors.
#pragma once

#include "game/system/FileSystemBase.h"
#include "game/system/IFileStream.h"

class FileSystemIPhone : public FileSystemBase
{
public:
    static constexpr int PATH_SIZE = 255;

    FileSystemIPhone();
    ~FileSystemIPhone() override = default;

    const char* getRootPath() const override { return m_rootPath; }
    const char* getResourcesPath() const override { return m_resourcesPath; }
    void closeFile(IFileStream*& stream) override;
    IFileStream* openFile(const char* name) override;
    IFileStream* openResource(const char* name) override;
    IFileStream* openSavefile(const char* name, bool forUpdate) override;

    //! A stream over one file of a folder.
    class _FileHandle : public IFileStream
    {
    public:
        //! Opens folder + name read-only, or for updating (the file is created when it does not exist). isOpen()
        //! tells whether that worked.
        _FileHandle(const char* folder, const char* name, bool forUpdate);
        ~_FileHandle() override;
        _FileHandle(const _FileHandle&) = delete;
        _FileHandle& operator=(const _FileHandle&) = delete;

        bool isOpen() const { return m_fd >= 0; }

        unsigned long long size() override;
        bool canRead() const override { return m_canRead; }
        bool canWrite() const override { return m_canWrite; }
        unsigned long long read(unsigned char* buffer, unsigned long long length) override;
        unsigned char readByte() override;
        short readShort() override;
        int readInt() override;
        float readFloat() override;
        unsigned long long write(const unsigned char* data, unsigned long long length) override;
        void seek(unsigned long long offset) override;
        unsigned long long tell() override;
        int skip(unsigned long long count) override;

    private:
        //! count (at most 4) bytes as a little-endian number; false when they are not all there.
        bool readLittle(unsigned count, unsigned int& value);

        int m_fd = -1;
        bool m_canRead = false;
        bool m_canWrite = false;
    };

private:
    //! A stream for folder + name, or null (with a message) when the file cannot be opened.
    static IFileStream* open(const char* folder, const char* name, bool forUpdate);

    char m_rootPath[PATH_SIZE] = {};
    char m_resourcesPath[PATH_SIZE] = {};
    char m_thirdPath[PATH_SIZE] = {};
};
