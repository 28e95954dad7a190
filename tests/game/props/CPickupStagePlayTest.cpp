// The pickups on the content-built stage 0 with the real hero, in both frame modes: the content's coin with its three
// clips, the line of coins the hero takes as he passes, counted and saved in the settings file of a fresh documents
// folder, and scattered coins that fly to him from anywhere once their throw clip has ended.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/flow/SettingsLayout.h"
#include "game/props/CActor_Bonus.h"
#include "game/props/CActor_Heart.h"
#include "tools/content/CDemoBarrels.h"
#include "tools/content/CDemoPickups.h"
#include "tools/content/CDemoStage.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

//! The clip lengths (ms) of a model of the demo bundle, loaded through the stage's scene manager.
std::vector<int> PickupClipLengths(const char* file)
{
    std::vector<int> lengths;
    irr::scene::ISceneNode* node = CIrrDevice::GetSceneManager()->loadColladaScene(file);
    if (!node)
        return lengths;
    const auto& animators = node->getAnimators();
    irr::scene::ITimelineController* timeline =
        animators.empty() ? nullptr : (*animators.begin())->getTimelineCtrl();
    for (int i = 0; timeline && i < timeline->getClipCount(); ++i)
        lengths.push_back(timeline->getClipLength(i));
    node->drop();
    return lengths;
}

TEST(CPickupStagePlayTest, TheContentsPickupsCarryTheClipsTheGamePlays)
{
    enemy_play::CEnemyPlayStage s(0, 1);
    ASSERT_TRUE(s.m_bLoaded);
    EXPECT_EQ(PickupClipLengths("Actors/coin.bdae"), (std::vector<int>{1000, 600, 600}));
    for (const content::CDemoPickups::SModel& model : content::CDemoPickups::models())
        EXPECT_EQ(PickupClipLengths(model.File.c_str()).size(), static_cast<size_t>(model.Clips)) << model.File;
    EXPECT_EQ(PickupClipLengths("Actors/extralife_anim.bdae"), (std::vector<int>{1000, 600}));
    // The barrels rest 1000 ms, squash over 300 and bob over 1000; the balloon sways 2000 and flies off over 1000.
    EXPECT_EQ(PickupClipLengths("Actors/barrel.bdae"), (std::vector<int>{1000, 300, 1000}));
    EXPECT_EQ(PickupClipLengths("Actors/ballon.bdae"), (std::vector<int>{2000, 1000}));
    for (const content::CDemoPickups::SModel& model : content::CDemoBarrels::models())
        EXPECT_EQ(PickupClipLengths(model.File.c_str()).size(), static_cast<size_t>(model.Clips)) << model.File;
}

TEST(CPickupStagePlayTest, TheHeroTakesTheLineOfCoinsAndTheSettingsFileCountsThem)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(0, mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.m_Game.CreateStageRecords();
        // The coins of the line: ids 1 to 5 and 7 on.
        std::vector<CActor_Bonus*> coins;
        for (int id : {1, 2, 3, 4, 5, 7, 8, 9, 10})
        {
            auto* coin = dynamic_cast<CActor_Bonus*>(s.Actor(id));
            ASSERT_NE(coin, nullptr) << id;
            EXPECT_NE(coin->m_pSceneNode, nullptr) << "the content's coin";
            coins.push_back(coin);
        }
        // The hero stands on the flat ground 300 beside the third coin (the centre of his box 150 up, the coin at
        // 200), long enough for a flight of 10 updates.
        const vector3df third = coins[2]->m_vPos;
        s.PlaceHero(vector3df(third.X + 300, 0, third.Z), vector3df(third.X, 0, third.Z));
        s.hero->m_vFootPos = s.hero->m_vPos;
        for (int frame = 0; frame < 14; ++frame)
            s.Frame();
        // Those within 450 of his box's centre flew and are counted. The coins are 90 apart and 50 above that
        // centre: the third is sqrt(300^2 + 50^2) = 304 away, the second and fourth sqrt(300^2 + 90^2 + 50^2) = 317,
        // the first and fifth (180 along) 353, the sixth (id 7, 270 along) 407; the seventh (360 along) 471 is out
        // of reach.
        int taken = 0;
        for (CActor_Bonus* coin : coins)
            taken += coin->IsActivate() ? 0 : 1;
        EXPECT_EQ(taken, 6);
        EXPECT_TRUE(coins[6]->IsActivate());
        EXPECT_EQ(s.m_Game.GetSettingInt(SETTING_COINS), 6);
        EXPECT_EQ(s.m_Game.GetStageResult(0)[0], 6);
        std::ifstream file((s.m_Documents.Path() / SETTING_FILE_NAME).string(), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                               std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 424u);
        EXPECT_EQ(bytes[12], 6);
        EXPECT_EQ(bytes[420], 6);
        EXPECT_EQ(bytes[216], 6);
    }
}

TEST(CPickupStagePlayTest, ScatteredCoinsFlyFromAnywhereOnceTheirThrowHasEnded)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(0, mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.m_Game.CreateStageRecords();
        s.Frame();
        CActorsManager* actors = s.m_AI.GetActorsManager();
        const int before = actors->m_nActorCount;
        // Far from the hero: 3000 along +x from him.
        const vector3df origin = s.hero->m_vPos + vector3df(3000, 200, 0);
        CActor_Bonus::CreateAwardBouns(&s.m_Game, AWARD_BONUS_COIN, 2, origin, vector3df(1, 0, 0), 0, &s.m_AI);
        ASSERT_EQ(actors->m_nActorCount, before + 2);
        auto* coin = dynamic_cast<CActor_Bonus*>(actors->FindActor(before));
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->m_nState, 1);
        // While the 600 ms throw clip plays the coin is not taken; then it rests and flies to the hero.
        const int throwFrames = 600 / s.FrameMs();
        for (int frame = 0; frame + 1 < throwFrames; ++frame)
        {
            s.Frame();
            EXPECT_FALSE(coin->m_bFlying) << frame;
        }
        int frames = 0;
        while (s.m_Game.GetSettingInt(SETTING_COINS) < 2 && frames < 40)
        {
            s.Frame();
            ++frames;
        }
        EXPECT_EQ(s.m_Game.GetSettingInt(SETTING_COINS), 2) << "both scattered coins counted";
    }
}

TEST(CPickupStagePlayTest, ACheckpointFileBringsBackTheCoinsTakenSinceAndKeepsThoseTakenBefore)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(0, mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.m_Game.CreateStageRecords();
        CActorsManager* actors = s.m_AI.GetActorsManager();
        auto coin = [&](int id) { return dynamic_cast<CActor_Bonus*>(s.Actor(id)); };
        ASSERT_NE(coin(1), nullptr);
        coin(1)->SetUnable(); // before the checkpoint
        actors->SaveStatus();
        coin(2)->SetUnable(); // after it
        coin(8)->SetUnable();
        ASSERT_TRUE(actors->LoadStatusFromFile(1));
        actors->LoadStatus();
        EXPECT_FALSE(coin(1)->IsActivate()) << "taken before the checkpoint: stays taken";
        for (int id : {2, 8})
        {
            EXPECT_TRUE(coin(id)->IsActivate()) << id;
            EXPECT_FALSE(coin(id)->IsVisiable()) << id << ": hidden until the camera shows it";
            EXPECT_EQ(coin(id)->m_nState, 0) << id;
        }
        for (int id : {3, 4, 5, 7, 9, 10})
            EXPECT_TRUE(coin(id)->IsActivate()) << id;
        // A taken coin's place comes back from its record, and the camera shows it again.
        EXPECT_EQ(coin(2)->m_vPos, vector3df(content::CDemoStage::COIN_LINE_X, 200,
                                              content::CDemoStage::COIN_LINE_Z + content::CDemoStage::COIN_STEP));
    }
}

TEST(CPickupStagePlayTest, AScatteredHealthHeartHealsTheHeroFromAfar)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(0, mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        s.hero->METHOD_SETHP(55);
        CActorsManager* actors = s.m_AI.GetActorsManager();
        const int before = actors->m_nActorCount;
        CActor_Bonus::CreateAwardBouns(&s.m_Game, AWARD_BONUS_HEALTH, 1, s.hero->m_vPos + vector3df(-2500, 200, 0),
                                       vector3df(0, 0, 1), 0, &s.m_AI);
        auto* heart = dynamic_cast<CActor_Heart*>(actors->FindActor(before));
        ASSERT_NE(heart, nullptr);
        EXPECT_NE(heart->m_pSceneNode, nullptr) << "the content's heart";
        int frames = 0;
        while (s.hero->m_nHP == 55 && frames < 60)
        {
            s.Frame();
            ++frames;
        }
        EXPECT_EQ(s.hero->m_nHP, 95);
        // The 600 ms throw, then 9 updates of flight.
        EXPECT_GE(frames, 600 / s.FrameMs() + 9 - 1);
    }
}

} // namespace
