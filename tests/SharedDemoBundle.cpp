#include "tests/SharedDemoBundle.h"

#include "tests/tools/content/TestFiles.h"
#include "tests/tools/content/ZipTestReader.h"
#include "tools/content/CDemoMovies.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport
{
namespace
{

// The build writes this file last, so a half-written bundle is never taken for a whole one.
const char* const kBundleStamp = ".built";

//! The bundle written by this process when the build's is not there; removed at exit.
struct SPrivateBundle
{
    fs::path Folder;
    ~SPrivateBundle()
    {
        if (!Folder.empty())
        {
            std::error_code ignored;
            fs::remove_all(Folder, ignored);
        }
    }
};

fs::path findBundle()
{
    if (const char* binary = std::getenv("GARVO_BINARY_DIR"))
    {
        fs::path folder = fs::path(binary) / "demo-bundle";
        if (fs::exists(folder / kBundleStamp))
            return folder;
    }
    static SPrivateBundle s_private;
    s_private.Folder = fs::temp_directory_path() / ("garvo4_demo_bundle_" + std::to_string(::getpid()));
    std::string error;
    if (!content::CDemoBundle::build(s_private.Folder.string(), nullptr, &error))
        std::fprintf(stderr, "cannot write the demo bundle into %s: %s\n", s_private.Folder.c_str(), error.c_str());
    return s_private.Folder;
}

} // namespace

const fs::path& sharedDemoBundle()
{
    static std::once_flag s_once;
    static fs::path s_folder;
    std::call_once(s_once, [] { s_folder = findBundle(); });
    return s_folder;
}

bool makeDemoBundle(const fs::path& dir, const std::vector<std::string>& ownCopies, std::string* error)
{
    std::error_code code;
    fs::create_directories(dir, code);
    if (code)
    {
        if (error)
            *error = "cannot create " + dir.string() + ": " + code.message();
        return false;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sharedDemoBundle(), code))
    {
        const fs::path relative = fs::relative(entry.path(), sharedDemoBundle());
        const fs::path target = dir / relative;
        if (relative == kBundleStamp)
            continue;
        if (entry.is_directory())
        {
            fs::create_directories(target, code);
        }
        else
        {
            bool own = false;
            for (const std::string& name : ownCopies)
                own = own || relative == fs::path(name);
            if (own)
                fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, code);
            else
                fs::create_symlink(fs::absolute(entry.path()), target, code);
        }
        if (code)
        {
            if (error)
                *error = "cannot make " + target.string() + ": " + code.message();
            return false;
        }
    }
    if (code)
    {
        if (error)
            *error = "cannot read the demo bundle " + sharedDemoBundle().string() + ": " + code.message();
        return false;
    }
    return true;
}

std::vector<content::CDemoBundle::SEntry> demoBundleEntries(const std::string& archive)
{
    std::vector<uint8_t> bytes = ziptest::readBytes((sharedDemoBundle() / archive).string());
    if (bytes.size() >= 4 && std::string(bytes.begin(), bytes.begin() + 4) == "BZIP")
        bytes.erase(bytes.begin(), bytes.begin() + 4);
    std::map<std::string, ziptest::SReadEntry> entries;
    std::string why;
    std::vector<content::CDemoBundle::SEntry> files;
    if (!ziptest::readZip(bytes, entries, why))
    {
        std::fprintf(stderr, "cannot read %s of the demo bundle: %s\n", archive.c_str(), why.c_str());
        return files;
    }
    for (auto& [name, entry] : entries)
        if (name != "bundle.txt")
            files.push_back({name, std::move(entry.Data)});
    return files;
}

const fs::path& longStoryMovie()
{
    static std::once_flag s_once;
    static SPrivateBundle s_folder;
    static fs::path s_path;
    std::call_once(s_once, [] {
        s_folder.Folder = fs::temp_directory_path() / ("garvo4_long_movie_" + std::to_string(::getpid()));
        std::error_code code;
        fs::create_directories(s_folder.Folder, code);
        const std::vector<uint8_t> bytes = content::CDemoMovies::story(content::CDemoMovies::kLongStorySeconds);
        const fs::path path = s_folder.Folder / content::CDemoMovies::kStoryFile;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!code && !bytes.empty() && out.good())
            s_path = path;
        else
            std::fprintf(stderr, "cannot write the long story movie into %s\n", s_folder.Folder.c_str());
    });
    return s_path;
}

} // namespace testsupport
