/*
 * Tests the static Printer front end and the stderr logger behind it. The Printer tests swap the
 * process-wide current logger, mostly through a scoped capture logger, and put the default back
 * before they end, so that one test doesn't affect the next. The logger tests bypass the Printer:
 * they give a CStderrLogger a temporary file as its stream and compare the whole text written
 * there.
 */
#include "engine/CStderrLogger.h"
#include "engine/os/Printer.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

using irr::os::Printer;
using irr::test::CScopedCaptureLogger;

TEST(OsPrinter, PassesEachFormToTheInstalledLogger)
{
    CScopedCaptureLogger capture;
    Printer::log("plain", irr::ELL_WARNING);
    Printer::log("with hint", "file.bar", irr::ELL_ERROR);
    Printer::log(L"wide", irr::ELL_INFORMATION);
    Printer::log("default level");

    // A fatal assertion, because the checks below index the entries and would read past the end if
    // a message were missing.
    ASSERT_EQ(capture->entries.size(), 4u);
    EXPECT_EQ(capture->entries[0].text, "plain");
    EXPECT_EQ(capture->entries[0].level, irr::ELL_WARNING);
    EXPECT_EQ(capture->entries[1].text, "with hint");
    EXPECT_EQ(capture->entries[1].hint, "file.bar");
    EXPECT_EQ(capture->entries[1].level, irr::ELL_ERROR);
    EXPECT_EQ(capture->entries[2].text, "wide");
    EXPECT_EQ(capture->entries[2].level, irr::ELL_INFORMATION);
    EXPECT_EQ(capture->entries[3].level, irr::ELL_INFORMATION);
}

TEST(OsPrinter, LogLevelIsTheLoggers)
{
    CScopedCaptureLogger capture;
    Printer::setLogLevel(irr::ELL_ERROR);
    EXPECT_EQ(capture->getLogLevel(), irr::ELL_ERROR);
    EXPECT_EQ(Printer::getLogLevel(), irr::ELL_ERROR);
}

TEST(OsPrinter, WithoutLoggerNothingIsLoggedAndTheLevelIsNone)
{
    // With no logger installed there is nothing to hold a level, so the level set below is not
    // kept and still reads back as none.
    Printer::setLogger(nullptr);
    EXPECT_EQ(Printer::getLogger(), nullptr);
    EXPECT_EQ(Printer::getLogLevel(), irr::ELL_NONE);
    Printer::setLogLevel(irr::ELL_WARNING);
    EXPECT_EQ(Printer::getLogLevel(), irr::ELL_NONE);
    Printer::log("dropped", irr::ELL_ERROR);
    Printer::log("dropped", "hint", irr::ELL_ERROR);
    Printer::log(L"dropped", irr::ELL_ERROR);
    // The null logger would otherwise stay installed for the tests that run later in this process.
    Printer::restoreDefaultLogger();
    EXPECT_EQ(Printer::getLogger(), Printer::getDefaultLogger());
}

TEST(OsPrinter, StandardErrorLoggerIsCurrentUntilAnotherIsInstalled)
{
    // Starts from a known state, whatever logger was current before.
    Printer::restoreDefaultLogger();
    irr::ILogger* fallback = Printer::getLogger();
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(dynamic_cast<irr::CStderrLogger*>(fallback), nullptr);
    {
        CScopedCaptureLogger capture;
        EXPECT_EQ(Printer::getLogger(), &capture.get());
    }
    EXPECT_EQ(Printer::getLogger(), fallback);
}

TEST(OsPrinter, PrintWritesALineToStandardOutput)
{
    // Installed only to show that print() bypasses the logger: the text reaches stdout and no
    // entry is recorded.
    CScopedCaptureLogger capture;
    testing::internal::CaptureStdout();
    Printer::print("to stdout");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to stdout\n");
    EXPECT_TRUE(capture->entries.empty());
}

class PrinterStderrLoggerTest : public ::testing::Test
{
protected:
    // If the temporary file can't be created, this fatal failure makes the framework skip the test
    // body. TearDown() still runs, which is why it checks for null before closing.
    void SetUp() override { ASSERT_NE(stream, nullptr); }
    void TearDown() override
    {
        if (stream)
            std::fclose(stream);
    }

    // Returns everything written to the stream so far. The flush and rewind are needed between
    // writing and reading the same stream, and they make the read begin at the first byte.
    std::string written()
    {
        std::fflush(stream);
        std::rewind(stream);
        std::string text;
        char buffer[256];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof(buffer), stream)) > 0)
            text.append(buffer, got);
        return text;
    }

    // Opened for both writing and reading, and removed when closed. Each test gets a new fixture
    // object, so it starts with an empty file.
    std::FILE* stream = std::tmpfile();
};

TEST_F(PrinterStderrLoggerTest, WritesEachLineWithItsLevelAndTheTextUnchanged)
{
    irr::CStderrLogger logger(stream);
    logger.log("Could not open file of image", "Sprites/s.tga", irr::ELL_WARNING);
    logger.log("Fatal Error: Tried to set a texture not owned by this driver.", irr::ELL_ERROR);
    logger.log("Using renderer: x", irr::ELL_INFORMATION);
    EXPECT_EQ(written(), "warning: Could not open file of image: Sprites/s.tga\n"
                         "error: Fatal Error: Tried to set a texture not owned by this driver.\n"
                         "information: Using renderer: x\n");
}

TEST_F(PrinterStderrLoggerTest, FiltersMessagesBelowItsLevel)
{
    irr::CStderrLogger logger(stream);
    EXPECT_EQ(logger.getLogLevel(), irr::ELL_INFORMATION);
    // Each level serves both as threshold and as message level, giving 16 calls of which 3 + 2 + 1
    // + 0 = 6 write a line.
    const irr::ELOG_LEVEL levels[] = {irr::ELL_INFORMATION, irr::ELL_WARNING, irr::ELL_ERROR, irr::ELL_NONE};
    for (irr::ELOG_LEVEL threshold : levels)
    {
        logger.setLogLevel(threshold);
        for (irr::ELOG_LEVEL level : levels)
            logger.log("m", level);
    }
    // information: 3 levels pass; warning: 2; error: 1; none: nothing. A message of level "none" never prints.
    EXPECT_EQ(written(), "information: m\nwarning: m\nerror: m\n"
                         "warning: m\nerror: m\n"
                         "error: m\n");
}

TEST_F(PrinterStderrLoggerTest, WideTextsAreWrittenAsUtf8)
{
    irr::CStderrLogger logger(stream);
    logger.log(L"caf\u00e9 \u20ac", irr::ELL_ERROR);
    logger.log("name", L"\u00fcber", irr::ELL_ERROR);
    // The literal is split before "ber" because b and e are hex digits and would be read as part
    // of the \xbc escape. The expected bytes show one character becoming several: U+00E9 gives
    // two, U+20AC three.
    EXPECT_EQ(written(), "error: caf\xc3\xa9 \xe2\x82\xac\nerror: name: \xc3\xbc"
                         "ber\n");
}

} // namespace
