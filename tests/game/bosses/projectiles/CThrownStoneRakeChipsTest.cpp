// The thrown stone, the dropped rake and the pumpkin chips on a content-built stage with the real hero, in both frame
// modes: the stone's arc, landing, lagging box, blinking and end, its single hit, the ground its target's height
// gives where there is none; the rake's fall and landing clip; the chips' clip played once; and all three thrown by
// the stage's enemies through their caster.
#include "tests/game/bosses/projectiles/ThrownStage.h"

#include "game/bosses/projectiles/CActor_DropWeapon.h"
#include "game/bosses/projectiles/CActor_Expore.h"
#include "game/bosses/projectiles/CActor_Stone.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

using irr::core::vector3df;
using thrown_stage::SThrownStage;

struct SStoneMode
{
    int Mode;
    float Ms;
};
const SStoneMode STONE_MODES[] = {{1, 30.0f}, {0, 60.0f}};

//! Height after k updates of a stone let go with no speed from height y0: y0 - g t^2 / 2, t = k x ms.
float DroppedHeight(float y0, int k, float ms)
{
    const float t = static_cast<float>(k) * ms;
    return y0 - 0.5f * 0.0098f * t * t;
}

bool StoneTrailRegistered(SThrownStage& s, CActor_Stone* stone)
{
    return stone->GetTrail() && s.Effects()->IsTrailRegistered(stone->GetTrail());
}

TEST(CThrownStoneTest, ADroppedStoneFallsLandsBlinksAndGoes)
{
    // A stone aimed at a point 200 below itself (its aim point is then itself) with no spread gets no speed: it falls
    // under gravity alone. Cases: level ground (rest at 0 + 10) and no ground at all, where the target's height
    // (400) is the ground (rest at 410).
    struct SCase
    {
        const char* What;
        vector3df Start;
        float Rest;
        int Landing[2]; // the update it lands in at 30 and at 60 ms
    };
    // 600 - 0.0049 t^2 <= 10 first at t = 360 (update 12 or 6); <= 410 first at t = 210 (update 7) and 240 (4).
    const SCase cases[] = {{"on the ground", {200, 600, -600}, 10.0f, {12, 6}},
                           {"without ground", {9000, 600, 9000}, 410.0f, {7, 4}}};
    for (const SStoneMode& mode : STONE_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(c.What);
            SCOPED_TRACE(mode.Ms);
            SThrownStage s(mode.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            s.HoldHero(-1500, -1500);
            CActor_Stone* stone = s.Spawn<CActor_Stone>(9999);
            ASSERT_NE(stone, nullptr);
            stone->InitForCreate(c.Start, c.Start - vector3df(0, 200, 0), vector3df(0, 0, 0));
            float ground = 0.0f;
            EXPECT_EQ(stone->GroundBelow(c.Start.X, c.Start.Z, &ground), c.Rest < 100.0f);
            const int landing = c.Landing[mode.Mode == 1 ? 0 : 1];
            for (int k = 1; k < landing; ++k)
            {
                s.HoldHero(-1500, -1500);
                s.Frame();
                ASSERT_EQ(stone->GetState(), CActor_Stone::STATE_FLYING) << k;
                EXPECT_NEAR(stone->m_vPos.Y, DroppedHeight(600, k, mode.Ms), 0.05f) << k;
                EXPECT_EQ(stone->m_vPos.X, c.Start.X);
                EXPECT_EQ(stone->m_vPos.Z, c.Start.Z);
                EXPECT_TRUE(StoneTrailRegistered(s, stone)) << k;
            }
            s.Frame();
            EXPECT_EQ(stone->GetState(), CActor_Stone::STATE_LANDED);
            EXPECT_TRUE(stone->m_bLanded);
            EXPECT_FLOAT_EQ(stone->m_vPos.Y, c.Rest);
            EXPECT_TRUE(stone->GetTrail()->m_bFading);
            EXPECT_FALSE(StoneTrailRegistered(s, stone));
            // Thirty updates on the ground: shown up to the 15th, then shown only at counts 16, 17, 22, 23, 28, 29;
            // gone in the 31st.
            std::vector<int> shown;
            for (int n = 1; n <= 30; ++n)
            {
                s.HoldHero(-1500, -1500);
                s.Frame();
                ASSERT_TRUE(stone->IsActivate()) << n;
                EXPECT_EQ(stone->m_nLandedFrames, n);
                if (stone->IsVisiable())
                    shown.push_back(n);
            }
            std::vector<int> expected;
            for (int n = 1; n <= 15; ++n)
                expected.push_back(n);
            expected.insert(expected.end(), {16, 17, 22, 23, 28, 29});
            EXPECT_EQ(shown, expected);
            s.Frame();
            EXPECT_FALSE(stone->IsActivate());
            EXPECT_FALSE(stone->IsVisiable());
            EXPECT_EQ(s.Temps<CActor_Stone>().size(), 1u);
            s.Frame();
            EXPECT_TRUE(s.Temps<CActor_Stone>().empty()) << "the manager lets it go after one more update";
            EXPECT_EQ(s.hero->m_nHP, 100);
        }
}

TEST(CThrownStoneTest, TheBoxLagsAnUpdateAndTheStoneHitsOnce)
{
    // A stone let go 600 over the hero's feet; his box reaches 300 up. The stone's box (40 to every side) at its
    // position after update k reaches down to DroppedHeight(k) - 40: first at or below 300 after update 8 at 30 ms
    // (317.76) and 4 at 60 ms (317.76). The hit test of an update uses the box of the position before it, so the
    // blow comes one update later: update 9, or 5.
    for (const SStoneMode& mode : STONE_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.HoldHero(300, -300);
        s.Frame();
        s.HoldHero(300, -300);
        const irr::core::aabbox3df heroBox = *s.hero->GetBeAttackBox();
        ASSERT_FLOAT_EQ(heroBox.MaxEdge.Y, 300.0f);
        const vector3df start(300, 600, -300);
        CActor_Stone* stone = s.Spawn<CActor_Stone>(9999);
        ASSERT_NE(stone, nullptr);
        stone->InitForCreate(start, start - vector3df(0, 200, 0), vector3df(0, 0, 0));
        const int reaches = mode.Mode == 1 ? 8 : 4;
        for (int k = 1; k <= reaches; ++k)
        {
            s.HoldHero(300, -300);
            s.Frame();
            EXPECT_EQ(s.hero->m_nHP, 100) << k;
            EXPECT_TRUE(stone->IsActivate()) << k;
        }
        EXPECT_TRUE(CActorBase::BoxesOverlap(stone->BoxAt(stone->m_vPos), heroBox)) << "drawn over him already";
        s.HoldHero(300, -300);
        s.Frame();
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(s.hero->m_pLastAttacker, stone);
        EXPECT_FALSE(stone->IsActivate());
        EXPECT_NEAR(stone->m_vPos.Y, DroppedHeight(600, reaches + 1, mode.Ms), 0.05f) << "it still moved";
        // The next update is the manager's last one of the ended stone: the hero, open to blows again, takes none.
        s.HoldHero(300, -300);
        s.Frame();
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_TRUE(s.Temps<CActor_Stone>().empty());
    }
}

TEST(CThrownStoneTest, TheRakeFallsFasterToItsLimitAndLandsWithItsClip)
{
    // The speed after update k is -50 - 10 k, held at -180 from the 13th update on; the rake moves by it each update
    // whatever the frame time. Cases: high above the ground (it lands once it comes down to 10), 20 above the
    // ground (-60 takes it below 10 in its first update) and without ground (it falls on).
    struct SCase
    {
        const char* What;
        vector3df Start;
        int Updates;
        bool Lands;
    };
    const SCase cases[] = {{"high up", {300, 3000, 300}, 40, true},
                           {"20 above the ground", {300, 20, 300}, 3, true},
                           {"without ground", {9000, 3000, 9000}, 40, false}};
    for (const SStoneMode& mode : STONE_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(c.What);
            SCOPED_TRACE(mode.Ms);
            SThrownStage s(mode.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            CActor_DropWeapon* rake = s.Spawn<CActor_DropWeapon>(9998);
            ASSERT_NE(rake, nullptr);
            rake->InitForCreate(c.Start, vector3df(0, 0, 0));
            EXPECT_EQ(rake->GetAttackBox(), nullptr) << "the rake hurts nobody";
            float y = c.Start.Y;
            int landedAt = -1;
            for (int k = 1; k <= c.Updates; ++k)
            {
                s.HoldHero(-1500, -1500);
                s.Frame();
                const float speed = std::max(-50.0f - 10.0f * static_cast<float>(k), -180.0f);
                if (landedAt < 0)
                {
                    y += speed;
                    if (c.Lands && y <= 10.0f)
                    {
                        y = 10.0f;
                        landedAt = k;
                    }
                    EXPECT_FLOAT_EQ(rake->m_vVelocity.Y, speed) << k;
                }
                EXPECT_FLOAT_EQ(rake->m_vPos.Y, y) << k;
                EXPECT_EQ(rake->m_vPos.X, c.Start.X);
                EXPECT_EQ(rake->m_bLanded, landedAt > 0) << k;
            }
            EXPECT_EQ(landedAt > 0, c.Lands);
            EXPECT_EQ(rake->GetState(), c.Lands ? CActor_DropWeapon::STATE_LYING : CActor_DropWeapon::STATE_FALLING);
            if (c.Lands)
            {
                EXPECT_EQ(rake->m_nCurAnim, 1);
                EXPECT_EQ(rake->m_bAnimLoop, 0);
            }
            EXPECT_TRUE(rake->IsActivate()) << "it stays for the rest of the stage";
        }
}

TEST(CThrownStoneTest, TheChipsPlayTheirClipOnceAndLeaveTheScene)
{
    // The burst clip (700 ms) plays once, from its start; the chips see its end in the level update after the scene
    // update that passed it, and leave the scene then.
    for (const SStoneMode& mode : STONE_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Expore* chips = s.Spawn<CActor_Expore>(9997);
        ASSERT_NE(chips, nullptr);
        chips->InitForCreate(vector3df(400, 200, 400), s.hero->m_vPos);
        ASSERT_NE(chips->m_pSceneNode, nullptr);
        ASSERT_NE(chips->m_pTimeline, nullptr);
        EXPECT_EQ(chips->m_nCurAnim, 0);
        EXPECT_EQ(chips->m_bAnimLoop, 0);
        EXPECT_EQ(chips->m_pTimeline->getCurrentClipLength(), 700);
        irr::scene::ISceneNode* root = CIrrDevice::GetSceneManager()->getRootSceneNode();
        EXPECT_EQ(chips->m_pSceneNode->getParent(), root);
        int ended = 0;
        int lastTime = -1;
        for (int f = 1; f < 100 && chips->IsActivate(); ++f)
        {
            s.Frame();
            if (ended)
                continue;
            EXPECT_EQ(chips->m_vPos, vector3df(400, 200, 400)) << "it does not move";
            const int time = chips->m_pTimeline->CurrentTime - chips->m_pTimeline->getCurrentClipStart();
            EXPECT_GE(time, lastTime) << "no second round";
            lastTime = time;
            if (chips->IsAnimationEnd())
            {
                ended = f;
                EXPECT_EQ(time, 700);
                EXPECT_TRUE(chips->IsActivate()) << "seen in the next update";
            }
        }
        ASSERT_GT(ended, 0);
        // At least 700 ms of clip: more than 700 / ms frames.
        EXPECT_GT(ended * static_cast<int>(mode.Ms), 700);
        EXPECT_FALSE(chips->IsActivate());
        EXPECT_EQ(chips->m_pSceneNode->getParent(), nullptr) << "out of the scene";
        s.Frame();
        EXPECT_TRUE(s.Temps<CActor_Expore>().empty());
    }
}

TEST(CThrownStoneTest, TheStagesEnemiesThrowThemThroughTheirCaster)
{
    for (const SStoneMode& mode : STONE_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        // The thrower wakes with the hero 1000 in front of it, within its throwing range: its stone leaves from the
        // centre of its attack box and comes down on him, once.
        auto* thrower = dynamic_cast<CActor_Enemy*>(s.Actor(thrown_stage::RANGE_ID));
        ASSERT_NE(thrower, nullptr);
        const float heroX = thrown_stage::RANGE_AT[0], heroZ = thrown_stage::RANGE_AT[1] + 1000.0f;
        s.HoldHero(heroX, heroZ);
        thrower->SetActive(true);
        CActor_Stone* stone = nullptr;
        for (int f = 0; f < 200 && !stone; ++f)
        {
            s.HoldHero(heroX, heroZ);
            s.Frame();
            const std::vector<CActor_Stone*> stones = s.Temps<CActor_Stone>();
            if (!stones.empty())
                stone = stones.front();
        }
        ASSERT_NE(stone, nullptr) << "no stone thrown";
        const vector3df centre = thrower->m_AttackBox.getCenter();
        EXPECT_NEAR(stone->m_vPrevPos.getDistanceFrom(centre), 0.0f, 0.01f);
        EXPECT_NEAR(stone->m_vTarget.getDistanceFrom(s.hero->m_vPos), 0.0f, 0.01f);
        EXPECT_EQ(stone->m_vAimPoint, stone->m_vTarget + vector3df(0, 200, 0));
        thrower->SetActive(false);
        int hitFrames = 0;
        for (int f = 0; f < 100 && stone->IsActivate(); ++f)
        {
            const int hp = s.hero->m_nHP;
            s.HoldHero(heroX, heroZ);
            s.Frame();
            hitFrames += s.hero->m_nHP != hp;
        }
        EXPECT_FALSE(stone->IsActivate());
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(hitFrames, 1);

        // The farmer flung to his death lets his rake fall from his body's height (900 here): it lands 10 over the
        // ground after falling 60 + 70 + ... + 140 = 900 in 9 updates, with its landing clip.
        auto* farmer = dynamic_cast<CActor_Enemy*>(s.Actor(thrown_stage::FARMER_ID));
        ASSERT_NE(farmer, nullptr);
        farmer->m_pTarget = s.hero;
        farmer->m_fBodyHeight = 900.0f;
        const vector3df farmerAt = farmer->m_vPos;
        farmer->SetEnemyState(ENEMY_STATE_DIE_FALL, 0);
        const std::vector<CActor_DropWeapon*> rakes = s.Temps<CActor_DropWeapon>();
        ASSERT_EQ(rakes.size(), 1u);
        CActor_DropWeapon* rake = rakes.front();
        EXPECT_EQ(rake->m_vPos, vector3df(farmerAt.X, 900, farmerAt.Z));
        for (int k = 1; k <= 8; ++k)
            s.Frame();
        EXPECT_FALSE(rake->m_bLanded);
        EXPECT_FLOAT_EQ(rake->m_vPos.Y, 140.0f);
        s.Frame();
        EXPECT_TRUE(rake->m_bLanded);
        EXPECT_FLOAT_EQ(rake->m_vPos.Y, 10.0f);
        EXPECT_EQ(rake->m_nCurAnim, 1);

        // The pumpkin bursting leaves its chips 200 above itself, playing their clip.
        auto* pumpkin = dynamic_cast<CActor_Enemy*>(s.Actor(thrown_stage::PUMPKIN_ID));
        ASSERT_NE(pumpkin, nullptr);
        pumpkin->m_pTarget = s.hero;
        const vector3df pumpkinAt = pumpkin->m_vPos;
        pumpkin->SetEnemyState(ENEMY_STATE_DIE, 0);
        const std::vector<CActor_Expore*> chips = s.Temps<CActor_Expore>();
        ASSERT_EQ(chips.size(), 1u);
        EXPECT_EQ(chips.front()->m_vPos, pumpkinAt + vector3df(0, 200, 0));
        EXPECT_TRUE(chips.front()->IsVisiable());
        EXPECT_EQ(chips.front()->m_nCurAnim, 0);
    }
}

TEST(CThrownStoneTest, ACasterBlockThatIsNotANumberRefusesTheThrow)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float blocks[][3] = {{nan, 10, 10}, {10, -inf, 10}, {10, 10, inf}};
    for (const auto& block : blocks)
    {
        SThrownStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        auto* thrower = dynamic_cast<CActor_Enemy*>(s.Actor(thrown_stage::RANGE_ID));
        ASSERT_NE(thrower, nullptr);
        thrower->m_pTarget = s.hero;
        CActor_Stone* stone = nullptr;
        {
            thrown_stage::CWarningCounter refusals("not finite");
            stone = dynamic_cast<CActor_Stone*>(thrower->CreateCaster(9999, const_cast<float*>(block)));
            EXPECT_EQ(refusals.Count, 1);
        }
        ASSERT_NE(stone, nullptr);
        EXPECT_FALSE(stone->IsActivate());
        EXPECT_FALSE(stone->IsVisiable());
        EXPECT_FALSE(StoneTrailRegistered(s, stone));
        s.Frame();
        s.Frame();
        EXPECT_TRUE(s.Temps<CActor_Stone>().empty());
        EXPECT_EQ(s.hero->m_nHP, 100);
    }
}

} // namespace
