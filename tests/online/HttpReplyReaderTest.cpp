/*
 * Hands made-up HTTP replies to CHttpReplyReader in pieces of several sizes and checks how reading
 * ends: complete with the right body, or failed with a reason. feed() does the cutting and stops
 * once the reader reports something other than EHRR_MORE. A reader keeps its state between pieces,
 * so the tests make a new one for each reply and piece size.
 */
#include "online/CHttpReplyReader.h"

#include <gtest/gtest.h>

#include <string>

using qmlive::CHttpReplyReader;

namespace
{
// A reader that is already done gets no more bytes, and an empty string gives back the present
// status. chunk must be above zero, or the loop would not advance.
CHttpReplyReader::EStatus feed(CHttpReplyReader& reader, const std::string& bytes, size_t chunk)
{
    CHttpReplyReader::EStatus status = reader.status();
    for (size_t at = 0; at < bytes.size() && status == CHttpReplyReader::EHRR_MORE; at += chunk)
        status = reader.append(bytes.data() + at, std::min(chunk, bytes.size() - at));
    return status;
}
} // namespace

TEST(HttpReplyReaderTest, RepliesInAnyChunkingGiveTheirBody)
{
    const std::string big(100 * 1024, 'x');
    const struct
    {
        const char* name;
        std::string reply;
        std::string body;
    } cases[] = {
        {"plain", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nf|74|r|s|", "f|74|r|s|"},
        {"length last", "HTTP/1.1 200 OK\r\nServer: x\r\nContent-Length: 3", ""},
        {"lower case", "HTTP/1.1 200 OK\r\ncontent-length:  4\r\nX: y\r\n\r\nabcd", "abcd"},
        {"no length, empty body", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", ""},
        {"100 KB", "HTTP/1.1 200 OK\r\nContent-Length: 102400\r\n\r\n" + big, big},
    };
    for (const auto& c : cases)
    {
        // c.reply lacks the tail added below, so for "length last" the fourth size cuts right
        // after the digit 3, and the line end arrives in the second piece.
        for (size_t chunk : {size_t(1), size_t(7), size_t(2048), c.reply.size()})
        {
            CHttpReplyReader reader;
            std::string reply = c.reply;
            if (std::string(c.name) == "length last")
                reply += "\r\n\r\nabc";
            const std::string body = std::string(c.name) == "length last" ? "abc" : c.body;
            ASSERT_EQ(feed(reader, reply, chunk), CHttpReplyReader::EHRR_COMPLETE) << c.name << " " << chunk;
            EXPECT_EQ(reader.body(), body) << c.name << " " << chunk;
        }
    }
}

TEST(HttpReplyReaderTest, UnusableRepliesFail)
{
    // Five body bytes are announced. "ab\0de" needs its explicit size of 5, or the string would
    // end at the zero byte.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n";
    // Extra body bytes are seen only when they arrive with the last announced one; bytes after a complete reply are
    // never read.
    const struct
    {
        const char* name;
        std::string reply;
        bool oneChunkOnly;
    } cases[] = {
        {"zero byte", head + std::string("ab\0de", 5), false},
        {"more than announced", head + "abcdef", true},
        {"no length, body", "HTTP/1.1 200 OK\r\n\r\nabc", true},
        {"length not decimal", "HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nabcde", false},
        {"length negative", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", false},
        {"length empty", "HTTP/1.1 200 OK\r\nContent-Length: \r\n\r\n", false},
        {"body over 1 MiB", "HTTP/1.1 200 OK\r\nContent-Length: 1048577\r\n\r\n", false},
        {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", false},
        {"head over 8 KiB", "HTTP/1.1 200 OK\r\nX: " + std::string(9000, 'h'), false},
        {"head over 8 KiB, ended", "HTTP/1.1 200 OK\r\nX: " + std::string(9000, 'h') + "\r\n\r\n", false},
    };
    for (const auto& c : cases)
    {
        for (size_t chunk : {size_t(1), size_t(2048)})
        {
            // Byte by byte, "abcdef" would be complete at the "e", and feed() would stop before
            // the surplus "f".
            if (c.oneChunkOnly && chunk == 1)
                continue;
            CHttpReplyReader reader;
            EXPECT_EQ(feed(reader, c.reply, chunk), CHttpReplyReader::EHRR_FAILED) << c.name << " " << chunk;
            EXPECT_STRNE(reader.failure(), "") << c.name;
        }
    }
}

TEST(HttpReplyReaderTest, BodyOfExactlyOneMebibyteIsAccepted)
{
    CHttpReplyReader reader;
    // 1048576 is 1024 * 1024, one byte less than the length refused above.
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\n\r\n" + std::string(1048576, 'b');
    EXPECT_EQ(feed(reader, reply, 2048), CHttpReplyReader::EHRR_COMPLETE);
    EXPECT_EQ(reader.body().size(), 1048576u);
}
