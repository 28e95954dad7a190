// The demo's texts of the mini-game select, the achievements screen and the play list, for every language's pack.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoScreenTexts
{
public:
    //! Achievement titles start here (one per achievement), their descriptions at DESCRIPTION_FIRST.
    static constexpr int TITLE_FIRST = 0x5800;
    static constexpr int DESCRIPTION_FIRST = 0x580E;
    static constexpr int ACHIEVEMENT_COUNT = 14;

    //! Id and UTF-8 text pairs of a language (0 English .. 7); a text without a version in the language is English.
    static std::vector<std::pair<int, std::string>> getTexts(int language);
};

} // namespace content
