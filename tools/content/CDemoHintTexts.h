// The demo's texts of the HUD's hint boxes and toasts, for every language's string pack: what the rides (the mule and
// the cart), the whack-a-mole holes and the level's key tell the player, and the title of the first box style. The
// final boss's chain hint lies with its arena.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoHintTexts
{
public:
    //! The hint texts' pack (string n of a hint is id 0x1000 + n).
    static constexpr int HINT_PACK = 0x1000;
    //! Steering by tilt, the arrow keys in a window: the cart's first hint (type 20) and the mule's second (24).
    static constexpr int STEER = HINT_PACK + 53;
    //! The mule runs by itself and jumps: its first hint (type 21).
    static constexpr int MULE_RIDE = HINT_PACK + 44;
    //! The cart rolls by itself and jumps: its second hint (type 15).
    static constexpr int CART_RIDE = HINT_PACK + 46;
    //! The whack-a-mole game's rules (type 36).
    static constexpr int HOLES_GAME = HINT_PACK + 33;
    //! The falling line when the holes' game ends short of its score (toast type 44).
    static constexpr int HOLES_RETRY = HINT_PACK + 32;
    //! The falling line when the level's key is taken (toast type 43).
    static constexpr int KEY_FOUND = HINT_PACK + 17;
    //! The title of the first box style ("How to play", 1139, is the second's).
    static constexpr int FIRST_STYLE_TITLE = 1138;

    //! Id and UTF-8 text pairs of a language (0 English .. 7).
    static std::vector<std::pair<int, std::string>> getTexts(int language);
};

} // namespace content
