// The engine file system: mounted archives first, the disk last.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrString.h"
#include "engine/io/IXMLReader.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace io
{

class IAttributes;
class IFileList;
class IReadFile;
class IWriteFile;
class IXMLWriter;

class IFileSystem : public virtual IReferenceCounted
{
public:
    //! Opens a file from the mounted zip, pak and folder archives (each kind in the order added), else from disk.
    //! A leading "./" is ignored. One reference for the caller, or null.
    virtual IReadFile* createAndOpenFile(const c8* fileName) = 0;

    //! A read file over memory (taken over and released with delete[] when deleteMemoryWhenDropped); null when
    //! memory is null.
    virtual IReadFile* createMemoryReadFile(const void* memory, s32 size, const c8* fileName,
                                            bool deleteMemoryWhenDropped = false) = 0;

    //! A file on disk opened for writing (truncated unless append); null when it cannot be opened.
    virtual IWriteFile* createAndWriteFile(const c8* fileName, bool append = false) = 0;

    //! Mounts a zip archive (with or without a "BZIP" prefix), opened through createAndOpenFile so that an archive
    //! may come from an archive mounted earlier. With ignoreCase names compare in lower case; with ignorePaths only
    //! the part after the last '/' or '\\' counts. False when the file cannot be opened.
    virtual bool addZipFileArchive(const c8* fileName, bool ignoreCase = true, bool ignorePaths = true) = 0;

    //! Mounts a zip archive from an open file (for instance one in memory); the archive keeps its own reference.
    virtual bool addZipFileArchive(IReadFile* file, bool ignoreCase = true, bool ignorePaths = true) = 0;

    //! Mounts a folder: names are opened below it.
    virtual bool addFolderFileArchive(const c8* folder, bool ignoreCase = true, bool ignorePaths = true) = 0;

    //! Mounts a pak archive; false when the file cannot be opened.
    virtual bool addPakFileArchive(const c8* fileName, bool ignoreCase = true, bool ignorePaths = true) = 0;

    //! The process's current directory, read into a buffer shared by all file systems.
    virtual const c8* getWorkingDirectory() = 0;

    virtual bool changeWorkingDirectoryTo(const c8* newDirectory) = 0;

    //! The resolved absolute path of a name on disk; the name unchanged when it does not resolve.
    virtual core::stringc getAbsolutePath(const core::stringc& fileName) const = 0;

    //! The text before the last '/' or '\\'; "." when there is neither.
    virtual core::stringc getFileDir(const core::stringc& fileName) const = 0;

    //! The text after the last '/' or '\\'; without keepExtension also without its last '.' and what follows.
    virtual core::stringc getFileBasename(const core::stringc& fileName, bool keepExtension = true) const = 0;

    //! A listing of the working directory; one reference for the caller.
    virtual IFileList* createFileList() const = 0;

    //! Whether a mounted archive knows the name or it opens on disk. A leading "./" is kept as it is.
    virtual bool existFile(const c8* fileName) const = 0;
    virtual bool existFile(const core::stringc& fileName) const = 0;

    //! XML readers handing out wide or UTF-8 strings, and an XML writer; one reference for the caller. The
    //! by-name forms open the file, pass it on and drop it; a file that does not open (or a null file) gives null.
    virtual IXMLReader* createXMLReader(const c8* fileName) = 0;
    virtual IXMLReader* createXMLReader(IReadFile* file) = 0;
    virtual IXMLReaderUTF8* createXMLReaderUTF8(const c8* fileName) = 0;
    virtual IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file) = 0;
    //! Without reportFaults a malformed file ends reading without a log line, for callers that report the failure
    //! in their own words (a mesh loader: the scene manager names the file once).
    virtual IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file, bool reportFaults) = 0;
    virtual IXMLWriter* createXMLWriter(const c8* fileName) = 0;
    virtual IXMLWriter* createXMLWriter(IWriteFile* file) = 0;

    //! An empty attribute container; one reference for the caller. Texture values read from XML are loaded
    //! through driver (may be null).
    virtual IAttributes* createEmptyAttributes(video::IVideoDriver* driver = nullptr) = 0;

    ~IFileSystem() override = default;
};

} // namespace io
} // namespace irr
