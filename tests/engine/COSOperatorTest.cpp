/*
 * Checks that the operator returns the text it was built with, an empty string for null, and that
 * the system text agrees with what uname reports.
 */
#include "engine/COSOperator.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/utsname.h>

namespace
{

TEST(COSOperatorTest, ReportsTheTextItWasGiven)
{
    auto* op = new irr::COSOperator("Test OS 1.0");
    EXPECT_STREQ(op->getOperationSystemVersion(), "Test OS 1.0");
    op->drop();

    op = new irr::COSOperator(nullptr);
    EXPECT_STREQ(op->getOperationSystemVersion(), "");
    op->drop();
}

TEST(COSOperatorTest, SystemVersionNamesSystemReleaseAndMachine)
{
    utsname info;
    ASSERT_EQ(uname(&info), 0);
    // Searching backwards from position 0 can match only at the very start.
    const std::string text = irr::COSOperator::readSystemVersion().c_str();
    // The name and release open the text; the machine closes it.
    EXPECT_EQ(text.rfind(std::string(info.sysname) + " " + info.release + " ", 0), 0u) << text;
    const std::string machine = std::string(" ") + info.machine;
    // Without this check the unsigned subtraction below could wrap.
    ASSERT_GE(text.size(), machine.size());
    EXPECT_EQ(text.substr(text.size() - machine.size()), machine);
}

} // namespace
