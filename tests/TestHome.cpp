// The CTest fixture of the tests' shared HOME (cmake/GarvoLibrary.cmake). "garvo_test_home write HOME", before the
// first test, makes HOME afresh with a player's trophy, settings and checkpoint files in the game's default save folder
// (~/.local/share/garvo4), each dated at a fixed time in the past; "garvo_test_home check HOME", after the last test,
// fails unless the folder still holds exactly those files, byte for byte and with that time. A test that falls back to
// the process's default folders, which are the player's own outside the tests, writes there: a save with the same
// bytes still gets a new time.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{

//! 2001-09-09 01:46:40 UTC, whole seconds: every file system keeps it as given.
const struct timespec kPlayedAt = {1000000000, 0};

struct SSaveFile
{
    const char* name;
    std::vector<unsigned char> bytes;
};

//! A player's files: a trophy file in its own form (header, no account, the first fourteen trophies earned), so that
//! a reader takes it whole and a rewrite can leave its bytes as they were; the settings and checkpoint files only
//! need bytes of their own.
std::vector<SSaveFile> playerFiles()
{
    std::vector<unsigned char> trophies(1024, 0);
    std::memcpy(trophies.data(), "_Trophy_Header_", 15);
    std::memset(trophies.data() + 15, 0xFF, 4);
    std::memset(trophies.data() + 19, 1, 14);
    std::vector<unsigned char> settings(1700);
    std::vector<unsigned char> checkpoint(512);
    for (size_t i = 0; i < settings.size(); ++i)
        settings[i] = static_cast<unsigned char>(i * 7 + 3);
    for (size_t i = 0; i < checkpoint.size(); ++i)
        checkpoint[i] = static_cast<unsigned char>(i * 13 + 5);
    return {{"trophy.sav", trophies}, {"garvo4save.sav", settings}, {"garvo4status.sav", checkpoint}};
}

fs::path saveFolder(const fs::path& home)
{
    return home / ".local" / "share" / "garvo4";
}

int write(const fs::path& home)
{
    std::error_code ec;
    fs::remove_all(home, ec);
    const fs::path folder = saveFolder(home);
    fs::create_directories(folder, ec);
    if (ec)
    {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    for (const SSaveFile& file : playerFiles())
    {
        const fs::path path = folder / file.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        out.close();
        const struct timespec times[2] = {kPlayedAt, kPlayedAt};
        if (!out || utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

int check(const fs::path& home)
{
    const fs::path folder = saveFolder(home);
    int faults = 0;
    auto fault = [&](const std::string& what)
    {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++faults;
    };
    std::set<std::string> expected;
    for (const SSaveFile& file : playerFiles())
    {
        expected.insert(file.name);
        const fs::path path = folder / file.name;
        struct stat status;
        if (::stat(path.c_str(), &status) != 0)
        {
            fault(path.string() + " is gone");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes != file.bytes)
            fault(path.string() + " was changed");
        else if (status.st_mtim.tv_sec != kPlayedAt.tv_sec || status.st_mtim.tv_nsec != kPlayedAt.tv_nsec)
            fault(path.string() + " was written again (same bytes, new time)");
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!expected.count(it->path().filename().string()))
            fault(it->path().string() + " was made");
    if (ec)
        fault("cannot list " + folder.string() + ": " + ec.message());
    if (faults)
        std::fprintf(stderr,
                     "A test wrote into the default save folder of its HOME, which outside the tests is the player's: "
                     "a test that plays or saves needs a Documents folder of its own installed first "
                     "(tests/game/system/CTestDocuments.h).\n");
    return faults ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "write") == 0)
        return write(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return check(argv[2]);
    std::fprintf(stderr, "usage: garvo_test_home write|check HOME\n");
    return 2;
}
