#include "app/ShareLink.h"

#include "game/flow/CGame.h"
#include "game/flow/CGameMoreGarvo.h"
#include "game/flow/CGameTwitter.h"
#include "game/system/CDevice.h"

#include "platform/CLandscapeMapping.h"
#include "platform/views/CAlertView.h"

#include <cstdio>
#include <memory>

TwitterUtilityDelegate* g_pTwDelegate = nullptr;
MoreGarvoDelegate* g_pMoreGarvoDelegate = nullptr;

const char* const k_gameCode = "GV4I";
const char* const k_version = "1.0.0";
const char* const k_langText[8] = {"EN", "FR", "DE", "IT", "SP", "EN", "JP", "EN"};
// The redirect server and the more-games link are outside the program; ".invalid" names never resolve.
const char* const k_moreGarvoLink = "http://more.invalid/";

namespace
{
const char* const kShareTemplate = "http://redirect.invalid/redir/?from=FROMGAME&op=IPHO&pp=1&t=twitter&game=TOGAME"
                                   "&ver=VERSION&lg=LANG&country=COUNTRY&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE";

const char* const kAlertMessage[8] = {
    "Cannot connect to server. No network found. Please try again later.",
    "Impossible de se connecter au serveur. Aucun réseau trouvé. Veuillez réessayer plus tard.",
    "Verbindung zum Server konnte nicht hergestellt werden. Kein Netzwerk gefunden. Versuche es bitte später noch "
    "einmal.",
    "Impossibile connettersi al server. Rete non trovata. Si prega di riprovare più tardi.",
    "No se puede conectar con el servidor. No se encuentra ninguna red de conexión. Por favor, inténtalo más tarde.",
    "Cannot connect to server. No network found. Please try again later.",
    "サーバーに接続できません。ネットワークが見つかりません。のちほどもう一度お試しください。",
    "Cannot connect to server. No network found. Please try again later.",
};
const char* const kAlertButton[8] = {"OK", "OK", "OK", "OK", "Acep.", "Ok", "OK", "OK"};

// An index outside the eight languages takes English rather than reading past the tables.
int languageIndex(int language)
{
    return language >= 0 && language < 8 ? language : 0;
}

void replaceAll(std::string& text, const std::string& placeholder, const std::string& value)
{
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// An empty title, the message and its one button, over the game's landscape picture until the player taps it.
void showAlert(int language)
{
    auto alert = std::make_shared<platform::CAlertView>("", LinkAlertMessage(language), LinkAlertButton(language));
    const platform::SRect frame = alert->frame();
    alert->setFrame({(platform::CLandscapeMapping::kWindowWidth - frame.width) / 2,
                     (platform::CLandscapeMapping::kWindowHeight - frame.height) / 2, frame.width, frame.height});
    alert->show();
}

CDevice* deviceFacts()
{
    CGame* game = CGame::GetGame();
    return game ? game->GetDevice() : nullptr;
}
} // namespace

std::string ShareLinkURL(int language, const char* country, const char* model, const char* firmware,
                         const char* udid)
{
    std::string device = model ? model : "";
    for (char& c : device)
        if (c == ' ')
            c = '_';
    std::string url = kShareTemplate;
    replaceAll(url, "FROMGAME", k_gameCode);
    replaceAll(url, "TOGAME", k_gameCode);
    replaceAll(url, "VERSION", k_version);
    replaceAll(url, "LANG", k_langText[languageIndex(language)]);
    replaceAll(url, "COUNTRY", country ? country : "");
    replaceAll(url, "DEVICE", device);
    replaceAll(url, "FIRMWARE", firmware ? firmware : "");
    replaceAll(url, "UDIDPHONE", udid ? udid : "");
    return url;
}

const char* LinkAlertMessage(int language)
{
    return kAlertMessage[languageIndex(language)];
}

const char* LinkAlertButton(int language)
{
    return kAlertButton[languageIndex(language)];
}

// There is no HTTP client on this platform: a request is built and logged, then ends as a connection that fails to
// start, with the alert and the flag cleared, so that the session returns to the front end.
void TwitterInitialize() {}

void TouchTwitter()
{
    CDevice* device = deviceFacts();
    // The platform reports no separate model name; the machine string stands in for it.
    const std::string url =
        ShareLinkURL(languageSelectedNumber, device ? device->GetLocaleIdentifier() : "",
                     device ? device->GetPlatform() : "", device ? device->GetFirmware() : "",
                     device ? device->GetUUID() : "");
    std::fprintf(stderr, "garvo4: %s\n", url.c_str());
    g_pTwDelegate = nullptr;
    showAlert(languageSelectedNumber);
    g_bTouchTwitter = false;
}

void MoreGarvoInitialize() {}

void TouchMoreGarvo()
{
    std::fprintf(stderr, "garvo4: %s\n", k_moreGarvoLink);
    g_pMoreGarvoDelegate = nullptr;
    showAlert(moreGarvoLanguageNumber);
    g_bTouchMoreGarvo = false;
}
