// The fire brand, the apple, the lava stone and its emitter on the content-built test stage with the real hero, at 30
// and 60 ms frames: the brand vanishes where it lands; the apple aims twice, with its own gravity the second time,
// and its burst hurts a hero in its box on every update until the burst's clip ends; the lava stone flies its own
// velocity and gravity with its tail streaming behind, roars near the hero, burns other actors in flight, bursts
// where it lands and hurts a hero near it once between 101 and 1000 ms after; the emitter throws by its properties
// and period, and skips a throw the full actor table cannot take.
#include "tests/game/bosses/projectiles/ParabolaStage.h"
#include "tests/game/props/PropLevel.h"
#include "tests/game/props/PropSounds.h"

#include "game/bosses/projectiles/CActor_FireStoneEmitter.h"
#include "game/bosses/projectiles/CActor_WeaponFireBrand.h"
#include "game/bosses/projectiles/IActor_WeaponApple.h"
#include "game/bosses/projectiles/IActor_WeaponFireStone.h"
#include "game/camera/CGameCamera.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/scene/IParticleEmitter.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/video/SMaterial.h"

#include "tools/content/CDemoProjectilesParabola.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using irr::core::vector3df;
using parabola_stage::CLogLines;
using parabola_stage::CParabolaStage;
using parabola_stage::CParabolaTarget;
using parabola_stage::FRAME_MODES;
using parabola_stage::SFrameMode;
using Parabola = IActor_WeaponParabola;
namespace tables = parabola_tables;

void KindsExpectNear(const vector3df& got, const vector3df& want, float tolerance = 0.05f)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

//! Every mesh node under node has a material of the type.
bool KindsAllMeshesOfType(irr::scene::ISceneNode* node, int type, int& meshes)
{
    bool all = true;
    if (node->getType() == irr::scene::ESNT_COLLADA_MESH)
    {
        ++meshes;
        for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
            all = all && static_cast<int>(node->getMaterial(i)->MaterialType) == type;
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        all = KindsAllMeshesOfType(child, type, meshes) && all;
    return all;
}

//! A lava stone thrown on the stage from start with a velocity and a gravity (the emitter's way).
IActor_WeaponFireStone* KindsStone(CParabolaStage& s, vector3df start, vector3df velocity, float gravity = 0.0098f)
{
    auto* stone = s.Spawn<IActor_WeaponFireStone>(tables::SPAWN_FIRE_STONE);
    if (stone)
        stone->InitForCreate(start, velocity, vector3df(0, gravity, 0));
    return stone;
}

//! An emitter placed through a level record on the stage, kept by its actor table: at (x, y, z) looking at lookAt,
//! with its properties.
CActor_FireStoneEmitter* KindsEmitter(CParabolaStage& s, CGameObject_Actor& record, const vector3df& at,
                                      const vector3df& lookAt, const std::vector<int>& properties)
{
    record.m_pManager = s.m_AI.GetGameObjectManager();
    record.m_Record.Type = tables::TYPE_FIRE_STONE_EMITTER;
    const float place[3] = {at.X, at.Y, at.Z}, look[3] = {lookAt.X, lookAt.Y, lookAt.Z};
    for (int i = 0; i < 3; ++i)
    {
        record.m_Record.Pos[i] = static_cast<int>(place[i]);
        record.m_Record.LookAt[i] = static_cast<int>(look[i]);
    }
    record.m_Record.Active = 1;
    record.m_Record.PropertyCount = static_cast<int>(properties.size());
    record.m_pProperties = properties.empty() ? nullptr : new int[properties.size()];
    for (size_t i = 0; i < properties.size(); ++i)
        record.m_pProperties[i] = properties[i];
    auto* emitter = s.Keep(new CActor_FireStoneEmitter());
    emitter->m_pLevelObject = &record;
    emitter->Initialize();
    // Its record was read; the stage outlives this one.
    emitter->m_pLevelObject = nullptr;
    return emitter;
}

//! The stage's first lava burst, the one the first stone takes.
SSfx3DSprite* KindsFirstLavaBurst(CParabolaStage& s)
{
    for (const CSpecialFXManager::SSpriteRange& range : CSpecialFXManager::s_SpriteRanges)
        if (range.Cursor == CSpecialFXManager::SPRITE_LAVA_BOMB)
            return s.Fx->Get3DSprite(range.First);
    return nullptr;
}

//! The newest run-time actor of the stage's table.
CActorBase* KindsNewest(CParabolaStage& s)
{
    CActorsManager* a = s.Actors();
    return a->m_nTempCount > 0 ? a->m_ppActors[a->m_nActorCount - 1] : nullptr;
}

} // namespace

TEST(CParabolaKindsTest, TheModelsCarryTheNodesAndClipsTheGamePlays)
{
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    using Models = content::CDemoProjectilesParabola;
    struct SCase
    {
        const char* File;
        std::vector<const char*> Nodes;
        std::vector<int> Clips;
    };
    const SCase cases[] = {
        {"Actors/firebrands.bdae", {"brand", "flame"}, {Models::BRAND_CLIP_MS}},
        {"Actors/ball_s.bdae", {"apple"}, {}},
        {"Actors/witch_apple_effect.bdae", {"burst", "petal0", "petal5"}, {Models::BURST_CLIP_MS}},
        {"Actors/laveball.bdae", {"stone"}, {Models::STONE_CLIP_MS}},
        {"Actors/skeleton_witch_fireball.bdae", {"flames"}, {Models::FIRE_BALL_CLIP_MS}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.File);
        irr::scene::ISceneNode* model = CIrrDevice::GetSceneManager()->loadColladaScene(c.File);
        ASSERT_NE(model, nullptr);
        for (const char* name : c.Nodes)
            EXPECT_NE(model->getSceneNodeFromName(name), nullptr) << name;
        std::vector<int> clips;
        const auto& animators = model->getAnimators();
        irr::scene::ITimelineController* timeline =
            animators.empty() ? nullptr : (*animators.begin())->getTimelineCtrl();
        for (int i = 0; timeline && i < timeline->getClipCount(); ++i)
            clips.push_back(timeline->getClipLength(i));
        EXPECT_EQ(clips, c.Clips);
        model->drop();
    }
}

TEST(CParabolaKindsTest, TheFireBrandBurnsInItsModelAndVanishesWhereItLands)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* brand =
            s.Throw<CActor_WeaponFireBrand>(tables::SPAWN_FIRE_BRAND, vector3df(-1000, 0, 0), vector3df(-200, 0, 0));
        ASSERT_NE(brand, nullptr);
        ASSERT_NE(brand->m_pSceneNode, nullptr) << "the content's fire brand";
        ASSERT_NE(brand->m_pTimeline, nullptr);
        EXPECT_EQ(brand->m_pTimeline->getClipLength(0), content::CDemoProjectilesParabola::BRAND_CLIP_MS);
        EXPECT_EQ(brand->GetCurrentAnimation(), 0);
        EXPECT_TRUE(brand->m_pTimeline->getLoop());
        EXPECT_TRUE(brand->m_pSceneNode->isVisible());
        // Level ground 800 away: it comes down in the update of 420 ms (its flight is 404.06 ms) and is gone in it.
        int frame = 0;
        while (brand->GetState() == Parabola::STATE_FLYING && frame < 100)
        {
            s.Frame();
            ++frame;
        }
        EXPECT_EQ(frame * m.Ms, 420);
        EXPECT_EQ(brand->GetState(), Parabola::STATE_GONE);
        EXPECT_FALSE(brand->IsActivate());
        EXPECT_FALSE(brand->m_pSceneNode->isVisible());
        EXPECT_TRUE(brand->GetTrail()->m_bFading);
        EXPECT_NEAR(brand->m_vPos.Y, 10.0f, 1e-3f);
        s.Frame();
        EXPECT_EQ(s.Temps(), 0);
    }
}

TEST(CParabolaKindsTest, TheAppleAimsAgainWithItsOwnGravityAndASecondDraw)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* apple = s.Spawn<IActor_WeaponApple>(tables::SPAWN_APPLE);
        ASSERT_NE(apple, nullptr);
        CRandom fresh;
        prop_test::SDraws draws;
        // The common aim draws three, the apple's own three more: its target is moved by the second three.
        for (int i = 0; i < 3; ++i)
            draws.Next(-30, 30);
        const float moveX = static_cast<float>(draws.Next(-30, 30));
        const float moveY = static_cast<float>(draws.Next(-30, 30));
        const float moveZ = static_cast<float>(draws.Next(-30, 30));
        const vector3df from(-1000, 0, 0), to(-200, 0, 0);
        vector3df f = from, t = to;
        apple->InitForCreate(f, t, vector3df(30, 30, 30));
        EXPECT_EQ(fresh.GetState(), draws.X) << "six draws";
        // Aimed by hand with gravity 0.0196: the apex a quarter of the distance up (the moved target is not higher
        // than that), the falling branch.
        const double g = 0.0196;
        const double dx = 800.0 + moveX, dz = moveZ, n = moveY;
        const double apex = std::sqrt(dx * dx + dz * dz) / 4.0;
        const double vy = std::sqrt(2.0 * g * apex);
        const double time = (vy + std::sqrt(vy * vy - 2.0 * g * n)) / g;
        int frame = 0;
        double y = 0.0;
        while (apple->GetState() == Parabola::STATE_FLYING && frame < 100)
        {
            s.Frame();
            ++frame;
            const double ms = frame * m.Ms;
            y = vy * ms - 0.5 * g * ms * ms;
        }
        EXPECT_LE(y, 0.0);
        const double ms = frame * m.Ms;
        KindsExpectNear(apple->m_vPos, vector3df(static_cast<float>(from.X + dx / time * ms), 10.0f,
                                                 static_cast<float>(dz / time * ms)));
        EXPECT_EQ(apple->GetState(), Parabola::STATE_LANDED);
    }
}

TEST(CParabolaKindsTest, TheApplesBurstHurtsAHeroInItsBoxOnEveryUpdateUntilItsClipEnds)
{
    struct SCase
    {
        const char* What;
        vector3df HeroFromApple;
        // Updates that hurt: the 700 ms clip ends in the scene step that passes it (its first step after the
        // restart does not move its clock): 24 steps of 30 ms after the landing, 12 of 60 ms.
        int Hurts30, Hurts60;
    };
    const SCase cases[] = {
        {"in the box", {0, 0, 0}, 24, 12},
        // His box z +-70 against the apple's +-40: they touch at 110 (closed boxes), not at 111.
        {"touching", {0, 0, 110}, 24, 12},
        {"outside", {0, 0, 111}, 0, 0},
    };
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << m.Ms << " ms");
            CParabolaStage s(m.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            auto* apple =
                s.Throw<IActor_WeaponApple>(tables::SPAWN_APPLE, vector3df(-1000, 0, 0), vector3df(-200, 0, 0));
            ASSERT_NE(apple, nullptr);
            // Its model at scale 10, its burst loaded hidden at scale 1 (this platform is no older, weaker device).
            ASSERT_NE(apple->m_pSceneNode, nullptr);
            EXPECT_EQ(apple->m_pSceneNode->getScale(), vector3df(10, 10, 10));
            ASSERT_NE(apple->m_pEffect, nullptr);
            ASSERT_NE(apple->m_pEffect->m_pTimeline, nullptr);
            EXPECT_FALSE(s.m_AI.Is2GDevice());
            EXPECT_EQ(apple->m_pEffect->m_pNode->getScale(), vector3df(1, 1, 1));
            EXPECT_FALSE(apple->m_pEffect->m_pNode->isVisible());
            EXPECT_EQ(apple->m_pEffect->m_pTimeline->getClipLength(0),
                      content::CDemoProjectilesParabola::BURST_CLIP_MS);
            for (int i = 0; i < 100 && apple->GetState() == Parabola::STATE_FLYING; ++i)
                s.Frame();
            ASSERT_EQ(apple->GetState(), Parabola::STATE_LANDED);
            EXPECT_FALSE(apple->m_pSceneNode->isVisible());
            EXPECT_TRUE(apple->m_pEffect->m_pNode->isVisible());
            EXPECT_EQ(apple->m_pEffect->m_pNode->getPosition(), apple->m_vPos);
            EXPECT_FALSE(apple->m_pEffect->m_pTimeline->getLoop());
            // The hero walks into it; each update he stands there ready for a blow.
            const vector3df heroAt = vector3df(apple->m_vPos.X, 0, apple->m_vPos.Z) + c.HeroFromApple;
            int hurts = 0;
            int frame = 0;
            while (apple->GetState() == Parabola::STATE_LANDED && frame < 100)
            {
                s.HoldFrame(heroAt);
                ++frame;
                if (s.hero->m_nHP == 90)
                    ++hurts;
                EXPECT_GE(s.hero->m_nHP, 90);
            }
            EXPECT_EQ(hurts, m.Ms == 30 ? c.Hurts30 : c.Hurts60);
            // Gone in the update after the clip's end.
            EXPECT_EQ(frame, (m.Ms == 30 ? 24 : 12) + 1);
            EXPECT_EQ(apple->GetState(), Parabola::STATE_GONE);
            EXPECT_FALSE(apple->m_pEffect->m_pNode->isVisible());
            const int rootChildren =
                static_cast<int>(CIrrDevice::GetSceneManager()->getRootSceneNode()->getChildren().size());
            s.Frame();
            EXPECT_EQ(s.Temps(), 0);
            // The apple, its burst and its trail's nothing under the root: two nodes fewer.
            EXPECT_EQ(static_cast<int>(CIrrDevice::GetSceneManager()->getRootSceneNode()->getChildren().size()),
                      rootChildren - 2);
        }
}

TEST(CParabolaKindsTest, TheLavaStoneFliesItsOwnVelocityWithItsTailBehindAndBurstsWhereItLands)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        // Up at 1 a ms and to the side at 0.5 under gravity 0.0098: back at its start height after 204.08 ms, in
        // the update of 210 ms (30 ms frames) or 240 ms (60 ms).
        const vector3df start(-1000, 0, 0), velocity(0.5f, 1.0f, 0);
        IActor_WeaponFireStone* stone = KindsStone(s, start, velocity);
        ASSERT_NE(stone, nullptr);
        ASSERT_NE(stone->m_pSceneNode, nullptr) << "the content's lava stone";
        int meshes = 0;
        EXPECT_TRUE(KindsAllMeshesOfType(stone->m_pSceneNode, 13, meshes)) << "drawn additively";
        EXPECT_GT(meshes, 0);
        EXPECT_EQ(stone->GetCurrentAnimation(), 0);
        ASSERT_NE(stone->m_pTimeline, nullptr);
        EXPECT_TRUE(stone->m_pTimeline->getLoop());
        EXPECT_EQ(stone->GetTrail(), nullptr) << "no ribbon";
        // The tail streams back along the flight.
        ASSERT_NE(stone->m_pFireTail, nullptr);
        EXPECT_TRUE(stone->m_pFireTail->m_bPlaying);
        irr::scene::IParticleSystemSceneNode* tail = stone->m_pFireTail->GetNode(0);
        ASSERT_NE(tail, nullptr);
        ASSERT_NE(tail->getEmitter(), nullptr);
        vector3df back = tail->getEmitter()->getDirection();
        back.normalize();
        const vector3df unit = vector3df(velocity).normalize();
        KindsExpectNear(back, -unit, 1e-4f);
        int frame = 0;
        while (stone->GetState() == Parabola::STATE_FLYING && frame < 50)
        {
            s.Frame();
            ++frame;
            const double ms = frame * m.Ms;
            if (stone->GetState() == Parabola::STATE_FLYING)
            {
                KindsExpectNear(stone->m_vPos, vector3df(static_cast<float>(start.X + 0.5 * ms),
                                                         static_cast<float>(ms - 0.0049 * ms * ms), 0));
                EXPECT_EQ(tail->getPosition(), stone->m_vPos);
            }
        }
        EXPECT_EQ(frame * m.Ms, m.Ms == 30 ? 210 : 240);
        ASSERT_EQ(stone->GetState(), Parabola::STATE_LANDED);
        const double ms = frame * m.Ms;
        KindsExpectNear(stone->m_vPos, vector3df(static_cast<float>(start.X + 0.5 * ms), 10, 0));
        EXPECT_FALSE(stone->m_pSceneNode->isVisible());
        EXPECT_TRUE(stone->m_pFireTail->m_bStopped);
        // The stage's lava burst (its first one handed out) plays once where it came down, turned to the camera.
        SSfx3DSprite* burst = KindsFirstLavaBurst(s);
        ASSERT_NE(burst, nullptr);
        ASSERT_NE(burst->m_pNode, nullptr);
        EXPECT_FALSE(burst->m_bFinished);
        EXPECT_TRUE(burst->m_pNode->isVisible());
        EXPECT_EQ(burst->m_pNode->getPosition(), stone->m_vPos);
        const irr::core::quaternion q = s.m_AI.GetGameCamera()->GetRationByBillboard(stone->m_vPos);
        const irr::core::quaternion r = burst->m_pNode->getRotation();
        EXPECT_NEAR(std::fabs(q.X * r.X + q.Y * r.Y + q.Z * r.Z + q.W * r.W), 1.0f, 1e-4f);
    }
}

TEST(CParabolaKindsTest, TheLandedStoneHurtsAHeroWithin500OnceFrom101To1000Ms)
{
    struct SStep
    {
        float Ms;
        int State;
        int Hp;
    };
    struct SCase
    {
        const char* What;
        float HeroAway; // along x from where it lands, on the ground (it rests 10 higher)
        std::vector<SStep> Steps;
    };
    // Dropped from rest it lands in its first update, whose time counts; the frame times are the test's.
    const SCase cases[] = {
        {"within reach",
         499,
         {{50, Parabola::STATE_LANDED, 100},
          {50, Parabola::STATE_LANDED, 100}, // 100 ms: not yet
          {1, Parabola::STATE_GONE, 80},     // 101 ms: the one blow, type 0, damage 20
          {30, Parabola::STATE_GONE, 100}}}, // its extra update: nothing
        {"out of reach",
         501, // 501.1 from the stone
         {{50, Parabola::STATE_LANDED, 100},
          {51, Parabola::STATE_LANDED, 100},
          {899, Parabola::STATE_LANDED, 100}, // 1000 ms: still there
          {1, Parabola::STATE_GONE, 100}}},   // 1001 ms
        {"reached late",
         300,
         {{50, Parabola::STATE_LANDED, 100}, {950, Parabola::STATE_GONE, 80}}}, // at 1000 ms it still may
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CParabolaStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df start(-1000, 0, 0);
        const vector3df heroAt = start + vector3df(c.HeroAway, 0, 0);
        IActor_WeaponFireStone* stone = KindsStone(s, start, vector3df(0, 0, 0));
        ASSERT_NE(stone, nullptr);
        float total = 0;
        for (const SStep& step : c.Steps)
        {
            total += step.Ms;
            SCOPED_TRACE(total);
            s.Hold(heroAt);
            stone->m_fFrameTime = step.Ms;
            stone->Update();
            EXPECT_EQ(stone->GetState(), step.State);
            EXPECT_EQ(s.hero->m_nHP, step.Hp);
        }
    }
}

TEST(CParabolaKindsTest, TheLandedStoneHurtsInTheFirstUpdatePast100MsAtEitherFrameTime)
{
    // Landing counts: 30, 60, 90, 120 (the fourth update, the landing's included) or 60, 120 (the second).
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df start(-1000, 0, 0);
        const vector3df heroAt = start + vector3df(300, 0, 0);
        s.Hold(heroAt);
        IActor_WeaponFireStone* stone = KindsStone(s, start, vector3df(0, 0, 0));
        ASSERT_NE(stone, nullptr);
        std::vector<int> hp;
        for (int f = 0; f < 6; ++f)
        {
            s.HoldFrame(heroAt);
            hp.push_back(s.hero->m_nHP);
        }
        const std::vector<int> want =
            m.Ms == 30 ? std::vector<int>{100, 100, 100, 80, 100, 100} : std::vector<int>{100, 80, 100, 100, 100, 100};
        EXPECT_EQ(hp, want);
        EXPECT_EQ(s.Temps(), 0);
    }
}

TEST(CParabolaKindsTest, TheStoneBurnsOtherActorsItReachesInFlight)
{
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        // An actor standing where the stone rises from (its box x and z +-60, y 0..300).
        auto* target = s.Keep(new CParabolaTarget(77));
        target->m_vPos.set(-1000, 0, 0);
        IActor_WeaponFireStone* stone = KindsStone(s, vector3df(-1000, 100, 0), vector3df(0, 0.5f, 0));
        ASSERT_NE(stone, nullptr);
        s.Frame();
        EXPECT_EQ(target->m_nHits, 1);
        EXPECT_EQ(target->m_nLastType, 11);
        EXPECT_EQ(target->m_nLastDamage, 20);
        EXPECT_EQ(stone->GetState(), Parabola::STATE_GONE);
        EXPECT_FALSE(stone->m_pFireTail->m_bPlaying);
        // The stage's lava burst where it hit.
        SSfx3DSprite* burst = KindsFirstLavaBurst(s);
        ASSERT_NE(burst, nullptr);
        EXPECT_FALSE(burst->m_bFinished);
        EXPECT_EQ(burst->m_pNode->getPosition(), stone->m_vPos);
        EXPECT_EQ(s.hero->m_nHP, 100);
    }
}

TEST(CParabolaKindsTest, TheStoneRoarsOnlyWithinReachOfTheHero)
{
    struct SCase
    {
        float Away;
        bool Heard;
    };
    for (const SCase c : {SCase{2999, true}, SCase{3001, false}})
    {
        SCOPED_TRACE(c.Away);
        CParabolaStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        prop_test::SPropSounds sounds;
        ASSERT_TRUE(sounds.Vaz->IsInitialized());
        const vector3df start(-1000, 0, 0);
        s.Hold(start + vector3df(0, 0, c.Away));
        const int before = sounds.Vaz->GetChannelEmitterCount(tables::STONE_SOUND);
        ASSERT_NE(KindsStone(s, start, vector3df(0, 1, 0)), nullptr);
        EXPECT_EQ(sounds.Vaz->GetChannelEmitterCount(tables::STONE_SOUND), before + (c.Heard ? 1 : 0));
    }
}

TEST(CParabolaKindsTest, ThePlacedEmitterThrowsStraightUpEveryPeriod)
{
    // Period 600: it throws in its first update, then when its timer (whole frame ms from 0) has reached 600: the
    // update after 20 more at 30 ms (the 22nd), after 10 more at 60 ms (the 12th), and so on.
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode, parabola_stage::EMITTER_STAGE);
        ASSERT_TRUE(s.m_bLoaded);
        auto* emitter = dynamic_cast<CActor_FireStoneEmitter*>(s.Actor(parabola_stage::EMITTER_ID));
        ASSERT_NE(emitter, nullptr) << "level type 190";
        EXPECT_EQ(emitter->m_nPeriod, 600);
        EXPECT_EQ(emitter->m_vDirection, vector3df(0, 1, 0));
        std::vector<int> throws;
        for (int frame = 1; frame <= 50; ++frame)
        {
            s.Frame();
            if (emitter->m_nTimer == 0)
            {
                throws.push_back(frame);
                auto* stone = dynamic_cast<IActor_WeaponFireStone*>(KindsNewest(s));
                ASSERT_NE(stone, nullptr);
                // Speed 10 x 0.1, gravity 98 / 10000, size 100 %.
                KindsExpectNear(stone->m_vVelocity, vector3df(0, 1, 0), 1e-6f);
                KindsExpectNear(stone->m_vGravity, vector3df(0, 0.0098f, 0), 1e-7f);
                EXPECT_EQ(stone->m_vSize, vector3df(1, 1, 1));
                EXPECT_EQ(stone->m_vStart, emitter->m_vPos);
            }
        }
        // 600 / frame ms updates counting up, one more to throw: every 21st or 11th update.
        std::vector<int> want;
        for (int frame = 1; frame <= 50; frame += 600 / m.Ms + 1)
            want.push_back(frame);
        EXPECT_EQ(throws, want);
    }
}

TEST(CParabolaKindsTest, TheEmittersPropertiesGiveTheStonesSizeGravitySpeedAndPeriod)
{
    struct SCase
    {
        const char* What;
        std::vector<int> Properties;
        vector3df LookFrom; // the look-at point from the emitter
        vector3df Size, Velocity;
        float Gravity;
        //! Updates (of 30 ms) that throw among the first eight.
        std::vector<int> Throws;
    };
    const SCase cases[] = {
        // Speed 20 x 0.1 along +x, gravity 196 / 10000, size 50 %, period 90: throws at 1, then 30, 60, 90: 5.
        {"set", {0, 20, 196, 90, 50}, {1000, 0, 0}, {0.5f, 0.5f, 0.5f}, {2, 0, 0}, 0.0196f, {1, 5}},
        // Size and gravity not above 0 take 1 and 0.0098; period 0 throws every update.
        {"defaults", {0, 10, 0, 0, 0}, {0, 0, -10}, {1, 1, 1}, {0, 0, -1}, 0.0098f, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"negative", {0, 10, -5, -100, -20}, {0, 0, 10}, {1, 1, 1}, {0, 0, 1}, 0.0098f, {1, 2, 3, 4, 5, 6, 7, 8}},
        // A short record: the missing properties read 0 (speed 0: it drops), the period 0.
        {"short record", {0}, {0, 10, 0}, {1, 1, 1}, {0, 0, 0}, 0.0098f, {1, 2, 3, 4, 5, 6, 7, 8}},
        // Its look-at point on itself: no direction, speed 0.
        {"no direction", {0, 30, 0, 500, 100}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0.0098f, {1}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CParabolaStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CLogLines log; // the short record's reads
        CGameObject_Actor record;
        const vector3df at(-1000, 100, 500);
        CActor_FireStoneEmitter* emitter = KindsEmitter(s, record, at, at + c.LookFrom, c.Properties);
        std::vector<int> throws;
        for (int frame = 1; frame <= 8; ++frame)
        {
            s.Frame();
            if (emitter->m_nTimer != 0)
                continue;
            throws.push_back(frame);
            auto* stone = dynamic_cast<IActor_WeaponFireStone*>(KindsNewest(s));
            ASSERT_NE(stone, nullptr);
            EXPECT_EQ(stone->m_vSize, c.Size);
            KindsExpectNear(stone->m_vVelocity, c.Velocity, 1e-5f);
            KindsExpectNear(stone->m_vGravity, vector3df(0, c.Gravity, 0), 1e-7f);
            ASSERT_NE(stone->m_pSceneNode, nullptr);
            EXPECT_EQ(stone->m_pSceneNode->getScale(), c.Size);
            // Its box +-40 scaled by the size.
            EXPECT_EQ(stone->m_vBoxMax, vector3df(40, 40, 40) * c.Size.X);
            EXPECT_EQ(stone->m_vBoxMin, vector3df(-40, -40, -40) * c.Size.X);
            if (c.Velocity.Y <= 0.0f && frame == 1)
            {
                // Without an upward start it falls at once and lands in its first update, 10 above its start.
                EXPECT_EQ(stone->GetState(), Parabola::STATE_LANDED);
                EXPECT_NEAR(stone->m_vPos.Y, at.Y + 10.0f, 1e-3f);
            }
        }
        EXPECT_EQ(throws, c.Throws);
    }
}

TEST(CParabolaKindsTest, ActivatingTheEmitterRestartsItsCycle)
{
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CGameObject_Actor record;
    CActor_FireStoneEmitter* emitter =
        KindsEmitter(s, record, vector3df(-1000, 0, 500), vector3df(-1000, 1000, 500), {0, 10, 98, 600, 100});
    s.Frame(); // the first throw
    for (int i = 0; i < 5; ++i)
        s.Frame();
    EXPECT_EQ(emitter->m_nTimer, 150);
    struct SCase
    {
        int Argument;
        bool Throws;
    };
    for (const SCase c : {SCase{2, false}, SCase{-1, false}, SCase{1, true}, SCase{0, true}})
    {
        SCOPED_TRACE(c.Argument);
        const int before = emitter->m_nTimer;
        emitter->METHOD_ACTIVATE(c.Argument);
        EXPECT_TRUE(emitter->IsActivate()) << "no activation of the actor base";
        s.Frame();
        EXPECT_EQ(emitter->m_nTimer, c.Throws ? 0 : before + 30);
        EXPECT_EQ(emitter->GetState(), CActor_FireStoneEmitter::STATE_EMITTING);
    }
}

TEST(CParabolaKindsTest, AFullActorTableSkipsTheEmittersThrowWithALogLine)
{
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CGameObject_Actor record;
    CActor_FireStoneEmitter* emitter =
        KindsEmitter(s, record, vector3df(-1000, 0, 500), vector3df(-1000, 1000, 500), {0, 10, 98, 0, 100});
    // The rest of the table filled with switched-on actors.
    CActorsManager* actors = s.Actors();
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS)
        s.Keep(new CParabolaTarget(77));
    CLogLines log;
    const int count = actors->m_nActorCount;
    s.Frame();
    EXPECT_EQ(emitter->m_nTimer, 0) << "its throw came";
    EXPECT_EQ(actors->m_nActorCount, count) << "no stone";
    EXPECT_EQ(log.Count("spawn id 9986 could be made, throw skipped"), 1);
    // Two of the others switch off: the table deletes them after the emitter's next throw, skipped too (period 0:
    // every update throws); then the next throw makes its stone.
    actors->m_ppActors[count - 1]->SetActive(false);
    actors->m_ppActors[count - 2]->SetActive(false);
    s.Frame();
    EXPECT_EQ(log.Count("spawn id 9986 could be made, throw skipped"), 2);
    EXPECT_EQ(actors->m_nActorCount, count - 2);
    s.Frame();
    EXPECT_EQ(actors->m_nActorCount, count - 1);
    EXPECT_NE(dynamic_cast<IActor_WeaponFireStone*>(KindsNewest(s)), nullptr);
}
