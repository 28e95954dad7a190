// The HUD's hint-box frames of the menu bank.
#include "tools/content/CDemoHintBoxes.h"

#include "tools/content/CDemoMenuArt.h"

namespace content
{
namespace
{
//! The box animations in the order of their frames: the first style's big and small box, the second style's.
const int HINT_BOX_ANIMS[CDemoHintBoxes::FRAME_COUNT] = {5, 23, 21, 25};
constexpr uint32_t HINT_BOX_RIM[2] = {0xFFE8B848u, 0xFF78C8E8u};
//! The badges' discs, dark enough for the light symbol on them.
constexpr uint32_t HINT_BADGE[2] = {0xFF9A6A20u, 0xFF2F6F98u};
constexpr int HINT_BOX_RIM_WIDTH = 2;
constexpr int HINT_BADGE_SIDE = 36;
constexpr int HINT_BADGE_TOP = 84;

int HintBoxIndex(int anim)
{
    for (int i = 0; i < CDemoHintBoxes::FRAME_COUNT; ++i)
        if (HINT_BOX_ANIMS[i] == anim)
            return i;
    return -1;
}

//! The box of a frame (its index in HINT_BOX_ANIMS); -1 for a frame that is no box's.
int HintBoxOfFrame(int frame)
{
    const int n = frame - CDemoHintBoxes::FIRST_FRAME;
    return n >= 0 && n < CDemoHintBoxes::FRAME_COUNT ? n : -1;
}
} // namespace

bool CDemoHintBoxes::isBoxAnim(int anim)
{
    return HintBoxIndex(anim) >= 0;
}

int CDemoHintBoxes::frame(int anim)
{
    const int box = HintBoxIndex(anim);
    return box < 0 ? -1 : FIRST_FRAME + box;
}

int CDemoHintBoxes::bottom(int anim)
{
    if (!isBoxAnim(anim))
        return 0;
    return anim == 5 || anim == 21 ? BIG_BOTTOM : SMALL_BOTTOM;
}

std::vector<CDemoHintBoxes::SRect> CDemoHintBoxes::rects(int frame)
{
    const int box = HintBoxOfFrame(frame);
    if (box < 0)
        return {};
    const uint32_t rim = HINT_BOX_RIM[box / 2];
    constexpr int inner = 1 + HINT_BOX_RIM_WIDTH;
    const int b = bottom(HINT_BOX_ANIMS[box]);
    // The band for the title, ruled off the panel that holds the text.
    return {
        {LEFT, TOP, RIGHT, b, OUTLINE},
        {LEFT + 1, TOP + 1, RIGHT - 1, b - 1, rim},
        {LEFT + inner, TOP + inner, RIGHT - inner, b - inner, PANEL},
        {LEFT + inner, TOP + inner, RIGHT - inner, BAND_BOTTOM, BAND},
        {LEFT + inner, BAND_BOTTOM, RIGHT - inner, BAND_BOTTOM + HINT_BOX_RIM_WIDTH, rim},
    };
}

bool CDemoHintBoxes::icon(int frame, SIcon& out)
{
    const int box = HintBoxOfFrame(frame);
    if (box < 0)
        return false;
    const bool first = box / 2 == 0;
    out.x = LEFT + 6;
    out.y = HINT_BADGE_TOP;
    out.picture = CDemoMenuArt::badge(first ? CShapeField::SYMBOL_INFO : CShapeField::SYMBOL_QUESTION, HINT_BADGE_SIDE,
                                      HINT_BADGE[box / 2]);
    return true;
}

} // namespace content
