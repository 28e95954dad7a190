// Reading every entry of a large archive: through the engine file system, and with plain zlib calls as the
// yardstick (central directory parsed here, each entry read with stdio and inflated whole, CRC checked as the
// engine's reader does).
#include "engine/io/CFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "tools/content/CZipWriter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// The totals filled in while the archive is built. Both benchmarks size their output buffer from
// LargestEntry and their throughput from UncompressedBytes, so these must match what was written
// to Path.
struct SArchive
{
    std::string Path;
    std::vector<std::string> Names;
    size_t UncompressedBytes = 0;
    size_t ArchiveBytes = 0;
    size_t LargestEntry = 0;
};

// Text-like records with random fields: deflate gets about half of it, as with the game's scene files.
std::vector<uint8_t> entryData(size_t size, uint32_t seed)
{
    // A turn adds at most 15 bytes (nine for "material " and six random ones), so the last one
    // ends at most 14 past size. The spare 64 bytes therefore prevent a reallocation, and the
    // resize below cuts the excess.
    std::vector<uint8_t> out;
    out.reserve(size + 64);
    uint32_t x = seed;
    while (out.size() < size)
    {
        // Unsigned wrap-around makes the sequence depend on the seed alone, so each run gets
        // identical data. Only high bits are used, as the low bits of such a generator repeat
        // after short periods.
        x = x * 1664525u + 1013904223u;
        static const char* const words[] = {"node ", "mesh ", "material ", "texture ", "track ", "key "};
        const char* w = words[(x >> 16) % 6];
        out.insert(out.end(), w, w + std::strlen(w));
        for (int i = 0; i < 6; ++i)
        {
            x = x * 1664525u + 1013904223u;
            out.push_back(static_cast<uint8_t>(x >> 24));
        }
    }
    out.resize(size);
    return out;
}

// This must be a writable array, because mkstemp replaces the X characters in place. It is global
// so that the captureless exit handler can reach it.
char g_archivePath[] = "/tmp/garvo4-bench-XXXXXX";

// The archive is built on the first call and shared afterwards. Both benchmarks call this before
// their timed loop, which keeps the building out of the measurement.
const SArchive& archive()
{
    static SArchive a = []
    {
        SArchive built;
        const int fd = mkstemp(g_archivePath);
        if (fd < 0)
            std::abort();
        // Only the unique name is needed, since the file is written later by path.
        close(fd);
        // A plain buffer, not the static being built: it still exists when the exit handler runs.
        std::atexit([] { std::remove(g_archivePath); });
        built.Path = g_archivePath;
        content::CZipWriter zip(true);
        zip.setCompressionLevel(6);
        for (int i = 0; i < 300; ++i)
        {
            // The sizes spread over 60 000 to 139 999 bytes without any randomness: entry 0 has 60
            // 000, entry 1 has 67 919, and entry 11 wraps round to 67 109.
            const size_t size = 60000 + static_cast<size_t>((i * 7919) % 80000);
            const std::string name = "Stage/Entry" + std::to_string(i) + ".bdae";
            if (!zip.addEntry(name, entryData(size, static_cast<uint32_t>(i + 1)), content::EZM_DEFLATED))
                std::abort();
            built.Names.push_back(name);
            built.UncompressedBytes += size;
            built.LargestEntry = size > built.LargestEntry ? size : built.LargestEntry;
        }
        const std::vector<uint8_t> bytes = zip.build();
        built.ArchiveBytes = bytes.size();
        if (!zip.writeFile(built.Path))
            std::abort();
        return built;
    }();
    return a;
}

void BM_FileSystemReadsEveryEntry(benchmark::State& state)
{
    const SArchive& a = archive();
    irr::os::Printer::setLogger(nullptr);
    std::vector<uint8_t> out(a.LargestEntry);
    for (auto _ : state)
    {
        // A new file system for each iteration puts mounting the archive inside the timing, just
        // as the zlib loop reopens the file and parses its directory.
        irr::io::CFileSystem* fs = new irr::io::CFileSystem();
        if (!fs->addZipFileArchive(a.Path.c_str(), true, false))
            state.SkipWithError("mount failed");
        for (const std::string& name : a.Names)
        {
            irr::io::IReadFile* file = fs->createAndOpenFile(name.c_str());
            if (!file)
            {
                state.SkipWithError("entry did not open");
                // This leaves only the loop over names, so the file system is still dropped below.
                break;
            }
            benchmark::DoNotOptimize(file->read(out.data(), static_cast<irr::u32>(out.size())));
            file->drop();
        }
        fs->drop();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.UncompressedBytes));
    state.counters["archive_MB"] = static_cast<double>(a.ArchiveBytes) / 1e6;
    irr::os::Printer::restoreDefaultLogger();
}

// Reads a little-endian number of up to four bytes, starting from the highest: 50 4B 05 06 gives
// 0x06054B50, the signature of the end record.
uint32_t le(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

void BM_PlainZlibReadsEveryEntry(benchmark::State& state)
{
    const SArchive& a = archive();
    std::vector<uint8_t> out(a.LargestEntry);
    for (auto _ : state)
    {
        FILE* f = std::fopen(a.Path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        // The end record is the last 22 bytes (no comment); offsets count from behind the 4-byte prefix.
        uint8_t end[22];
        std::fseek(f, size - 22, SEEK_SET);
        if (std::fread(end, 1, 22, f) != 22 || le(end, 4) != 0x06054B50)
            state.SkipWithError("no end record");
        const uint32_t count = le(end + 10, 2);
        std::vector<uint8_t> central(le(end + 12, 4));
        std::fseek(f, 4 + static_cast<long>(le(end + 16, 4)), SEEK_SET);
        if (std::fread(central.data(), 1, central.size(), f) != central.size())
            state.SkipWithError("short central directory");
        std::vector<uint8_t> compressed;
        size_t at = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint8_t* h = central.data() + at;
            const uint32_t crc = le(h + 16, 4);
            const uint32_t csize = le(h + 20, 4);
            const uint32_t usize = le(h + 24, 4);
            const uint32_t local = 4 + le(h + 42, 4);
            // A directory record is 46 fixed bytes plus name, extra field and comment. For
            // "Stage/Entry0.bdae", 17 characters long, with neither of the others, the step is 63.
            at += 46 + le(h + 28, 2) + le(h + 30, 2) + le(h + 32, 2);
            uint8_t lh[30];
            std::fseek(f, local, SEEK_SET);
            if (std::fread(lh, 1, 30, f) != 30)
                state.SkipWithError("short local header");
            // The local header has its own name and extra lengths, which may differ from those in
            // the central directory, so the start of the data can only be found from here.
            std::fseek(f, local + 30 + le(lh + 26, 2) + le(lh + 28, 2), SEEK_SET);
            compressed.resize(csize);
            if (std::fread(compressed.data(), 1, csize, f) != csize)
                state.SkipWithError("short entry");
            // Each entry gets memory of its own, as the engine's memory files do.
            uint8_t* data = static_cast<uint8_t*>(std::malloc(usize + 1));
            z_stream zs;
            std::memset(&zs, 0, sizeof(zs));
            // Negative window bits select raw deflate. Zip entries carry no zlib header or
            // trailer, and inflate would reject them without this.
            inflateInit2(&zs, -MAX_WBITS);
            zs.next_in = compressed.data();
            zs.avail_in = csize;
            zs.next_out = data;
            // The spare byte lets data longer than the recorded size show up as a wrong total_out,
            // instead of just filling the buffer.
            zs.avail_out = usize + 1;
            // The order matters: the checksum is computed only once inflate has finished and
            // produced exactly usize bytes, so it never covers unwritten memory.
            if (inflate(&zs, Z_FINISH) != Z_STREAM_END || zs.total_out != usize ||
                crc32(crc32(0, Z_NULL, 0), data, usize) != crc)
                state.SkipWithError("bad entry");
            inflateEnd(&zs);
            // This copy stands for the engine side's read into the caller's buffer, so both
            // benchmarks deliver the bytes to the same kind of place.
            std::memcpy(out.data(), data, usize);
            benchmark::DoNotOptimize(out.data());
            std::free(data);
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.UncompressedBytes));
}

BENCHMARK(BM_FileSystemReadsEveryEntry)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_PlainZlibReadsEveryEntry)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
