// The achievement pop-up's frames of the menu bank.
#include "tools/content/CDemoAchievementBox.h"

namespace content
{
namespace
{
constexpr uint32_t ACHIEVEMENT_RIM = 0xFFE8B848u;
constexpr int RIM_WIDTH = 2;
} // namespace

std::vector<CDemoHintBoxes::SRect> CDemoAchievementBox::rects(int thirds)
{
    if (thirds < 1 || thirds > 3)
        return {};
    // A partly open panel keeps its width and grows about its middle line.
    const int middle = (TOP + BOTTOM) / 2, half = (BOTTOM - TOP) * thirds / 6;
    const int t = thirds == 3 ? TOP : middle - half, b = thirds == 3 ? BOTTOM : middle + half;
    constexpr int inner = 1 + RIM_WIDTH;
    std::vector<CDemoHintBoxes::SRect> out = {
        {LEFT, t, RIGHT, b, CDemoHintBoxes::OUTLINE},
        {LEFT + 1, t + 1, RIGHT - 1, b - 1, ACHIEVEMENT_RIM},
        {LEFT + inner, t + inner, RIGHT - inner, b - inner, CDemoHintBoxes::PANEL},
    };
    // The open panel's band for the title, ruled off the part that holds the picture and the text.
    if (thirds == 3)
    {
        out.push_back({LEFT + inner, TOP + inner, RIGHT - inner, BAND_BOTTOM, CDemoHintBoxes::BAND});
        out.push_back({LEFT + inner, BAND_BOTTOM, RIGHT - inner, BAND_BOTTOM + RIM_WIDTH, ACHIEVEMENT_RIM});
    }
    return out;
}

std::vector<int> CDemoAchievementBox::animFrames(int anim)
{
    if (anim == OPEN_ANIM)
        return {FIRST_FRAME, FIRST_FRAME + 1};
    if (anim == CLOSE_ANIM)
        return {FIRST_FRAME + 1, FIRST_FRAME};
    return {};
}

} // namespace content
