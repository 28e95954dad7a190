// A loopback address 127.0.0.N (N from 2 to 251) claimed for one test's servers, its web server on port 80 and its
// chat server on port 5222, against every other test process on the machine: test programs run side by side (ctest
// -j, several build folders), and the address a server is started on must be nobody else's meanwhile. The claim is a
// lock (flock) on a file per address under /tmp.
#pragma once

#include <string>

class CLoopbackAddress
{
public:
    CLoopbackAddress() = default;
    CLoopbackAddress(const CLoopbackAddress&) = delete;
    CLoopbackAddress& operator=(const CLoopbackAddress&) = delete;
    ~CLoopbackAddress() { release(); }

    //! Gives up the address held and claims the next of a round through the addresses, from a start derived from the
    //! process id: one no other claim holds and where nothing accepts connections on port 80 or 5222. False when the
    //! round is over. A server that still cannot listen on a claimed address (a program that takes no claims holds
    //! it) tries the next: `while (claim.next()) if (start(claim.address())) ...`.
    //! The lock is inherited by the processes forked while it is held: the address stays claimed until the last
    //! server started on it has ended, also when the test program is killed and its servers end after it.
    bool next();
    //! Gives the address up; the next call of next() starts a new round.
    void release();
    //! The address held, empty when none is.
    const std::string& address() const { return m_address; }

    //! The ports of a claimed address: its web server's and its chat server's.
    static constexpr int kWebPort = 80;
    static constexpr int kChatPort = 5222;

    //! Whether something on address:port answers a connection (or does not refuse it at once).
    static bool listening(const std::string& address, int port);

private:
    void giveUp();

    int m_lock = -1;
    int m_tried = 0; //!< addresses of this round tried so far
    std::string m_address;
};
