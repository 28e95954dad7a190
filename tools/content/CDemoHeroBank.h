// The hero's animation bank beyond the idle and the run: one clip file a slot for the slots the hero's states play,
// each driving the skin's joints, the punches placed on the common time line over their attack frames.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoHeroBank
{
public:
    //! Where slot's clip 0 starts on the common time line and how long it is (ms).
    static std::pair<int32_t, int32_t> clipOf(int slot);
    //! The clip file of a slot: clip 0 on every joint of "Actors/garvo_skin.bdae".
    static std::vector<uint8_t> buildSlot(int slot);
    //! The slots this builder writes (the idle 0 and the run 1 come with the demo animations).
    static const std::vector<int>& slots();
    //! Archive names and bytes of every slot's file for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
