// The engine file system: zip, pak and folder archives searched in mount order, then the disk.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/io/IFileSystem.h"

#include <cstdio>

namespace irr
{
namespace io
{

class CFolderReader;
class CPakReader;
class CZipReader;

class CFileSystem : public IFileSystem
{
public:
    CFileSystem();
    //! Drops the zip, then the pak, then the folder archives.
    ~CFileSystem() override;

    IReadFile* createAndOpenFile(const c8* fileName) override;
    IReadFile* createMemoryReadFile(const void* memory, s32 size, const c8* fileName,
                                    bool deleteMemoryWhenDropped = false) override;
    IWriteFile* createAndWriteFile(const c8* fileName, bool append = false) override;
    bool addZipFileArchive(const c8* fileName, bool ignoreCase = true, bool ignorePaths = true) override;
    bool addZipFileArchive(IReadFile* file, bool ignoreCase = true, bool ignorePaths = true) override;
    bool addFolderFileArchive(const c8* folder, bool ignoreCase = true, bool ignorePaths = true) override;
    bool addPakFileArchive(const c8* fileName, bool ignoreCase = true, bool ignorePaths = true) override;
    const c8* getWorkingDirectory() override;
    bool changeWorkingDirectoryTo(const c8* newDirectory) override;
    core::stringc getAbsolutePath(const core::stringc& fileName) const override;
    core::stringc getFileDir(const core::stringc& fileName) const override;
    core::stringc getFileBasename(const core::stringc& fileName, bool keepExtension = true) const override;
    IFileList* createFileList() const override;
    bool existFile(const c8* fileName) const override;
    bool existFile(const core::stringc& fileName) const override;
    IXMLReader* createXMLReader(const c8* fileName) override;
    IXMLReader* createXMLReader(IReadFile* file) override;
    IXMLReaderUTF8* createXMLReaderUTF8(const c8* fileName) override;
    IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file) override;
    IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file, bool reportFaults) override;
    IXMLWriter* createXMLWriter(const c8* fileName) override;
    IXMLWriter* createXMLWriter(IWriteFile* file) override;
    IAttributes* createEmptyAttributes(video::IVideoDriver* driver = nullptr) override;

    //! fopen of the name with the mode; the disk and write files open their files through it.
    static FILE* open(const c8* fileName, const c8* mode);

    //! The mounted zip archives in mount order (for tools and tests).
    u32 getZipArchiveCount() const { return m_zipArchives.size(); }
    CZipReader* getZipArchive(u32 index) const;

private:
    core::array<CZipReader*> m_zipArchives;
    core::array<CPakReader*> m_pakArchives;
    core::array<CFolderReader*> m_folderArchives;
};

//! A new file system; one reference for the caller.
IFileSystem* createFileSystem();

} // namespace io
} // namespace irr
