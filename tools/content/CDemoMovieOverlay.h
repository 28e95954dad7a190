// The story movie's overlay content: its twelve subtitle lines in every language and the buttons' picture.
#pragma once

#include "tools/content/SPixelImage.h"

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoMovieOverlay
{
public:
    //! The first line's text id; the lines are FIRST_LINE .. FIRST_LINE + LINE_COUNT - 1.
    static constexpr int FIRST_LINE = 0x1400;
    static constexpr int LINE_COUNT = 12;
    //! The buttons' picture: a dark plate with a light rim and round corners.
    static constexpr uint32_t PLATE = 0xFF1E2A3Cu;
    static constexpr uint32_t RIM = 0xFFE0E8F0u;

    //! Id and UTF-8 text pairs of a language (0 English .. 7 Chinese).
    static std::vector<std::pair<int, std::string>> getTexts(int language);
    //! The picture of "buttonImage.png".
    static SPixelImage buttonImage();
    //! Writes "buttonImage.png" loose into the bundle folder.
    static bool writeTo(const std::string& outDir, std::string* error);
};

} // namespace content
