// A small stage of the shackle chain's tests, built with the content builder and played through the level world with
// the real hero and the demo bundle mounted: level ground, the final boss (205) hovering over the middle, and a short
// chain of way points for it. The level's frames are never run: the test steps the chain itself, so the boss only
// does what the chain does to it.
#pragma once

#include "tests/game/bosses/projectiles/ParabolaStage.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/CActor_WeaponChain.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <string>
#include <vector>

namespace chain_test
{

using irr::core::vector3df;
using CWarnings = parabola_stage::CLogLines;

//! A stage the bundle does not build, for these tests alone: its files live in the test's own archive, never in the bundle.
constexpr int STAGE = 17;
constexpr int BOSS_ID = 1;
constexpr int BOSS_AT[3] = {0, 900, 0};
constexpr int BOSS_HP = 1000;
//! The hero stands 800 in front of the boss, facing it.
constexpr int HERO_AT[2] = {0, -800};
constexpr int WAY_FIRST = 11;
constexpr int WAY_COUNT = 4;
constexpr int WAY_POINTS[WAY_COUNT][2] = {{-1500, 500}, {1500, 500}, {1500, -1000}, {-1500, -1000}};

inline std::vector<uint8_t> BuildStageArchive()
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], 0)};
    const int at[2] = {BOSS_AT[0], BOSS_AT[2]};
    content::SDesignActor boss = content::CDemoPropStage::standing(BOSS_ID, 205, at, 0, {BOSS_HP});
    boss.Record.Pos[1] = BOSS_AT[1];
    boss.Record.LookAt[1] = BOSS_AT[1];
    boss.Record.WayPoint[0] = WAY_FIRST;
    boss.Record.WayPoint[1] = -1;
    actors.push_back(boss);
    std::vector<content::SDesignWayPoint> points;
    for (int i = 0; i < WAY_COUNT; ++i)
        points.push_back(content::CDemoCameraRoutes::point(WAY_FIRST + i, WAY_POINTS[i][0], 0, WAY_POINTS[i][1],
                                                           i + 1 < WAY_COUNT ? WAY_FIRST + i + 1 : -1, "way"));
    content::CZipWriter zip(true);
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE),
                                            content::CDemoPropStage::flatOptions(STAGE, 0),
                                            content::CDemoPropStage::design(actors, {}, points), nullptr))
        return {};
    return zip.build();
}

inline const std::vector<uint8_t>& StageArchive()
{
    static const std::vector<uint8_t> archive = BuildStageArchive();
    return archive;
}

//! The stage in play at 30 ms (mode 1) or 60 ms (mode 0) frames with the boss, the hero waiting in front of it with a
//! HUD of the test's own, and chains made by the game's own maker.
class CChainStage : public enemy_play::CEnemyPlayStage
{
public:
    explicit CChainStage(int mode = 1, bool nullDriver = true)
        : CEnemyPlayStage(STAGE, mode, nullptr, &StageArchive(), nullDriver)
    {
        if (!m_bLoaded)
            return;
        boss = dynamic_cast<CActor_Boss_TarvikPobo*>(Actor(BOSS_ID));
        HoldHero(HeroAt(), vector3df(0.0f, 0.0f, 1.0f));
        // The level's frames never run: the hero's model is put where he stands, so his hand is where he is.
        hero->UpdateRotateAndPosition();
        hero->m_pHUD = &m_Hud;
    }

    ~CChainStage() { ForgetHud(); }

    void ForgetHud()
    {
        if (hero)
            hero->m_pHUD = nullptr;
    }

    static vector3df HeroAt() { return vector3df(static_cast<float>(HERO_AT[0]), 0.0f, static_cast<float>(HERO_AT[1])); }

    //! A chain made by its spawn id and laid at point for the boss, as the dying chain witch leaves it.
    CActor_WeaponChain* LayChain(vector3df point)
    {
        auto* chain = dynamic_cast<CActor_WeaponChain*>(Actors().CreateTempActor(CActor_WeaponChain::SPAWN_ID));
        if (chain)
            chain->InitWeapon(point, boss);
        return chain;
    }

    //! The chain's own update as the actors manager runs it, with the frame time of the stage's mode (or ms).
    void Step(CActor_WeaponChain* chain, int updates = 1, int ms = 0) const
    {
        for (int i = 0; i < updates; ++i)
        {
            chain->m_fFrameTime = static_cast<float>(ms > 0 ? ms : FrameMs());
            chain->Update();
        }
    }

    //! The hero holds the chain, standing with it (his state 22), the chain in his hand.
    void Carry(CActor_WeaponChain* chain)
    {
        hero->m_pWeaponActor = chain;
        hero->m_nState = HERO_STATE_WAITWITHWEAPON;
        chain->EnterState(CActor_WeaponChain::CHAIN_IN_HAND);
    }

    //! The hero throws the carried chain (his state 25), aimed at the boss or not; his throwing clip stands at
    //! clipMs.
    void Throw(CActor_WeaponChain* chain, bool aimed, int clipMs)
    {
        hero->m_nState = HERO_STATE_WEAPONATTACK;
        chain->SetThrowToTarget(aimed ? 1 : 0);
        chain->EnterState(CActor_WeaponChain::CHAIN_THROWN);
        hero->m_nAnimTime = clipMs;
    }

    //! A chain laid at the hero's feet, picked up, carried one update, thrown (aimed at the boss or not) and let go
    //! of: the chain in flight, or null when none could be made.
    CActor_WeaponChain* ThrowNewChain(bool aimed)
    {
        CActor_WeaponChain* chain = LayChain(HeroAt());
        if (!chain)
            return nullptr;
        Carry(chain);
        Step(chain);
        Throw(chain, aimed, CActor_WeaponChain::RELEASE_MS + 1);
        Step(chain);
        return chain;
    }

    CActorsManager& Actors() { return *m_AI.GetActorsManager(); }

    CActor_Boss_TarvikPobo* boss = nullptr;
    HUD m_Hud;
};

} // namespace chain_test
