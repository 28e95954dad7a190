// Fuzzes the zip archive reader: the input is mounted as an archive, once straight from memory and once through a
// window that is not in memory (as an archive inside an archive is read), and every entry is opened and read.
#include "engine/io/CFileSystem.h"
#include "engine/io/CLimitReadFile.h"
#include "engine/io/CZipReader.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"

#include <cstdint>
#include <cstring>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_zip_archive
{

using namespace irr;

void readEverything(io::IReadFile* file)
{
    u8 chunk[512];
    const s32 size = file->getSize();
    while (file->read(chunk, sizeof(chunk)) > 0)
    {
    }
    if (file->seek(size / 2))
        file->read(chunk, sizeof(chunk));
    file->seek(size + 1);
    file->seek(-1, true);
    if (file->isAllInMemory() && size > 0)
    {
        const u8* buffer = static_cast<const u8*>(file->getBuffer());
        // Touch both ends so that AddressSanitizer sees a buffer shorter than its stated size.
        volatile u8 sink = buffer[0];
        sink = buffer[size - 1];
        (void)sink;
    }
}

void exercise(io::CFileSystem& fs, io::IReadFile* archive, bool ignoreCase, bool ignorePaths)
{
    const u32 index = fs.getZipArchiveCount();
    if (!fs.addZipFileArchive(archive, ignoreCase, ignorePaths))
        return;
    io::CZipReader* reader = fs.getZipArchive(index);
    for (u32 i = 0; i < reader->getFileCount(); ++i)
    {
        // By index, and by name through the file system's lookup.
        if (io::IReadFile* file = reader->openFile(i))
        {
            readEverything(file);
            file->drop();
        }
        if (io::IReadFile* file = fs.createAndOpenFile(reader->getFullFileName(i)))
        {
            readEverything(file);
            file->drop();
        }
        fs.existFile(reader->getFullFileName(i));
    }
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused entries log; without a logger the lines cost nothing.
    irr::os::Printer::setLogger(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 22))
        return 0;
    io::CFileSystem* fs = new (EMH_DEFAULT) io::CFileSystem();
    // An exact-size copy, so that any read past the input is caught.
    u8* copy = new (EMH_DEFAULT) u8[size ? size : 1];
    if (size)
        std::memcpy(copy, data, size);
    io::IReadFile* memory = fs->createMemoryReadFile(copy, static_cast<s32>(size), "fuzz.bar", true);
    exercise(*fs, memory, true, false);

    io::IReadFile* window = new (EMH_DEFAULT) io::CLimitReadFile(memory, 0, static_cast<s32>(size), "window.bar");
    exercise(*fs, window, false, true);
    window->drop();
    memory->drop();
    fs->drop();
    return 0;
}

} // namespace fuzz_zip_archive
