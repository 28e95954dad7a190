// The start-up report.
#include "catalog/ZORSendInfo.h"

#include "catalog/ZORData.h"
#include "catalog/ZORDevice.h"
#include "catalog/ZORFiles.h"
#include "catalog/ZORInfoSender.h"
#include "catalog/ZORLinks.h"

#include <ctime>

// Builds a link from the install date, the language and the device's facts, and sends it from a
// worker thread. ZORSendGameInfo takes the date from installDate, passes it to reportLink and
// gives the finished link to the thread. The thread must be joined before the object goes, because
// destroying a joinable std::thread ends the program.
ZORSendInfo::~ZORSendInfo()
{
    if (m_sender.joinable())
        m_sender.join();
}

std::string ZORSendInfo::installDate()
{
    std::vector<unsigned char> bytes;
    // A "dateI" that exists but cannot be read is treated like a missing one: the date becomes
    // now.
    if (documentExists("dateI") && readWholeFile(GetFileName("dateI", true), bytes, 256))
        return std::string(bytes.begin(), bytes.end());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d_%H:%M:%S", &local);
    writeDocument("dateI", text, std::char_traits<char>::length(text));
    return text;
}

std::string ZORSendInfo::reportLink(int language, const char* version, const std::string& date)
{
    ZORData data;
    data.load();
    const platform::SDeviceFacts facts = ZORDevice::facts();
    std::string link = std::string(ZORLinks::kRedirectServer) + "/redir/iphoneloading.php?" +
                       ZORLinks::fill("game=GAMECODE&country=CTRY&lg=LANGUAGE&ver=ZORVERSION&d=IPHONE&f=FIRMWARE"
                                      "&udid=UDIDPHONE&date_r=INSTALLDATE&g_ver=GAMEVERSION",
                                      {{"GAMECODE", data.game},
                                       {"CTRY", DeviceCountryCode()},
                                       {"LANGUAGE", data.langCode(language, false)},
                                       {"ZORVERSION", data.version},
                                       {"IPHONE", facts.machine},
                                       {"FIRMWARE", facts.firmware},
                                       {"UDIDPHONE", facts.identifier},
                                       {"INSTALLDATE", date},
                                       {"GAMEVERSION", version ? version : ""}});
    std::string compact;
    // A raw space would end the address in an HTTP request line.
    for (char c : link)
        if (c != ' ')
            compact += c;
    return compact;
}

void ZORSendInfo::ZORSendGameInfo(int language, const char* version)
{
    // Assigning to a joinable std::thread would end the program, so a second call waits for the
    // first report.
    if (m_sender.joinable())
        m_sender.join();
    // Runs on the calling thread, so "dateI" is dealt with before the worker starts.
    const std::string link = reportLink(language, version, installDate());
    m_sender = std::thread([sender = ZORInfoSender(link)] { sender.sendInfo(); });
}
