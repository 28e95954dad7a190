// The platform file layer: folders from the platform's paths, resource and save-file streams, short reads and long
// names, and the application singleton's start-up.
#include "game/system/Application.h"
#include "game/system/FileSystemIPhone.h"

#include "engine/io/IFileSystem.h"
#include "engine/irrlicht.h"
#include "engine/IrrlichtDevice.h"
#include "engine/os/Printer.h"

#include "platform/CPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

class FileSystemIPhoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = platform::CPaths::process();
        m_oldCwd = fs::current_path();
        m_root = fs::temp_directory_path() /
                 ("garvo4_fs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "bundle" / "sub");
        platform::CPaths paths;
        std::string error;
        ASSERT_TRUE(paths.resolve((m_root / "bundle").string(), (m_root / "docs").string(), error)) << error;
        platform::CPaths::setProcess(paths);
    }

    void TearDown() override
    {
        platform::CPaths::setProcess(m_saved);
        fs::current_path(m_oldCwd);
        fs::remove_all(m_root);
    }

    void writeFile(const fs::path& path, const std::vector<unsigned char>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    platform::CPaths m_saved;
    fs::path m_root;
    fs::path m_oldCwd;
};

} // namespace

TEST_F(FileSystemIPhoneTest, FoldersComeFromTheProgramAndThePlatformsBundle)
{
    FileSystemIPhone files;
    EXPECT_EQ(std::string(files.getResourcesPath()), (m_root / "bundle").string() + "/");
    const std::string root = files.getRootPath();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root.back(), '/');
    EXPECT_TRUE(fs::exists(fs::path(root) / fs::read_symlink("/proc/self/exe").filename()));
}

TEST_F(FileSystemIPhoneTest, ResourceStreamReadsLittleEndianValues)
{
    writeFile(m_root / "bundle" / "sub" / "values.bin",
              {0x7F, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0xAA, 0xBB});
    FileSystemIPhone files;
    IFileStream* stream = files.openResource("sub\\values.bin");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->canRead());
    EXPECT_FALSE(stream->canWrite());
    EXPECT_EQ(stream->size(), 13u);
    EXPECT_EQ(stream->readByte(), 0x7F);
    EXPECT_EQ(stream->readShort(), 0x1234);
    EXPECT_EQ(stream->readInt(), 0x12345678);
    EXPECT_FLOAT_EQ(stream->readFloat(), 1.0f);
    EXPECT_EQ(stream->tell(), 11u);
    EXPECT_EQ(stream->size(), 13u); // asking the size keeps the position
    EXPECT_EQ(stream->tell(), 11u);
    // A value that the file ends inside of reads as 0; a write to a read-only stream writes nothing.
    EXPECT_EQ(stream->readInt(), 0);
    const unsigned char byte = 1;
    EXPECT_EQ(stream->write(&byte, 1), 0u);
    files.closeFile(stream);
    EXPECT_EQ(stream, nullptr);
    files.closeFile(stream); // a null pointer is left alone
}

TEST_F(FileSystemIPhoneTest, ShortReadReportsTheCountRead)
{
    writeFile(m_root / "bundle" / "ten.bin", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    FileSystemIPhone files;
    IFileStream* stream = files.openResource("ten.bin");
    ASSERT_NE(stream, nullptr);
    stream->seek(8);
    unsigned char buffer[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(stream->read(buffer, 5), 2u);
    EXPECT_EQ(buffer[0], 8);
    EXPECT_EQ(buffer[1], 9);
    EXPECT_EQ(buffer[2], 0xEE);
    EXPECT_EQ(stream->read(buffer, 5), 0u);
    stream->seek(2);
    EXPECT_EQ(stream->skip(3), 0);
    EXPECT_EQ(stream->tell(), 5u);
    EXPECT_EQ(stream->readByte(), 5);
    files.closeFile(stream);
}

TEST_F(FileSystemIPhoneTest, ResourceNamesLongerThan64BytesOpen)
{
    // Longer than the 64 bytes a name once had room for, with backslashes to turn all along it.
    std::string folder;
    for (int i = 0; i < 6; ++i)
        folder += "folder_number_" + std::to_string(i) + "\\";
    const std::string name = folder + "a_file_with_a_rather_long_name.bin";
    ASSERT_GT(name.size(), 64u);
    std::string onDisk = name;
    for (char& c : onDisk)
        if (c == '\\')
            c = '/';
    fs::create_directories((m_root / "bundle" / onDisk).parent_path());
    writeFile(m_root / "bundle" / onDisk, {42});

    FileSystemIPhone files;
    IFileStream* stream = files.openResource(name.c_str());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->readByte(), 42);
    files.closeFile(stream);
}

TEST_F(FileSystemIPhoneTest, MissingFilesGiveNoStream)
{
    FileSystemIPhone files;
    EXPECT_EQ(files.openResource("missing.bin"), nullptr);
    EXPECT_EQ(files.openFile("missing-beside-the-program.bin"), nullptr);
    EXPECT_EQ(files.openSavefile("missing.sav", false), nullptr);
    EXPECT_EQ(files.openResource(nullptr), nullptr);
}

TEST_F(FileSystemIPhoneTest, SaveFileForUpdateIsCreatedThenUpdated)
{
    FileSystemIPhone files;
    IFileStream* stream = files.openSavefile("game.sav", true);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->canRead());
    EXPECT_TRUE(stream->canWrite());
    const unsigned char data[] = {1, 2, 3, 4};
    EXPECT_EQ(stream->write(data, sizeof data), 4u);
    stream->seek(1);
    EXPECT_EQ(stream->readByte(), 2);
    files.closeFile(stream);
    ASSERT_TRUE(fs::exists(m_root / "docs" / "game.sav"));

    // Opened again for updating, the file keeps its bytes; read-only, it cannot write.
    stream = files.openSavefile("game.sav", true);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->size(), 4u);
    stream->seek(2);
    const unsigned char nine = 9;
    EXPECT_EQ(stream->write(&nine, 1), 1u);
    files.closeFile(stream);
    stream = files.openSavefile("game.sav", false);
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->canWrite());
    unsigned char back[4] = {};
    EXPECT_EQ(stream->read(back, 4), 4u);
    EXPECT_EQ(back[2], 9);
    EXPECT_EQ(back[3], 4);
    files.closeFile(stream);
}

TEST_F(FileSystemIPhoneTest, ApplicationInitMovesTheEngineIntoTheBundleAndLogsWarningsOnly)
{
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    ASSERT_NE(device, nullptr);
    const irr::ELOG_LEVEL before = irr::os::Printer::getLogLevel();
    Application* app = Application::GetInstance();
    EXPECT_EQ(app, Application::GetInstance());
    app->Init(device, 0, 0, 0, 0);
    ASSERT_NE(app->GetFileSystem(), nullptr);
    EXPECT_EQ(app->GetDevice(), device);
    EXPECT_EQ(fs::current_path(), fs::canonical(m_root / "bundle"));
    if (device->getLogger())
    {
        EXPECT_EQ(irr::os::Printer::getLogLevel(), irr::ELL_WARNING);
    }
    irr::os::Printer::setLogLevel(before);

    // A second start replaces the platform file system.
    app->Init(nullptr, 0, 0, 0, 0);
    EXPECT_NE(app->GetFileSystem(), nullptr);
    EXPECT_EQ(app->GetDevice(), nullptr);
    device->drop();
}
