// A stage of its own for the lightning and sound-wave projectiles, made by the content builder and played through the
// level world with the real hero (the shared demo bundle's models, the game's own makers): level ground at height 0
// over x and z -2000 to 2000, the hero, and six electric nets over way-point chains of 4, 5, 11 (a longer chain than
// beams have room for), 3 posts, a chain that names no way point, and a ring of 5. The hero is scripted frame by
// frame (place and facing), his own hit rules deciding what counts; the sounds the bolts and the circle play are
// heard through the test's makers.
#pragma once

#include "tests/game/bosses/projectiles/ParabolaStage.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/projectiles/CActor_EleNet.h"
#include "game/bosses/projectiles/CActor_FlashEle.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/hero/CActor_Hero.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace ele_stage
{

using irr::core::vector3df;

constexpr int STAGE = 17;
//! The nets' actor ids (the hero is 0).
enum
{
    NET_SQUARE = 1,
    NET_PENTAGON = 2,
    NET_LONG = 3,
    NET_SHORT = 4,
    NET_MISSING = 5,
    NET_RING = 6,
    NET_COUNT = 6,
};

//! A net: its place on the ground, its posts (x, y, z) in chain order and whether the last post links back to the
//! first.
struct SNetPlan
{
    int Id;
    std::array<int, 2> At;
    std::vector<std::array<int, 3>> Posts;
    bool Ring;
};

//! The chain of an odd net: count posts round (x, z) at radius r, height y.
inline std::vector<std::array<int, 3>> PostsRound(int x, int z, int r, int y, int count)
{
    std::vector<std::array<int, 3>> posts;
    for (int k = 0; k < count; ++k)
    {
        const double a = 6.283185307179586 * k / count;
        posts.push_back({x + static_cast<int>(std::lround(r * std::cos(a))), y,
                         z + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    return posts;
}

inline const std::vector<SNetPlan>& Nets()
{
    // The square's diagonals cross at its middle (-1200, -1200), 100 above the ground.
    static const std::vector<SNetPlan> nets = {
        {NET_SQUARE,
         {{-1200, -1200}},
         {{{-1600, 100, -1600}}, {{-800, 100, -1600}}, {{-800, 100, -800}}, {{-1600, 100, -800}}},
         false},
        {NET_PENTAGON, {{1100, -1100}}, PostsRound(1100, -1100, 500, 150, 5), false},
        {NET_LONG, {{1100, 1100}}, PostsRound(1100, 1100, 600, 100, 11), false},
        {NET_SHORT, {{-1200, 1100}}, PostsRound(-1200, 1100, 300, 100, 3), false},
        {NET_MISSING, {{0, 1000}}, {}, false},
        {NET_RING, {{0, 1700}}, PostsRound(0, 1700, 250, 100, 5), true},
    };
    return nets;
}

//! The first way-point id of each net's chain (after the camera routes' 0 to 10); the missing chain names 999.
inline int FirstPost(int net)
{
    int id = 11;
    for (const SNetPlan& plan : Nets())
    {
        if (plan.Id == net)
            return plan.Posts.empty() ? 999 : id;
        id += static_cast<int>(plan.Posts.size());
    }
    return -1;
}

//! The stage's design: the hero at (0, 0, -300) and the nets over their chains.
inline std::vector<uint8_t> BuildDesign()
{
    std::vector<content::SDesignActor> actors = {content::CDemoPropStage::hero(0, -300, 0)};
    std::vector<content::SDesignWayPoint> points;
    for (const SNetPlan& plan : Nets())
    {
        const int at[2] = {plan.At[0], plan.At[1]};
        content::SDesignActor net = content::CDemoPropStage::standing(plan.Id, 259, at, 0, {});
        const int first = FirstPost(plan.Id);
        net.Record.WayPoint[0] = first;
        actors.push_back(net);
        const int n = static_cast<int>(plan.Posts.size());
        for (int k = 0; k < n; ++k)
        {
            const int link = k + 1 < n ? first + k + 1 : (plan.Ring ? first : -1);
            const std::string name = "net" + std::to_string(plan.Id) + "_" + std::to_string(k);
            points.push_back(content::CDemoCameraRoutes::point(first + k, plan.Posts[k][0], plan.Posts[k][1],
                                                               plan.Posts[k][2], link, name.c_str()));
        }
    }
    return content::CDemoPropStage::design(actors, {}, points);
}

//! The stage's files (level ground over x and z -2000 to 2000) under "Stage/Stage17/".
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

//! The sound ids the bolts and circles the test's makers made have played, in order.
inline std::vector<int>& Heard()
{
    static std::vector<int> heard;
    return heard;
}

template <class TKind> class CHeard : public TKind
{
public:
    void PlayProjectileSound(int id) override { Heard().push_back(id); }
};

//! The game's own makers, but the bolts and circles let the test hear their sounds.
inline CActorBase* HearingMakers(int id)
{
    if (id == 10001)
        return new CHeard<CActor_FlashEle>();
    if (id == 10002)
        return new CHeard<CActor_EleCircle>();
    return nullptr;
}

inline int CountHeard(int id)
{
    int n = 0;
    for (int heard : Heard())
        n += heard == id;
    return n;
}

//! Keeps the warnings logged while it lives (the projectile tests' log).
using CWarnings = parabola_stage::CLogLines;

inline void ExpectNearVector(const vector3df& got, const vector3df& want, float tolerance)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

//! A caster: an enemy with nothing of its own, so that its throws go through the enemy base's own CreateCaster.
class CEleCaster : public CActor_Enemy
{
public:
    CEleCaster() { AllocateProperties(9); }
};

//! The stage in play. mode: 1 for 30 ms frames, 0 for 60 ms.
class CEleStage : public enemy_play::CEnemyPlayStage
{
public:
    //! nullDriver false: drawn with the driver in force (a GL test's screen current).
    explicit CEleStage(int mode, bool nullDriver = true)
        : CEnemyPlayStage(STAGE, mode, &HearingMakers, &SharedArchive(), nullDriver)
    {
        Heard().clear();
        if (hero)
            Script(vector3df(0.0f, 0.0f, -300.0f), 0);
    }

    CActor_EleNet* Net(int id) const { return dynamic_cast<CActor_EleNet*>(Actor(id)); }

    //! What the caster standing at `at`, aiming at the hero, casts of spawn id with the block (null: none).
    CActorBase* Cast(const vector3df& at, int id, const void* block)
    {
        m_Caster.m_pAIManager = &m_AI;
        m_Caster.m_pBackGround = m_AI.GetBackGround();
        m_Caster.m_pTarget = hero;
        m_Caster.m_vPos = at;
        return m_Caster.CreateCaster(id, const_cast<void*>(block));
    }
    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }

    //! Where the hero stands from now on, and his facing (16-bit yaw); he is put there before every frame.
    void Script(const vector3df& at, int yaw)
    {
        m_vHeroAt = at;
        m_nHeroYaw = yaw;
        Place();
    }

    //! One frame with the hero put where the script says first.
    void Step()
    {
        Place();
        Frame();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }

    vector3df m_vHeroAt;
    int m_nHeroYaw = 0;
    CEleCaster m_Caster;

private:
    void Place()
    {
        hero->m_vPos = hero->m_vPrevPos = hero->m_vFootPos = hero->m_vPrevFootPos = m_vHeroAt;
        hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing = m_nHeroYaw;
    }
};

} // namespace ele_stage
