// The platform file system of the game: the application's own folders and the files opened in them.
#pragma once

class IFileStream;

class FileSystemBase
{
public:
    virtual ~FileSystemBase() = default;

    //! The program's folder, with a trailing "/".
    virtual const char* getRootPath() const = 0;
    //! The bundle's resource folder, with a trailing "/".
    virtual const char* getResourcesPath() const = 0;
    //! Closes and deletes the stream and clears the pointer; a null pointer is left alone.
    virtual void closeFile(IFileStream*& stream) = 0;
    //! Read-only streams of a file in the program's folder or in the bundle; null when it cannot be opened.
    virtual IFileStream* openFile(const char* name) = 0;
    virtual IFileStream* openResource(const char* name) = 0;
    //! A file of the Documents folder, for updating (created when missing) or read-only; null on failure.
    virtual IFileStream* openSavefile(const char* name, bool forUpdate) = 0;
};
