// The catalog's start-up report: when the game starts it sends the install date and the device's facts to the
// redirect server, one way, on a worker of its own; on the first start it writes the install-date file "dateI"
// without which the catalog does not start.
#pragma once

#include <string>
#include <thread>

class ZORSendInfo
{
public:
    ZORSendInfo() = default;
    //! Waits for a report still on its way (at most its sender's time limit).
    ~ZORSendInfo();
    ZORSendInfo(const ZORSendInfo&) = delete;
    ZORSendInfo& operator=(const ZORSendInfo&) = delete;

    //! Sends the start-up report with the game's own language index (0 to 7) and version text.
    void ZORSendGameInfo(int language, const char* version);

    //! The report link for these values (every space removed); reads "zordata" and the device.
    static std::string reportLink(int language, const char* version, const std::string& installDate);
    //! The install date: the text of "dateI", or now, written to "dateI" on the way.
    static std::string installDate();

private:
    std::thread m_sender;
};
