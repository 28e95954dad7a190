/*
 * Checks that an address in use is kept from other claims: one held in the same process, one whose
 * chat port has a listener, and one still held by a forked child. Each test walks a whole round
 * with a fresh claim and looks whether the address turns up.
 */
#include "tests/CLoopbackAddress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

namespace
{
//! Every address a whole round of claims comes across (each is given up again for the next).
std::set<std::string> loopbackRoundAddresses()
{
    std::set<std::string> seen;
    CLoopbackAddress claim;
    // Runs until next() fails, so an address missing from the set was passed over, not merely
    // unreached.
    while (claim.next())
        seen.insert(claim.address());
    return seen;
}
} // namespace

TEST(CLoopbackAddressTest, TwoClaimsOfOneProcessNeverShareAnAddress)
{
    CLoopbackAddress first;
    CLoopbackAddress second;
    ASSERT_TRUE(first.next());
    ASSERT_TRUE(second.next());
    EXPECT_NE(first.address(), second.address());
    EXPECT_EQ(loopbackRoundAddresses().count(first.address()), 0u);
    first.release();
    EXPECT_EQ(first.address(), "");
}

TEST(CLoopbackAddressTest, AnAddressWhoseChatPortIsTakenIsPassedOver)
{
    CLoopbackAddress claim;
    ASSERT_TRUE(claim.next());
    const std::string taken = claim.address();
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(CLoopbackAddress::kChatPort);
    ::inet_pton(AF_INET, taken.c_str(), &at.sin_addr);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    // The listener is already up when the claim goes, so from here on only the taken port keeps
    // the address out of the round.
    claim.release();
    EXPECT_TRUE(CLoopbackAddress::listening(taken, CLoopbackAddress::kChatPort));
    EXPECT_EQ(loopbackRoundAddresses().count(taken), 0u);
    ::close(listener);
}

TEST(CLoopbackAddressTest, AServerForkedWhileTheClaimIsHeldKeepsItAfterTheHolderGivesItUp)
{
    CLoopbackAddress claim;
    ASSERT_TRUE(claim.next());
    const std::string held = claim.address();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0)
    {
        // Stands in for a server: runs until the test closes the pipe.
        ::close(fds[1]);
        char c = 0;
        // The read blocks until the parent closes its write end. The child closed its own copy
        // first, or it would wait for itself forever.
        while (::read(fds[0], &c, 1) > 0)
        {
        }
        ::_exit(0);
    }
    ::close(fds[0]);
    claim.release();
    // The child inherited the claim at the fork, so the parent's release does not free the
    // address.
    EXPECT_EQ(loopbackRoundAddresses().count(held), 0u);
    ::close(fds[1]);
    int status = 0;
    ::waitpid(server, &status, 0);
}
