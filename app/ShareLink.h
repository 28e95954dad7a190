// The share link and the more-games page: an HTTP request whose answer opens in the system browser.
#pragma once

#include "platform/views/CActivityIndicatorView.h"

#include <memory>
#include <string>

class TwitterUtilityDelegate;
class MoreGarvoDelegate;

// The request flags g_bTouchTwitter and g_bTouchMoreGarvo belong to their sessions.
extern TwitterUtilityDelegate* g_pTwDelegate;
extern MoreGarvoDelegate* g_pMoreGarvoDelegate;

//! The game's own code, sent as both the "from" and the "game" of a share request.
extern const char* const k_gameCode;
extern const char* const k_version;
//! The share request's language code by the game's language index (0 English .. 7 Chinese).
extern const char* const k_langText[8];
//! The fixed more-games link.
extern const char* const k_moreGarvoLink;

//! The share request's URL: the template's placeholders replaced in order, spaces of the model turned into "_".
std::string ShareLinkURL(int language, const char* country, const char* model, const char* firmware,
                         const char* udid);
//! The "no connection" alert of a link, by the game's language index.
const char* LinkAlertMessage(int language);
const char* LinkAlertButton(int language);

//! A link request's time limit in seconds.
constexpr double kLinkTimeoutSeconds = 13.0;

//! A link's activity indicator: large, white, 50 x 50 in the middle of the player's landscape picture, hidden, on
//! the game's view.
std::shared_ptr<platform::CActivityIndicatorView> MakeLinkActivityIndicator();
//! Not hidden, spinning, opaque.
void ShowLinkActivityIndicator(platform::CActivityIndicatorView& indicator);
//! Stopped and taken off the game's view.
void RemoveLinkActivityIndicator(platform::CActivityIndicatorView& indicator);
//! The "no connection" alert in the language: an empty title, the message and its one button, over the game's
//! landscape picture until the player taps it.
void ShowLinkAlert(int language);

void TwitterInitialize();
void TouchTwitter();
void MoreGarvoInitialize();
void TouchMoreGarvo();
