// Runs the stand-in web service (tests/online/webservice_standin.py) on its own loopback address, port 80, for one
// test or, reset between them, for a suite: writes the client's "oconf.bar" for it and stops it again.
#pragma once

#include "tests/CLoopbackAddress.h"

#include <sys/types.h>

#include <string>

class CStandinService
{
public:
    ~CStandinService() { stop(); }

    //! Starts the service for game id 1042 with an optional JSON scenario on a loopback address it claims (the next
    //! one when port 80 is taken after all); the claim, for the chat server beside it too, lasts until stop. A service
    //! this object started before is stopped first. Empty on success, else why it failed.
    std::string start(const std::string& folder, const std::string& scenarioJson = "");
    //! Gives the running service the data of a fresh start with this scenario and empties its log; requests of
    //! connections made before go unanswered and unlogged. Empty once the service has taken it, else why it failed.
    std::string reset(const std::string& scenarioJson = "");
    //! SIGTERM, then SIGKILL after 2 s; the address is given up.
    void stop();

    bool running() const { return m_pid > 0; }
    //! The claimed address, empty when the service is not running.
    const std::string& address() const { return m_claim.address(); }
    //! The decoded request texts the service logged.
    std::string log() const;
    //! The "oconf.bar" text that points the client at this service.
    std::string config() const;
    //! A scenario of three accounts, alice, bob and cy, as the chat tests register them with the chat server too.
    static const char* threePlayers();

private:
    pid_t m_pid = -1;
    CLoopbackAddress m_claim;
    std::string m_logPath;
    std::string m_scenarioPath;
    int m_commands = -1; //!< the service's standard input
    int m_replies = -1;  //!< its standard output and error
};
