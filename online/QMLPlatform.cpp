// The online client's platform operations over this system's platform layer.
#include "online/QMLPlatform.h"

#include "engine/os/Printer.h"
#include "platform/CApplicationHost.h"
#include "platform/CPaths.h"
#include "platform/IClock.h"

#include <cstdio>
#include <cstring>
#include <string>

bool qml_isLandscapeRight = false;
// Holds the orientation between setStatusBarOrientation and resetStatusBarOrientation; 4 stands
// for landscape right, 3 for the other side.
int qml_originalOrientation = 3;
char qml_country[3] = {'U', 'S', 0};
char g_qmlResourcePath[512] = {};
char g_qmlSavePath[512] = {};

namespace
{
// The full range of QMLGetMSTime, 65536 seconds in milliseconds; QMLElapsedMs depends on the two
// agreeing.
constexpr unsigned kClockWrapMs = 65536u * 1000u;

int s_statusBarOrientation = 3;
bool s_indicatorShown = false;
std::string s_lastLink;

// Here out must have room for 512 bytes. A slash is added only when missing, so names can be
// appended directly; an empty folder becomes "/".
void withSlash(char* out, const std::string& folder)
{
    std::snprintf(out, 512, "%s%s", folder.c_str(), (!folder.empty() && folder.back() == '/') ? "" : "/");
}

// Before the application host exists, default facts are given instead.
platform::SDeviceFacts deviceFacts()
{
    const platform::CApplicationHost* host = platform::CApplicationHost::shared();
    return host ? host->deviceFacts() : platform::SDeviceFacts();
}
} // namespace

void qmlSetOrientation(int landscapeRight)
{
    qml_isLandscapeRight = landscapeRight != 0;
    s_statusBarOrientation = landscapeRight ? 4 : 3;
}

// Call it once before each resetStatusBarOrientation: a second call in a row would save the forced
// 3 over the real orientation.
void setStatusBarOrientation()
{
    qml_originalOrientation = s_statusBarOrientation;
    s_statusBarOrientation = 3;
}

void resetStatusBarOrientation()
{
    s_statusBarOrientation = qml_originalOrientation;
}

int qmlStatusBarOrientation()
{
    return s_statusBarOrientation;
}

void checkLocal()
{
    // The fallback is written first, so a country shorter than two characters leaves "US"; of a
    // longer one only two characters are taken.
    qml_country[0] = 'U';
    qml_country[1] = 'S';
    qml_country[2] = 0;
    const std::string country = deviceFacts().country;
    if (country.size() >= 2)
    {
        qml_country[0] = country[0];
        qml_country[1] = country[1];
    }
}

// QMLGetSaveFilePath runs this on first need, but QMLGetConfigFilePath uses the resource folder as
// it stands, so this must run before files or packs are opened by name.
void InitMacPathForQML()
{
    const platform::CPaths& paths = platform::CPaths::process();
    withSlash(g_qmlResourcePath, paths.bundleDir());
    withSlash(g_qmlSavePath, paths.documentsDir());
}

void QMLGetSaveFilePath(char* out, const char* name)
{
    if (!g_qmlSavePath[0])
        InitMacPathForQML();
    std::snprintf(out, 512, "%s%s", g_qmlSavePath, name ? name : "");
}

void QMLGetConfigFilePath(char* out, const char* name)
{
    std::snprintf(out, 512, "%s%s", g_qmlResourcePath, name ? name : "");
}

// The buffer must hold 64 bytes; a longer identifier is cut.
void QMLGetUDID(char* out)
{
    std::snprintf(out, 64, "%s", deviceFacts().identifier.c_str());
}

unsigned QMLGetMSTime()
{
    // The platform clock counts from its start; the form (seconds mod 65536, then milliseconds) is kept.
    const unsigned now = platform::getSystemClock().nowMs();
    // At 65536500 ms the seconds wrap to 0 and the result is 500, so two times must be compared
    // with QMLElapsedMs, not subtracted directly.
    return (now / 1000u % 65536u) * 1000u + now % 1000u;
}

// Adding one full period before subtracting keeps the result right across a wrap: from 65535900 to
// 200 is 300 ms. Spans of 65536 seconds or more lose their whole periods.
unsigned QMLElapsedMs(unsigned now, unsigned start)
{
    return (now % kClockWrapMs + kClockWrapMs - start % kClockWrapMs) % kClockWrapMs;
}

// Only records and logs the address, with null kept as an empty string; QMLLastLink gives it back.
void QMLGoToLink(const char* url)
{
    s_lastLink = url ? url : "";
    irr::os::Printer::log("Online client opens link", s_lastLink.c_str());
}

const std::string& QMLLastLink()
{
    return s_lastLink;
}

void changeIconBadgeNumber(int /*number*/)
{
}

void DisplayIndicator(void* /*view*/, bool show)
{
    s_indicatorShown = show;
}

bool QMLIndicatorShown()
{
    return s_indicatorShown;
}
