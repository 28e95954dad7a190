// Gifts and the chest on a stage of their own made by the content builder (a gift stage laid out as stage 0), played
// through the level world with the real hero in both frame modes: the content's models carry the nodes and clips
// the game plays, the hero takes a gift he walks into and shows his ring until its clip ends, the ring faces the
// camera from where it is drawn, and a chest driven as the hero's hold drives it rattles and thuds once a shake and
// bursts with its lid open 666 ms into the opening.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_Gift.h"
#include "game/props/CActor_GiftCircle.h"
#include "game/props/tables/PropTables.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoGiftsAndChest.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

//! The gift stage: a stage that hides a gift set, laid out as the demo's stage 0.
constexpr int GIFT_STAGE = 16;
constexpr int GIFT_IDS[3] = {1, 2, 3};
constexpr int CHEST_ID = 4;
//! The gifts along the flat field ahead of the hero's start, 250 apart; the chest beside his start.
constexpr int GIFT_X = 1300, GIFT_Z = 1650, GIFT_STEP = 250;
constexpr int CHEST_X = 1000, CHEST_Z = 1650;

//! The gift stage's files: the hero, three gifts, a chest with two coins and a gift, and stage 0's camera route.
std::vector<uint8_t> GiftStageArchive()
{
    content::SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    content::SDesignActor hero = content::CDemoStage::placedActor(0, 1, 1200, 1200);
    hero.Properties = {100, 10, 10, 20, 15, 20, 10, 1000};
    actors.Actors.push_back(hero);
    for (int i = 0; i < 3; ++i)
        actors.Actors.push_back(content::CDemoStage::placedActor(GIFT_IDS[i], 32, GIFT_X, GIFT_Z + GIFT_STEP * i));
    content::SDesignActor chest = content::CDemoStage::placedActor(CHEST_ID, 35, CHEST_X, CHEST_Z);
    chest.Properties = {0, AWARD_BONUS_COIN, 2, AWARD_BONUS_GIFT, 1};
    actors.Actors.push_back(chest);
    content::SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = content::CDemoCameraRoutes::build();

    content::CZipWriter zip(true);
    std::vector<uint8_t> bytes;
    if (!content::CDemoStage::addStageFiles(zip, "Stage" + std::to_string(GIFT_STAGE),
                                            content::CDemoStage::baseOptions(),
                                            content::CDesignFileWriter::write({actors, points}), nullptr))
        return bytes;
    return zip.build();
}

const std::vector<uint8_t>& SharedGiftStageArchive()
{
    static const std::vector<uint8_t> archive = GiftStageArchive();
    return archive;
}

struct SGiftStage : enemy_play::CEnemyPlayStage
{
    explicit SGiftStage(int mode) : CEnemyPlayStage(GIFT_STAGE, mode, nullptr, &SharedGiftStageArchive()) {}
    CActor_Gift* Gift(int i) const { return dynamic_cast<CActor_Gift*>(Actor(GIFT_IDS[i])); }
    CActor_Chest* Chest() const { return dynamic_cast<CActor_Chest*>(Actor(CHEST_ID)); }
    int Placed() { return m_Game.GetStageTotal(GIFT_STAGE)[prop_tables::STAGE_TOTAL_GIFTS]; }
    int Found() { return m_Game.GetStageResult(GIFT_STAGE)[prop_tables::STAGE_RESULT_GIFTS]; }
};

irr::scene::ITimelineController* TimelineOf(irr::scene::ISceneNode* node)
{
    const auto& animators = node->getAnimators();
    return animators.empty() ? nullptr : (*animators.begin())->getTimelineCtrl();
}

TEST(CGiftStagePlayTest, TheModelsCarryTheNodesAndClipsTheGamePlays)
{
    SGiftStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SCase
    {
        const char* File;
        std::vector<int> Clips;
        const char* Node; // looked up by the game, or null
    };
    const SCase cases[] = {
        {"Actors/gift_anim.bdae", {1000, 600}, "particle"},
        {"Actors/HP_effect.bdae", {800}, "particle"},
        {"Actors/chest_anim.bdae", {1000, 400, 1000, 620, 666, 500}, "lid"},
        {"Actors/chest_hint.bdae", {1000}, nullptr},
    };
    for (const SCase& c : cases)
    {
        irr::scene::ISceneNode* node = CIrrDevice::GetSceneManager()->loadColladaScene(c.File);
        ASSERT_NE(node, nullptr) << c.File;
        std::vector<int> lengths;
        irr::scene::ITimelineController* timeline = TimelineOf(node);
        for (int i = 0; timeline && i < timeline->getClipCount(); ++i)
            lengths.push_back(timeline->getClipLength(i));
        EXPECT_EQ(lengths, c.Clips) << c.File;
        if (c.Node)
        {
            EXPECT_NE(node->getSceneNodeFromName(c.Node), nullptr) << c.File << ": " << c.Node;
        }
        node->drop();
    }
    // The stage's actors took the content's models.
    EXPECT_NE(s.Gift(0)->m_pSceneNode, nullptr);
    EXPECT_NE(s.Gift(0)->m_pParticleDummy, nullptr) << "the sparkle's point";
    EXPECT_NE(s.Chest()->m_pSceneNode, nullptr);
    EXPECT_NE(s.Chest()->m_pHintNode, nullptr);
    ASSERT_NE(s.hero->m_pGiftCircle, nullptr);
    EXPECT_NE(s.hero->m_pGiftCircle->m_pSceneNode, nullptr);
}

TEST(CGiftStagePlayTest, TheHeroTakesAGiftHeWalksIntoAndHisRingPlaysItsClipOnce)
{
    struct SMode
    {
        int Mode;
        // The ring's 800 ms clip restarts with the gift; the scene's first step after a restart does not move its
        // clock, so it passes 800 at the 28th scene update at 30 ms (27 x 30 = 810) and the 15th at 60 ms (14 x 60
        // = 840), and the hero hides it in his next frame.
        int RingFrames;
    };
    for (const SMode mode : {SMode{1, 28}, SMode{0, 15}})
    {
        SCOPED_TRACE(mode.Mode);
        SGiftStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        EXPECT_EQ(s.Placed(), 4) << "three gifts and the chest's one";
        CActor_Gift* gift = s.Gift(0);
        ASSERT_NE(gift, nullptr);
        EXPECT_FLOAT_EQ(gift->m_vPos.Y, 400.0f) << "200 above its record";
        // The hero stands 350 short of the gift along z: his box's centre (150 up) is sqrt(350^2 + 250^2) = 430
        // from it, out of the reach of 300.
        s.PlaceHero(vector3df(GIFT_X, 0, GIFT_Z - 350), vector3df(GIFT_X, 0, GIFT_Z));
        s.hero->m_vFootPos = s.hero->m_vPos;
        for (int frame = 0; frame < 3; ++frame)
            s.Frame();
        EXPECT_TRUE(gift->IsActivate());
        EXPECT_EQ(s.Found(), 0);
        irr::scene::ISceneNode* ring = s.hero->m_pGiftCircle->m_pSceneNode;
        ASSERT_NE(ring, nullptr);
        EXPECT_FALSE(ring->isVisible());
        // A step to 100 short: sqrt(100^2 + 250^2) = 269, within reach.
        s.PlaceHero(vector3df(GIFT_X, 0, GIFT_Z - 100), vector3df(GIFT_X, 0, GIFT_Z));
        s.hero->m_vFootPos = s.hero->m_vPos;
        s.Frame();
        EXPECT_FALSE(gift->IsActivate());
        EXPECT_EQ(s.Found(), 1);
        EXPECT_FALSE(s.m_Game.GetSettingByte(SETTING_GIFT_FLAGS + GIFT_STAGE)) << "one of four";
        EXPECT_TRUE(s.Gift(1)->IsActivate()) << "250 further on";
        EXPECT_TRUE(ring->isVisible());
        EXPECT_NE(s.hero->m_pGiftCircle->m_pGiftParticle, nullptr);
        for (int frame = 1; frame < mode.RingFrames; ++frame)
        {
            s.Frame();
            ASSERT_TRUE(ring->isVisible()) << frame;
        }
        s.Frame();
        EXPECT_FALSE(ring->isVisible());
        EXPECT_EQ(s.hero->m_pGiftCircle->m_pGiftParticle, nullptr) << "its particle goes with it";
        // The ring follows the hero: 100 below his box's centre.
        const irr::core::aabbox3df* box = s.hero->GetBeAttackBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(ring->getPosition().Y, (box->MinEdge.Y + box->MaxEdge.Y) / 2 - 100, 1.0f);
    }
}

TEST(CGiftStagePlayTest, TheRingFacesTheCameraFromWhereItIsDrawn)
{
    SGiftStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    s.PlaceHero(vector3df(2400, 0, 1600), vector3df(2400, 0, 1800));
    s.hero->m_vFootPos = s.hero->m_vPos;
    for (int frame = 0; frame < 3; ++frame)
        s.Frame();
    CGameCamera* camera = s.m_AI.GetGameCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->m_pCameraNode, nullptr);
    s.hero->StartGiftCircleEffect(1);
    irr::scene::ISceneNode* ring = s.hero->m_pGiftCircle->m_pSceneNode;
    ring->updateAbsolutePosition(false);
    const vector3df at = ring->getAbsolutePosition();
    EXPECT_GT(at.getDistanceFrom(vector3df(0, 0, 0)), 2000.0f) << "drawn at the hero, far from the origin";
    // The ring's face (+z) points from where it is drawn to the camera.
    vector3df toCamera = camera->m_pCameraNode->getAbsolutePosition() - at;
    toCamera.normalize();
    const vector3df face = ring->getRotation() * vector3df(0, 0, 1);
    EXPECT_NEAR(face.X, toCamera.X, 1e-3f);
    EXPECT_NEAR(face.Y, toCamera.Y, 1e-3f);
    EXPECT_NEAR(face.Z, toCamera.Z, 1e-3f);
    // Seen from the origin the camera lies elsewhere: the two differ enough to tell apart.
    vector3df fromOrigin = camera->m_pCameraNode->getAbsolutePosition();
    fromOrigin.normalize();
    EXPECT_GT(fromOrigin.getDistanceFrom(toCamera), 0.05f);
}

TEST(CGiftStagePlayTest, AChestShakenAndOpenedAsTheHerosHoldDrivesIt)
{
    struct SMode
    {
        int Mode;
        // A shake clip of 620 ms: the clock a frame sees is (frames since the clip started - 1) x the frame time.
        // 438 once it passes 30 (30 ms: 60 at frame 3; 60 ms: 60 at frame 2), 439 once it passes 310 + 30 (30 ms:
        // 360 at frame 13; 60 ms: 360 at frame 7); the clip restarts in the frame after the scene's clock passes
        // 620 (30 ms: 630 after frame 21, so frame 22; 60 ms: 660 after frame 11, so frame 12).
        int Up, Down, Restart;
        // The opening: the frame whose clock first reaches 666 (30 ms: 690 at frame 24; 60 ms: 720 at frame 13).
        int Burst;
    };
    for (const SMode mode : {SMode{1, 3, 13, 22, 24}, SMode{0, 2, 7, 12, 13}})
    {
        SCOPED_TRACE(mode.Mode);
        SGiftStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Chest* chest = s.Chest();
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->m_nCoinsLeft, 2);
        s.PlaceHero(vector3df(CHEST_X, 0, CHEST_Z - 300), vector3df(CHEST_X, 0, CHEST_Z));
        s.hero->m_vFootPos = s.hero->m_vPos;
        s.Frame();
        EXPECT_TRUE(chest->IsVisiable());
        irr::scene::ISceneNode* lid = chest->m_pSceneNode->getSceneNodeFromName("lid");
        ASSERT_NE(lid, nullptr);
        // The lid's front edge (800 forward of the hinge) while shut: on the trunk's top, 550 up, drawn at a fifth.
        auto lidFront = [&]
        {
            chest->m_pSceneNode->updateAbsolutePosition(true);
            vector3df front(0, 0, 2 * content::CDemoGiftsAndChest::CHEST_HALF_DEPTH);
            lid->getAbsoluteTransformation().transformVect(front);
            return front;
        };
        EXPECT_NEAR(lidFront().Y - chest->m_vPos.Y, 0.2f * 550.0f, 1.0f);

        // The hero lifts it, holds it, then shakes it; his hold state calls the chest and it follows his phases.
        s.hero->m_nState = HERO_STATE_HOLDCHEST;
        s.hero->m_nSubState = 0;
        chest->EnterState(ACTOR_CHEST_STATE_LIFTED);
        s.Frame();
        EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_LIFTED);
        s.hero->m_nSubState = 2;
        s.Frame();
        ASSERT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_HELD);
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_HOLDCHEST) << "the hero stays in his hold";
        s.hero->m_nSubState = 1;
        chest->EnterState(ACTOR_CHEST_STATE_SHAKEN);
        CActorsManager* actors = s.m_AI.GetActorsManager();
        // The scattered pickups of a kind in play (the hero takes them from anywhere once they rest).
        auto scattered = [&](int type)
        {
            int n = 0;
            for (int i = 0; i < actors->m_nActorCount; ++i)
                if (CActorBase* a = actors->FindActor(i))
                    n += a->m_bTempActor && a->m_nType == type && a->IsActivate() ? 1 : 0;
            return n;
        };
        chest->AddAwardBonus2();
        EXPECT_EQ(scattered(10), 1) << "one coin a call";
        std::vector<int> ups, downs;
        int up = 0, down = 0;
        for (int frame = 1; frame <= mode.Restart + mode.Down; ++frame)
        {
            s.Frame();
            if (frame == 1)
                EXPECT_EQ(chest->m_nCoinsGiven, 2) << "the hold's first shaking frame releases the second coin";
            if (chest->m_bUpSoundPlayed && !up)
                ups.push_back(frame);
            if (chest->m_bDownSoundPlayed && !down)
                downs.push_back(frame);
            up = chest->m_bUpSoundPlayed;
            down = chest->m_bDownSoundPlayed;
        }
        EXPECT_EQ(ups, (std::vector<int>{mode.Up, mode.Restart - 1 + mode.Up}));
        EXPECT_EQ(downs, (std::vector<int>{mode.Down, mode.Restart - 1 + mode.Down}));
        EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_SHAKEN);
        const int coins = scattered(10);
        chest->AddAwardBonus2();
        EXPECT_EQ(scattered(10), coins) << "none left after the second";
        EXPECT_EQ(chest->m_nCoinsLeft, 0);
        EXPECT_EQ(chest->m_nCoinsGiven, 2);

        // Empty at the end of a shake: the hero opens it.
        chest->EnterState(ACTOR_CHEST_STATE_OPEN);
        EXPECT_EQ(chest->m_pPhysicsGeom, nullptr);
        for (int frame = 1; frame < mode.Burst; ++frame)
        {
            s.Frame();
            ASSERT_EQ(scattered(32), 0) << frame;
        }
        s.Frame();
        EXPECT_EQ(scattered(32), 1) << "the burst: pair B's gift";
        EXPECT_EQ(chest->m_nCurAnim, 5) << "then the open pose";
        s.Frame();
        // Open: the lid has turned 105 degrees up about its hinge, its front 550 + 800 sin 105 = 1322.7 up.
        EXPECT_NEAR(lidFront().Y - chest->m_vPos.Y, 0.2f * (550.0f + 800.0f * std::sin(105.0f * 3.14159265f / 180.0f)),
                    1.0f);
        // The gift rests after its 600 ms throw and the hero takes it from where he stands: found once.
        for (int frame = 0; frame < 1200 / s.FrameMs(); ++frame)
            s.Frame();
        EXPECT_EQ(s.Found(), 1) << "one burst, one gift";
        EXPECT_EQ(scattered(32), 0);
    }
}

TEST(CGiftStagePlayTest, AnOpeningWhoseClipEndsBeforeItsMomentStillBurstsOnce)
{
    // When the hero's hold opens the chest after the chest's own update in a frame, the scene steps the opening clip
    // once before the chest first reads its clock: at 30 ms the 666 ms clip then ends while the chest's clock reads
    // 660, short of the burst's moment. The burst comes at the clip's end instead, once.
    for (const int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SGiftStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Chest* chest = s.Chest();
        ASSERT_NE(chest, nullptr);
        s.PlaceHero(vector3df(CHEST_X, 0, CHEST_Z - 300), vector3df(CHEST_X, 0, CHEST_Z));
        s.hero->m_vFootPos = s.hero->m_vPos;
        s.Frame();
        s.hero->m_nState = HERO_STATE_HOLDCHEST;
        chest->EnterState(ACTOR_CHEST_STATE_OPEN);
        CIrrDevice::GetSceneManager()->update(static_cast<irr::f32>(s.FrameMs()), false);
        CActorsManager* actors = s.m_AI.GetActorsManager();
        auto gifts = [&]
        {
            int n = 0;
            for (int i = 0; i < actors->m_nActorCount; ++i)
                if (CActorBase* a = actors->FindActor(i))
                    n += a->m_bTempActor && a->m_nType == 32 && a->IsActivate() ? 1 : 0;
            return n;
        };
        int frames = 0;
        while (chest->m_nCurAnim != 5 && frames < 60)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(chest->m_nCurAnim, 5) << "the open pose follows the opening";
        EXPECT_EQ(gifts(), 1) << "pair B's gift is out by the clip's end";
        for (int frame = 0; frame < 10; ++frame)
            s.Frame();
        EXPECT_EQ(gifts(), 1) << "and only once";
    }
}

} // namespace
