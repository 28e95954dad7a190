// A stage of the casting witches' and black balls' tests, built with the content builder and played through the level
// world with the real hero and the shared demo bundle's models: level ground at height 0 over x and z -2000 to 2000
// (nothing beyond the border walls at 2400), the hero, and nothing else. The witches and balls are made through the
// actor manager by the game's own makers, except that the test hears the sounds they play (as the lightning's
// tests hear theirs).
#pragma once

#include "tests/game/bosses/projectiles/EleStage.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_BlackBall.h"
#include "game/bosses/CEnemy_WitchStandMagic.h"
#include "game/flow/CCinematicManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <string>
#include <vector>

namespace black_magic_stage
{

using irr::core::vector3df;

//! A stage the bundle does not build, for these tests alone (its files are mounted beside the bundle's).
constexpr int STAGE = 17;
constexpr int GROUND_Y = 0;
//! A place far beyond the stage's border, where there is no ground at all.
const vector3df NO_GROUND(20000.0f, 700.0f, 20000.0f);

inline std::vector<uint8_t> BuildStageArchive()
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(0, -1500, GROUND_Y)};
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, GROUND_Y),
                                            content::CDemoPropStage::design(actors, {}, {}), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

using ele_stage::CHeard;
using ele_stage::CountHeard;
using ele_stage::Heard;

//! The game's own makers, but the witches and balls let the test hear their sounds.
inline CActorBase* HearingMakers(int id)
{
    if (id == 10005)
        return new CHeard<CEnemy_WitchStandMagic>();
    if (id == 10003)
        return new CHeard<CActor_BlackBall>();
    return nullptr;
}

//! The stage in play in a frame mode (1: 30 ms, 0: 60 ms).
class CBlackMagicStage : public enemy_play::CEnemyPlayStage
{
public:
    //! nullDriver false: drawn on the GL screen that is current.
    explicit CBlackMagicStage(int mode, bool nullDriver = true)
        : CEnemyPlayStage(STAGE, mode, &HearingMakers, &StageArchive(), nullDriver)
    {
        Heard().clear();
    }

    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }
    CCinematicManager* Cinematics() const { return m_AI.GetCinematicManager(); }

    CEnemy_WitchStandMagic* MakeCaster() const
    {
        return dynamic_cast<CEnemy_WitchStandMagic*>(Actors()->CreateTempActor(10005));
    }
    CActor_BlackBall* MakeBall() const { return dynamic_cast<CActor_BlackBall*>(Actors()->CreateTempActor(10003)); }

    //! The temporary actors of a spawn id still in the table, oldest first.
    std::vector<CActorBase*> Spawned(int id) const
    {
        std::vector<CActorBase*> out;
        CActorsManager* a = Actors();
        for (int i = a->m_nPlacedCount; i < a->m_nActorCount; ++i)
            if (a->m_ppActors[i] && a->m_ppActors[i]->m_nType == id)
                out.push_back(a->m_ppActors[i]);
        return out;
    }
    //! The active black balls.
    std::vector<CActor_BlackBall*> Balls() const
    {
        std::vector<CActor_BlackBall*> out;
        for (CActorBase* a : Spawned(10003))
            if (a->IsActivate())
                out.push_back(dynamic_cast<CActor_BlackBall*>(a));
        return out;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    //! The hero waits at (x, ground, z) at full health, open to a blow, looking along +z.
    void Stand(float x, float z)
    {
        HoldHero(vector3df(x, static_cast<float>(GROUND_Y), z), vector3df(0.0f, 0.0f, 1.0f));
    }
    //! Puts the hero at a place without changing his state (scripted each frame).
    void Put(const vector3df& at)
    {
        hero->m_vPos = hero->m_vPrevPos = hero->m_vFootPos = hero->m_vPrevFootPos = at;
        hero->m_fBodyY = at.Y;
    }
};

} // namespace black_magic_stage
