// A stage of its own for the goose rider's big feathers and black hole, made by the content builder and played
// through the level world with the real hero: level ground at height 0 over x and z -2000 to 2000 (none beyond), the
// hero, and small stand-in models of the feather (its "Dummy01" bone swung up by the wind-up clip 1, held by the
// flight clip 0), its glow, the hole and the hole's burst (a clip of BURST_CLIP_MS), used where the shared bundle
// has none of its own. The hero counts the blows that reach him; the sounds the hole plays are heard through the
// test's makers.
#pragma once

#include "tests/game/bosses/projectiles/EleStage.h"
#include "tests/game/bosses/projectiles/ParabolaStage.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_BlackHole.h"
#include "game/bosses/CActor_WeaponPlume.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plume_stage
{

using irr::core::vector3df;

constexpr int STAGE = 5;
//! The stand-in feather's bone: at rest at the origin, the wind-up lifts it to WINDUP_RISE (model units, scaled by
//! the feather's 5.2) over WINDUP_CLIP_MS; the flight clip holds it at FLIGHT_RISE.
constexpr float WINDUP_RISE = 60.0f;
constexpr float FLIGHT_RISE = 40.0f;
constexpr float SWING = 20.0f;
constexpr int WINDUP_CLIP_MS = 600;
constexpr int FLIGHT_CLIP_MS = 400;
constexpr int BURST_CLIP_MS = 600;

using SPart = content::CDemoPlatforms::SPart;

//! The stand-in feather: a blade on the bone "Dummy01"; clip 0 (flight) from 0 to 400 ms, clip 1 (wind-up) from 500
//! to 1100 ms, which swings the bone from behind and low to in front and high.
inline std::vector<uint8_t> BuildFeather()
{
    const std::vector<SPart> parts = {{"Dummy01", {{0, 0, 0}}, {{{{-3, 0, -1}}, {{3, 30, 1}}}}}};
    content::CBdaeAnimationWriter animation;
    const int windUpStart = FLIGHT_CLIP_MS + 100;
    animation.Animations = {{{content::CBdaeAnimationWriter::vectorChannel(
                                 "Dummy01", 1, {0, FLIGHT_CLIP_MS, windUpStart, windUpStart + WINDUP_CLIP_MS},
                                 {{{0, FLIGHT_RISE, 0}}, {{0, FLIGHT_RISE, 0}}, {{0, 0, -SWING}}, {{0, WINDUP_RISE, SWING}}})},
                             {},
                             {}}};
    animation.Clips = {{"fly", 0, FLIGHT_CLIP_MS}, {"windup", windUpStart, windUpStart + WINDUP_CLIP_MS}};
    return content::CDemoPlatforms::buildParts("featherbig", parts, animation);
}

//! A still box: the feather's glow and the hole's body (with a looping clip 0 when clip is above 0).
inline std::vector<uint8_t> BuildBlob(const char* name, int clip)
{
    const std::vector<SPart> parts = {{"blob", {{0, 0, 0}}, {{{{-20, -20, -20}}, {{20, 20, 20}}}}}};
    content::CBdaeAnimationWriter animation;
    if (clip > 0)
    {
        animation.Animations = {{{content::CBdaeAnimationWriter::vectorChannel(
                                     "blob", 10, {0, clip / 2, clip}, {{{1, 1, 1}}, {{1.3f, 1.3f, 1.3f}}, {{1, 1, 1}}})},
                                 {},
                                 {}}};
        animation.Clips = {{"play", 0, clip}};
    }
    return content::CDemoPlatforms::buildParts(name, parts, animation);
}

inline std::vector<uint8_t> BuildDesign()
{
    return content::CDemoPropStage::design({content::CDemoPropStage::hero(0, -300, 0)});
}

//! The stage's files under "Stage/Stage5/" and the stand-in models.
inline std::vector<uint8_t> BuildArchive()
{
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, 0), BuildDesign(), nullptr))
        return {};
    const auto method = content::EZM_STORED;
    zip.addEntry(CActor_WeaponPlume::MODEL, BuildFeather(), method);
    zip.addEntry(CActor_WeaponPlume::EFFECT_MODEL, BuildBlob("feather_effect", 0), method);
    zip.addEntry(CActor_BlackHole::MODEL, BuildBlob("black_hole_effect", 500), method);
    zip.addEntry(CActor_BlackHole::BURST_MODEL, BuildBlob("black_hole_bomb", BURST_CLIP_MS), method);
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
