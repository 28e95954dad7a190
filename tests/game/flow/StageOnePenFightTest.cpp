// Stage 1's animal pen in the south-west corner, and the skeletons' crypt north of it, fought through the touch keys
// until their enemies are beaten or the fight has run two minutes: the fire pig and the wolf die at a touch and are
// flung away, the skeletons rush, skid and collapse, the pumpkins hop, the coins scatter, and the hero is burnt,
// knocked about and thrown. Each frame every one of them, the hero, the enemies and the coins lying on the ground,
// stands inside the border walls' planes: nothing is thrown, flung, skidded or hopped onto a wall's ledge or beyond.
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/StageOnePlayFixture.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsMesh.h"
#include "game/props/CActor_Bonus.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{

using irr::core::vector3df;

//! The playfield: the ground meshes' extent, on whose edges the border walls stand.
struct SPenField
{
    float MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0;

    float ToBorder(const vector3df& p) const { return std::min({p.X - MinX, MaxX - p.X, p.Z - MinZ, MaxZ - p.Z}); }
};

SPenField PenFieldOf(const CM3DXPhysics& world)
{
    SPenField f{1e9f, -1e9f, 1e9f, -1e9f};
    for (const CM3DXPhysicsMesh* mesh : world.m_Meshes)
    {
        f.MinX = std::min(f.MinX, static_cast<float>(mesh->m_nMinX));
        f.MaxX = std::max(f.MaxX, static_cast<float>(mesh->m_nMaxX));
        f.MinZ = std::min(f.MinZ, static_cast<float>(mesh->m_nMinZ));
        f.MaxZ = std::max(f.MaxZ, static_cast<float>(mesh->m_nMaxZ));
    }
    return f;
}

//! The pen and the crypt beside it: the stage's west part, south of the witches' north-west.
bool InThePen(const vector3df& p)
{
    return p.X < -1000.0f && p.Z < 1200.0f;
}

class StageOnePenFightTest : public StageOnePlayFixture
{
};

TEST_F(StageOnePenFightTest, NothingIsThrownOntoOrBeyondABorderWall)
{
    playStageOne();
    CActor_Hero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    const CM3DXPhysics* world = m_game->GetAIManager()->GetBackGround()->m_pPhysics;
    ASSERT_NE(world, nullptr);
    const SPenField field = PenFieldOf(*world);
    ASSERT_GT(field.MaxX - field.MinX, 4000.0f);
    // Set-up: the hero at the pen's open side, between the pig and the wolf and the pumpkin by them.
    PlaceHero(-1700.0f, -1600.0f, vector3df(-2300.0f, 0.0f, -1600.0f));
    CTouchFingers fingers(m_game.get());
    fingers.SetPace(3, 3);
    CGameCamera* camera = m_game->GetAIManager()->GetGameCamera();

    // The pen's enemies at the start, to count those beaten.
    std::set<const CActorBase*> penned;
    for (int k = 0; CActorBase* a = Actors()->FindActor(k); ++k)
        if (a->IsEnemy() && a->IsActivate() && InThePen(a->m_vPos))
            penned.insert(a);
    std::string outside;
    int hurtFrames = 0;
    float nearestWall = 1e9f;
    for (int f = 0; f < 4000; ++f)
    {
        // The fight goes on however often he is hit: the hit points he lost come back before they run out.
        if (hero->m_nHP < 40)
            hero->m_nHP = hero->m_pProperty[0] = 100;
        fingers.Step();
        // At the nearest enemy standing in the pen: the stick toward it, circling it once near, punching and now and
        // then jumping.
        const CActorBase* target = nullptr;
        float distance = 1e9f;
        CActorsManager* actors = Actors();
        for (int k = 0; CActorBase* a = actors->FindActor(k); ++k)
            if (a->IsEnemy() && a->IsActivate() && static_cast<CActor_Enemy*>(a)->IsLiving() && InThePen(a->m_vPos))
            {
                const float d = CTouchKeys::GroundDistance(a->m_vPos, hero->m_vPos);
                if (d < distance)
                {
                    distance = d;
                    target = a;
                }
            }
        if (!target)
            break;
        const int toward = CTouchKeys::FacingTo(hero->m_vPos, target->m_vPos);
        fingers.Steer(distance > 250.0f ? toward : (toward + (f / 40 % 2 ? 0x4000 : 0xC000)) & 0xFFFF, camera);
        if (fingers.ButtonFree())
        {
            if (f % 7 == 0)
                fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 10);
            else
                fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 2);
        }
        frame();

        if (hero->m_nState == HERO_STATE_HURT || hero->m_nState == HERO_STATE_HURTHIP)
            ++hurtFrames;
        for (int k = -1;; ++k)
        {
            const CActorBase* a = k < 0 ? hero : actors->FindActor(k);
            if (!a)
                break;
            const auto* coin = a->m_nType == 10 ? dynamic_cast<const CActor_Bonus*>(a) : nullptr;
            // The hero, the enemies and the coins lying about (a coin taken flies to its counter through the air).
            if (!a->IsActivate() || !(a == hero || a->IsEnemy() || (coin && !coin->m_bFlying)))
                continue;
            const float border = field.ToBorder(a->m_vPos);
            nearestWall = std::min(nearestWall, border);
            if (border <= 0.0f && outside.size() < 2000)
                outside += "\n  frame " + std::to_string(f) + ": type " + std::to_string(a->m_nType) + " at " +
                           std::to_string(static_cast<int>(a->m_vPos.X)) + " " +
                           std::to_string(static_cast<int>(a->m_vPos.Y)) + " " +
                           std::to_string(static_cast<int>(a->m_vPos.Z));
        }
    }
    EXPECT_TRUE(outside.empty()) << "on or beyond a border wall's plane:" << outside;
    // The fight threw things about: enemies were beaten (the pig and the wolf flung off at their deaths), the hero
    // was hurt, and the walls were met.
    const auto beaten = std::count_if(penned.begin(), penned.end(), [](const CActorBase* a) { return !a->IsActivate(); });
    EXPECT_GE(beaten, 6) << "of the pen's " << penned.size() << " enemies beaten";
    EXPECT_GT(hurtFrames, 0);
    EXPECT_LT(nearestWall, 50.0f);
}

} // namespace
