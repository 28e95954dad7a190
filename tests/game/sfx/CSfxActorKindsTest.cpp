// The five actor-owned particle kinds and the petal burst loaded for real: their nodes, what Play builds, their own
// Stop and Update, and replays that replace rather than pile up their affectors.
#include "tests/game/sfx/SfxContentFixture.h"

#include <gtest/gtest.h>

#include "engine/video/EMaterialTypes.h"
#include "game/sfx/CSFX_ButterflyParticle.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/CSFX_PetalBombParticle.h"
#include "game/sfx/CSFX_SkullDieParticle.h"
#include "game/sfx/CSFX_SpiderBombParticle.h"
#include "game/sfx/CSFX_SpiderSpitParticle.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <cstring>

namespace
{

using namespace irr;
using irr::core::vector3df;
using sfx_test::AffectorTypes;
using sfx_test::Engine;
using sfx_test::TextureOf;

// Play is called twice or more in most of these tests because a particle node keeps a list of
// affectors: a Play that only added its own would leave two fade-outs after the second call.
// Comparing the whole list of types catches a duplicate as well as a missing one.
class SfxActorKindsTest : public sfx_test::SfxContentFixture
{
protected:
    //! A loaded kind of the given type (the kinds that have types), unloaded and deleted by the fixture.
    template <class T> T* Loaded(int type = -1)
    {
        auto* effect = new T();
        // The branch is discarded at compile time for the other kinds, so they need no m_nType. A
        // negative type leaves the constructor's value in place.
        if constexpr (std::is_same_v<T, CSFX_ButterflyParticle> || std::is_same_v<T, CSFX_SpiderSpitParticle>)
            if (type >= 0)
                effect->m_nType = type;
        // Both texture slots are filled before Keep, since the nodes made on loading take their
        // textures from them. Type 0 gets the spit texture, any other type, the default -1
        // included, the light one.
        if constexpr (std::is_same_v<T, CSFX_SpiderSpitParticle>)
            for (int k = 0; k < 2; ++k)
                effect->SetTexture(type == 0 ? "sfx/particle_spiderspit.tga" : "sfx/particle_light.tga", k);
        // Type and textures must be set by now; from here on the fixture owns the effect, so a
        // test must not delete it.
        return Keep(effect);
    }
};

TEST_F(SfxActorKindsTest, FireTailBurnsWithABoxAndBurnsOutVisibleAfterAStop)
{
    CSFX_FireTailParticle* fire = Loaded<CSFX_FireTailParticle>();
    ASSERT_NE(fire->GetNode(0), nullptr);
    EXPECT_EQ(fire->GetNode(0)->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_NE(TextureOf(fire->GetNode(0)).find("particle_firetail"), std::string::npos);
    EXPECT_EQ(fire->GetBoundingBox(), nullptr); // never played
    fire->Play(vector3df(10, 20, 30), vector3df(0, 1, 0), true);
    // The node owns the emitter, so this pointer is good only until Stop takes the emitter off.
    scene::IParticleEmitter* jet = fire->GetNode(0)->getEmitter();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->getType(), scene::EPET_POINT);
    EXPECT_EQ(jet->getDirection(), vector3df(0, 1, 0));
    EXPECT_EQ(jet->getMaxAngleDegrees(), 40);
    EXPECT_EQ(jet->getMinParticlesPerSecond(), 300u);
    // The box reaches 200 units each way from the played position: 10 - 200 = -190 and 10 + 200 =
    // 210 on X, and likewise about 20 and 30 on Y and Z.
    const core::aabbox3df* box = fire->GetBoundingBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MinEdge, vector3df(-190, -180, -170));
    EXPECT_EQ(box->MaxEdge, vector3df(210, 220, 230));
    // Stop ends the emission but leaves the node visible with its fade-out, so particles already
    // in the air can burn out instead of vanishing. The box goes at once.
    fire->Stop();
    EXPECT_EQ(fire->GetBoundingBox(), nullptr);
    EXPECT_TRUE(fire->GetNode(0)->isVisible());
    EXPECT_EQ(fire->GetNode(0)->getEmitter(), nullptr);
    EXPECT_EQ(AffectorTypes(fire->GetNode(0)), std::vector<int>{scene::EPAT_FADE_OUT});
    fire->Play(vector3df(0, 0, 0), vector3df(0, 1, 0), true); // a new emitter, one fade-out
    EXPECT_NE(fire->GetNode(0)->getEmitter(), nullptr);
    EXPECT_EQ(AffectorTypes(fire->GetNode(0)), std::vector<int>{scene::EPAT_FADE_OUT});
}

TEST_F(SfxActorKindsTest, ButterflyTypesAndAReplayKeepsOneSetOfAffectors)
{
    // Even and Odd are the start colours by node index (nodes 0 and 2, nodes 1 and 3). EvenSize is
    // checked on node 0 and Texture1 on node 1.
    struct SRow
    {
        int Type;
        float EvenSize;
        const char* Texture1;
        video::SColor Even, Odd;
        vector3df Direction;
    };
    const video::SColor white(255, 255, 255, 255);
    // SColor takes alpha first, so (255, 0, 255, 255) is opaque cyan and (255, 255, 0, 255) opaque
    // magenta.
    const SRow rows[] = {
        {0, 30, "particle_catkins", video::SColor(255, 0, 255, 255), white, vector3df(0, 0.4f, 0)},
        {1, 30, "particle_pobo", white, white, vector3df(0, 0.4f, 0)},
        {2, 30, "particle_catkins", white, white, vector3df(0.6f, 0.6f, 0.6f)},
        {3, 100, "particle_pobo", video::SColor(255, 255, 0, 255), video::SColor(255, 255, 0, 255),
         vector3df(1.6f, 1.6f, 1.6f)},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.Type);
        CSFX_ButterflyParticle* b = Loaded<CSFX_ButterflyParticle>(row.Type);
        EXPECT_EQ(Engine(b->GetNode(0))->getParticleSize().Width, row.EvenSize);
        EXPECT_NE(TextureOf(b->GetNode(1)).find(row.Texture1), std::string::npos) << TextureOf(b->GetNode(1));
        b->Play(vector3df(0, 0, 0), vector3df(9, 9, 9), false);
        // The second Play has another direction on purpose: it shows both that the affectors are
        // not doubled and that the direction still comes from the type.
        b->Play(vector3df(0, 0, 0), vector3df(-9, 0, 0), false);
        for (int k = 0; k < 4; ++k)
        {
            scene::IParticleEmitter* e = b->GetNode(k)->getEmitter();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->getDirection(), row.Direction) << "the direction argument changes nothing";
            EXPECT_EQ(e->getMinStartColor().color, (k % 2 == 0 ? row.Even : row.Odd).color) << k;
            EXPECT_EQ(AffectorTypes(b->GetNode(k)), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_GRAVITY}));
        }
    }
}

TEST_F(SfxActorKindsTest, SpiderSpitTexturesTypesAndLongNamesRefused)
{
    // This one is never loaded: SetTexture only stores names, so its limits can be tested without
    // nodes. The valid slots are 0 and 1.
    CSFX_SpiderSpitParticle spit;
    spit.SetTexture("sfx/particle_light.tga", 1);
    spit.SetTexture("sfx/other.tga", 2); // ignored
    EXPECT_STREQ(spit.m_chTexture[0], "");
    EXPECT_STREQ(spit.m_chTexture[1], "sfx/particle_light.tga");
    // The two lengths sit on either side of the limit: 127 characters are stored whole, 128 are
    // refused and the earlier name stays, not a cut one.
    const std::string fits(127, 'a'), tooLong(128, 'b');
    spit.SetTexture(fits.c_str(), 0);
    EXPECT_EQ(std::string(spit.m_chTexture[0]), fits);
    {
        irr::test::CScopedCaptureLogger log;
        spit.SetTexture(tooLong.c_str(), 0);
        EXPECT_EQ(std::string(spit.m_chTexture[0]), fits) << "a name over 127 characters is refused";
        // This has to be an ASSERT, since back() on an empty list is undefined.
        ASSERT_FALSE(log->entries.empty());
        EXPECT_NE(log->entries.back().text.find("too long"), std::string::npos);
    }

    CSFX_SpiderSpitParticle* silk = Loaded<CSFX_SpiderSpitParticle>(0);
    CSFX_SpiderSpitParticle* light = Loaded<CSFX_SpiderSpitParticle>(1);
    EXPECT_EQ(silk->GetNode(0)->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(light->GetNode(0)->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_NE(TextureOf(light->GetNode(1)).find("particle_light"), std::string::npos);
    EXPECT_EQ(Engine(silk->GetNode(1))->getParticleSize().Width, 70.0f);
    for (int i = 0; i < 3; ++i)
        silk->Play(vector3df(0, 0, 0), vector3df(0, 0.31f, 0), true);
    // Unlike the butterfly, the spit emits along the direction given to Play.
    EXPECT_EQ(silk->GetNode(0)->getEmitter()->getDirection(), vector3df(0, 0.31f, 0));
    EXPECT_EQ(silk->GetNode(0)->getEmitter()->getMinStartColor().color, video::SColor(255, 0, 255, 0).color);
    EXPECT_EQ(silk->GetNode(0)->getEmitter()->getMaxParticlesPerSecond(), 10u); // not frame class 2
    EXPECT_EQ(AffectorTypes(silk->GetNode(1)), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_GRAVITY}));
}

TEST_F(SfxActorKindsTest, SpiderBombKeepsEmittingPastItsLifeUntilStopped)
{
    CSFX_SpiderBombParticle* bomb = Loaded<CSFX_SpiderBombParticle>();
    bomb->Play(vector3df(0, 0, 0), vector3df(5, 5, 5), true);
    bomb->Play(vector3df(0, 0, 0), vector3df(5, 5, 5), true);
    EXPECT_EQ(AffectorTypes(bomb->GetNode(0)), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_GRAVITY}));
    // The (5, 5, 5) given to Play has no effect here; the bomb has its own upward direction.
    EXPECT_EQ(bomb->GetNode(0)->getEmitter()->getDirection(), vector3df(0, 3.2f, 0));
    // After eleven updates the effect counts as finished, with m_bPlaying false and the frame back
    // at 0, yet its emitters still run. A cleared m_bPlaying therefore does not mean that emission
    // has ended; that takes a Stop.
    for (int i = 0; i < 11; ++i)
        bomb->Update();
    EXPECT_FALSE(bomb->m_bPlaying);
    EXPECT_EQ(bomb->m_nFrame, 0);
    EXPECT_TRUE(bomb->GetNode(1)->isVisible());
    EXPECT_EQ(bomb->GetNode(1)->getEmitter()->getMaxParticlesPerSecond(), 15u);
    // Stop removes the emitters only: the nodes stay visible and keep both affectors for the
    // particles still alive.
    bomb->Stop();
    EXPECT_EQ(bomb->GetNode(1)->getEmitter(), nullptr);
    EXPECT_TRUE(bomb->GetNode(1)->isVisible());
    EXPECT_EQ(AffectorTypes(bomb->GetNode(1)).size(), 2u);
}

TEST_F(SfxActorKindsTest, SkullDeathEmitsFifteenUpdatesAndIsGoneAfterThe101st)
{
    CSFX_SkullDieParticle* skull = Loaded<CSFX_SkullDieParticle>();
    skull->Play(vector3df(0, 0, 0), vector3df(0, 0.51f, 0), true);
    // The replay starts the count of updates that the steps below rely on, so no Update may come
    // between it and the first loop.
    skull->Play(vector3df(0, 0, 0), vector3df(0, 0.51f, 0), true);
    EXPECT_EQ(AffectorTypes(skull->GetNode(0)), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_SPIN}));
    EXPECT_EQ(skull->GetNode(0)->getEmitter()->getDirection(), vector3df(0, 0.51f, 0));
    for (int i = 0; i < 15; ++i)
        skull->Update();
    EXPECT_NE(skull->GetNode(0)->getEmitter(), nullptr);
    skull->Update(); // 16th: emitters and affectors go, the nodes stay
    EXPECT_EQ(skull->GetNode(0)->getEmitter(), nullptr);
    EXPECT_TRUE(AffectorTypes(skull->GetNode(0)).empty());
    EXPECT_TRUE(skull->GetNode(0)->isVisible());
    EXPECT_TRUE(skull->m_bPlaying);
    // 84 updates, from the 17th to the 100th, the last one at which the nodes are still shown.
    for (int i = 16; i < 100; ++i)
        skull->Update();
    EXPECT_TRUE(skull->GetNode(1)->isVisible());
    skull->Update(); // 101st
    EXPECT_FALSE(skull->GetNode(1)->isVisible());
    EXPECT_FALSE(skull->m_bPlaying);
    EXPECT_EQ(skull->m_nFrame, 0);
}

TEST_F(SfxActorKindsTest, PetalBurstStoresItsStatesAndEndsWithoutEmitters)
{
    CSFX_PetalBombParticle* petal = Loaded<CSFX_PetalBombParticle>();
    ASSERT_NE(petal->GetNode(0), nullptr);
    EXPECT_NE(TextureOf(petal->GetNode(0)).find("rose_alpharef"), std::string::npos);
    EXPECT_EQ(Engine(petal->GetNode(1))->getParticleSize().Width, 50.0f);
    // Loading makes the nodes without emitters, and this test never calls Play, so the state
    // changes below run with none.
    EXPECT_EQ(petal->GetNode(0)->getEmitter(), nullptr);
    // EnterState keeps the number it is given, here 7, in m_nState.
    petal->EnterState(7);
    EXPECT_EQ(petal->m_nState, 7);
    petal->EnterState(SFX_PETAL_LAUNCH); // nothing to set the rates of: no emitters
    // The end state marks the effect stopped and hides its nodes, and must also cope with nodes
    // that never had an emitter.
    petal->EnterState(SFX_PETAL_END);
    EXPECT_EQ(petal->m_nState, SFX_PETAL_END);
    EXPECT_TRUE(petal->m_bStopped);
    EXPECT_FALSE(petal->GetNode(0)->isVisible());
    EXPECT_EQ(petal->GetNode(1)->getEmitter(), nullptr);
}

} // namespace
