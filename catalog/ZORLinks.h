// The catalog's links: the servers' fixed hosts and the placeholder templates (FROM, GAME, VERSION, LANG, COUNTRY,
// DEVICE, FIRMWARE, UDIDPHONE) filled word by word in the order each link gives.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZORLinks
{
extern const char* const kCatalogServer;  //!< "http://catalog.invalid"
extern const char* const kRedirectServer; //!< "http://redirect.invalid"
extern const char* const kReachabilityHost;

//! Replaces every occurrence of each placeholder in turn.
std::string fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values);

//! The configuration request's URL.
std::string configUrl();
//! The buy (or video) link of a game code, with "&spec_cat=" and the category when it is not empty.
std::string buyLink(const std::string& gameCode, bool video, const std::string& specialCategory);
} // namespace ZORLinks
