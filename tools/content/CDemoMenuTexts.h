// The demo's texts of the pause menu and of the game over, result, help and credit screens, for every language's string
// pack.
#pragma once

#include "tools/content/CDemoCredits.h"

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoMenuTexts
{
public:
    static constexpr int CREDIT_FIRST = CDemoCredits::FIRST;
    static constexpr int CREDIT_COUNT = CDemoCredits::COUNT;
    static constexpr int HELP_FIRST = 23552;
    static constexpr int HELP_LAST = 23562;

    //! Id and UTF-8 text pairs of a language (0 English .. 7); a text without a version in the language is English.
    static std::vector<std::pair<int, std::string>> getTexts(int language);
};

} // namespace content
