// The five prop-owned particle kinds loaded for real: their nodes, materials, textures, emitters and affectors, the
// halo's ring, what each Play builds, names that do not fit refused, and replays that replace their affectors.
#include "tests/game/sfx/SfxContentFixture.h"

#include <gtest/gtest.h>

#include "engine/ITimer.h"
#include "engine/IrrlichtDevice.h"
#include "engine/scene/CParticleAttractionAffector.h"
#include "engine/scene/CParticleRotationAffector.h"
#include "engine/scene/CParticleSizeAffector.h"
#include "engine/scene/CParticleSpinAffector.h"
#include "engine/video/EMaterialTypes.h"
#include "game/sfx/CSFX_CatkinsParticle.h"
#include "game/sfx/CSFX_FountainParticle.h"
#include "game/sfx/CSFX_Smoke2Particle.h"
#include "game/sfx/CSfxBonusGiftParticle.h"
#include "game/sfx/CSfxChestHaloParticle.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <set>
#include <string>

namespace
{

using namespace irr;
using irr::core::aabbox3df;
using irr::core::vector3df;
using sfx_test::AffectorTypes;
using sfx_test::Engine;
using sfx_test::TextureOf;

//! The node's affector of type T (the first one), or null.
template <class T> T* AffectorOf(scene::IParticleSystemSceneNode* node)
{
    if (scene::CParticleSystemSceneNode* n = Engine(node))
        for (scene::IParticleAffector* a : n->getAffectors())
            if (T* t = dynamic_cast<T*>(a))
                return t;
    return nullptr;
}

//! A box emitter's box (an empty one at the origin for other emitters).
aabbox3df BoxOf(scene::IParticleSystemSceneNode* node)
{
    auto* box = node ? dynamic_cast<scene::CParticleBoxEmitter*>(node->getEmitter()) : nullptr;
    return box ? box->getBox() : aabbox3df(vector3df(0, 0, 0));
}

//! What an emitter is set to, for one comparison per kind.
struct SEmitterRow
{
    scene::E_PARTICLE_EMITTER_TYPE Type;
    u32 MinRate, MaxRate;
    video::SColor Colour;
    u32 MinLife, MaxLife;
    s32 MaxAngle;
};

void ExpectEmitter(scene::IParticleSystemSceneNode* node, const SEmitterRow& row)
{
    ASSERT_NE(node, nullptr);
    scene::IParticleEmitter* e = node->getEmitter();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getType(), row.Type);
    EXPECT_EQ(e->getMinParticlesPerSecond(), row.MinRate);
    EXPECT_EQ(e->getMaxParticlesPerSecond(), row.MaxRate);
    EXPECT_EQ(e->getMinStartColor().color, row.Colour.color);
    EXPECT_EQ(e->getMaxStartColor().color, row.Colour.color);
    EXPECT_EQ(e->getMinLifeTime(), row.MinLife);
    EXPECT_EQ(e->getMaxLifeTime(), row.MaxLife);
    EXPECT_EQ(e->getMaxAngleDegrees(), row.MaxAngle);
}

class SfxPropKindsTest : public sfx_test::SfxContentFixture
{
protected:
    //! Steps the engine's clock to now and animates node (its emitter and affectors run).
    void AnimateTo(scene::IParticleSystemSceneNode* node, u32 now)
    {
        CIrrDevice::GetIrrlichtDevice()->getTimer()->setTime(now);
        node->OnAnimate(now);
    }
};

TEST_F(SfxPropKindsTest, GiftSparkleDrawsItsGlintsByTheFlagAndFollowsAtThreeTenths)
{
    // Flag 0 draws the ring's own two glints; a set flag draws among the three bonus colours, all of which exist
    // (the archive answers names in lower case).
    struct SFlagRow
    {
        int Flag;
        std::set<std::string> Textures;
    };
    const SFlagRow rows[] = {
        {0, {"sfx/hp_effect_1.tga", "sfx/hp_effect_2.tga"}},
        {1, {"sfx/particle_bonus_blue.tga", "sfx/particle_bonus_yellow.tga", "sfx/particle_bonus_red.tga"}},
    };
    for (const SFlagRow& row : rows)
    {
        SCOPED_TRACE(row.Flag);
        std::set<std::string> drawn;
        for (int load = 0; load < 10; ++load)
        {
            auto* gift = new CSfxBonusGiftParticle();
            gift->SetTextrueFlag(row.Flag);
            Keep(gift);
            for (int k = 0; k < 3; ++k)
            {
                const std::string texture = TextureOf(gift->GetNode(k));
                ASSERT_FALSE(texture.empty()) << "every drawn name is in the bundle";
                drawn.insert(texture.substr(texture.find("sfx/")));
            }
        }
        EXPECT_EQ(drawn, row.Textures);
    }

    auto* gift = new CSfxBonusGiftParticle();
    gift->SetTextrueFlag(1);
    Keep(gift);
    ASSERT_EQ(gift->m_nNodeCount, 3);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        scene::IParticleSystemSceneNode* node = gift->GetNode(k);
        ExpectEmitter(node, {scene::EPET_BOX, 24, 26, video::SColor(0, 255, 255, 255), 300, 350, 0});
        EXPECT_EQ(BoxOf(node), aabbox3df(-20, -70, -10, 20, 30, 10));
        EXPECT_EQ(node->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        EXPECT_EQ(Engine(node)->getParticleSize().Width, 200.0f);
        EXPECT_FALSE(node->isVisible()) << "hidden until played";
        auto* size = AffectorOf<scene::CParticleSizeAffector>(node);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->getTargetSize(), 69.0f);
        EXPECT_EQ(size->getFadeForTime(), 400.0f);
    }
    // The ring plays it every frame: no affector piles up, the emitters fall at three tenths.
    const vector3df at(120, 340, -50);
    for (int frame = 0; frame < 3; ++frame)
        gift->Play(at, vector3df(0, -1, 0), true);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(AffectorTypes(gift->GetNode(k)), (std::vector<int>{scene::EPAT_SIZE, scene::EPAT_SPIN}));
        EXPECT_EQ(gift->GetNode(k)->getEmitter()->getDirection(), vector3df(0, -0.3f, 0));
        EXPECT_EQ(gift->GetNode(k)->getPosition(), at);
        EXPECT_TRUE(gift->GetNode(k)->isVisible());
    }
}

TEST_F(SfxPropKindsTest, ChestHaloSitsInARingAndRisesAtItsOwnSpeed)
{
    CSfxChestHaloParticle* halo = Keep(new CSfxChestHaloParticle());
    ASSERT_EQ(halo->m_nNodeCount, 16);
    EXPECT_FLOAT_EQ(halo->m_fSpeed, 0.05f);
    const std::set<std::string> colours = {"sfx/particle_bonus_blue.tga", "sfx/particle_bonus_yellow.tga",
                                           "sfx/particle_bonus_red.tga"};
    for (int k = 0; k < 16; ++k)
    {
        SCOPED_TRACE(k);
        scene::IParticleSystemSceneNode* node = halo->GetNode(k);
        ExpectEmitter(node, {scene::EPET_BOX, 6, 8, video::SColor(0, 255, 255, 255), 600, 800, 0});
        EXPECT_EQ(BoxOf(node), aabbox3df(-10, -10, -10, 10, 10, 10));
        EXPECT_EQ(node->getEmitter()->getDirection(), vector3df(0, -0.01f, 0)) << "until placed";
        const std::string texture = TextureOf(node);
        ASSERT_NE(texture.find("sfx/"), std::string::npos);
        EXPECT_EQ(colours.count(texture.substr(texture.find("sfx/"))), 1u) << texture;
        EXPECT_EQ(node->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        EXPECT_EQ(Engine(node)->getParticleSize().Width, 20.0f);
        EXPECT_EQ(AffectorOf<scene::CParticleSizeAffector>(node)->getTargetSize(), 100.0f);
    }

    // The ring of radius 250 at k pi / 8: the quarter points lie on the axes through p.
    const vector3df p(100, 50, -30);
    halo->Play(p, vector3df(7, 7, 7), false);
    struct SRingRow
    {
        int Node;
        float X, Z;
    };
    const float diagonal = 176.776695f; // 250 / sqrt(2)
    const SRingRow rows[] = {{0, 350, -30},  {2, 100 + diagonal, -30 + diagonal},
                             {4, 100, 220},  {6, 100 - diagonal, -30 + diagonal},
                             {8, -150, -30}, {12, 100, -280}};
    for (const SRingRow& row : rows)
    {
        SCOPED_TRACE(row.Node);
        const vector3df at = halo->GetNode(row.Node)->getPosition();
        EXPECT_FLOAT_EQ(at.X, row.X);
        EXPECT_EQ(at.Y, p.Y);
        EXPECT_FLOAT_EQ(at.Z, row.Z);
    }
    EXPECT_EQ(halo->GetNode(4)->getPosition(), vector3df(100, 50, 220)) << "exactly on the axis";
    EXPECT_EQ(halo->GetNode(8)->getPosition(), vector3df(-150, 50, -30));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(halo->GetNode(k)->getEmitter()->getDirection(), vector3df(0, 0.05f, 0)) << "the argument is ignored";

    // The chest only ever stops it: emitters and affectors go, the nodes hide.
    halo->Stop();
    EXPECT_EQ(halo->GetNode(15)->getEmitter(), nullptr);
    EXPECT_TRUE(AffectorTypes(halo->GetNode(15)).empty());
    EXPECT_FALSE(halo->GetNode(15)->isVisible());
}

TEST_F(SfxPropKindsTest, SmokeKeepsItsLoadAffectorsAndEmitsFromItsSmallBox)
{
    CSFX_Smoke2Particle* smoke = Keep(new CSFX_Smoke2Particle());
    ASSERT_EQ(smoke->m_nNodeCount, 1);
    scene::IParticleSystemSceneNode* node = smoke->GetNode(0);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(TextureOf(node).find("particle_footsmoke_2"), std::string::npos);
    EXPECT_EQ(node->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_EQ(Engine(node)->getParticleSize().Width, 200.0f);
    const SEmitterRow smokeRow{scene::EPET_BOX, 2, 3, video::SColor(0, 255, 255, 255), 5000, 6000, 0};
    ExpectEmitter(node, smokeRow);
    EXPECT_EQ(BoxOf(node), aabbox3df(-150, 0, 0, 150, 50, -50));
    EXPECT_EQ(AffectorTypes(node), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_SIZE}));
    auto* size = AffectorOf<scene::CParticleSizeAffector>(node);
    EXPECT_EQ(size->getTargetSize(), 2000.0f);
    EXPECT_EQ(size->getVariation(), 100.0f);
    EXPECT_EQ(size->getGrowForTime(), 3000.0f);
    EXPECT_EQ(size->getFadeForTime(), 2000.0f);

    smoke->m_nMinRate = 4; // the rates are the kind's current ones
    smoke->m_nMaxRate = 5;
    smoke->Play(vector3df(0, 0, 0), vector3df(0, 0.3f, 0), true);
    smoke->Play(vector3df(0, 0, 0), vector3df(0, 0.3f, 0), true);
    ExpectEmitter(node, {scene::EPET_BOX, 4, 5, video::SColor(0, 255, 255, 255), 5000, 6000, 0});
    EXPECT_EQ(BoxOf(node), aabbox3df(-1, 0, 0, 1, 1, -1));
    EXPECT_EQ(AffectorTypes(node), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_SIZE})) << "Load's stay";

    // Played still, the particles keep where they were born and grow all the same.
    const vector3df at(500, 20, 300);
    smoke->Play(at, vector3df(0, 0, 0), true);
    EXPECT_EQ(node->getEmitter()->getDirection(), vector3df(0, 0, 0));
    u32 now = 10000;
    AnimateTo(node, now);
    for (int step = 0; step < 10; ++step)
        AnimateTo(node, now += 100);
    const u32 born = Engine(node)->getNumberOfParticles();
    ASSERT_GT(born, 0u);
    const scene::SParticle first = Engine(node)->getParticles()[0];
    EXPECT_EQ(first.vector, vector3df(0, 0, 0));
    AnimateTo(node, now += 1000);
    const scene::SParticle later = Engine(node)->getParticles()[0];
    EXPECT_EQ(later.startTime, first.startTime) << "the same particle";
    EXPECT_EQ(later.pos, first.pos);
    EXPECT_TRUE(aabbox3df(at + vector3df(-1, 0, -1), at + vector3df(1, 1, 0)).isPointInside(later.pos))
        << later.pos.X << ' ' << later.pos.Y << ' ' << later.pos.Z;
    EXPECT_GT(later.size, first.size);
}

TEST_F(SfxPropKindsTest, CatkinsDriftAboutThePlayPositionWithOneSetOfAffectors)
{
    // Colour by the flag and the type; the test game has no device facts, so not platform code 2: rates 0 to 1.
    struct SColourRow
    {
        bool Flag;
        int Type;
        video::SColor Colour;
    };
    const SColourRow rows[] = {
        {false, 1, video::SColor(255, 255, 255, 255)}, {true, 0, video::SColor(255, 255, 255, 255)},
        {true, 1, video::SColor(255, 228, 0, 0)},      {true, 2, video::SColor(255, 155, 62, 0)},
        {true, 7, video::SColor(255, 255, 255, 255)},
    };
    for (const SColourRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.Flag << " " << row.Type);
        auto* catkins = new CSFX_CatkinsParticle();
        catkins->SetTextureName("sfx/particle_leafa.tga", 0);
        catkins->SetTextureName("sfx/particle_leafb.tga", 1);
        catkins->m_bColourMode = row.Flag;
        catkins->m_nColourType = row.Type;
        Keep(catkins);
        EXPECT_NE(TextureOf(catkins->GetNode(0)).find("particle_leafa"), std::string::npos);
        EXPECT_NE(TextureOf(catkins->GetNode(1)).find("particle_leafb"), std::string::npos);
        EXPECT_EQ(Engine(catkins->GetNode(0))->getParticleSize().Width, 50.0f);
        EXPECT_EQ(Engine(catkins->GetNode(1))->getParticleSize().Width, 30.0f);
        EXPECT_EQ(catkins->GetNode(1)->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
        const vector3df first(10, 0, 10), at(-400, 60, 900);
        catkins->Play(first, vector3df(0, 0.2f, 0), true);
        catkins->Play(at, vector3df(0, -0.2f, 0), true);
        for (int k = 0; k < 2; ++k)
        {
            SCOPED_TRACE(k);
            scene::IParticleSystemSceneNode* node = catkins->GetNode(k);
            ExpectEmitter(node, {scene::EPET_BOX, 0, 1, row.Colour, 6000, 8000, 60});
            EXPECT_EQ(BoxOf(node), aabbox3df(-600, 20, -600, 600, 30, 600));
            EXPECT_EQ(node->getEmitter()->getDirection(), vector3df(0, -0.2f, 0));
            EXPECT_EQ(node->getPosition(), at);
            EXPECT_EQ(AffectorTypes(node), (std::vector<int>{scene::EPAT_FADE_OUT, scene::EPAT_ROTATE, scene::EPAT_SPIN,
                                                             scene::EPAT_ATTRACT}))
                << "two plays, one set";
            auto* turn = AffectorOf<scene::CParticleRotationAffector>(node);
            EXPECT_EQ(turn->getPivotPoint(), at);
            EXPECT_EQ(turn->getSpeed(), vector3df(5.1f, 5.1f, 5.1f));
            auto* pull = AffectorOf<scene::CParticleAttractionAffector>(node);
            EXPECT_EQ(pull->getPoint(), at);
            EXPECT_EQ(pull->getSpeed(), 1.0f);
            EXPECT_TRUE(pull->getAttract());
        }
    }
}

TEST_F(SfxPropKindsTest, TextureNamesOfBothKindsKeepWhatFitsAndRefuseTheRestWithALogLine)
{
    CSFX_CatkinsParticle catkins;
    CSFX_FountainParticle fountain;
    EXPECT_STREQ(fountain.m_chTextureName[0], "");
    EXPECT_STREQ(fountain.m_chTextureName[1], "");
    const std::string fits(127, 'a'), tooLong(128, 'b');
    auto set = [&](const char* name, int index)
    {
        catkins.SetTextureName(name, index);
        fountain.SetTextureName(name, index);
    };
    set("sfx/funtain_gold.tga", 0);
    set("sfx/other.tga", 2);
    set("sfx/other.tga", -1);
    set(nullptr, 1);
    set(fits.c_str(), 1);
    {
        irr::test::CScopedCaptureLogger log;
        set(tooLong.c_str(), 0);
        ASSERT_EQ(log->entries.size(), 2u) << "one line a refusal";
        EXPECT_NE(log->entries[0].text.find("too long"), std::string::npos);
        EXPECT_EQ(log->entries[0].hint, tooLong);
    }
    EXPECT_STREQ(catkins.m_chTextureName[0], "sfx/funtain_gold.tga");
    EXPECT_EQ(std::string(catkins.m_chTextureName[1]), fits);
    EXPECT_STREQ(fountain.m_chTextureName[0], "sfx/funtain_gold.tga");
    EXPECT_EQ(std::string(fountain.m_chTextureName[1]), fits);
}

TEST_F(SfxPropKindsTest, FountainWithoutNamesAsksForAnEmptyOneAndReplaysWithOneSetOfAffectors)
{
    auto* bare = new CSFX_FountainParticle();
    {
        irr::test::CScopedCaptureLogger log;
        Keep(bare);
        int emptyAsks = 0;
        for (const auto& entry : log->entries)
            if (entry.text.find("texture") != std::string::npos && entry.hint.find(".tga") == std::string::npos)
                ++emptyAsks;
        EXPECT_EQ(emptyAsks, 2) << "each node asks the driver for \"\"";
    }
    ASSERT_NE(bare->GetNode(1), nullptr);
    EXPECT_EQ(TextureOf(bare->GetNode(0)), "");

    auto* fountain = new CSFX_FountainParticle();
    fountain->SetTextureName("sfx/funtain_gold.tga", 0);
    fountain->SetTextureName("sfx/funtain_gold.tga", 1);
    Keep(fountain);
    EXPECT_NE(TextureOf(fountain->GetNode(1)).find("funtain_gold"), std::string::npos);
    EXPECT_EQ(fountain->GetNode(0)->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_EQ(Engine(fountain->GetNode(0))->getParticleSize().Width, 300.0f);
    EXPECT_EQ(Engine(fountain->GetNode(1))->getParticleSize().Width, 170.0f);
    fountain->m_nFrame = 9;
    const vector3df aim(0.6f, 0.8f, 0);
    fountain->Play(vector3df(0, 0, 0), vector3df(0, 5, 0), true);
    fountain->Play(vector3df(30, 0, 40), aim, true);
    EXPECT_TRUE(fountain->m_bPlaying);
    EXPECT_FALSE(fountain->m_bStopped);
    EXPECT_EQ(fountain->m_nFrame, 0);
    const float target[2] = {300.0f, 500.0f};
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k);
        scene::IParticleSystemSceneNode* node = fountain->GetNode(k);
        ExpectEmitter(node, {scene::EPET_POINT, 50, 60, video::SColor(255, 255, 255, 255), 3600, 3800, 5});
        EXPECT_EQ(node->getEmitter()->getDirection(), aim) << "the given direction replaces (0, 1.6, 0)";
        EXPECT_EQ(AffectorTypes(node), (std::vector<int>{scene::EPAT_GRAVITY, scene::EPAT_SIZE}));
        auto* gravity = AffectorOf<scene::CParticleGravityAffector>(node);
        EXPECT_EQ(gravity->getGravity(), vector3df(0, -0.9f, 0));
        EXPECT_EQ(gravity->getTimeToLoseForce(), 2000u);
        auto* size = AffectorOf<scene::CParticleSizeAffector>(node);
        EXPECT_EQ(size->getTargetSize(), target[k]);
        EXPECT_EQ(size->getVariation(), 100.0f);
        EXPECT_EQ(size->getGrowForTime(), 500.0f);
        EXPECT_EQ(size->getFadeForTime(), 1500.0f);
        EXPECT_TRUE(node->isVisible());
    }
}

} // namespace
