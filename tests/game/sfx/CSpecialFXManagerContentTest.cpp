// The effects manager loaded with the content-built effect files: the 125 models with their cursors, the pool's
// kinds, the sprite banks, and what its Update does for a hero on a level: bale-fire hits, the water-drop overlay
// near a waterfall, the water wave; the effect-model record's two end callbacks and the shortest-arc turns.
#include "tests/game/sfx/SfxContentFixture.h"

#include <gtest/gtest.h>

#include "engine/video/EMaterialTypes.h"
#include "engine/video/IImage.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSfxCastleDoorParticle.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSfxFootWaterWave.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSfxObjectTrochoid.h"
#include "game/sfx/CSfxRoarEffect2.h"
#include "game/sfx/CSfxRollSmokeParticle.h"
#include "game/sfx/CSfxShockSmokeParticle.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using irr::core::quaternion;
using irr::core::vector3df;

//! An actor of kind Base whose hurt box (half-width and height about its position) and hits are the test's.
template <class Base, int HalfWidth, int Height> class CHitRecorder : public Base
{
public:
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    core::aabbox3df* GetBeAttackBox() override
    {
        const vector3df half(HalfWidth, 0, HalfWidth);
        m_Box = core::aabbox3df(this->m_vPos - half, this->m_vPos + half + vector3df(0, Height, 0));
        return &m_Box;
    }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_Hits.push_back(*hit);
        return 1;
    }
    core::aabbox3df m_Box;
    std::vector<ATTACK_PARAM> m_Hits;
};

//! A hero whose hurt box and hits are the test's.
using CRecordingHero = CHitRecorder<CActor_Hero, 50, 200>;
//! An actor on the effect-hit list.
using CEffectHitActor = CHitRecorder<CActorBase, 10, 100>;

//! The first material in the subtree of node (children first), or null.
video::SMaterial* FirstMaterial(scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    for (scene::ISceneNode* child : node->getChildren())
        if (video::SMaterial* m = FirstMaterial(child))
            return m;
    return node->getMaterialCount() ? node->getMaterial(0) : nullptr;
}

class SpecialFXManagerContentTest : public sfx_test::SfxContentFixture
{
protected:
    void SetUp() override
    {
        sfx_test::SfxContentFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<irr::test::CScopedCaptureLogger>();
        fx = std::make_unique<CSpecialFXManager>(m_game.get());
        fx->Load();
    }
    void TearDown() override
    {
        fx.reset();
        if (m_driver)
        {
            m_driver->ReleaseAIManager();
            m_driver.reset();
        }
        m_log.reset();
        sfx_test::SfxContentFixture::TearDown();
    }

    //! A level driver with the recording hero, handed to the manager.
    CRecordingHero* OnALevel()
    {
        m_driver = std::make_unique<CAIManager>(nullptr);
        m_driver->InitializeAIManagerByStep();
        m_hero = std::make_unique<CRecordingHero>();
        m_driver->GetGameObjectManager()->m_pHero = m_hero.get();
        fx->SetAIManager(m_driver.get());
        return m_hero.get();
    }

    bool Logged(const char* text) const
    {
        for (const auto& e : (*m_log)->entries)
            if (e.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<irr::test::CScopedCaptureLogger> m_log;
    std::unique_ptr<CSpecialFXManager> fx;
    std::unique_ptr<CAIManager> m_driver;
    std::unique_ptr<CRecordingHero> m_hero;
};

TEST_F(SpecialFXManagerContentTest, LoadBuildsEveryModelEveryPoolMemberAndTheBanks)
{
    EXPECT_FALSE(Logged("cannot read sprite bank"));
    EXPECT_FALSE(Logged("damaged sprite bank"));
    scene::ISceneNode* root = CIrrDevice::GetSceneManager()->getRootSceneNode();
    for (int i = 0; i < CSpecialFXManager::SPRITES_3D; ++i)
    {
        SSfx3DSprite* s = fx->Get3DSprite(i);
        ASSERT_NE(s->m_pNode, nullptr) << i;
        EXPECT_NE(s->m_pTimeline, nullptr) << i;
        EXPECT_TRUE(s->m_bFinished);
        EXPECT_FALSE(s->m_pNode->isVisible());
        EXPECT_EQ(s->m_pNode->getParent(), root);
        EXPECT_TRUE(s->m_pTimeline->getLoop());
    }
    // Cursors start at their ranges; the two spare ones hold -1.
    const int cursors[CSpecialFXManager::SPRITE_CURSORS] = {0,  4,  8,  12, 16,  20,  24, 56, 64,
                                                            72, 77, 81, 89, 105, 121, -1, -1};
    for (int i = 0; i < CSpecialFXManager::SPRITE_CURSORS; ++i)
        EXPECT_EQ(fx->Get3DSpriteCursor(i), cursors[i]) << i;
    // The two additive ranges: the bomb's named planes and every material of the lava ball.
    for (int i : {64, 81})
    {
        video::SMaterial* m =
            FirstMaterial(fx->Get3DSprite(i)->m_pNode->getSceneNodeFromName(i == 64 ? "Plane02_add" : "plate"));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->MaterialType, video::EMT_TRANSPARENT_ADD_COLOR) << i;
    }
    video::SMaterial* plain = FirstMaterial(fx->Get3DSprite(0)->m_pNode->getSceneNodeFromName("plate"));
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);

    // The pool's kinds by slot; 108 to 115 empty.
    struct SSlots
    {
        int First, Last;
        std::function<bool(ISfxParticle*)> Is;
    };
    const SSlots slots[] = {
        {0, 31, [](ISfxParticle* p) { return dynamic_cast<CSfxFootSmokeParticle*>(p) != nullptr; }},
        {32, 39, [](ISfxParticle* p) { return dynamic_cast<CSfxJumpSmokeParticle*>(p) != nullptr; }},
        {40, 40, [](ISfxParticle* p) { return dynamic_cast<CSfxFootSmokeParticle*>(p) != nullptr; }},
        {41, 41, [](ISfxParticle* p) { return dynamic_cast<CSfxRollSmokeParticle*>(p) != nullptr; }},
        {42, 57, [](ISfxParticle* p) { return dynamic_cast<CSfxHitChipParticle*>(p) != nullptr; }},
        {58, 61, [](ISfxParticle* p) { return dynamic_cast<CSfxCastleDoorParticle*>(p) != nullptr; }},
        {62, 107, [](ISfxParticle* p) { return dynamic_cast<CSfxBaleFireParticle*>(p) != nullptr; }},
        {108, 115, [](ISfxParticle* p) { return p == nullptr; }},
        {116, 119, [](ISfxParticle* p) { return dynamic_cast<CSfxShockSmokeParticle*>(p) != nullptr; }},
    };
    for (const SSlots& row : slots)
        for (int slot = row.First; slot <= row.Last; ++slot)
            EXPECT_TRUE(row.Is(fx->GetPoolParticle(slot))) << slot;
    // The warm-up left the roll smoke stopped and without affectors.
    ISfxParticle* roll = fx->GetPoolParticle(41);
    EXPECT_TRUE(roll->m_bStopped);
    EXPECT_FALSE(roll->m_bPlaying);
    EXPECT_TRUE(sfx_test::AffectorTypes(roll->GetNode(0)).empty());
    EXPECT_EQ(fx->GetRollSmokeParticle(), roll);
    EXPECT_EQ(fx->GetRollSmokeParticle(), roll);

    // The banks: five halo frames, the overlay's and the mark's animations.
    EXPECT_GE(fx->GetSpriteBank(0)->GetFrameCount(), 5);
    EXPECT_GE(fx->GetSpriteBank(1)->GetAnimCount(), 1);
    EXPECT_GE(fx->GetSpriteBank(2)->GetAnimCount(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fx->GetSpriteBank(i)->GetTextureScale(), 2) << "bank " << i << " finds its double-size texture";
    EXPECT_FALSE(fx->GetSpriteInstance(0)->IsPlaying());
    ASpriteInstance* mark = fx->Get2DSfx(SFX_2DTYPE_ATTACK_FAIL);
    EXPECT_EQ(mark, fx->GetSpriteInstance(2));
    EXPECT_TRUE(mark->IsPlaying());
    EXPECT_EQ(mark->GetAnim(), 0);
    EXPECT_EQ(mark->GetLoops(), 1);
    // The trochoids exist and stay inactive.
    CSfxObjectTrochoid* trochoid = fx->GetTrochoid(3);
    ASSERT_NE(trochoid, nullptr);
    EXPECT_EQ(trochoid->m_nObjects, 5);
    EXPECT_EQ(trochoid->m_nPoints, 8);
    trochoid->Update();
    EXPECT_EQ(trochoid->m_nToggle, 0);
}

//! Whether an image (or the side x side square of it at (left, 0)) is a picture of a shape rather than a filled
//! square: clear on its rim, strongly covering somewhere, covering well under the whole square, and in more than one
//! colour where it covers.
::testing::AssertionResult IsShapedPicture(video::IImage* image, int left, int side)
{
    if (!image)
        return ::testing::AssertionFailure() << "no picture";
    int rim = 0, most = 0, covered = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const video::SColor c = image->getPixel(static_cast<u32>(left + x), static_cast<u32>(y));
            const int a = static_cast<int>(c.getAlpha());
            if (x == 0 || y == 0 || x == side - 1 || y == side - 1)
                rim = std::max(rim, a);
            most = std::max(most, a);
            if (a > 128)
            {
                ++covered;
                colours.insert(c.color & 0xFFFFFFu);
            }
        }
    if (rim > 0)
        return ::testing::AssertionFailure() << "its rim shows (alpha " << rim << ")";
    if (most <= 200)
        return ::testing::AssertionFailure() << "nothing shows strongly (alpha at most " << most << ")";
    if (covered * 10 > side * side * 6)
        return ::testing::AssertionFailure() << "it covers " << covered << " of " << side * side << " texels";
    if (colours.size() < 2)
        return ::testing::AssertionFailure() << "one flat colour";
    return ::testing::AssertionSuccess();
}

TEST_F(SpecialFXManagerContentTest, EveryEffectModelAndBankDrawsAPictureOfWhatItShowsNotASquare)
{
    // Every effect model of the demo files (the manager's 125, the hit blast, the water wave, the roar and the
    // enemies' effects): each of its materials textured and blended, by alpha or added, and its picture a shape.
    video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    int models = 0;
    for (const auto& [file, bytes] : content::CDemoEffects::getFiles())
    {
        if (file.size() < 5 || file.compare(file.size() - 5, 5, ".bdae") != 0)
            continue;
        SCOPED_TRACE(file);
        ++models;
        scene::ISceneNode* model = smgr->loadColladaScene(file.c_str());
        ASSERT_NE(model, nullptr);
        std::vector<video::SMaterial*> materials;
        std::function<void(scene::ISceneNode*)> collect = [&](scene::ISceneNode* node)
        {
            for (u32 i = 0; i < node->getMaterialCount(); ++i)
                materials.push_back(node->getMaterial(i));
            for (scene::ISceneNode* child : node->getChildren())
                collect(child);
        };
        collect(model);
        ASSERT_FALSE(materials.empty());
        for (video::SMaterial* m : materials)
        {
            EXPECT_TRUE(m->MaterialType == video::EMT_TRANSPARENT_ALPHA_CHANNEL ||
                        m->MaterialType == video::EMT_TRANSPARENT_ADD_COLOR)
                << "material type " << m->MaterialType;
            EXPECT_NE(m->getTexture(0), nullptr) << "an untextured plate";
        }
        const std::string picture = file.substr(0, file.size() - 5) + ".tga";
        video::IImage* image = driver->createImageFromFile(picture.c_str());
        ASSERT_NE(image, nullptr) << picture;
        EXPECT_TRUE(IsShapedPicture(image, 0, static_cast<int>(image->getDimension().Width)));
        image->drop();
        model->drop();
    }
    EXPECT_GE(models, 15);
    // The banks' modules (16 square, side by side): the lens flare's glows, the water drops, the attack-fail mark.
    // Their double-size textures hold the same pictures at 32 pixels.
    struct SBankPicture
    {
        std::string name;
        int side;
    };
    for (const char* bank : {"sfx/halo", "sfx/waterdrop", "sfx/attack_fail"})
        for (const SBankPicture& picture : {SBankPicture{std::string(bank) + ".tga", 16},
                                            SBankPicture{std::string(bank) + "_x2.tga", 32}})
        {
            SCOPED_TRACE(picture.name);
            video::IImage* image = driver->createImageFromFile(picture.name.c_str());
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(static_cast<int>(image->getDimension().Height), picture.side);
            for (int left = 0; left + picture.side <= static_cast<int>(image->getDimension().Width);
                 left += picture.side)
                EXPECT_TRUE(IsShapedPicture(image, left, picture.side)) << "module at " << left;
            image->drop();
        }
}

TEST_F(SpecialFXManagerContentTest, UnloadTakesEveryModelAndNodeOutOfTheScene)
{
    // The records' models leave the scene with their callbacks, so no clip can reach a freed record.
    scene::ISceneNode* root = CIrrDevice::GetSceneManager()->getRootSceneNode();
    fx.reset();
    const size_t left = root->getChildren().size();
    auto again = std::make_unique<CSpecialFXManager>(m_game.get());
    again->Load();
    EXPECT_GT(root->getChildren().size(), left + 125);
    again.reset();
    EXPECT_EQ(root->getChildren().size(), left);
}

TEST_F(SpecialFXManagerContentTest, AFifthCoinSpriteRestartsTheFirst)
{
    SSfx3DSprite* first = nullptr;
    for (int i = 0; i < 4; ++i)
    {
        SSfx3DSprite* s = fx->GetCoinEffectSprite();
        ASSERT_EQ(s, fx->Get3DSprite(16 + i));
        if (!first)
            first = s;
        s->Restart(vector3df(0, 0, 0), false);
        EXPECT_TRUE(s->m_pNode->isVisible());
    }
    first->m_pTimeline->jumpTo(200);
    SSfx3DSprite* fifth = fx->GetCoinEffectSprite();
    EXPECT_EQ(fifth, first);
    EXPECT_TRUE(fifth->m_bFinished);
    EXPECT_FALSE(fifth->m_pNode->isVisible());
    EXPECT_EQ(fifth->m_pTimeline->CurrentTime, 0);
    EXPECT_EQ(fx->Get3DSpriteCursor(CSpecialFXManager::SPRITE_COIN_EFFECT), 17);
    // The water rings play three times as fast.
    SSfx3DSprite* ring = fx->GetWaterWaveSprite();
    EXPECT_EQ(ring, fx->Get3DSprite(24));
    EXPECT_FLOAT_EQ(ring->m_pTimeline->getScale(), 3.0f);
    // The yellow rings begin past their unused block.
    EXPECT_EQ(fx->GetWaterWaveYellowEffectSprite(), fx->Get3DSprite(105));
}

TEST_F(SpecialFXManagerContentTest, EndCallbacksFreeTheModelOrOnlyMarkIt)
{
    SSfx3DSprite* s = fx->GetLifeEffectSprite();
    s->Restart(vector3df(0, 0, 0), true);
    scene::ITimelineController* t = s->m_pTimeline;
    t->update(0);
    t->update(450); // past the 400 ms clip, looping: the callback runs at the wrap
    EXPECT_TRUE(s->m_bFinished);
    EXPECT_FALSE(s->m_pNode->isVisible());
    EXPECT_FALSE(t->getLoop());
    EXPECT_EQ(t->CurrentTime, 0);

    s->m_bFinished = false;
    s->SetVisible(true);
    t->EndCallback = &SSfx3DSprite::AnimFinishedNew;
    t->setLoop(true);
    t->update(1000);
    t->update(1450);
    EXPECT_TRUE(s->m_bFinished);
    EXPECT_TRUE(s->m_pNode->isVisible());
    EXPECT_TRUE(t->getLoop());
}

TEST_F(SpecialFXManagerContentTest, BaleFiresHurtTheHeroByTenAndEffectHitActorsByAHundredWhileBurning)
{
    CRecordingHero* hero = OnALevel();
    hero->m_vPos.set(0, 0, 0);
    CEffectHitActor target, farAway;
    target.m_vPos.set(200, 0, 0);
    farAway.m_vPos.set(2000, 0, 0);
    CActorsManager* actors = m_driver->GetActorsManager();
    actors->m_pEffectHitActors[0] = &target;
    actors->m_pEffectHitActors[1] = &farAway;
    actors->m_nEffectHitCount = 2;

    CSfxBaleFireParticle* fire = fx->GetBaleFireParticle();
    ASSERT_NE(fire, nullptr);
    fire->Play(vector3df(100, 0, 0), vector3df(0, 0, 0), false);
    fx->Update();
    fx->Update();
    ASSERT_EQ(hero->m_Hits.size(), 2u);
    EXPECT_EQ(hero->m_Hits[0].Type, ATTACK_TYPE_BALE_FIRE);
    EXPECT_EQ(hero->m_Hits[0].Damage, 10);
    EXPECT_EQ(hero->m_Hits[0].Attacker, nullptr);
    EXPECT_EQ(hero->m_Hits[0].Point, vector3df(0, 0, 0));
    ASSERT_EQ(target.m_Hits.size(), 2u);
    EXPECT_EQ(target.m_Hits[0].Damage, 100);
    EXPECT_TRUE(farAway.m_Hits.empty());
    // Once its emission ends the fire burns out harmlessly.
    for (int i = 0; i < 40; ++i)
        fx->Update();
    EXPECT_EQ(hero->m_Hits.size(), 30u);
    actors->m_nEffectHitCount = 0;
}

TEST_F(SpecialFXManagerContentTest, TheDashSmokeFollowsTheHeroOnACopyOfItsVelocity)
{
    CRecordingHero* hero = OnALevel();
    hero->m_vPos.set(100, 0, 0);
    hero->m_vVelocity.set(0, 0, -30);
    fx->m_bCartSmoke = true;
    fx->Update();
    ISfxParticle* smoke = fx->GetPoolParticle(CSpecialFXManager::DASH_SMOKE_SLOT);
    EXPECT_TRUE(smoke->m_bPlaying);
    EXPECT_FLOAT_EQ(smoke->m_fSpeed, 1.2f) << "foot-smoke type 2";
    EXPECT_EQ(smoke->GetNode(0)->getPosition(), vector3df(100, 0, -120));
    EXPECT_EQ(hero->m_vVelocity, vector3df(0, 0, -30)) << "the hero keeps its own velocity";
    fx->m_bCartSmoke = false;
}

TEST_F(SpecialFXManagerContentTest, FrameMode1DoublesThePooledCountsOnce)
{
    OnALevel(); // the level driver starts in frame mode 1
    fx->SetFPS();
    fx->SetFPS();
    struct SRow
    {
        int Slot, Life, Emit;
    };
    const SRow rows[] = {{0, 60, 12}, {32, 50, 6}, {41, 50, 10}, {42, 60, 6}, {58, 50, 6}, {62, 80, 60}, {116, 110, 6}};
    for (const SRow& row : rows)
    {
        ISfxParticle* p = fx->GetPoolParticle(row.Slot);
        EXPECT_EQ(p->m_nLife, row.Life) << row.Slot;
        EXPECT_EQ(p->m_nEmitFrames, row.Emit) << row.Slot;
        EXPECT_EQ(p->m_nFPSMode, 1);
    }
}

TEST_F(SpecialFXManagerContentTest, TheWaterDropOverlayStartsNearAWaterfallAndPlaysToItsEnd)
{
    CRecordingHero* hero = OnALevel();
    CGameObjectManager* objects = m_driver->GetGameObjectManager();
    delete objects->m_pWayPoints;
    objects->m_pWayPoints = new CGameObjectManager_WayPoint(2);
    for (int i = 0; i < 2; ++i)
    {
        auto* point = new CGameObject_WayPoint();
        std::snprintf(point->m_Record.Name, sizeof point->m_Record.Name, i == 0 ? "waterfall0" : "waterfall2");
        point->m_Record.Pos[0] = 1000 * (i + 1);
        point->m_Record.Flags = 500; // its range
        objects->m_pWayPoints->m_ppWayPoints[i] = point;
    }
    fx->ReloadWayPoint();
    EXPECT_NE(fx->GetWaterfall(0), nullptr);
    EXPECT_EQ(fx->GetWaterfall(1), nullptr); // "waterfall1" is missing: the list ends there

    hero->m_vPos.set(0, 0, 0);
    EXPECT_FALSE(fx->IsInBeadEffectRange());
    fx->Update();
    EXPECT_FALSE(fx->IsBeadEffectOn());
    hero->m_vPos.set(700, 0, 0);
    EXPECT_TRUE(fx->IsInBeadEffectRange());
    fx->Update();
    EXPECT_TRUE(fx->IsBeadEffectOn());
    ASpriteInstance* drops = fx->GetSpriteInstance(0);
    EXPECT_TRUE(drops->IsPlaying());
    // Leaving the range does not cut it: it plays to its end before the conditions are looked at again.
    hero->m_vPos.set(0, 0, 0);
    fx->Update();
    EXPECT_TRUE(fx->IsBeadEffectOn());
    for (int i = 0; i < 200 && drops->IsPlaying(); ++i)
        fx->Update();
    EXPECT_FALSE(fx->IsBeadEffectOn());
    // Sliding down a slope (sub-state 4) shows it too.
    hero->m_nState = HERO_STATE_SLIDE;
    hero->m_nSubState = 4;
    fx->Update();
    EXPECT_TRUE(fx->IsBeadEffectOn());
    fx->CloseBeadEffect();
    EXPECT_FALSE(fx->IsBeadEffectOn());
}

TEST_F(SpecialFXManagerContentTest, TheWaterWaveRunsAheadOfTheWadingHeroWithARingEveryFrame)
{
    CRecordingHero* hero = OnALevel();
    hero->m_vPos.set(0, 0, 0);
    hero->m_vVelocity.set(30, 0, 0);
    fx->OpenFootWaterWave();
    EXPECT_TRUE(fx->IsFootWaterWaveOn());
    fx->Update();
    SSfx3DSprite* wave = fx->GetFootWaterWave()->GetRing();
    ASSERT_NE(wave->m_pNode, nullptr);
    EXPECT_TRUE(wave->m_pNode->isVisible());
    EXPECT_EQ(wave->m_pNode->getPosition(), vector3df(100, 0, 0));
    EXPECT_EQ(hero->m_vVelocity, vector3df(30, 0, 0)) << "the hero keeps its velocity";
    // One water ring a frame at the hero.
    EXPECT_TRUE(fx->Get3DSprite(24)->m_pNode->isVisible());
    fx->Update();
    EXPECT_TRUE(fx->Get3DSprite(25)->m_pNode->isVisible());
    EXPECT_EQ(fx->Get3DSprite(25)->m_pNode->getPosition(), vector3df(0, 0, 0));
    fx->CloseFootWaterWave();
    EXPECT_FALSE(wave->m_pNode->isVisible());
    EXPECT_TRUE(fx->GetFootWaterWave()->GetTrail()->m_bFading);
    EXPECT_EQ(fx->GetFootWaterWave()->GetTrail()->GetSampleCount(), 0) << "the trail gets no track points";
}

TEST_F(SpecialFXManagerContentTest, ShortestArcTurnsOfTheWaterWaveAndTheRoar)
{
    CSfxFootWaterWave* wave = fx->GetFootWaterWave();
    wave->AddTrailPoint(vector3df(0, 0, 0), vector3df(0, 0, -1));
    quaternion q = wave->GetRing()->m_pNode->getRotation();
    EXPECT_FLOAT_EQ(q.W, 1.0f);
    wave->AddTrailPoint(vector3df(0, 0, 0), vector3df(0, 0, 1));
    q = wave->GetRing()->m_pNode->getRotation();
    EXPECT_NEAR(q.W, 0.0f, 1e-6f) << "a half turn";
    EXPECT_NEAR(q.X * q.X + q.Y * q.Y + q.Z * q.Z, 1.0f, 1e-6f);
    // A standing hero has no direction: the ring keeps a unit rotation (the identity), never a shrunken one.
    wave->AddTrailPoint(vector3df(0, 0, 0), vector3df(0, 0, 0));
    q = wave->GetRing()->m_pNode->getRotation();
    EXPECT_FLOAT_EQ(q.W, 1.0f);
    EXPECT_FLOAT_EQ(q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W, 1.0f);
    wave->AddTrailPoint(vector3df(0, 0, 0), vector3df(1, 0, 0));
    EXPECT_EQ(wave->GetRing()->m_pNode->getPosition(), vector3df(100, 0, 0));
    q = wave->GetRing()->m_pNode->getRotation();
    EXPECT_NEAR(std::fabs(q.Y), std::sqrt(0.5f), 1e-5f) << "a quarter turn about y";

    CSfxRoarEffect2 roar;
    roar.Load();
    ASSERT_NE(roar.m_Mouth.m_pNode, nullptr);
    EXPECT_EQ(roar.m_Mouth.m_pNode->getScale(), vector3df(1.5f, 1.5f, 1.5f));
    EXPECT_FALSE(roar.m_Mouth.m_pNode->isVisible());
    roar.Play(vector3df(1, 2, 3), vector3df(0, 0, 1), false);
    EXPECT_TRUE(roar.m_Mouth.m_pNode->isVisible());
    EXPECT_EQ(roar.m_Mouth.m_pNode->getPosition(), vector3df(1, 2, 3));
    EXPECT_FLOAT_EQ(roar.m_Mouth.m_pNode->getRotation().W, 1.0f);
    roar.Stop();
    EXPECT_FALSE(roar.m_Mouth.m_pNode->isVisible());
    EXPECT_EQ(roar.m_Mouth.m_pTimeline->CurrentTime, roar.m_Mouth.m_pTimeline->getClipEnd(0));
}

} // namespace

namespace
{

TEST_F(SpecialFXManagerContentTest, TheHerosTrailsComeFromThePoolWithTheirTexture)
{
    CAIManager driver(nullptr);
    driver.SetSpecialFXManager(fx.get());
    CActor_Hero hero;
    hero.m_pAIManager = &driver;
    EXPECT_EQ(hero.GetEffectsManager(), fx.get());
    EXPECT_EQ(hero.StartTrailEffect(1), 1);
    CSfxTrailSceneNode* node = hero.m_pTrail[1];
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->IsActive());
    EXPECT_EQ(node->GetWidth(), static_cast<float>(STrailStartParam::GetHeroHitTrailParam().Width));
    EXPECT_NE(sfx_test::TextureOf(node).find("yellow_trace"), std::string::npos);
    // Started again while its ribbon is still held (the third punch's hand-over clears only the id): the old one
    // fades instead of hanging in the air.
    hero.m_nTrailEffect[1] = -1;
    EXPECT_EQ(hero.StartTrailEffect(1), 1);
    EXPECT_TRUE(node->m_bFading);
    CSfxTrailSceneNode* second = hero.m_pTrail[1];
    ASSERT_NE(second, node);
    hero.EndTrailEffect(1);
    EXPECT_EQ(hero.m_pTrail[1], nullptr);
    EXPECT_TRUE(second->m_bFading);
    // Sixteen hand-outs in all come round to the first again.
    for (int i = 0; i < 14; ++i)
        EXPECT_NE(hero.StartTrailEffect(0), -1);
    EXPECT_EQ(fx->GetTrailNode(), node);
    driver.SetSpecialFXManager(nullptr);
}

TEST_F(SpecialFXManagerContentTest, APunchsTrailFollowsTheHandTenOutFromTheBody)
{
    CAIManager driver(nullptr);
    driver.SetSpecialFXManager(fx.get());
    CActor_Hero hero;
    hero.m_pAIManager = &driver;
    hero.m_vPos.set(0, 0, 0);
    scene::ISceneNode* hand = CIrrDevice::GetSceneManager()->addEmptySceneNode();
    hand->setPosition(vector3df(0, 150, 100));
    hero.m_pTraceR = hand;
    hero.m_nState = HERO_STATE_HIT;
    hero.m_nTrailSlot[0] = 0;
    hero.m_bAnimJustSet = 1; // punch 0's clip just set: its time 0 starts trail 0
    hero.m_nAnimTime = 0;
    hero.UpdateTrailEffect();
    ASSERT_NE(hero.m_pTrail[0], nullptr);
    hero.m_bAnimJustSet = 0;
    hero.m_nPrevAnimTime = 0;
    hero.m_nAnimTime = 30;
    hero.UpdateTrailEffect();
    CSfxTrailSceneNode* trail = hero.m_pTrail[0];
    ASSERT_GT(trail->GetSampleCount(), 0);
    // The newest sample's edges lie either side of the hand pushed 10 along the unit vector from 50 above the feet.
    const vector3df mid = (trail->GetEdgeA(0) + trail->GetEdgeB(0)) * 0.5f;
    const float d = 10.0f * std::sqrt(0.5f);
    EXPECT_NEAR(mid.X, 0.0f, 1e-3f);
    EXPECT_NEAR(mid.Y, 150.0f + d, 1e-3f);
    EXPECT_NEAR(mid.Z, 100.0f + d, 1e-3f);
    // At 400 ms the slot closes and the ribbon fades.
    hero.m_nPrevAnimTime = 390;
    hero.m_nAnimTime = 420;
    hero.UpdateTrailEffect();
    EXPECT_EQ(hero.m_nTrailSlot[0], -1);
    EXPECT_EQ(hero.m_pTrail[0], nullptr);
    EXPECT_TRUE(trail->m_bFading);
    hand->remove();
    driver.SetSpecialFXManager(nullptr);
}

TEST_F(SpecialFXManagerContentTest, TheKeyEffectPlaysItsClipOnceAndHidesAfterASecond)
{
    CActor_Hero hero;
    ASSERT_TRUE(hero.m_KeyEffect.Load("Actors/coin_effect.bdae", &SSfx3DSprite::AnimFinishedNew, true));
    scene::ITimelineController* t = hero.m_KeyEffect.m_pTimeline;
    ASSERT_NE(t, nullptr);
    hero.m_vPos.set(5, 6, 7);
    hero.StartKeyEffect();
    EXPECT_FALSE(hero.m_KeyEffect.m_bFinished);
    EXPECT_FALSE(t->getLoop());
    EXPECT_TRUE(hero.m_KeyEffect.m_pNode->isVisible());
    EXPECT_EQ(hero.m_KeyEffect.m_pNode->getPosition(), vector3df(5, 6, 7));
    t->update(0);
    t->update(500); // the clip ends: only the flag, the model stays up
    EXPECT_TRUE(hero.m_KeyEffect.m_bFinished);
    EXPECT_TRUE(hero.m_KeyEffect.m_pNode->isVisible());
    hero.m_fFrameTime = 100.0f;
    for (int i = 0; i < 9; ++i) // 1, 101, ..., 901
        hero.UpdateEffect();
    EXPECT_TRUE(hero.m_KeyEffect.m_pNode->isVisible());
    hero.UpdateEffect(); // 1001
    EXPECT_FALSE(hero.m_KeyEffect.m_pNode->isVisible());
    EXPECT_EQ(hero.m_nKeyEffectTime, 0);
}

} // namespace

TEST_F(SpecialFXManagerContentTest, ABlockedAttackRestartsTheAttackFailMarkAboveTheHero)
{
    CAIManager driver(nullptr);
    driver.SetSpecialFXManager(fx.get());
    CActor_Hero hero;
    hero.m_pAIManager = &driver;
    hero.m_vPos.set(40, 10, -70);
    ASpriteInstance* mark = fx->GetSpriteInstance(2);
    ASSERT_NE(mark, nullptr);
    // A mark left half played by an earlier block.
    fx->Get2DSfx(SFX_2DTYPE_ATTACK_FAIL);
    for (int i = 0; i < 200 && mark->GetAFrame() == 0; ++i)
        mark->Update();
    ASSERT_GT(mark->GetAFrame(), 0);
    hero.SetState(HERO_STATE_RECOIL, 0, 0);
    EXPECT_EQ(hero.m_nState, HERO_STATE_RECOIL);
    EXPECT_TRUE(mark->IsPlaying());
    EXPECT_EQ(mark->GetAnim(), 0);
    EXPECT_EQ(mark->GetAFrame(), 0);
    EXPECT_EQ(mark->GetTick(), 0);
    EXPECT_EQ(mark->m_vPosition3D, vector3df(40, 110, -70));
    driver.SetSpecialFXManager(nullptr);
}
