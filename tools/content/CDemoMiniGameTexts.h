// The demo's texts of the mini-game session: the intro, the four games' description pages and title, and the
// level-up caption, for every language's string pack.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoMiniGameTexts
{
public:
    //! Id and UTF-8 text pairs of a language (0 English .. 7); a text without a version in the language is English.
    static std::vector<std::pair<int, std::string>> getTexts(int language);
};

} // namespace content
