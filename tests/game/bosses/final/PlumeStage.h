// A stage of its own for the goose rider's big feathers and black hole, made by the content builder and played
// through the level world with the real hero and the shared bundle's models: level ground at height 0 over x and z
// -2000 to 2000 (none beyond) and the hero, who counts the blows that reach him; the sounds the hole plays are heard
// through the test's makers.
#pragma once

#include "tests/game/bosses/projectiles/EleStage.h"
#include "tests/game/bosses/projectiles/ParabolaStage.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_BlackHole.h"
#include "game/bosses/CActor_WeaponPlume.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CDemoFinalBossProps.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plume_stage
{

using irr::core::vector3df;

constexpr int STAGE = 17;

//! The length of the hole's burst clip in the bundle.
inline int BurstClipMs()
{
    const content::CDemoFinalBossProps::SModel* burst =
        content::CDemoFinalBossProps::find(content::CDemoFinalBossProps::HOLE_BURST_FILE);
    return burst && !burst->Clips.empty() ? burst->Clips[0].Length : 0;
}

inline std::vector<uint8_t> BuildDesign()
{
    return content::CDemoPropStage::design({content::CDemoPropStage::hero(0, -300, 0)});
}

//! The stage's files under "Stage/Stage17/".
inline std::vector<uint8_t> BuildArchive()
{
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, 0), BuildDesign(), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& SharedArchive()
{
    static const std::vector<uint8_t> archive = BuildArchive();
    return archive;
}

//! The sounds heard, as the lightning's tests hear them.
using ele_stage::Heard;

//! The game's own makers, but the holes let the test hear their sounds.
inline CActorBase* HearingMakers(int id)
{
    return id == 10004 ? new ele_stage::CHeard<CActor_BlackHole>() : nullptr;
}

//! The hero, who keeps the blows that reach him (before his own rules decide what they do).
class CCountingHero : public hero_test::CTestHero
{
public:
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        if (hit)
            m_Blows.push_back(*hit);
        return CTestHero::BeAttacked(hit);
    }
    std::vector<ATTACK_PARAM> m_Blows;
};

inline CActorBase* MakeCountingHero(int type)
{
    if (type != 1)
        return nullptr;
    auto* hero = new CCountingHero();
    hero->m_pGame = enemy_stage::HeroHome().Game;
    hero->m_pPad = enemy_stage::HeroHome().Pad;
    hero->m_pBlackScreen = nullptr;
    return hero;
}

using CWarnings = parabola_stage::CLogLines;

inline float Horizontal(const vector3df& a, const vector3df& b)
{
    return vector3df(a.X - b.X, 0.0f, a.Z - b.Z).getLength();
}

//! The stage in play. mode: 1 for 30 ms frames, 0 for 60 ms.
class CPlumeStage : public enemy_play::CEnemyPlayStage
{
public:
    explicit CPlumeStage(int mode)
        : CEnemyPlayStage(STAGE, mode, &HearingMakers, &SharedArchive(), true, &MakeCountingHero)
    {
        Heard().clear();
        // The trails are the effects manager's: without it a feather draws none.
        m_bEffects = LoadEffects() != nullptr;
        if (hero)
            Hold(vector3df(0.0f, 0.0f, -300.0f));
    }

    CCountingHero* Hero() const { return dynamic_cast<CCountingHero*>(hero); }
    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }

    CActor_WeaponPlume* MakeFeather()
    {
        return dynamic_cast<CActor_WeaponPlume*>(Actors()->CreateTempActor(10000));
    }
    CActor_BlackHole* MakeHole() { return dynamic_cast<CActor_BlackHole*>(Actors()->CreateTempActor(10004)); }

    //! The hero waiting at a place, open to a blow, at full health; held there before each frame when asked.
    void Hold(const vector3df& at, bool everyFrame = true)
    {
        m_vHeroAt = at;
        m_bHold = everyFrame;
        HoldHero(at, vector3df(0.0f, 0.0f, 1.0f));
    }
    void Release() { m_bHold = false; }

    //! One frame, the hero held first when he is held.
    void Step()
    {
        if (m_bHold)
            HoldHero(m_vHeroAt, vector3df(0.0f, 0.0f, 1.0f));
        Frame();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    //! Frames until done, at most limit; whether it was reached.
    template <class F> bool StepUntil(F done, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    vector3df m_vHeroAt;
    bool m_bHold = true;
    bool m_bEffects = false;
};

} // namespace plume_stage
