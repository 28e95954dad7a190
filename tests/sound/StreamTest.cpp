// Streams, cursors and the stdio file system of the sound engine.
#include "sound/FileSystemStdio.h"
#include "sound/StreamCFile.h"
#include "sound/StreamMemoryBuffer.h"
#include "sound/VazAlloc.h"
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

namespace
{

std::vector<uint8_t> counting(int n)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

struct SMemoryStream
{
    std::vector<uint8_t> bytes = counting(100);
    vaz::StreamMemoryBufferParams params{bytes.data(), 100, true};
    vaz::StreamInterface* stream = vaz::StreamMemoryBufferFactory(&params);
    ~SMemoryStream() { vaz::VazDelete(stream); }
};

} // namespace

TEST(StreamMemoryBufferTest, SeekTargetsFollowTheOriginRules)
{
    SMemoryStream m;
    vaz::StreamCursorInterface* c = m.stream->CreateNewCursor();
    EXPECT_EQ(c->Seek(0, vaz::STREAM_SEEK_END), 0);
    EXPECT_EQ(c->Tell(), 99); // offset 0 from the end is the last byte
    EXPECT_EQ(c->Seek(100, vaz::STREAM_SEEK_SET), 0);
    EXPECT_TRUE(c->EndOfStream());
    EXPECT_EQ(c->Seek(101, vaz::STREAM_SEEK_SET), -1);
    EXPECT_EQ(c->Tell(), 100);
    EXPECT_EQ(c->Seek(-1, vaz::STREAM_SEEK_CUR), 0);
    EXPECT_EQ(c->Tell(), 99);
    EXPECT_EQ(c->Seek(5, 7), 0); // unknown origin keeps the position
    EXPECT_EQ(c->Tell(), 99);
    m.stream->DestroyCursor(c);
}

TEST(StreamMemoryBufferTest, ReadStopsAtTheEndAndCursorsAreIndependent)
{
    SMemoryStream m;
    vaz::StreamCursorInterface* a = m.stream->CreateNewCursor();
    vaz::StreamCursorInterface* b = m.stream->CreateNewCursor();
    unsigned char buffer[64];
    ASSERT_EQ(a->Seek(80, vaz::STREAM_SEEK_SET), 0);
    EXPECT_EQ(a->Read(buffer, 50), 20);
    EXPECT_EQ(buffer[0], 80);
    EXPECT_EQ(b->Read(buffer, 3), 3);
    EXPECT_EQ(buffer[2], 2);
    EXPECT_EQ(b->Tell(), 3);
    EXPECT_EQ(a->Read(nullptr, 5), 0);
    EXPECT_EQ(a->Read(buffer, 0), 0);
    m.stream->DestroyCursor(a);
    m.stream->DestroyCursor(b);
}

TEST(StreamMemoryBufferTest, BorrowedBytesAreNotCopied)
{
    std::vector<uint8_t> bytes = counting(10);
    vaz::StreamMemoryBufferParams params{bytes.data(), 10, false};
    vaz::StreamInterface* stream = vaz::StreamMemoryBufferFactory(&params);
    bytes[0] = 42;
    vaz::StreamCursorInterface* c = stream->CreateNewCursor();
    unsigned char first = 0;
    EXPECT_EQ(c->Read(&first, 1), 1);
    EXPECT_EQ(first, 42);
    stream->DestroyCursor(c);
    vaz::VazDelete(stream);
}

TEST(StreamCFileTest, ReportsTheEndOneByteEarlyAndMissingFilesMakeNoCursor)
{
    const std::string path = soundtest::tempPath("stream.bin");
    ASSERT_TRUE(soundtest::writeFile(path, counting(100)));
    vaz::StreamInterface* stream = vaz::StreamCFileFactory(const_cast<char*>(path.c_str()));
    EXPECT_EQ(stream->Size(), 100);
    vaz::StreamCursorInterface* c = stream->CreateNewCursor();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Seek(98, vaz::STREAM_SEEK_SET), 0);
    EXPECT_FALSE(c->EndOfStream());
    unsigned char byte;
    EXPECT_EQ(c->Read(&byte, 1), 1);
    EXPECT_TRUE(c->EndOfStream()); // one byte still unread
    EXPECT_EQ(c->Seek(0, vaz::STREAM_SEEK_END), 0);
    EXPECT_EQ(c->Tell(), 99);
    EXPECT_EQ(c->Seek(101, vaz::STREAM_SEEK_SET), -1);
    stream->DestroyCursor(c);
    vaz::VazDelete(stream);
    std::remove(path.c_str());

    vaz::StreamInterface* missing = vaz::StreamCFileFactory(const_cast<char*>("/nonexistent/garvo.wav"));
    EXPECT_EQ(missing->Size(), 0);
    EXPECT_EQ(missing->CreateNewCursor(), nullptr);
    vaz::VazDelete(missing);
}

TEST(FileSystemStdioTest, DirectoryPrefixIsJoinedWithoutASeparator)
{
    const std::string path = soundtest::tempPath("fs.bin");
    ASSERT_TRUE(soundtest::writeFile(path, counting(4)));
    const size_t slash = path.rfind('/');
    std::string directory = path.substr(0, slash + 1);
    std::string name = path.substr(slash + 1);
    vaz::FileSystemStdio fs;
    EXPECT_EQ(fs.OpenFile(&name[0]), nullptr); // the bare name is not in the working folder
    EXPECT_EQ(fs.PopDirectory(), -1);
    EXPECT_EQ(fs.PushDirectory(nullptr), -1);
    ASSERT_EQ(fs.PushDirectory(&directory[0]), 0);
    vaz::FileInterface* file = fs.OpenFile(&name[0]);
    ASSERT_NE(file, nullptr);
    unsigned char bytes[4];
    EXPECT_EQ(file->Read(bytes, 1, 4), 4);
    EXPECT_EQ(bytes[3], 3);
    EXPECT_EQ(file->Seek(0, vaz::VAZ_SEEK_END), 0);
    EXPECT_EQ(file->Tell(), 4);
    EXPECT_EQ(fs.CloseFile(file), 0);
    EXPECT_EQ(fs.CloseFile(nullptr), -1);
    EXPECT_EQ(fs.PopDirectory(), 0);
    EXPECT_EQ(fs.OpenFile(&name[0]), nullptr);
    EXPECT_EQ(fs.SetArchive(nullptr), -1);
    std::remove(path.c_str());
}
