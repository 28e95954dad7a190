// The game's small handle for binary files: assets through the engine file system, save files in the Documents
// folder. Multi-byte values are little-endian as stored.
#pragma once

#include <vector>

namespace irr::io
{
class IFileSystem;
class IReadFile;
class IWriteFile;
} // namespace irr::io

class CNDSFile
{
public:
    CNDSFile() = default;
    virtual ~CNDSFile();
    CNDSFile(const CNDSFile&) = delete;
    CNDSFile& operator=(const CNDSFile&) = delete;

    //! The file system every CNDSFile uses (the engine wrapper installs it).
    static void SetFileSystem(irr::io::IFileSystem* fileSystem);
    static irr::io::IFileSystem* GetFileSystem();

    //! Opens an asset for reading from the mounted archives or the bundle folder.
    bool Open(const char* name);
    //! Opens a file of the Documents folder; for writing, an existing file is truncated.
    bool OpenSaveFile(const char* name, bool forWriting);

    long Read(void* buffer, long length);
    //! Reads the asset name whole; false when it does not open or reads short (out is then empty).
    static bool ReadAll(const char* name, std::vector<unsigned char>& out);
    //! Reads the save file name whole; false when it does not open. A read that stops early leaves out shorter.
    static bool ReadAllSaveFile(const char* name, std::vector<unsigned char>& out);
    int ReadShort();
    int ReadUnsignedByte();
    int ReadUnsignedShort();
    //! origin 0: absolute; 2: offset bytes back from the end; anything else: relative to the current position.
    void Seek(int origin, int offset);
    long GetFileSize() const;
    long Write(const void* data, long length);
    void Close();

    bool IsReadOpen() const { return m_pReadFile != nullptr; }
    bool IsWriteOpen() const { return m_pWriteFile != nullptr; }

private:
    //! Reads the file just opened whole into out and closes it; false when the read stopped early (out then holds
    //! what was read).
    bool ReadWhole(std::vector<unsigned char>& out);

    irr::io::IReadFile* m_pReadFile = nullptr;
    irr::io::IWriteFile* m_pWriteFile = nullptr;
};
