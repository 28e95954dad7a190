// Coins and the award scatter: the shared generator's draws in their order for each kind, the spread by the hero's
// frame, kinds and counts that scatter nothing, the scatter that stops when every actor slot is taken, the flight's
// world and screen steps through the scene collision manager, the count at step 10 with the settings file written,
// expiry by the real clock and the coin's status block.
#include "game/props/CActor_Bonus.h"

#include "game/flow/CGame.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_Heart.h"
#include "game/props/CActor_Pickup.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"
#include "tests/game/props/PropLevel.h"

#include "engine/scene/CSceneManager.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;
using prop_test::CPropLevel;
using prop_test::SDraws;

//! The temporary actors of the level from index first on.
std::vector<CActorBase*> MadeSince(CActorsManager* actors, int first)
{
    std::vector<CActorBase*> made;
    for (int i = first; i < actors->m_nActorCount; ++i)
        made.push_back(actors->FindActor(i));
    return made;
}

TEST(CActorBonusTest, AZeroDirectionStacksTheCoinsUpByTheirDrawsWithoutThrow)
{
    CPropLevel level(30.0f);
    const vector3df p(1000, 200, -3000);
    CActor_Bonus::CreateAwardBouns(&level.m_Game, AWARD_BONUS_COIN, 3, p, vector3df(), 0, &level.m_AI);
    const std::vector<CActorBase*> made = MadeSince(level.Actors(), 0);
    ASSERT_EQ(made.size(), 3u);
    // A coin without a model draws, in order: y step (100..200), b (9..18), F (0..6), the side, and its throw clip
    // (0..2) when placed.
    SDraws draws;
    float y = p.Y;
    for (CActorBase* actor : made)
    {
        auto* coin = dynamic_cast<CActor_Bonus*>(actor);
        ASSERT_NE(coin, nullptr);
        y += static_cast<float>(draws.Next(100, 200));
        draws.Next(9, 18);
        draws.Next(0, 6);
        draws.Next(0, 1);
        const int clip = draws.Next(0, 2);
        EXPECT_EQ(coin->m_vPos, vector3df(p.X, y, p.Z));
        EXPECT_EQ(coin->m_nThrowSpeedX, 0);
        EXPECT_EQ(coin->m_nThrowSpeedZ, 0);
        EXPECT_EQ(coin->m_nState, 1) << "thrown";
        EXPECT_EQ(coin->m_nCollectMode, 1) << "taken from anywhere once it rests";
        EXPECT_EQ(coin->m_nCurAnim, clip == 1 ? 2 : 1);
        EXPECT_TRUE(coin->m_bTempActor);
        EXPECT_EQ(coin->m_pProperty[1], 0) << "the kind given to InitForCreate";
    }
    EXPECT_EQ(CRandom::GetRandom()->GetState(), draws.X) << "no other draw";
}

TEST(CActorBonusTest, HeartsAndLivesWanderFromOnePlaceToTheNext)
{
    for (int kind : {AWARD_BONUS_HEALTH, AWARD_BONUS_LIFE})
    {
        SCOPED_TRACE(kind);
        CPropLevel level(60.0f);
        const vector3df p(500, 100, 500);
        CActor_Bonus::CreateAwardBouns(&level.m_Game, kind, 3, p, vector3df(0, 0, 2), 0, &level.m_AI);
        const std::vector<CActorBase*> made = MadeSince(level.Actors(), 0);
        ASSERT_EQ(made.size(), 3u);
        // Along d = (0, 0, 1) the side is (1, 0, 0); S = 36 at 60 ms. Each pickup draws x (0..600) - 300, y (0..100),
        // z (200..300) taken off, b (18..36), F (0..12) / 36 and the side, its offsets adding up from the last one.
        SDraws draws;
        vector3df at = p;
        for (CActorBase* actor : made)
        {
            auto* heart = dynamic_cast<CActor_Heart*>(actor);
            ASSERT_NE(heart, nullptr);
            EXPECT_EQ(heart->m_nType, kind == AWARD_BONUS_HEALTH ? 31 : 44);
            at.X += static_cast<float>(draws.Next(0, 600) - 300);
            at.Y += static_cast<float>(draws.Next(0, 100));
            at.Z -= static_cast<float>(draws.Next(200, 300));
            const int b = draws.Next(18, 36);
            const float F = static_cast<float>(draws.Next(0, 12)) / 36.0f;
            const bool plus = draws.Next(0, 1) == 1;
            EXPECT_EQ(heart->m_vPos, at);
            EXPECT_EQ(heart->m_nThrowSpeedX, static_cast<int>(static_cast<float>(b) * (plus ? F : -F)));
            EXPECT_EQ(heart->m_nThrowSpeedZ, b);
            EXPECT_EQ(heart->m_nState, 1);
            EXPECT_EQ(heart->m_nCollectMode, 1);
        }
        EXPECT_EQ(CRandom::GetRandom()->GetState(), draws.X);
    }
}

TEST(CActorBonusTest, TheSpreadFollowsTheHerosFrame)
{
    // Along d = (1, 0, 0) the side vector is (0, 0, -1): v = b x (1, 0, -sign x F); S is 18 at 30 ms and 36 at 60.
    for (float frame : {30.0f, 60.0f})
    {
        SCOPED_TRACE(frame);
        CPropLevel level(frame);
        const int S = frame == 30.0f ? 18 : 36;
        CActor_Bonus::CreateAwardBouns(&level.m_Game, AWARD_BONUS_COIN, 4, vector3df(0, 0, 0), vector3df(5, 0, 0), 0,
                                       &level.m_AI);
        const std::vector<CActorBase*> made = MadeSince(level.Actors(), 0);
        ASSERT_EQ(made.size(), 4u);
        SDraws draws;
        for (CActorBase* actor : made)
        {
            auto* coin = static_cast<CActor_Bonus*>(actor);
            draws.Next(100, 200);
            const int b = draws.Next(S / 2, S);
            const float F = static_cast<float>(draws.Next(0, S / 3)) / static_cast<float>(S);
            const bool plus = draws.Next(0, 1) == 1;
            draws.Next(0, 2);
            EXPECT_EQ(coin->m_nThrowSpeedX, b);
            EXPECT_EQ(coin->m_nThrowSpeedZ, static_cast<int>(static_cast<float>(b) * (plus ? -F : F)));
            EXPECT_GE(coin->m_nThrowSpeedX, S / 2);
            EXPECT_LE(coin->m_nThrowSpeedX, S);
        }
    }
}

TEST(CActorBonusTest, KindsAndCountsThatScatterNothing)
{
    CPropLevel level(30.0f);
    const unsigned int before = CRandom::GetRandom()->GetState();
    for (int kind : {4, -1, 100})
        CActor_Bonus::CreateAwardBouns(&level.m_Game, kind, 3, vector3df(), vector3df(0, 0, 1), 0, &level.m_AI);
    for (int count : {0, -5})
        CActor_Bonus::CreateAwardBouns(&level.m_Game, AWARD_BONUS_COIN, count, vector3df(), vector3df(0, 0, 1), 0,
                                       &level.m_AI);
    EXPECT_EQ(level.Actors()->m_nActorCount, 0);
    EXPECT_EQ(CRandom::GetRandom()->GetState(), before);
    // Without a hero nothing is scattered either.
    level.Objects()->m_pHero = nullptr;
    CActor_Bonus::CreateAwardBouns(&level.m_Game, AWARD_BONUS_COIN, 2, vector3df(), vector3df(0, 0, 1), 0,
                                   &level.m_AI);
    EXPECT_EQ(level.Actors()->m_nActorCount, 0);
    level.Objects()->m_pHero = &level.Hero;
}

TEST(CActorBonusTest, AScatterStopsAtTheFirstPickupThatCannotBeMade)
{
    CPropLevel level(30.0f);
    CActorsManager* actors = level.Actors();
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS - 2)
        ASSERT_NE(actors->CreateTempActor(10), nullptr);
    const int before = actors->m_nActorCount;
    irr::test::CScopedCaptureLogger logger;
    CActor_Bonus::CreateAwardBouns(&level.m_Game, AWARD_BONUS_COIN, 5, vector3df(), vector3df(0, 0, 1), 0,
                                   &level.m_AI);
    EXPECT_EQ(actors->m_nActorCount, before + 2);
    int stops = 0;
    for (const auto& entry : logger->entries)
        if (entry.text.find("award scatter") != std::string::npos)
            ++stops;
    EXPECT_EQ(stops, 1) << "one log line for the scatter";
}

TEST(CActorBonusTest, AnExpiringCoinGoesUncountedAfterItsLifetimeOfRealTime)
{
    for (unsigned int start : {1000u, 4294967000u})
    {
        SCOPED_TRACE(start);
        CPropLevel level(30.0f);
        level.m_Clock.advance(start);
        CActor_Bonus::CreateAwardBouns(&level.m_Game, AWARD_BONUS_COIN, 1, vector3df(0, 0, 0), vector3df(0, 0, 1),
                                       5000, &level.m_AI);
        auto* coin = static_cast<CActor_Bonus*>(level.Actors()->FindActor(0));
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->m_nLifeTime, 5000);
        EXPECT_EQ(coin->m_nCollectMode, 0) << "an expiring coin is taken only within reach";
        EXPECT_EQ(coin->m_uCreateTime, start);
        level.m_Clock.advance(5000);
        coin->Update();
        EXPECT_TRUE(coin->IsActivate()) << "5000 ms is not yet more than its lifetime";
        level.m_Clock.advance(1);
        coin->Update();
        EXPECT_FALSE(coin->IsActivate());
        EXPECT_FALSE(coin->IsVisiable());
        EXPECT_EQ(level.m_Game.GetSettingInt(SETTING_COINS), 0);
        EXPECT_EQ(level.m_Game.GetStageResult(0)[0], 0);
    }
}

//! A scene of the recording driver's 768 x 1024 framebuffer with a camera at the origin looking along +z.
struct SFlightScene
{
    SFlightScene()
    {
        Driver = new (irr::EMH_DEFAULT) irr::test::CRecordingDriver(irr::core::dimension2d<irr::s32>(768, 1024));
        Scene = new (irr::EMH_DEFAULT) irr::scene::CSceneManager(Driver, nullptr);
        irr::scene::ICameraSceneNode* camera =
            Scene->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 100));
        camera->updateAbsolutePosition(false);
        camera->OnRegisterSceneNode();
    }
    ~SFlightScene()
    {
        Scene->drop();
        Driver->drop();
    }
    irr::test::CRecordingDriver* Driver;
    irr::scene::CSceneManager* Scene;
};

TEST(CActorBonusTest, TheFlightGoesToTheHeroThenAlongTheScreenAndCountsAtStepTen)
{
    CPropLevel level(30.0f);
    SFlightScene scene;
    level.Hero.m_vPos.set(0, 0, 500); // straight ahead: screen (384, 512)
    CActor_Bonus* coin = static_cast<CActor_Bonus*>(level.Actors()->CreateTempActor(10));
    ASSERT_NE(coin, nullptr);
    coin->m_pSceneManager = scene.Scene;
    coin->m_pSceneNode = scene.Scene->addEmptySceneNode();
    coin->m_pSceneNode->grab();
    coin->m_nState = 0;
    coin->m_vPos.set(400, 0, 900);
    coin->Fly();
    EXPECT_TRUE(coin->m_bFlying);
    EXPECT_EQ(coin->m_vFlyScreenStart, irr::core::position2di(384, 512));
    EXPECT_EQ(coin->m_vFlyScreenTarget, irr::core::position2di(403, 52));

    // Steps 1 to 4: the node between the coin and the hero, (n x hero + (4 - n) x coin) / 4; the coin stays.
    for (int n = 1; n <= 4; ++n)
    {
        coin->Update();
        const vector3df expected =
            (vector3df(0, 0, 500) * static_cast<float>(n) + vector3df(400, 0, 900) * static_cast<float>(4 - n)) / 4.0f;
        EXPECT_EQ(coin->m_pSceneNode->getPosition(), expected) << n;
        EXPECT_EQ(coin->m_vPos, vector3df(400, 0, 900)) << n;
    }
    // The target is the coin counter's place in the HUD's 480 x 360 layout: on this 768 x 1024 screen (scale
    // min(768 / 480, 1024 / 360) = 1.6) the pixel (644, 83).
    // Step 5, s = 3: ((644 x 3 + 384 x 17) / 20, (83 x 3 + 512 x 17) / 20) = (423, 447); the point 1/46 along the
    // camera's ray from the origin: the far plane's point (-(2 x 423 / 768 - 1) x 1634.72, (1 - 2 x 447 / 1024) x
    // 2179.63, 3000) / 46.
    coin->Update();
    EXPECT_EQ(coin->m_nScreenStep, 3);
    EXPECT_NEAR(coin->m_vPos.X, -(2.0f * 423 / 768 - 1.0f) * 1634.72f / 46.0f, 0.01f);
    EXPECT_NEAR(coin->m_vPos.Y, (1.0f - 2.0f * 447 / 1024) * 2179.63f / 46.0f, 0.01f);
    EXPECT_NEAR(coin->m_vPos.Z, 3000.0f / 46.0f, 0.01f);
    EXPECT_EQ(coin->m_pSceneNode->getPosition(), coin->m_vPos);
    for (int n = 6; n <= 9; ++n)
        coin->Update();
    EXPECT_EQ(coin->m_nScreenStep, 15);
    EXPECT_TRUE(coin->IsActivate()) << "not yet counted at step 9";
    EXPECT_EQ(level.m_Game.GetSettingInt(SETTING_COINS), 0);

    // Step 10, s = 18: ((11592 + 768) / 20, (1494 + 1024) / 20) = (618, 125), then counted.
    level.m_Game.SetSettingInt(SETTING_COINS, 41);
    coin->Update();
    EXPECT_NEAR(coin->m_vPos.X, -(2.0f * 618 / 768 - 1.0f) * 1634.72f / 46.0f, 0.01f);
    EXPECT_NEAR(coin->m_vPos.Y, (1.0f - 2.0f * 125 / 1024) * 2179.63f / 46.0f, 0.01f);
    EXPECT_FALSE(coin->IsActivate());
    EXPECT_FALSE(coin->m_bFlying);
    EXPECT_EQ(coin->m_nFlyStep, 0);
    EXPECT_EQ(coin->m_nScreenStep, 0);
    EXPECT_EQ(level.m_Game.GetSettingInt(SETTING_COINS), 42);
    EXPECT_EQ(level.m_Game.GetStageResult(0)[0], 1);
    EXPECT_EQ(level.m_Game.GetSettingInt(SETTING_ACHIEVEMENT_COUNTERS + 8), 1) << "the coin counter of kind 2";
    // The settings file is written at every coin: 42 at file offset 12, the stage's coin at 420.
    std::ifstream file(level.SettingsFile(), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 424u);
    EXPECT_EQ(bytes[12], 42);
    EXPECT_EQ(bytes[420], 1);
    EXPECT_EQ(bytes[216], 1);
    coin->m_pSceneNode->remove();
}

TEST(CActorBonusTest, APlacedCoinsStatusBlock)
{
    CPropLevel level(30.0f);
    CGameObject_Actor record;
    record.m_pManager = level.Objects();
    record.m_Record.Type = 10;
    record.m_Record.Active = 1;
    record.m_Record.Pos[0] = 100;
    record.m_Record.LookAt[0] = 100;
    record.m_Record.LookAt[2] = 500;
    CActor_Bonus coin;
    coin.m_pLevelObject = &record;
    coin.m_pAIManager = &level.m_AI;
    coin.Initialize();
    EXPECT_EQ(level.m_Game.GetStageTotal(0)[0], 1) << "counted as placed";
    EXPECT_EQ(coin.m_vFaceDir, vector3df(0, 0, 1));

    int sizes[3] = {-1, -1, -1};
    unsigned char block[4] = {9, 9, 9, 9};
    coin.Save(nullptr, &sizes[0]);
    coin.Save(block, &sizes[1]);
    EXPECT_EQ(block[0], 1);
    coin.Load(block, &sizes[2]);
    EXPECT_EQ(sizes[0], 4);
    EXPECT_EQ(sizes[1], 4);
    EXPECT_EQ(sizes[2], 4);

    // Taken after the checkpoint: the restore brings it back, hidden, resting, taken within reach.
    coin.SetUnable();
    ASSERT_FALSE(coin.IsActivate());
    coin.Load(block, &sizes[2]);
    EXPECT_TRUE(coin.IsActivate());
    EXPECT_FALSE(coin.IsVisiable());
    EXPECT_EQ(coin.m_nState, 0);
    EXPECT_EQ(coin.m_nCollectMode, 0);
    EXPECT_EQ(coin.m_vPos, vector3df(100, 0, 0));
    // Taken before the checkpoint: it stays taken.
    coin.SetUnable();
    coin.Save(block, &sizes[1]);
    EXPECT_EQ(block[0], 0);
    coin.Load(block, &sizes[2]);
    EXPECT_FALSE(coin.IsActivate());
    // A block that says taken switches an active coin off.
    unsigned char active[4] = {1, 0, 0, 0};
    coin.Load(active, &sizes[2]);
    ASSERT_TRUE(coin.IsActivate());
    coin.Load(block, &sizes[2]);
    EXPECT_FALSE(coin.IsActivate());
    EXPECT_EQ(level.m_Game.GetStageTotal(0)[0], 1) << "a restore counts nothing again";
    coin.m_pLevelObject = nullptr;
}

} // namespace
