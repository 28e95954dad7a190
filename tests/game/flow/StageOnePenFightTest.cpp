// Stage 1's animal pen in the south-west corner, and the skeletons' crypt north of it, fought through the touch keys
// until their enemies are beaten or the fight has run two minutes: the fire pig and the wolf die at a touch and are
// flung away, the skeletons rush, skid and collapse, the pumpkins hop, the coins scatter, and the hero is burnt,
// knocked about and thrown. Each frame every one of them, the hero, the enemies and the coins lying on the ground,
// stands inside the border walls' planes: nothing is thrown, flung, skidded or hopped onto a wall's ledge or beyond.
// The witches, fought in the yard and the north-west, fly inside those planes too, and the hero let fall onto the
// porcupine's back falls when it rolls out from under him.
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/StageOnePlayFixture.h"

#include "tools/content/CDemoEnemyStages.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsMesh.h"
#include "game/enemies/CEnemy_StateDriven.h"
#include "game/props/CActor_Bonus.h"

#include <algorithm>
#include <cstdio>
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

TEST_F(StageOnePenFightTest, WhenThePorcupineRollsOutFromUnderTheHeroHeFalls)
{
    // Set-up: the hero let fall onto the porcupine's back; it rolls at him, out from under him. Each frame he stands
    // on it only while it is under him, and once it has left he is on the ground or falling to it, never left
    // standing in the air.
    playStageOne();
    CActor_Hero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    CGameObjectManager* objects = m_game->GetAIManager()->GetGameObjectManager();
    auto* porcupine = dynamic_cast<CActor_Enemy*>(objects->GetActorObject(content::CDemoEnemyStages::PORCUPINE)->m_pActor);
    ASSERT_NE(porcupine, nullptr);
    ASSERT_TRUE(porcupine->IsActivate());
    CBackGround* ground = m_game->GetAIManager()->GetBackGround();
    for (int f = 0; f < 10; ++f)
        SafeFrame();
    const vector3df at = porcupine->m_vPos;
    hero->m_vPos = hero->m_vPrevPos = vector3df(at.X, at.Y + 400.0f, at.Z);
    hero->m_fBodyY = hero->m_vPos.Y;
    hero->SetState(HERO_STATE_JUMP, 0, 0);
    hero->m_nSubState = 1;
    hero->m_fVSpeed = 0.0f;
    int onIt = 0, inTheAir = 0, longestInTheAir = 0;
    bool left = false;
    std::string where;
    for (int f = 0; f < 400; ++f)
    {
        hero->m_nInvincible = 1000;
        SafeFrame();
        const bool under = CTouchKeys::GroundDistance(porcupine->m_vPos, hero->m_vPos) < 60.0f;
        onIt += hero->m_pStandActor == porcupine ? 1 : 0;
        if (onIt && !under)
            left = true;
        // Standing, not jumping or falling, with nothing under his feet.
        float y = -1e9f;
        ground->GetHeightWithActor(hero->m_vPos.X, hero->m_vPos.Z, hero->m_vPos.Y + 100.0f, &y, hero, 0, nullptr);
        const bool floating = hero->m_nState != HERO_STATE_JUMP && hero->m_vPos.Y > y + 20.0f;
        inTheAir = floating ? inTheAir + 1 : 0;
        if (inTheAir > longestInTheAir)
        {
            longestInTheAir = inTheAir;
            where = std::to_string(int(hero->m_vPos.Y)) + " over the ground at " + std::to_string(int(y)) +
                    ", the porcupine " + std::to_string(int(CTouchKeys::GroundDistance(porcupine->m_vPos, hero->m_vPos))) +
                    " away, state " + std::to_string(hero->m_nState) + ", its state " +
                    std::to_string(static_cast<const CEnemy_StateDriven*>(static_cast<CActorBase*>(porcupine))->GetState()) +
                    " at " + std::to_string(int(porcupine->m_vPos.Y)) + ", standing on " +
                    (hero->m_pStandActor == porcupine ? "it" : hero->m_pStandActor ? "another" : "nothing") +
                    ", frame " + std::to_string(f);
        }
    }
    EXPECT_GT(onIt, 0) << "he came down on its back";
    EXPECT_TRUE(left) << "it rolled out from under him";
    EXPECT_LE(longestInTheAir, 2) << "frames standing in the air, the last at " << where;
}

//! The flyers: the attacking witches (sent down by the yard's spawner and the north-west corner's), the standing
//! witch.
bool IsFlyer(const CActorBase* a)
{
    return a->m_nType == 107 || a->m_nType == 169;
}

TEST_F(StageOnePenFightTest, TheWitchesFlyInsideTheBorderWallsThroughALongFight)
{
    // The hero walks into the yard, which sends the witches down, and fights them through the touch keys, jumping
    // at those in the air, for a minute and a half. Each frame every witch's place lies inside the border walls'
    // planes.
    playStageOne();
    CActor_Hero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    const CM3DXPhysics* world = m_game->GetAIManager()->GetBackGround()->m_pPhysics;
    ASSERT_NE(world, nullptr);
    const SPenField field = PenFieldOf(*world);
    PlaceHero(1400.0f, -350.0f, vector3df(1700.0f, 0.0f, -350.0f));
    CTouchFingers fingers(m_game.get());
    fingers.SetPace(3, 3);
    CGameCamera* camera = m_game->GetAIManager()->GetGameCamera();
    std::string outside;
    std::set<const CActorBase*> seen;
    float nearestWall = 1e9f;
    for (int f = 0; f < 2900; ++f)
    {
        if (hero->m_nHP < 40)
            hero->m_nHP = hero->m_pProperty[0] = 100;
        fingers.Step();
        // Into the yard first, then at the nearest witch in play, the farthest corners included.
        const CActorBase* target = nullptr;
        float distance = 1e9f;
        for (int k = 0; CActorBase* a = Actors()->FindActor(k); ++k)
            if (IsFlyer(a) && a->IsActivate() && static_cast<CActor_Enemy*>(a)->IsLiving())
            {
                const float d = CTouchKeys::GroundDistance(a->m_vPos, hero->m_vPos);
                if (d < distance)
                {
                    distance = d;
                    target = a;
                }
            }
        const vector3df goal = f < 60 || !target ? vector3df(1700.0f, 0.0f, -350.0f) : target->m_vPos;
        const int toward = CTouchKeys::FacingTo(hero->m_vPos, goal);
        fingers.Steer(distance > 250.0f ? toward : (toward + (f / 40 % 2 ? 0x4000 : 0xC000)) & 0xFFFF, camera);
        if (fingers.ButtonFree())
        {
            if (f % 5 == 0)
                fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 20);
            else
                fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 2);
        }
        frame();
        for (int k = 0; CActorBase* a = Actors()->FindActor(k); ++k)
        {
            if (!IsFlyer(a) || !a->IsActivate())
                continue;
            seen.insert(a);
            const vector3df& at = a->m_vPos;
            const float border = field.ToBorder(at);
            nearestWall = std::min(nearestWall, border);
            if (border <= 0.0f && outside.size() < 2000)
                outside += "\n  frame " + std::to_string(f) + ": type " + std::to_string(a->m_nType) + " at " +
                           std::to_string(static_cast<int>(at.X)) + " " + std::to_string(static_cast<int>(at.Y)) + " " +
                           std::to_string(static_cast<int>(at.Z)) + ", state " +
                           std::to_string(static_cast<const CEnemy_StateDriven*>(a)->GetState());
        }
    }
    EXPECT_TRUE(outside.empty()) << "a witch on or beyond a border wall's plane:" << outside;
    EXPECT_GE(seen.size(), 3u) << "witches in play";
    std::printf("[ measure ] the witches came within %.0f of a border wall\n", nearestWall);
}

} // namespace
