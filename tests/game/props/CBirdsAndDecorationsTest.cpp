// The birds and the particle decorations on the content-built stage: the birds' take-off and settling reaches, their
// clips, time scale and sound, out of view and in a cinematic; the smoke, catkins, leaves and fountain effects, what
// they play and when their nodes show; the catkins that stay idle off platform code 2 and run on it.
#include "tests/game/flow/GameFixture.h"
#include "tests/game/props/FallingStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/props/CActor_Catkins.h"
#include "game/props/CActor_Effect.h"
#include "game/props/CActor_Smoke2.h"
#include "game/props/tables/FallTables.h"
#include "game/sfx/CSFX_CatkinsParticle.h"
#include "game/sfx/CSFX_FountainParticle.h"
#include "game/sfx/CSFX_Smoke2Particle.h"
#include "game/system/CDevice.h"

#include "engine/scene/IParticleEmitter.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/ITexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using content::CDemoFalling;
using falling_test::Place;
using falling_test::SFallingStage;
using irr::core::vector3df;

//! Node k's emitter direction; (-1, -1, -1) without node or emitter.
vector3df DecorEmitterDirection(ISfxParticle* particle, int k)
{
    irr::scene::IParticleSystemSceneNode* node = particle ? particle->GetNode(k) : nullptr;
    return node && node->getEmitter() ? node->getEmitter()->getDirection() : vector3df(-1, -1, -1);
}

bool DecorNodeShown(ISfxParticle* particle, int k)
{
    irr::scene::IParticleSystemSceneNode* node = particle ? particle->GetNode(k) : nullptr;
    return node && node->isVisible();
}

TEST(CBirdsAndDecorationsTest, TheBirdsStandRestingWithTheirModelsAndClips)
{
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    for (int id : {CDemoFalling::FOREST_BIRD_ID, CDemoFalling::SWAMP_BIRD_ID})
    {
        SCOPED_TRACE(id);
        auto* bird = s.Prop<CActor_Bird>(id);
        ASSERT_NE(bird, nullptr);
        ASSERT_NE(bird->m_pSceneNode, nullptr) << "the content's bird of its type";
        ASSERT_NE(bird->m_pTimeline, nullptr);
        ASSERT_EQ(bird->m_pTimeline->getClipCount(), 2);
        EXPECT_EQ(bird->m_pTimeline->getClipLength(0), CDemoFalling::BIRD_CLIPS[0]);
        EXPECT_EQ(bird->m_pTimeline->getClipLength(1), CDemoFalling::BIRD_CLIPS[1]);
        EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_RESTING);
        EXPECT_EQ(bird->m_nCurAnim, 0);
        EXPECT_TRUE(bird->m_bAnimLoop);
        EXPECT_FLOAT_EQ(bird->m_pTimeline->getScale(), 1.0f);
    }
    // Each type its own model: the swamp bird stands on long legs, its body higher up.
    irr::scene::ISceneNode* forest =
        s.Prop<CActor_Bird>(CDemoFalling::FOREST_BIRD_ID)->m_pSceneNode->getSceneNodeFromName("body");
    irr::scene::ISceneNode* swamp =
        s.Prop<CActor_Bird>(CDemoFalling::SWAMP_BIRD_ID)->m_pSceneNode->getSceneNodeFromName("body");
    ASSERT_NE(forest, nullptr);
    ASSERT_NE(swamp, nullptr);
    EXPECT_LT(forest->getAbsolutePosition().Y - forest->getParent()->getAbsolutePosition().Y,
              swamp->getAbsolutePosition().Y - swamp->getParent()->getAbsolutePosition().Y);
}

TEST(CBirdsAndDecorationsTest, ABirdTakesOffWithinAThousandAndSettlesBeyondThreeThousandAfterItsClip)
{
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    prop_test::SPropSounds sounds;
    s.Frame();
    auto* bird = s.Prop<CActor_Bird>(CDemoFalling::FOREST_BIRD_ID);
    ASSERT_NE(bird, nullptr);
    ASSERT_TRUE(bird->IsVisiable());
    const vector3df at = bird->m_vPos;
    // Squared distances to the hero's body point: within 1000000 (1000, inclusive) it takes off; 1000.1 is beyond.
    struct SReach
    {
        float Dx, Dy;
        bool TakesOff;
    };
    const SReach reaches[] = {
        {1000.1f, 0, false}, {0, 1000.1f, false}, {600, 800, true}, {1000, 0, true}, {0, 0, true}};
    for (const SReach& r : reaches)
    {
        SCOPED_TRACE(r.Dx + r.Dy);
        bird->EnterState(CActor_Bird::BIRD_RESTING);
        s.hero->m_vBodyPosition = at + vector3df(r.Dx, r.Dy, 0);
        bird->Update();
        EXPECT_EQ(bird->m_nState == CActor_Bird::BIRD_TAKING_OFF, r.TakesOff);
    }
    // Taking off: clip 1 once, slowed to 0.2, and the take-off sound.
    EXPECT_EQ(bird->m_nCurAnim, 1);
    EXPECT_FALSE(bird->m_bAnimLoop);
    EXPECT_FLOAT_EQ(bird->m_pTimeline->getScale(), 0.2f);
    EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(fall_tables::SOUND_BIRDS_TAKE_OFF));
    // Before the clip has ended it stays up however far the hero is.
    s.hero->m_vBodyPosition = at + vector3df(5000, 0, 0);
    bird->Update();
    EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_TAKING_OFF);
    // Ended: within 3000 (inclusive) it stays up, beyond it settles back at normal speed.
    bird->m_bAnimEnd = 1;
    s.hero->m_vBodyPosition = at + vector3df(3000, 0, 0);
    bird->Update();
    EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_TAKING_OFF);
    s.hero->m_vBodyPosition = at + vector3df(1800, 2400.5f, 0);
    bird->Update();
    EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_RESTING);
    EXPECT_EQ(bird->m_nCurAnim, 0);
    EXPECT_TRUE(bird->m_bAnimLoop);
    EXPECT_FLOAT_EQ(bird->m_pTimeline->getScale(), 1.0f);
}

TEST(CBirdsAndDecorationsTest, ABirdOutOfViewNeitherTakesOffNorSettlesAndACinematicTakeOffIsSilent)
{
    SFallingStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    prop_test::SPropSounds sounds;
    s.Frame();
    auto* bird = s.Prop<CActor_Bird>(CDemoFalling::SWAMP_BIRD_ID);
    ASSERT_NE(bird, nullptr);
    const vector3df at = bird->m_vPos;
    _CameraWayPointNode* saved[3] = {};
    SFallingStage::HideFromCamera(bird, saved);
    s.hero->m_vBodyPosition = at;
    bird->Update();
    EXPECT_FALSE(bird->IsVisiable());
    EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_RESTING) << "unseen, the hero beside it";
    s.hero->m_bInCinematic = 1;
    bird->EnterState(CActor_Bird::BIRD_TAKING_OFF);
    s.hero->m_bInCinematic = 0;
    bird->m_bAnimEnd = 1;
    s.hero->m_vBodyPosition = at + vector3df(9000, 0, 0);
    bird->Update();
    EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_TAKING_OFF) << "unseen, the hero far";
    SFallingStage::ShowToCamera(bird, saved);
    bird->Update();
    EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_RESTING) << "seen again";
    EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(fall_tables::SOUND_BIRDS_TAKE_OFF)) << "its take-off was forced";
    // In a cinematic the hero's presence still lifts it, without the sound.
    s.hero->m_bInCinematic = 1;
    s.hero->m_vBodyPosition = at;
    bird->Update();
    EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_TAKING_OFF);
    EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(fall_tables::SOUND_BIRDS_TAKE_OFF));
    s.hero->m_bInCinematic = 0;
}

TEST(CBirdsAndDecorationsTest, TheSmokeAndFountainPlayAsPlacedAndShowOnlyWhileSeen)
{
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    s.Frame();
    auto* smoke = s.Prop<CActor_Smoke2>(CDemoFalling::SMOKE_ID);
    auto* fountain = s.Prop<CActor_Effect>(CDemoFalling::FOUNTAIN_ID);
    ASSERT_NE(smoke, nullptr);
    ASSERT_NE(fountain, nullptr);
    auto* plume = dynamic_cast<CSFX_Smoke2Particle*>(smoke->m_pParticle);
    auto* jet = dynamic_cast<CSFX_FountainParticle*>(fountain->m_pParticle);
    ASSERT_NE(plume, nullptr);
    ASSERT_NE(jet, nullptr);
    // The smoke: one node, playing at the plume rising (0, 0.3, 0); the fountain: two nodes of the gold texture
    // name, playing straight up (its look-at point above it) with strength 5.
    EXPECT_EQ(plume->m_nNodeCount, 1);
    EXPECT_TRUE(plume->m_bPlaying);
    EXPECT_EQ(DecorEmitterDirection(plume, 0), vector3df(0, 0.3f, 0));
    ASSERT_NE(plume->GetNode(0), nullptr);
    EXPECT_EQ(plume->GetNode(0)->getPosition(), Place(CDemoFalling::SMOKE_AT));
    EXPECT_EQ(jet->m_nNodeCount, 2);
    EXPECT_STREQ(jet->m_chTextureName[0], "sfx/funtain_gold.tga");
    EXPECT_STREQ(jet->m_chTextureName[1], "sfx/funtain_gold.tga");
    EXPECT_TRUE(jet->m_bPlaying);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(DecorEmitterDirection(jet, k), vector3df(0, 5, 0)) << k;
    // Seen from the start: both show.
    EXPECT_TRUE(DecorNodeShown(plume, 0));
    EXPECT_TRUE(DecorNodeShown(jet, 0));
    EXPECT_TRUE(DecorNodeShown(jet, 1));
    // Out of view they hide, back in view they show again.
    _CameraWayPointNode* smokeNodes[3] = {};
    _CameraWayPointNode* jetNodes[3] = {};
    SFallingStage::HideFromCamera(smoke, smokeNodes);
    SFallingStage::HideFromCamera(fountain, jetNodes);
    s.Frame();
    EXPECT_FALSE(DecorNodeShown(plume, 0));
    EXPECT_FALSE(DecorNodeShown(jet, 0));
    EXPECT_FALSE(DecorNodeShown(jet, 1));
    SFallingStage::ShowToCamera(smoke, smokeNodes);
    SFallingStage::ShowToCamera(fountain, jetNodes);
    s.Frame();
    EXPECT_TRUE(DecorNodeShown(plume, 0));
    EXPECT_TRUE(DecorNodeShown(jet, 1));
    // A plume exempt from the camera test is left as it is, seen or not.
    smoke->m_bNoCameraClip = 1;
    SFallingStage::HideFromCamera(smoke, smokeNodes);
    s.Frame();
    EXPECT_TRUE(DecorNodeShown(plume, 0));
}

TEST(CBirdsAndDecorationsTest, TheFountainsStrengthIsItsPropertyAtLeastOne)
{
    SFallingStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    auto* fountain = s.Prop<CActor_Effect>(CDemoFalling::FOUNTAIN_ID);
    ASSERT_NE(fountain, nullptr);
    ASSERT_GE(fountain->m_nPropertyCount, 1);
    // Towards a look-at point 300 along x and 400 up: the unit vector (0.6, 0.8, 0) times the strength.
    fountain->m_vLookAt = fountain->m_vPos + vector3df(300, 400, 0);
    struct SStrength
    {
        int Property;
        float Strength;
    };
    const SStrength cases[] = {{5, 5.0f}, {1, 1.0f}, {0, 1.0f}, {-3, 1.0f}, {12, 12.0f}};
    for (const SStrength& c : cases)
    {
        SCOPED_TRACE(c.Property);
        fountain->m_pProperty[0] = c.Property;
        const vector3df d = fountain->FountainDirection();
        EXPECT_NEAR(d.X, 0.6f * c.Strength, 1e-5f);
        EXPECT_NEAR(d.Y, 0.8f * c.Strength, 1e-5f);
        EXPECT_FLOAT_EQ(d.Z, 0.0f);
    }
    // A look-at point on the fountain gives no direction.
    fountain->m_vLookAt = fountain->m_vPos;
    EXPECT_EQ(fountain->FountainDirection(), vector3df(0, 0, 0));
}

TEST(CBirdsAndDecorationsTest, CatkinsOffPlatformCodeTwoStayIdle)
{
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    s.Frame();
    // The test game has no device facts: no platform code 2.
    for (int id : {CDemoFalling::CATKINS_ID, CDemoFalling::LEAVES_ID, CDemoFalling::RED_CATKINS_ID,
                   CDemoFalling::AMBER_CATKINS_ID})
    {
        SCOPED_TRACE(id);
        auto* catkins = s.Prop<CActor_Catkins>(id);
        ASSERT_NE(catkins, nullptr);
        ASSERT_NE(catkins->m_pParticle, nullptr) << "made all the same";
        EXPECT_FALSE(catkins->IsCatkinsPlatform());
        EXPECT_EQ(catkins->m_pParticle->GetNode(0), nullptr) << "never loaded";
        EXPECT_FALSE(catkins->m_pParticle->m_bPlaying);
        EXPECT_FALSE(catkins->m_bParticleShown);
    }
}

TEST(CBirdsAndDecorationsTest, TheCatkinsParticleKeepsTextureNamesThatFit)
{
    CSFX_CatkinsParticle catkins;
    catkins.SetTextureName("sfx/particle_leafa.tga", 0);
    catkins.SetTextureName("sfx/particle_leafb.tga", 1);
    catkins.SetTextureName("sfx/other.tga", 2);
    catkins.SetTextureName("sfx/other.tga", -1);
    EXPECT_STREQ(catkins.m_chTextureName[0], "sfx/particle_leafa.tga");
    EXPECT_STREQ(catkins.m_chTextureName[1], "sfx/particle_leafb.tga");
    // 127 characters fit with the terminator; 128 do not.
    const std::string fits(127, 'a'), long128(128, 'b');
    catkins.SetTextureName(fits.c_str(), 0);
    catkins.SetTextureName(long128.c_str(), 1);
    EXPECT_EQ(std::string(catkins.m_chTextureName[0]), fits);
    EXPECT_STREQ(catkins.m_chTextureName[1], "sfx/particle_leafb.tga");
    CSFX_FountainParticle fountain;
    EXPECT_STREQ(fountain.m_chTextureName[0], "") << "empty until set";
    fountain.SetTextureName(long128.c_str(), 0);
    EXPECT_STREQ(fountain.m_chTextureName[0], "");
}

class CCatkinsOnCodeTwoTest : public GameFixture
{
};

TEST_F(CCatkinsOnCodeTwoTest, CatkinsAndLeavesPlayTintedOrFallingAndStayHiddenUntilSeen)
{
    // The game's engine device on the null driver, so that it has a scene.
    CIrrDevice::SetDriverType(irr::video::EDT_NULL);
    CGame& game = startGame();
    CIrrDevice::SetDriverType(irr::video::EDT_OGLES1);
    ASSERT_NE(game.GetDevice(), nullptr);
    game.GetDevice()->SetFrameClass(2);
    // Type, texture of both nodes (the leaves': one each), colour mode, start colour, direction.
    struct SCatkinsCase
    {
        int Type;
        const char* Texture0;
        const char* Texture1;
        bool ColourMode;
        irr::video::SColor Colour;
        float Up;
    };
    const SCatkinsCase cases[] = {
        {218, "sfx/particle_catkins.tga", "sfx/particle_catkins.tga", true, irr::video::SColor(255, 255, 255, 255),
         0.2f},
        {224, "sfx/particle_catkins.tga", "sfx/particle_catkins.tga", true, irr::video::SColor(255, 228, 0, 0), 0.2f},
        {256, "sfx/particle_catkins.tga", "sfx/particle_catkins.tga", true, irr::video::SColor(255, 155, 62, 0), 0.2f},
        {222, "sfx/particle_leafa.tga", "sfx/particle_leafb.tga", false, irr::video::SColor(255, 255, 255, 255), -0.2f},
    };
    for (const SCatkinsCase& c : cases)
    {
        SCOPED_TRACE(c.Type);
        CActor_Catkins catkins;
        catkins.m_pGame = &game;
        catkins.m_nType = c.Type;
        catkins.m_vPos = vector3df(100, 0, 200);
        ASSERT_TRUE(catkins.IsCatkinsPlatform());
        catkins.Initialize();
        auto* particle = dynamic_cast<CSFX_CatkinsParticle*>(catkins.m_pParticle);
        ASSERT_NE(particle, nullptr);
        EXPECT_STREQ(particle->m_chTextureName[0], c.Texture0);
        EXPECT_STREQ(particle->m_chTextureName[1], c.Texture1);
        EXPECT_EQ(particle->m_bColourMode, c.ColourMode);
        EXPECT_TRUE(particle->m_bPlaying);
        for (int k = 0; k < 2; ++k)
        {
            SCOPED_TRACE(k);
            irr::scene::IParticleSystemSceneNode* node = particle->GetNode(k);
            ASSERT_NE(node, nullptr);
            ASSERT_NE(node->getEmitter(), nullptr);
            EXPECT_EQ(node->getEmitter()->getDirection(), vector3df(0, c.Up, 0));
            EXPECT_EQ(node->getEmitter()->getMinStartColor(), c.Colour);
            // Platform code 2's rates.
            EXPECT_EQ(node->getEmitter()->getMinParticlesPerSecond(), 2u);
            EXPECT_EQ(node->getEmitter()->getMaxParticlesPerSecond(), 3u);
            EXPECT_EQ(node->getPosition(), catkins.m_vPos);
            EXPECT_FALSE(node->isVisible()) << "hidden until the camera sees it";
        }
        EXPECT_FALSE(catkins.m_bParticleShown);
        // Without a camera it is never seen: nothing shows.
        catkins.Update();
        EXPECT_FALSE(DecorNodeShown(particle, 0));
    }
}

} // namespace
