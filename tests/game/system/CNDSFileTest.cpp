#include "game/system/AppPaths.h"
#include "game/system/CNDSFile.h"

#include "engine/io/CFileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

class CNDSFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldCwd = fs::current_path();
        m_root = fs::temp_directory_path() / ("garvo4_ndsfile_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "bundle");
        fs::create_directories(m_root / "docs");
        std::ofstream(m_root / "bundle" / "asset.bin", std::ios::binary).write("\xFF\xFF\x34\x12\x80", 5);
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", (m_root / "bundle").c_str());
        std::snprintf(g_AppDocumentPath, sizeof g_AppDocumentPath, "%s/", (m_root / "docs").c_str());
        ASSERT_EQ(::chdir(g_AppPath), 0);
        m_fileSystem = irr::io::createFileSystem();
        CNDSFile::SetFileSystem(m_fileSystem);
    }

    void TearDown() override
    {
        CNDSFile::SetFileSystem(nullptr);
        m_fileSystem->drop();
        fs::current_path(m_oldCwd);
        fs::remove_all(m_root);
        g_AppPath[0] = g_AppDocumentPath[0] = '\0';
    }

    irr::io::IFileSystem* m_fileSystem = nullptr;
    fs::path m_root;
    fs::path m_oldCwd;
};

} // namespace

TEST_F(CNDSFileTest, TypedReadsAreLittleEndian)
{
    CNDSFile file;
    ASSERT_TRUE(file.Open("asset.bin"));
    EXPECT_EQ(file.GetFileSize(), 5);
    EXPECT_EQ(file.ReadShort(), -1);
    EXPECT_EQ(file.ReadShort(), 0x1234);
    EXPECT_EQ(file.ReadUnsignedByte(), 0x80);
    EXPECT_EQ(file.ReadUnsignedShort(), 0); // past the end
    file.Seek(0, 0);
    EXPECT_EQ(file.ReadUnsignedShort(), 65535);
    EXPECT_EQ(file.ReadUnsignedShort(), 0x1234);
}

TEST_F(CNDSFileTest, SeekOrigins)
{
    CNDSFile file;
    ASSERT_TRUE(file.Open("asset.bin"));
    struct SCase
    {
        int origin;
        int offset;
        int startAt;
        int expectedByte; // the byte read at the new position, -1 at the end
    };
    const SCase cases[] = {{0, 2, 0, 0x34}, {2, 0, 0, -1}, {2, 4, 0, 0xFF}, {1, -4, 5, 0xFF}, {7, -4, 5, 0xFF},
                           {1, 2, 1, 0x12}};
    for (const SCase& c : cases)
    {
        file.Seek(0, c.startAt);
        file.Seek(c.origin, c.offset);
        unsigned char byte = 0;
        long read = file.Read(&byte, 1);
        if (c.expectedByte < 0)
            EXPECT_EQ(read, 0) << c.origin << " " << c.offset;
        else
            EXPECT_EQ(byte, c.expectedByte) << c.origin << " " << c.offset;
    }
}

TEST_F(CNDSFileTest, SaveFilesLiveInDocumentsAndTheBundleStaysCurrent)
{
    {
        CNDSFile file;
        ASSERT_TRUE(file.OpenSaveFile("save.bin", true));
        EXPECT_EQ(file.Write("abcd", 4), 4);
    }
    EXPECT_EQ(fs::file_size(m_root / "docs" / "save.bin"), 4u);
    EXPECT_EQ(fs::current_path(), m_root / "bundle");
    // An asset opened by a relative name right after is still found.
    CNDSFile asset;
    EXPECT_TRUE(asset.Open("asset.bin"));

    // Opening for writing truncates until something is written.
    {
        CNDSFile file;
        ASSERT_TRUE(file.OpenSaveFile("save.bin", true));
        EXPECT_EQ(fs::file_size(m_root / "docs" / "save.bin"), 0u);
    }
    CNDSFile reader;
    ASSERT_TRUE(reader.OpenSaveFile("save.bin", false));
    EXPECT_EQ(reader.GetFileSize(), 0);
    EXPECT_FALSE(CNDSFile().OpenSaveFile("missing.bin", false));
}

TEST_F(CNDSFileTest, CloseIsSafeTwiceAndWithoutAFile)
{
    CNDSFile never;
    never.Close();
    never.Close();
    EXPECT_FALSE(never.IsReadOpen());
    CNDSFile file;
    ASSERT_TRUE(file.Open("asset.bin"));
    file.Close();
    file.Close();
    EXPECT_FALSE(file.IsReadOpen());
    EXPECT_EQ(file.Read(nullptr, 4), 0);
    EXPECT_EQ(file.Write("x", 1), 0);
}
