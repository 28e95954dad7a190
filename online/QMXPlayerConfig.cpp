// Reading "oconf.bar".
#include "online/QMXPlayerConfig.h"

#include "engine/os/Printer.h"
#include "online/XPAPI.h"

#include <fstream>
#include <iterator>

namespace qmlive
{

namespace
{
// Strips spaces but not tabs, and leaves trailing spaces alone: "QGI : 5" yields the key "QGI ",
// which matches nothing. A text of spaces alone becomes empty.
std::string withoutLeadingSpaces(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}
} // namespace

bool QMXPlayerConfig::load(const std::string& path, bool emptyFirstLineEnds)
{
    // When the file does not open, the fields keep whatever they held before.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    parse(std::string(std::istreambuf_iterator<char>(in), {}), emptyFirstLineEnds);
    return true;
}

// A key that does not occur leaves its field unchanged, so parsing twice into one object merges
// the texts. When a key is repeated, the last line wins.
void QMXPlayerConfig::parse(const std::string& text, bool emptyFirstLineEnds)
{
    size_t start = 0;
    // The lineNumber test lets an empty text enter the loop once, where it counts as an empty
    // first line.
    for (int lineNumber = 0; start < text.size() || lineNumber == 0; ++lineNumber)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // After a last line without '\n' this is text.size() + 1, which ends the loop before
        // substr could be given a start past the end.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
        {
            // An empty first line matches no key; only the chat layer stops there.
            if (lineNumber == 0 && !emptyFirstLineEnds)
                continue;
            break;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = withoutLeadingSpaces(line.substr(0, colon));
        const std::string value = withoutLeadingSpaces(line.substr(colon + 1));
        if (key.size() > kMaxKey || value.size() > kMaxValue)
        {
            irr::os::Printer::log("oconf.bar: key or value too long, line ignored", key.substr(0, kMaxKey).c_str(),
                                  irr::ELL_WARNING);
            continue;
        }
        if (key == "QGI")
            m_gameId = XP_API_ATOI(value.c_str());
        else if (key == "XPlayerURL")
        {
            m_url = value;
            const size_t hostStart = value.find('/', value.find('/') + 1);
            if (hostStart != std::string::npos && value.find('/') != std::string::npos)
            {
                const size_t hostEnd = value.find('/', hostStart + 1);
                m_host = value.substr(hostStart + 1,
                                      hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart - 1);
                m_path = hostEnd == std::string::npos ? std::string() : value.substr(hostEnd);
            }
            else
            {
                m_host.clear();
                m_path.clear();
            }
        }
        else if (key == "XPPHPVerNo")
            m_version = value;
        else if (key == "GameVer")
        {
            m_gameVersion = value;
            m_hasGameVersion = true;
        }
        else if (key == "ChatServer")
            m_chatServer = value;
        else if (key == "ChatDomian")
            m_chatDomain = value;
        else if (key == "ChatRoomDomian")
            m_chatRoomDomain = value;
    }
}

} // namespace qmlive
