// The demo's texts of the options screens, the language choice and the pad layout screen, for every language's
// string pack.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoOptionTexts
{
public:
    //! Id and UTF-8 text pairs of a language (0 English .. 7); a text without a version in the language is English.
    static std::vector<std::pair<int, std::string>> getTexts(int language);
};

} // namespace content
