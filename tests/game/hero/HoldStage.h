// The hold props' stage for the hero's tests, written with the content builder and played through the level world
// with the demo bundle mounted: level ground with a pushable statue, a turnable mirror, a chest of coins and a prison
// switch, each in its own corner, and a besom at the far middle, every one facing +z, the hero waiting in the middle.
// Keys go through the touch queue; the bank clips these states play have their demo lengths.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_Weapon.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_LaserAid.h"
#include "game/props/CActor_PrisonSwitch.h"
#include "game/props/CActor_StautePush.h"
#include "game/props/tables/PropTables.h"
#include "tools/content/CDemoHeroBank.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <string>
#include <vector>

namespace hold_test
{

using irr::core::vector3df;

//! A stage the bundle does not build: its files live in the test's own archive.
constexpr int STAGE = 17;
//! The seed of the generated ground round the level field, which the places by the border walls were chosen on.
constexpr int GROUND_SEED = 5;
constexpr int STATUE_ID = 1, MIRROR_ID = 2, CHEST_ID = 3, LEVER_ID = 4, BROOM_ID = 5;
constexpr int STATUE_AT[2] = {-1200, -1000};
constexpr int MIRROR_AT[2] = {1200, -1000};
constexpr int CHEST_AT[2] = {-1200, 1200};
constexpr int LEVER_AT[2] = {1200, 1200};
constexpr int BROOM_AT[2] = {0, 1600};
constexpr int CHEST_COINS = 3;

inline std::vector<uint8_t> BuildStageArchive(int chestCoins)
{
    using content::CDemoPropStage;
    std::vector<content::SDesignActor> actors = {CDemoPropStage::hero(0, 0, 0)};
    actors.push_back(CDemoPropStage::standing(STATUE_ID, 176, STATUE_AT, 0, {5}));
    actors.push_back(CDemoPropStage::standing(MIRROR_ID, 136, MIRROR_AT, 0, {0, 1}));
    actors.push_back(
        CDemoPropStage::standing(CHEST_ID, 35, CHEST_AT, 0, {0, AWARD_BONUS_COIN, chestCoins, AWARD_BONUS_HEALTH, 1}));
    actors.push_back(CDemoPropStage::standing(LEVER_ID, 114, LEVER_AT, 0, {}));
    actors.push_back(CDemoPropStage::standing(BROOM_ID, 241, BROOM_AT, 0, {}));
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            CDemoPropStage::flatOptions(GROUND_SEED, 0), CDemoPropStage::design(actors),
                                            nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive(int chestCoins)
{
    static const std::vector<uint8_t> few = BuildStageArchive(CHEST_COINS);
    static const std::vector<uint8_t> many = BuildStageArchive(50);
    return chestCoins == CHEST_COINS ? few : many;
}

constexpr float kPi = 3.14159265f;

inline float GroundDistance(const vector3df& a, const vector3df& b)
{
    return vector3df(a.X - b.X, 0.0f, a.Z - b.Z).getLength();
}

inline vector3df At(const int (&at)[2])
{
    return vector3df(static_cast<float>(at[0]), 0.0f, static_cast<float>(at[1]));
}

//! The stage in play at 30 ms (mode 1) or 60 ms (mode 0) frames.
class CHoldStage : public enemy_play::CEnemyPlayStage
{
public:
    explicit CHoldStage(int mode, int chestCoins = CHEST_COINS)
        : CEnemyPlayStage(STAGE, mode, nullptr, &StageArchive(chestCoins))
    {
        // The hold clips at the lengths the demo bank gives them.
        for (int slot : {143, 144, 145, 146, 161, 162, 163, 164, 165, 26, 27, 28, 30, 73, 81, 185, 196, 197})
            hero_test::BankClips()[slot] = {200000 + slot * 5000, content::CDemoHeroBank::clipOf(slot).second};
    }

    CActor_StautePush* Statue() const { return dynamic_cast<CActor_StautePush*>(Actor(STATUE_ID)); }
    CActor_LaserAid* Mirror() const { return dynamic_cast<CActor_LaserAid*>(Actor(MIRROR_ID)); }
    CActor_Chest* Chest() const { return dynamic_cast<CActor_Chest*>(Actor(CHEST_ID)); }
    CActor_PrisonSwitch* Lever() const { return dynamic_cast<CActor_PrisonSwitch*>(Actor(LEVER_ID)); }
    CActor_Weapon* Broom() const { return dynamic_cast<CActor_Weapon*>(Actor(BROOM_ID)); }

    //! Frames until the hero's state or sub-state changes (at most limit frames); how many ran.
    int FramesUntilChange(int limit = 400)
    {
        const int state = hero->m_nState, sub = hero->m_nSubState;
        int n = 0;
        while (n < limit && hero->m_nState == state && hero->m_nSubState == sub)
        {
            Frame();
            ++n;
        }
        return n;
    }

    //! Frames a clip of len ms takes to end at this frame time, counted from the frame it was set in (its clock
    //! starting at start ms).
    int FramesToEnd(int slot, int start = 0) const
    {
        const int len = content::CDemoHeroBank::clipOf(slot).second;
        return (len - start + FrameMs() - 1) / FrameMs();
    }
};

} // namespace hold_test
