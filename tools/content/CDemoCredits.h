// The demo's credits: the 272 entries that the help and about screen and the ending scroll. A title card (its
// heading, a thank-you line and the version's line), then each role as a heading over the people who filled it, a
// blank line after each group. Headings are in the pack's language; names are the same in every language.
#pragma once

#include <string>
#include <vector>

namespace content
{

class CDemoCredits
{
public:
    static constexpr int FIRST = 21504;
    static constexpr int COUNT = 272;
    //! The entry the game draws as one line with the version text under it.
    static constexpr int VERSION_LINE = 2;
    //! The marker a heading starts with (the game draws such entries in its heading font).
    static constexpr const char* HEADING = "\\0";

    //! The COUNT entries of a language (0 English .. 7), UTF-8.
    static std::vector<std::string> lines(int language);
    //! Whether entry k is a person's name.
    static bool isName(int k);
};

} // namespace content
