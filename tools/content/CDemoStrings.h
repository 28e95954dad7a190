// The demo's string files for "garvostrings.bar": the texts the demo shows, in all eight languages.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <vector>

namespace content
{

class CDemoStrings
{
public:
    //! Id of the title's "touch to start" text.
    static const int TITLE_TEXT = 1057;

    //! "strings/EN.bar" to "strings/ZH.bar".
    static std::vector<CDemoBundle::SEntry> getEntries();
};

} // namespace content
