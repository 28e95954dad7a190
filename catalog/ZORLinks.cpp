// Link templates of the catalog.
#include "catalog/ZORLinks.h"

#include "catalog/ZOR.h"
#include "catalog/ZORDevice.h"

namespace ZORLinks
{
const char* const kCatalogServer = "http://catalog.invalid";
const char* const kRedirectServer = "http://redirect.invalid";
const char* const kReachabilityHost = "reachability.invalid";

// The pairs run one after the other over the whole text, so a later word is also replaced inside
// values put in earlier; the order of values is part of the result.
std::string fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& [word, value] : values)
    {
        // The search goes on behind the inserted value, so a value that contains its own word,
        // such as LANG2 for LANG, does not loop forever.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size()))
            text.replace(at, word.size(), value);
    }
    return text;
}

namespace
{
//! VERSION, FROM, LANG, COUNTRY, DEVICE, FIRMWARE, UDIDPHONE in this order, after GAME when a game is given.
std::vector<std::pair<std::string, std::string>> placeholders(const std::string* gameCode)
{
    const platform::SDeviceFacts facts = ZORDevice::facts();
    std::vector<std::pair<std::string, std::string>> values;
    if (gameCode)
        values.push_back({"GAME", *gameCode});
    // The search is case-sensitive, so lower-case parameter names such as "version=" stay while
    // VERSION is filled.
    values.insert(values.end(), {{"VERSION", ZOR::s_zorDataVersion},
                                 {"FROM", ZOR::s_zorDataGame},
                                 {"LANG", ZOR::s_zorDataLang},
                                 {"COUNTRY", ZOR::s_zorDataLocale},
                                 {"DEVICE", facts.machine},
                                 {"FIRMWARE", facts.firmware},
                                 {"UDIDPHONE", facts.identifier}});
    return values;
}
} // namespace

std::string configUrl()
{
    // The server and path are joined on after the filling, so no placeholder is looked for in
    // them. The query has no GAME, hence the null game code.
    return std::string(kCatalogServer) + "/getAdvertisedGames140.php?" +
           fill("lang=LANG&reg=COUNTRY&game=FROM&version=VERSION&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE&LITE=1",
                placeholders(nullptr));
}

std::string buyLink(const std::string& gameCode, bool video, const std::string& specialCategory)
{
    // The two queries differ only in "t=video".
    const char* query = video ? "from=FROM&op=IPHO&pp=1&t=video&game=GAME&ver=VERSION&lg=LANG&country=COUNTRY&d=DEVICE"
                                "&f=FIRMWARE&udid=UDIDPHONE"
                              : "from=FROM&op=IPHO&pp=1&game=GAME&ver=VERSION&lg=LANG&country=COUNTRY&d=DEVICE"
                                "&f=FIRMWARE&udid=UDIDPHONE";
    std::string link = std::string(kRedirectServer) + "/redir/?" + fill(query, placeholders(&gameCode));
    // Added after the filling and without escaping: the category goes out exactly as given, so it
    // must already be fit for a query.
    if (!specialCategory.empty())
        link += "&spec_cat=" + specialCategory;
    return link;
}
} // namespace ZORLinks
