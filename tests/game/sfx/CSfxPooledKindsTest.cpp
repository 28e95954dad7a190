// The seven pooled particle kinds loaded for real with the content-built textures: their constructor values,
// nodes, emitters and affectors, and how Play, SetType, SetStrategy, SetPosition, SetDirection and Update move them.
#include "tests/game/sfx/SfxContentFixture.h"

#include <gtest/gtest.h>

#include "engine/video/EMaterialTypes.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSfxCastleDoorParticle.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSfxRollSmokeParticle.h"
#include "game/sfx/CSfxShockSmokeParticle.h"

#include <cmath>
#include <functional>

namespace
{

using namespace irr;
using irr::core::vector3df;
using sfx_test::AffectorTypes;
using sfx_test::Engine;
using sfx_test::TextureOf;

bool Near(const vector3df& a, const vector3df& b, float eps = 1e-4f)
{
    return std::fabs(a.X - b.X) <= eps && std::fabs(a.Y - b.Y) <= eps && std::fabs(a.Z - b.Z) <= eps;
}

std::string Describe(const vector3df& v)
{
    return "(" + std::to_string(v.X) + ", " + std::to_string(v.Y) + ", " + std::to_string(v.Z) + ")";
}

class SfxPooledKindsTest : public sfx_test::SfxContentFixture
{
protected:
    //! A loaded kind, unloaded and deleted by the fixture.
    template <class T> T* Loaded() { return Keep(new T()); }
};

struct SKindRow
{
    const char* Name;
    std::function<ISfxParticle*()> Make;
    int Nodes, Life, Emit;
    float Speed;
    int MinRate, MaxRate;
    int Material;
    float Size;
    const char* Texture; //!< node 0's, or null when drawn at random
    std::vector<int> Affectors;
    int Emitter; //!< -1: none after Load
};

TEST_F(SfxPooledKindsTest, EachKindLoadsItsTable)
{
    using namespace irr::scene;
    const int alpha = video::EMT_TRANSPARENT_ALPHA_CHANNEL, add = video::EMT_TRANSPARENT_ADD_COLOR;
    const SKindRow rows[] = {
        {"foot smoke",
         [] { return new CSfxFootSmokeParticle(); },
         3,
         30,
         6,
         0.3f,
         5,
         6,
         alpha,
         100,
         "sfx/particle_footsmoke_1.tga",
         {EPAT_FADE_OUT, EPAT_SIZE},
         EPET_BOX},
        {"jump smoke",
         [] { return new CSfxJumpSmokeParticle(); },
         8,
         25,
         3,
         0.33f,
         10,
         10,
         alpha,
         100,
         "sfx/particle_footsmoke_2.tga",
         {EPAT_FADE_OUT, EPAT_SIZE},
         EPET_BOX},
        {"roll smoke",
         [] { return new CSfxRollSmokeParticle(); },
         8,
         25,
         5,
         0.53f,
         12,
         12,
         alpha,
         200,
         nullptr,
         {EPAT_FADE_OUT, EPAT_SIZE},
         EPET_BOX},
        {"hit chip",
         [] { return new CSfxHitChipParticle(); },
         8,
         30,
         3,
         0.8f,
         12,
         12,
         alpha,
         80,
         nullptr,
         {EPAT_FADE_OUT, EPAT_SPIN},
         -1},
        {"castle door",
         [] { return new CSfxCastleDoorParticle(); },
         2,
         25,
         3,
         0.3f,
         320,
         350,
         alpha,
         300,
         "sfx/particle_footsmoke_2.tga",
         {EPAT_SIZE, EPAT_SPIN},
         EPET_BOX},
        {"bale fire",
         [] { return new CSfxBaleFireParticle(); },
         7,
         40,
         30,
         0.6f,
         10,
         10,
         add,
         300,
         "sfx/flare2.bmp",
         {EPAT_FADE_OUT},
         EPET_BOX},
        {"shock smoke",
         [] { return new CSfxShockSmokeParticle(); },
         16,
         55,
         3,
         0.33f,
         20,
         20,
         alpha,
         600,
         nullptr,
         {},
         -1},
    };
    for (const SKindRow& row : rows)
    {
        SCOPED_TRACE(row.Name);
        std::unique_ptr<ISfxParticle> effect(row.Make());
        effect->m_pGame = m_game.get();
        effect->Load();
        EXPECT_EQ(effect->m_nNodeCount, row.Nodes);
        EXPECT_EQ(effect->m_nLife, row.Life);
        EXPECT_EQ(effect->m_nEmitFrames, row.Emit);
        EXPECT_FLOAT_EQ(effect->m_fSpeed, row.Speed);
        EXPECT_EQ(effect->m_nMinRate, row.MinRate);
        EXPECT_EQ(effect->m_nMaxRate, row.MaxRate);
        IParticleSystemSceneNode* node = effect->GetNode(0);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), CIrrDevice::GetSceneManager()->getRootSceneNode());
        EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(node->getMaterial(0)->MaterialType, row.Material);
        EXPECT_FALSE(node->getMaterial(0)->getFlag(video::EMF_LIGHTING));
        EXPECT_EQ(Engine(node)->getParticleSize().Width, row.Size);
        EXPECT_FALSE(TextureOf(node).empty()) << "every named texture is in the bundle";
        if (row.Texture)
        {
            EXPECT_NE(TextureOf(node).find(row.Texture), std::string::npos) << TextureOf(node);
        }
        EXPECT_EQ(AffectorTypes(node), row.Affectors);
        if (row.Emitter < 0)
            EXPECT_EQ(node->getEmitter(), nullptr);
        else
        {
            ASSERT_NE(node->getEmitter(), nullptr);
            EXPECT_EQ(node->getEmitter()->getType(), row.Emitter);
        }
        effect->Unload();
    }
}

TEST_F(SfxPooledKindsTest, FootSmokeTypesStrategiesAndDirections)
{
    auto smoke = Loaded<CSfxFootSmokeParticle>();
    smoke->SetType(2);
    EXPECT_FLOAT_EQ(smoke->m_fSpeed, 1.2f);
    EXPECT_EQ(smoke->m_nMinRate, 16);
    smoke->SetType(3);
    smoke->SetType(-1);
    EXPECT_FLOAT_EQ(smoke->m_fSpeed, 1.2f);
    EXPECT_EQ(smoke->m_nMaxRate, 20);
    smoke->SetType(1);
    EXPECT_FLOAT_EQ(smoke->m_fSpeed, 0.5f);
    EXPECT_EQ(smoke->m_nMinRate, 12);
    EXPECT_EQ(smoke->m_nMaxRate, 15);

    smoke->SetStrategy(1);
    EXPECT_NE(TextureOf(smoke->GetNode(2)).find("particle_water"), std::string::npos);
    EXPECT_EQ(Engine(smoke->GetNode(2))->getParticleSize().Width, 10.0f);
    smoke->SetStrategy(2); // nothing
    EXPECT_EQ(smoke->m_nStrategy, 1);
    EXPECT_EQ(Engine(smoke->GetNode(2))->getParticleSize().Width, 10.0f);
    smoke->SetStrategy(0);
    EXPECT_NE(TextureOf(smoke->GetNode(2)).find("particle_footsmoke_3"), std::string::npos);

    // (0, -0.16, -0.16) cancels node 0's tilt: its jet stays zero; nodes 1 and 2 go along (+-0.1, 0, 0.34).
    smoke->SetDirection(vector3df(0.0f, -0.16f, -0.16f));
    EXPECT_TRUE(Near(smoke->GetNode(0)->getEmitter()->getDirection(), vector3df(0, 0, 0)));
    vector3df side(0.1f, 0.0f, 0.34f);
    side.normalize();
    EXPECT_TRUE(Near(smoke->GetNode(1)->getEmitter()->getDirection(), side * 0.5f))
        << Describe(smoke->GetNode(1)->getEmitter()->getDirection());
    EXPECT_TRUE(Near(smoke->GetNode(2)->getEmitter()->getDirection(), vector3df(-side.X, 0, side.Z) * 0.5f));
}

TEST_F(SfxPooledKindsTest, FootSmokeAndCastleDustPlayedAfterAStopEmitAgain)
{
    // The base's stop takes every emitter away; the next Play gives them back as Load made them.
    auto smoke = Loaded<CSfxFootSmokeParticle>();
    auto dust = Loaded<CSfxCastleDoorParticle>();
    auto fire = Loaded<CSfxBaleFireParticle>();
    for (ISfxParticle* e : std::vector<ISfxParticle*>{smoke, dust, fire})
    {
        e->Play(vector3df(0, 0, 0), vector3df(0, 0, 1), false);
        e->Stop();
        ASSERT_EQ(e->GetNode(0)->getEmitter(), nullptr);
        EXPECT_TRUE(AffectorTypes(e->GetNode(0)).empty());
        e->Play(vector3df(0, 0, 0), vector3df(0, 0, 1), false);
        for (int k = 0; k < e->m_nNodeCount; ++k)
        {
            ASSERT_NE(e->GetNode(k)->getEmitter(), nullptr);
            EXPECT_GT(e->GetNode(k)->getEmitter()->getMaxParticlesPerSecond(), 0u);
        }
    }
    EXPECT_EQ(AffectorTypes(smoke->GetNode(1)), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_SIZE}));
    EXPECT_EQ(AffectorTypes(dust->GetNode(1)), (std::vector<int>{scene::EPAT_SIZE, scene::EPAT_SPIN}));
    EXPECT_EQ(dust->GetNode(0)->getEmitter()->getMinParticlesPerSecond(), 320u);
    EXPECT_EQ(fire->GetNode(0)->getEmitter()->getMaxParticlesPerSecond(), 5u);
    EXPECT_EQ(fire->GetNode(3)->getEmitter()->getMaxParticlesPerSecond(), 24u);
}

TEST_F(SfxPooledKindsTest, FootSmokePlayedAgainKeepsItsFrameCounter)
{
    auto smoke = Loaded<CSfxFootSmokeParticle>();
    smoke->Play(vector3df(0, 0, 0), vector3df(0, 0, 0), false);
    for (int i = 0; i < 8; ++i)
        smoke->Update();
    EXPECT_EQ(smoke->m_nFrame, 8);
    EXPECT_EQ(smoke->GetNode(0)->getEmitter()->getMaxParticlesPerSecond(), 0u); // fell to 0 at frame 6
    smoke->Play(vector3df(0, 0, 0), vector3df(0, 0, 0), false);
    EXPECT_EQ(smoke->m_nFrame, 8);
    EXPECT_EQ(smoke->GetNode(0)->getEmitter()->getMaxParticlesPerSecond(), 6u);
    // It emits on until its life ends after frame 30, then hides.
    for (int i = 8; i < 30; ++i)
        smoke->Update();
    EXPECT_TRUE(smoke->m_bPlaying);
    EXPECT_EQ(smoke->GetNode(0)->getEmitter()->getMaxParticlesPerSecond(), 6u);
    smoke->Update();
    EXPECT_FALSE(smoke->m_bPlaying);
    EXPECT_FALSE(smoke->GetNode(0)->isVisible());
}

TEST_F(SfxPooledKindsTest, JumpSmokeTypesRingAndAStopAtFrameTen)
{
    auto jump = Loaded<CSfxJumpSmokeParticle>();
    struct SRow
    {
        int Type;
        core::aabbox3df Box;
        int Rate;
        float A;
    };
    const SRow rows[] = {
        {1, core::aabbox3df(-160, 0, 0, 160, 100, -100), 20, 100},
        {2, core::aabbox3df(-200, 0, 0, 250, 100, 400), 20, 280},
        {5, core::aabbox3df(-200, 0, 0, 250, 100, 400), 20, 100}, // stored, box and rates stay
        {0, core::aabbox3df(-80, 0, 0, 80, 50, -50), 10, 100},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.Type);
        jump->SetType(row.Type);
        EXPECT_EQ(jump->m_nType, row.Type);
        jump->Play(vector3df(1000, 0, 0), vector3df(5, 5, 5), false);
        auto* box = dynamic_cast<scene::CParticleBoxEmitter*>(jump->GetNode(3)->getEmitter());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getBox().MinEdge, row.Box.MinEdge);
        EXPECT_EQ(box->getBox().MaxEdge, row.Box.MaxEdge);
        EXPECT_EQ(box->getMinParticlesPerSecond(), static_cast<u32>(row.Rate));
        EXPECT_EQ(jump->GetNode(0)->getPosition(), vector3df(1000 + row.A, 0, 0));
        EXPECT_EQ(jump->GetNode(2)->getPosition(), vector3df(1000, 0, -row.A));
        // The direction argument is ignored: node 0 blows along (100, 1, 0), node 1 along (70, 1, -70).
        EXPECT_TRUE(Near(jump->GetNode(0)->getEmitter()->getDirection(), vector3df(0.99995f, 0.0099995f, 0) * 0.33f));
        EXPECT_TRUE(
            Near(jump->GetNode(1)->getEmitter()->getDirection(), vector3df(0.70707f, 0.010101f, -0.70707f) * 0.33f));
        jump->Stop();
    }
    // Stopped at frame 10 and played again, it goes on from frame 10: the rates never fall and it ends after 25.
    jump->m_nFrame = 0;
    jump->Play(vector3df(0, 0, 0), vector3df(0, 0, 0), false);
    for (int i = 0; i < 10; ++i)
        jump->Update();
    jump->Stop();
    jump->Play(vector3df(0, 0, 0), vector3df(0, 0, 0), false);
    EXPECT_EQ(jump->m_nFrame, 10);
    for (int i = 10; i < 25; ++i)
    {
        jump->Update();
        EXPECT_EQ(jump->GetNode(0)->getEmitter()->getMaxParticlesPerSecond(), 10u);
    }
    EXPECT_TRUE(jump->m_bPlaying);
    jump->Update();
    EXPECT_FALSE(jump->m_bPlaying);
}

TEST_F(SfxPooledKindsTest, RollSmokeHeldNeverHidesAndPlaysWithoutAffectorsAfterAStop)
{
    auto roll = Loaded<CSfxRollSmokeParticle>();
    roll->Play(vector3df(0, 0, 0), vector3df(0, 0, 0), true);
    EXPECT_EQ(roll->GetNode(0)->getPosition(), vector3df(500, 0, 0));
    const vector3df diag = roll->GetNode(1)->getPosition();
    EXPECT_NEAR(diag.X, 353.55f, 0.01f);
    EXPECT_NEAR(diag.Z, -353.55f, 0.01f);
    EXPECT_EQ(Engine(roll->GetNode(0))->getParticleSize().Width, 300.0f);
    for (int i = 0; i < 200; ++i)
        roll->Update();
    EXPECT_TRUE(roll->m_bPlaying);
    EXPECT_EQ(roll->m_nFrame, 0);
    EXPECT_TRUE(roll->GetNode(5)->isVisible());
    roll->Stop();
    roll->Play(vector3df(0, 0, 0), vector3df(0, 0, 0), true);
    EXPECT_NE(roll->GetNode(0)->getEmitter(), nullptr);
    EXPECT_TRUE(AffectorTypes(roll->GetNode(0)).empty());
}

TEST_F(SfxPooledKindsTest, BaleFireBoxLayerAndItsStopAtTheEndOfEmission)
{
    auto fire = Loaded<CSfxBaleFireParticle>();
    EXPECT_EQ(fire->GetNode(0)->getRenderingLayer(), 999);
    const float size = Engine(fire->GetNode(4))->getParticleSize().Width;
    EXPECT_GE(size, 150.0f);
    EXPECT_LE(size, 200.0f);
    fire->Play(vector3df(100, 0, -40), vector3df(9, 9, 9), false);
    const core::aabbox3df* box = fire->GetBoundingBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MinEdge, vector3df(-150, -60, -290));
    EXPECT_EQ(box->MaxEdge, vector3df(350, 210, 210));
    EXPECT_TRUE(Near(fire->GetNode(2)->getEmitter()->getDirection(), vector3df(0, 0.6f, 0)));
    for (int i = 0; i < 30; ++i)
        fire->Update();
    EXPECT_FALSE(fire->m_bStopped);
    fire->Update(); // frame 30: the emission ends and the fire counts as stopped
    EXPECT_TRUE(fire->m_bStopped);
    EXPECT_TRUE(fire->m_bPlaying);
    // An owner-driven fire is never stepped.
    fire->m_nOwnerDriven = 1;
    fire->Update();
    EXPECT_EQ(fire->m_nFrame, 31);
}

TEST_F(SfxPooledKindsTest, CastleDoorAndShockSmokeDirections)
{
    auto dust = Loaded<CSfxCastleDoorParticle>();
    auto shock = Loaded<CSfxShockSmokeParticle>();
    dust->Play(vector3df(10, 100, 20), vector3df(0, 0, 0), false);
    EXPECT_EQ(dust->GetNode(1)->getPosition(), vector3df(10, 50, 20));
    EXPECT_TRUE(Near(dust->GetNode(0)->getEmitter()->getDirection(), vector3df(0, 0.3f, 0)));
    EXPECT_TRUE(Near(dust->GetNode(1)->getEmitter()->getDirection(), vector3df(0, 0.3f, 0)));
    shock->Play(vector3df(0, 0, 0), vector3df(0, 0, 0), false);
    EXPECT_FLOAT_EQ(shock->m_fSpeed, 0.9f);
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(Near(shock->GetNode(k)->getEmitter()->getDirection(), vector3df(0, 0, 0.9f))) << k;
    // Upward, every node blows outward from the ring's centre.
    shock->Play(vector3df(0, 0, 0), vector3df(0, 1, 0), false);
    for (int k = 0; k < 16; ++k)
    {
        const double t = k * 3.14159265358979 / 8.0;
        EXPECT_TRUE(Near(shock->GetNode(k)->getEmitter()->getDirection(),
                         vector3df(static_cast<float>(-std::sin(t)), 0, static_cast<float>(std::cos(t))) * 0.9f))
            << k << " " << Describe(shock->GetNode(k)->getEmitter()->getDirection());
        EXPECT_TRUE(Near(shock->GetNode(k)->getPosition(),
                         vector3df(static_cast<float>(-600 * std::sin(t)), 100, static_cast<float>(600 * std::cos(t))),
                         1e-2f));
    }
    EXPECT_EQ(AffectorTypes(shock->GetNode(3)), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_SIZE}));
}

TEST_F(SfxPooledKindsTest, ShockSmokeHidesOnThe56thUpdateInBothFrameModes)
{
    for (int life : {55, 110}) // the frame-mode adaptation doubles the life; the fixed count ignores it
    {
        auto shock = Loaded<CSfxShockSmokeParticle>();
        shock->m_nLife = life;
        shock->Play(vector3df(0, 0, 0), vector3df(0, 1, 0), false);
        for (int i = 0; i < 55; ++i)
            shock->Update();
        EXPECT_TRUE(shock->GetNode(0)->isVisible());
        shock->Update();
        EXPECT_FALSE(shock->GetNode(0)->isVisible());
        EXPECT_FALSE(shock->m_bPlaying);
    }
}

TEST_F(SfxPooledKindsTest, HitChipPlaysItsBlastOnceAndMovesItWhileRunning)
{
    auto chip = Loaded<CSfxHitChipParticle>();
    ASSERT_NE(chip->m_HitBlast.m_pNode, nullptr);
    ASSERT_NE(chip->m_HitBlast.m_pTimeline, nullptr) << "the content-built hit model has a clip";
    EXPECT_EQ(chip->m_HitBlast.m_pNode->getScale(), vector3df(2.5f, 2.5f, 2.5f));
    EXPECT_FALSE(chip->m_HitBlast.m_pNode->isVisible());
    chip->m_nPlaceMode = 1;
    chip->SetScale(vector3df(3, 3, 3)); // scales only the placement offset
    chip->Play(vector3df(100, 200, 300), vector3df(0, 0, 0), false);
    EXPECT_FALSE(chip->m_HitBlast.m_bFinished);
    EXPECT_TRUE(chip->m_HitBlast.m_pNode->isVisible());
    EXPECT_FALSE(chip->m_HitBlast.m_pTimeline->getLoop());
    EXPECT_EQ(chip->m_HitBlast.m_pNode->getPosition(), vector3df(130, 50, 300));
    EXPECT_EQ(chip->m_HitBlast.m_pNode->getScale(), vector3df(1, 1, 1));
    EXPECT_FALSE(chip->m_bPlaying);
    EXPECT_FALSE(chip->m_HitSplash.m_pNode->isVisible());
    // Played again within its clip: moved, not restarted.
    chip->m_HitBlast.m_pTimeline->jumpTo(150);
    chip->m_nPlaceMode = 0;
    chip->Play(vector3df(0, 0, 0), vector3df(0, 0, 0), false);
    EXPECT_EQ(chip->m_HitBlast.m_pNode->getPosition(), vector3df(10, 0, 0));
    EXPECT_EQ(chip->m_HitBlast.m_pTimeline->CurrentTime, 150);
    // The clip's end frees it and hides it.
    chip->m_HitBlast.m_pTimeline->EndCallback(chip->m_HitBlast.m_pTimeline, chip->m_HitBlast.m_pTimeline->UserData);
    EXPECT_TRUE(chip->m_HitBlast.m_bFinished);
    EXPECT_FALSE(chip->m_HitBlast.m_pNode->isVisible());
    EXPECT_EQ(chip->m_HitBlast.m_pTimeline->CurrentTime, 0);
    // Debris nodes: new sizes 100 to 150, no emitter, fade-out of 160 ms.
    const core::dimension2d<f32> s = Engine(chip->GetNode(4))->getParticleSize();
    EXPECT_GE(s.Width, 100.0f);
    EXPECT_LE(s.Height, 150.0f);
    EXPECT_EQ(chip->GetNode(4)->getEmitter(), nullptr);
    auto* fade = dynamic_cast<scene::CParticleFadeOutAffector*>(*Engine(chip->GetNode(4))->getAffectors().begin());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeOutTime(), 160u);
}

} // namespace
