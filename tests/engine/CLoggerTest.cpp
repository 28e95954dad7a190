/*
 * Drives the logger against a recording receiver and a temporary stream to pin where a line ends
 * up. A line goes to the receiver first, and only one the receiver does not take is printed; a
 * line below the set level reaches neither. Each test sets the receiver's answer, logs, then reads
 * the stream back through written().
 */
#include "engine/CLogger.h"
#include "tests/engine/DeviceTestDoubles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Captures what the logger writes through a temporary stream.
class CLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(stream, nullptr); }
    void TearDown() override
    {
        // The logger was given the stream, so it is released before the stream closes.
        logger->drop();
        std::fclose(stream);
    }

    std::string written()
    {
        // A stream needs a flush or a reposition between writing and reading.
        std::fflush(stream);
        std::rewind(stream);
        std::string text;
        // An int keeps EOF distinct from a byte of 255.
        for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
            text += static_cast<char>(c);
        return text;
    }

    // Members initialise in declaration order, and the logger needs both others.
    std::FILE* stream = std::tmpfile();
    irr::test::CRecordingReceiver receiver{nullptr, "receiver"};
    irr::CLogger* logger = new irr::CLogger(&receiver, stream);
};

TEST_F(CLoggerTest, TakenLinesAreNotPrinted)
{
    receiver.takesEvents = true;
    logger->log("first", irr::ELL_WARNING);
    logger->log("file missing", "a.bdae", irr::ELL_ERROR);
    logger->log(L"wide", irr::ELL_INFORMATION);

    ASSERT_EQ(receiver.received.size(), 3u);
    EXPECT_EQ(receiver.received[0].EventType, irr::EET_LOG_TEXT_EVENT);
    EXPECT_EQ(receiver.logLines, (std::vector<std::string>{"first", "file missing: a.bdae", "wide"}));
    EXPECT_EQ(receiver.received[0].LogEvent.Level, irr::ELL_WARNING);
    EXPECT_EQ(receiver.received[1].LogEvent.Level, irr::ELL_ERROR);
    EXPECT_EQ(written(), "");
}

TEST_F(CLoggerTest, LinesNotTakenArePrinted)
{
    logger->log("first", irr::ELL_WARNING);
    EXPECT_EQ(receiver.received.size(), 1u);
    EXPECT_NE(written().find("first"), std::string::npos);
}

TEST_F(CLoggerTest, LinesBelowTheLevelReachNobody)
{
    receiver.takesEvents = true;
    logger->setLogLevel(irr::ELL_ERROR);
    logger->log("quiet", irr::ELL_WARNING);
    EXPECT_TRUE(receiver.received.empty());
    logger->setReceiver(nullptr);
    logger->log("loud", irr::ELL_ERROR);
    EXPECT_TRUE(receiver.received.empty());
    const std::string text = written();
    EXPECT_EQ(text.find("quiet"), std::string::npos);
    EXPECT_NE(text.find("loud"), std::string::npos);
}

} // namespace
