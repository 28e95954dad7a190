// Fuzzes the online client's local files: the bytes become "profile.sav", "trophy.sav" or "oconf.bar" in a
// Documents folder of the fuzzer's own, and the client reads and rewrites them.
#include "engine/os/Printer.h"
#include "fuzz/FuzzTempFolder.h"
#include "online/CQMLive.h"
#include "online/QMLPlatform.h"
#include "online/QMXPlayerConfig.h"
#include "platform/CPaths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_online_files
{
std::string folder()
{
    static std::string path;
    if (path.empty())
    {
        path = fuzzTempFolder("garvo_fuzz_online_files");
        platform::CPaths paths;
        std::string error;
        paths.resolve(path, path, error);
        platform::CPaths::setProcess(paths);
        InitMacPathForQML();
    }
    return path;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (irr::os::Printer::setLogger(nullptr), true);
    (void)quiet;
    if (size < 1)
        return 0;
    const std::string dir = folder() + "/";
    const int pick = data[0] % 3;
    ++data;
    --size;
    if (pick == 0)
    {
        writeFile(dir + "profile.sav", data, size);
        char name[16], password[16];
        int stamp = 0;
        CQMLive::ReadUserInfo(name, sizeof name, password, sizeof password, &stamp);
    }
    else if (pick == 1)
    {
        writeFile(dir + "trophy.sav", data, size);
        const int account = CQMLive::ReadTrophyAccount();
        std::unique_ptr<char[]> flags(CQMLive::LoadTrophyData(account));
        CQMLive::NotifyTrophy(size % 1100);
        CQMLive::BindTrophyAccount(account ^ 1);
    }
    else
    {
        qmlive::QMXPlayerConfig config;
        config.parse(std::string(reinterpret_cast<const char*>(data), size), size % 2 == 0);
    }
    return 0;
}

} // namespace fuzz_online_files
