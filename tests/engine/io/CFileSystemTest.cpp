// The file system apart from zip archives: disk fallback, folder and pak archives, search order, path helpers,
// write files, the working directory and the file list.
#include "engine/io/CFileSystem.h"
#include "engine/io/IAttributes.h"
#include "engine/io/IFileList.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IWriteFile.h"
#include "tools/content/CPakWriter.h"
#include "tools/content/CZipWriter.h"

#include "tests/engine/io/IoTestHelpers.h"
#include "tests/tools/content/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{

using namespace irr;
using iotest::bytesOf;
using iotest::readAll;

class FileSystem : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.valid()); }

    std::string put(const std::string& relative, const std::string& text)
    {
        const std::string path = m_dir.file(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(ziptest::writeBytes(path, bytesOf(text)));
        return path;
    }

    std::string textOf(io::IReadFile* file)
    {
        const std::vector<u8> bytes = readAll(file);
        return std::string(bytes.begin(), bytes.end());
    }

    //! Contents of a file opened through the file system, or "<none>".
    std::string open(const std::string& name)
    {
        io::IReadFile* file = m_fs.createAndOpenFile(name.c_str());
        if (!file)
            return "<none>";
        const std::string text = textOf(file);
        file->drop();
        return text;
    }

    ziptest::CScratchDir m_dir;
    io::CFileSystem m_fs;
};

TEST_F(FileSystem, DiskFallbackIsNotInMemory)
{
    const std::string path = put("plain.txt", "on disk");
    io::IReadFile* file = m_fs.createAndOpenFile(path.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getSize(), 7);
    EXPECT_FALSE(file->isAllInMemory());
    EXPECT_EQ(file->getBuffer(), nullptr);
    EXPECT_STREQ(file->getFileName(), path.c_str());
    EXPECT_TRUE(file->seek(3));
    EXPECT_EQ(textOf(file), "disk");
    EXPECT_TRUE(file->seek(7));
    EXPECT_FALSE(file->seek(8));
    EXPECT_FALSE(file->seek(-1));
    EXPECT_EQ(file->getPos(), 7);
    file->drop();

    EXPECT_EQ(m_fs.createAndOpenFile(m_dir.file("missing.txt").c_str()), nullptr);
    EXPECT_EQ(m_fs.createAndOpenFile(m_dir.path().c_str()), nullptr); // a folder is no file
    EXPECT_EQ(m_fs.createAndOpenFile(nullptr), nullptr);
    EXPECT_TRUE(m_fs.existFile(path.c_str()));
    EXPECT_FALSE(m_fs.existFile(m_dir.file("missing.txt").c_str()));
}

TEST_F(FileSystem, ArchivesComeBeforeTheDisk)
{
    const std::string path = put("shadowed.txt", "disk");
    content::CZipWriter zip;
    ASSERT_TRUE(zip.addEntry(path, std::string("archive"), content::EZM_STORED));
    const std::string archive = m_dir.file("a.bar");
    ASSERT_TRUE(zip.writeFile(archive));
    ASSERT_TRUE(m_fs.addZipFileArchive(archive.c_str(), false, false));
    EXPECT_EQ(open(path), "archive");
}

TEST_F(FileSystem, DotSlashNamesOnDisk)
{
    const std::string before = m_fs.getWorkingDirectory();
    put("here.txt", "here");
    ASSERT_TRUE(m_fs.changeWorkingDirectoryTo(m_dir.path().c_str()));
    EXPECT_EQ(open("./here.txt"), "here");
    EXPECT_TRUE(m_fs.existFile("./here.txt"));
    EXPECT_FALSE(m_fs.existFile("./not-here.txt"));
    ASSERT_TRUE(m_fs.changeWorkingDirectoryTo(before.c_str()));
}

TEST_F(FileSystem, WorkingDirectory)
{
    const std::string before = m_fs.getWorkingDirectory();
    c8 expected[1024];
    ASSERT_NE(getcwd(expected, sizeof(expected)), nullptr);
    EXPECT_EQ(before, expected);

    ASSERT_TRUE(m_fs.changeWorkingDirectoryTo(m_dir.path().c_str()));
    io::CFileSystem other;
    EXPECT_EQ(std::string(other.getWorkingDirectory()), std::filesystem::canonical(m_dir.path()).string());
    EXPECT_FALSE(m_fs.changeWorkingDirectoryTo(m_dir.file("no/such/dir").c_str()));
    ASSERT_TRUE(m_fs.changeWorkingDirectoryTo(before.c_str()));
    EXPECT_EQ(std::string(m_fs.getWorkingDirectory()), before);
}

TEST_F(FileSystem, AbsolutePath)
{
    const std::string path = put("sub/abs.txt", "x");
    const std::string before = m_fs.getWorkingDirectory();
    ASSERT_TRUE(m_fs.changeWorkingDirectoryTo(m_dir.path().c_str()));
    const core::stringc resolved = m_fs.getAbsolutePath("sub/../sub/abs.txt");
    ASSERT_TRUE(m_fs.changeWorkingDirectoryTo(before.c_str()));
    EXPECT_EQ(std::string(resolved.c_str()), std::filesystem::canonical(path).string());
    EXPECT_EQ(std::string(m_fs.getAbsolutePath("no/such/file.bdae").c_str()), "no/such/file.bdae");
}

struct SPathCase
{
    const char* Name;
    const char* Dir;
    const char* BaseWithExtension;
    const char* BaseWithoutExtension;
};

TEST(FileSystemPaths, DirAndBasename)
{
    const SPathCase cases[] = {
        {"Stage/Stage1/Design.lev", "Stage/Stage1", "Design.lev", "Design"},
        {"name.bdae", ".", "name.bdae", "name"},
        {"noext", ".", "noext", "noext"},
        {"a\\b\\c.tga", "a\\b", "c.tga", "c"},
        {"a/b\\c.tar.gz", "a/b", "c.tar.gz", "c.tar"},
        {"dir.v2/file", "dir.v2", "file", "file"},
        {"/root.txt", "", "root.txt", "root"},
        {"dir/", "dir", "", ""},
        {"", ".", "", ""},
        {"./x.png", ".", "x.png", "x"},
    };
    io::CFileSystem fs;
    for (const SPathCase& c : cases)
    {
        EXPECT_STREQ(fs.getFileDir(c.Name).c_str(), c.Dir) << c.Name;
        EXPECT_STREQ(fs.getFileBasename(c.Name, true).c_str(), c.BaseWithExtension) << c.Name;
        EXPECT_STREQ(fs.getFileBasename(c.Name, false).c_str(), c.BaseWithoutExtension) << c.Name;
    }
}

TEST_F(FileSystem, WriteFileTruncatesOrAppends)
{
    const std::string path = m_dir.file("out.bin");
    for (const auto& [text, append] : {std::pair<const char*, bool>{"first", false}, {"+more", true}})
    {
        io::IWriteFile* file = m_fs.createAndWriteFile(path.c_str(), append);
        ASSERT_NE(file, nullptr);
        EXPECT_STREQ(file->getFileName(), path.c_str());
        EXPECT_EQ(file->write(text, static_cast<u32>(strlen(text))), static_cast<s32>(strlen(text)));
        file->drop();
    }
    EXPECT_EQ(open(path), "first+more");

    io::IWriteFile* file = m_fs.createAndWriteFile(path.c_str(), false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->write("abcdef", 6), 6);
    EXPECT_EQ(file->getPos(), 6);
    EXPECT_TRUE(file->seek(2));
    EXPECT_EQ(file->write("Z", 1), 1);
    EXPECT_TRUE(file->seek(-1, true));
    EXPECT_EQ(file->getPos(), 2);
    file->drop();
    EXPECT_EQ(open(path), "abZdef");

    EXPECT_EQ(m_fs.createAndWriteFile(m_dir.file("no/such/dir/x").c_str()), nullptr);
    EXPECT_EQ(m_fs.createAndWriteFile(nullptr), nullptr);
}

TEST_F(FileSystem, FolderArchiveOpensBelowItsFolder)
{
    put("data/Stage/Stage1/Design.LEV", "design");
    put("data/top.txt", "top");
    put("outside.txt", "outside");
    const std::string folder = m_dir.file("data");

    struct SCase
    {
        bool IgnoreCase;
        bool IgnorePaths;
        const char* Asked;
        const char* Expected;
    };
    const SCase cases[] = {
        {false, false, "Stage/Stage1/Design.LEV", "design"},
        {false, false, "stage/stage1/design.lev", "<none>"},
        {true, false, "stage/STAGE1/design.lev", "design"},
        {true, false, "Stage\\Stage1\\Design.LEV", "design"},
        {false, false, "Stage/./Stage1//Design.LEV", "design"},
        {false, false, "../outside.txt", "<none>"},
        {false, false, "Stage/../top.txt", "<none>"},
        {false, false, "Stage/Stage1", "<none>"},
        {false, true, "any/where/top.txt", "top"},
        {false, true, "Design.LEV", "<none>"},
        {true, true, "X/TOP.TXT", "top"},
    };
    for (const SCase& c : cases)
    {
        io::CFileSystem fs;
        ASSERT_TRUE(fs.addFolderFileArchive((folder + "/").c_str(), c.IgnoreCase, c.IgnorePaths));
        io::IReadFile* file = fs.createAndOpenFile(c.Asked);
        const std::string got = file ? textOf(file) : "<none>";
        if (file)
            file->drop();
        EXPECT_EQ(got, c.Expected) << c.Asked << " case " << c.IgnoreCase << " paths " << c.IgnorePaths;
        EXPECT_EQ(fs.existFile(c.Asked), std::string(c.Expected) != "<none>") << c.Asked;
    }
}

TEST_F(FileSystem, SearchOrderIsZipThenPakThenFolder)
{
    put("folder/name.txt", "folder");
    put("folder/folder-only.txt", "folder only");
    content::CPakWriter pak;
    ASSERT_TRUE(pak.addEntry("name.txt", bytesOf("pak")));
    ASSERT_TRUE(pak.addEntry("pak-only.txt", bytesOf("pak only")));
    ASSERT_TRUE(ziptest::writeBytes(m_dir.file("p.pak"), pak.build()));
    content::CZipWriter zip;
    ASSERT_TRUE(zip.addEntry("name.txt", std::string("zip"), content::EZM_DEFLATED));
    ASSERT_TRUE(zip.writeFile(m_dir.file("z.bar")));

    // Added in the opposite order: the kind decides, not the order across kinds.
    ASSERT_TRUE(m_fs.addFolderFileArchive(m_dir.file("folder").c_str(), false, false));
    ASSERT_TRUE(m_fs.addPakFileArchive(m_dir.file("p.pak").c_str(), false, false));
    EXPECT_EQ(open("name.txt"), "pak");
    ASSERT_TRUE(m_fs.addZipFileArchive(m_dir.file("z.bar").c_str(), false, false));
    EXPECT_EQ(open("name.txt"), "zip");
    EXPECT_EQ(open("pak-only.txt"), "pak only");
    EXPECT_EQ(open("folder-only.txt"), "folder only");
    EXPECT_FALSE(m_fs.addPakFileArchive(m_dir.file("missing.pak").c_str()));
}

TEST_F(FileSystem, PakEntriesThatLieAreSkipped)
{
    content::CPakWriter pak;
    ASSERT_TRUE(pak.addEntry("good.txt", bytesOf("good")));
    ASSERT_TRUE(pak.addLyingEntry("past-end.txt", 12, 0x7FFFFFF0));
    ASSERT_TRUE(pak.addLyingEntry("negative.txt", -4, 4));
    ASSERT_TRUE(ziptest::writeBytes(m_dir.file("lies.pak"), pak.build()));
    iotest::CCapturingLogger logger;
    ASSERT_TRUE(m_fs.addPakFileArchive(m_dir.file("lies.pak").c_str()));
    EXPECT_EQ(open("good.txt"), "good");
    EXPECT_FALSE(m_fs.existFile("past-end.txt"));
    EXPECT_FALSE(m_fs.existFile("negative.txt"));
    EXPECT_TRUE(logger.has("Pak entry lies outside the file", ELL_ERROR));

    // A directory outside the file leaves the archive empty.
    std::vector<u8> bytes = pak.build();
    bytes[4] = 0xF0;
    bytes[5] = 0xFF;
    ASSERT_TRUE(ziptest::writeBytes(m_dir.file("bad-dir.pak"), bytes));
    io::CFileSystem fs;
    ASSERT_TRUE(fs.addPakFileArchive(m_dir.file("bad-dir.pak").c_str()));
    EXPECT_FALSE(fs.existFile("good.txt"));
    EXPECT_TRUE(logger.has("Pak archive directory lies outside the file", ELL_ERROR));
}

TEST_F(FileSystem, FileListShowsTheWorkingDirectory)
{
    put("list/b.txt", "12345");
    put("list/a.txt", "1");
    std::filesystem::create_directories(m_dir.file("list/sub"));
    const std::string before = m_fs.getWorkingDirectory();
    ASSERT_TRUE(m_fs.changeWorkingDirectoryTo(m_dir.file("list").c_str()));
    io::IFileList* list = m_fs.createFileList();
    ASSERT_TRUE(m_fs.changeWorkingDirectoryTo(before.c_str()));
    ASSERT_NE(list, nullptr);

    std::vector<std::string> names;
    for (u32 i = 0; i < list->getFileCount(); ++i)
        names.push_back(list->getFileName(i));
    EXPECT_EQ(names, (std::vector<std::string>{"..", "a.txt", "b.txt", "sub"}));
    const std::string base = std::filesystem::canonical(m_dir.file("list")).string();
    EXPECT_EQ(std::string(list->getFullFileName(2)), base + "/b.txt");
    EXPECT_EQ(list->getFileSize(2), 5);
    EXPECT_FALSE(list->isDirectory(2));
    EXPECT_TRUE(list->isDirectory(3));
    EXPECT_EQ(list->getFileName(4), nullptr);
    EXPECT_FALSE(list->isDirectory(4));
    list->drop();
}

TEST(FileSystemAttributes, CreatesAnEmptyContainer)
{
    io::CFileSystem fs;
    io::IAttributes* attributes = fs.createEmptyAttributes();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->getAttributeCount(), 0u);
    attributes->drop();
}

} // namespace
