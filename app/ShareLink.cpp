#include "app/ShareLink.h"

#include "app/MoreGarvoDelegate.h"
#include "app/TwitterUtilityDelegate.h"

#include "game/flow/CGame.h"
#include "game/flow/CGameMoreGarvo.h"
#include "game/flow/CGameTwitter.h"
#include "game/system/CDevice.h"

#include "platform/CLandscapeMapping.h"
#include "platform/views/CAlertView.h"
#include "platform/views/CViewWindow.h"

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

std::shared_ptr<platform::CActivityIndicatorView> MakeLinkActivityIndicator()
{
    // The tablet kept its 50 x 50 indicator about the middle of the screen (flexible margins on every side): the
    // middle of the game's portrait view, which is that of the landscape picture the player sees.
    const float side = 50.f;
    auto indicator = std::make_shared<platform::CActivityIndicatorView>(
        platform::SRect{(platform::CLandscapeMapping::kViewWidth - side) / 2,
                        (platform::CLandscapeMapping::kViewHeight - side) / 2, side, side});
    platform::CViewWindow::shared().glView()->addSubview(indicator);
    indicator->setHidden(true);
    return indicator;
}

void ShowLinkActivityIndicator(platform::CActivityIndicatorView& indicator)
{
    indicator.setHidden(false);
    indicator.startAnimating();
    indicator.setAlpha(1.f);
}

void RemoveLinkActivityIndicator(platform::CActivityIndicatorView& indicator)
{
    indicator.stopAnimating();
    indicator.removeFromSuperview();
}

void ShowLinkAlert(int language)
{
    auto alert = std::make_shared<platform::CAlertView>("", LinkAlertMessage(language), LinkAlertButton(language));
    const platform::SRect frame = alert->frame();
    alert->setFrame({(platform::CLandscapeMapping::kWindowWidth - frame.width) / 2,
                     (platform::CLandscapeMapping::kWindowHeight - frame.height) / 2, frame.width, frame.height});
    alert->show();
}

void TwitterInitialize()
{
    g_pTwDelegate = new TwitterUtilityDelegate();
}

void TouchTwitter()
{
    if (!g_pTwDelegate)
        return;
    CDevice* device = deviceFacts();
    // The platform reports no separate model name; the machine string stands in for it.
    const std::string url =
        ShareLinkURL(languageSelectedNumber, device ? device->GetLocaleIdentifier() : "",
                     device ? device->GetPlatform() : "", device ? device->GetFirmware() : "",
                     device ? device->GetUUID() : "");
    g_pTwDelegate->start(url);
}

void MoreGarvoInitialize()
{
    g_pMoreGarvoDelegate = new MoreGarvoDelegate();
}

void TouchMoreGarvo()
{
    if (g_pMoreGarvoDelegate)
        g_pMoreGarvoDelegate->start(k_moreGarvoLink);
}
