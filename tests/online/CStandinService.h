// Runs the stand-in web service (tests/online/webservice_standin.py) on its own loopback address, port 80, for one
// test: writes the client's "oconf.bar" for it and stops it again.
#pragma once

#include <sys/types.h>

#include <string>

class CStandinService
{
public:
    ~CStandinService() { stop(); }

    //! Starts the service for game id 1042 with an optional JSON scenario, trying 127.0.0.N from a start derived
    //! from the process id (the next N when its port 80 or its chat port is taken). A service this object started
    //! before is stopped first. Empty on success, else why it failed.
    std::string start(const std::string& folder, const std::string& scenarioJson = "");
    //! SIGTERM, then SIGKILL after 2 s.
    void stop();

    const std::string& address() const { return m_address; }
    //! The decoded request texts the service logged.
    std::string log() const;
    //! The "oconf.bar" text that points the client at this service.
    std::string config() const;
    //! A scenario of three accounts, alice, bob and cy, as the chat tests register them with the chat server too.
    static const char* threePlayers();

private:
    pid_t m_pid = -1;
    std::string m_address;
    std::string m_logPath;
};
