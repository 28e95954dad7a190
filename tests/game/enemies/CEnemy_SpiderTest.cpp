// The spider, its venom spit and its silk thread on a level with the real hero, on a virtual clock moved by the frame
// time: the wake after the hero's time near (a timer never started again), three spits a second apart at the hero +
// 200 (a spit that cannot be made is skipped), the climb and drop at 40 an update, the explosion after one hit that
// counts the defeat, the spit that hangs, flies on past its aim to the ground or out of reach and hurts the hero
// once, the thread's mesh and the 16-byte record.
#include "tests/game/enemies/RealTimeEnemyStage.h"

#include "game/actors/CObjectSilk.h"
#include "game/enemies/CEnemy_Spider.h"
#include "game/enemies/CEnemy_SpiderSilk.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using irr::core::vector3df;
using state_stage::FRAME_MODES;

//! The spider hangs at (0, 1000, 0) (its bottom; the top is 1000 higher), detect property 5, wake property 6.
const vector3df SPIDER_AT(0.0f, 1000.0f, 0.0f);

struct SSpiderLevel : state_stage::CRealTimeEnemyStage
{
    SSpiderLevel(int mode, int detect, int wake, CActorBase::Factory temporary = nullptr)
        : CRealTimeEnemyStage(Plan(detect, wake), mode, temporary)
    {
        if ((spider = Get<CEnemy_Spider>(1)))
        {
            spider->m_bNoCameraClip = 1;
            spider->SetVisiable(true);
        }
    }
    static state_stage::SStagePlan Plan(int detect, int wake)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(
            state_stage::Standing(1, 187, static_cast<int>(SPIDER_AT.X), static_cast<int>(SPIDER_AT.Z),
                                  {1, 0, 0, 0, 0, detect, wake}));
        plan.Actors.back().Record.Pos[1] = plan.Actors.back().Record.LookAt[1] = static_cast<int>(SPIDER_AT.Y);
        plan.Models = {CEnemy_Spider::SCENE_FILE, CEnemy_Spider::EXPLOSION_FILE, CEnemy_SpiderSilk::SCENE_FILE};
        return plan;
    }
    //! The spits in play, in the order they were made.
    std::vector<CEnemy_SpiderSilk*> Spits() const
    {
        std::vector<CEnemy_SpiderSilk*> out;
        CActorsManager* actors = Actors();
        for (int i = 0; i < actors->m_nActorCount; ++i)
            if (auto* spit = dynamic_cast<CEnemy_SpiderSilk*>(actors->m_ppActors[i]))
                out.push_back(spit);
        return out;
    }
    CEnemy_Spider* spider = nullptr;
};

bool SpiderNear(const vector3df& a, const vector3df& b)
{
    return a.getDistanceFrom(b) < 0.05f;
}

using state_stage::CRealTimeEnemyStage;

} // namespace

TEST(CEnemySpiderTest, ItWakesOnceTheHeroHasBeenNearForItsWakeTime)
{
    struct SCase
    {
        int wake;
        int detect;
        int frames30, frames60; // the frame that wakes it, 0 for none in 100
    };
    const SCase cases[] = {
        {0, 3000, 1, 1},       // at once, in the first update with the hero near
        {1000, 3000, 34, 17},  // 33 x 30 = 990, 34 x 30 = 1020; 17 x 60 = 1020
        {600, 3000, 20, 10},   // exactly 600 is enough
        {0, 1500, 0, 0},       // the hero 1802.8 away is not near
    };
    for (const auto& frame : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "wake " << c.wake << " detect " << c.detect << ", " << frame.Ms);
            SSpiderLevel level(frame.Mode, c.detect, c.wake);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_Spider* spider = level.spider;
            ASSERT_NE(spider, nullptr);
            ASSERT_NE(spider->m_pTimeline, nullptr);
            EXPECT_EQ(spider->m_pTimeline->getClipCount(), 2);
            const int woke = level.StepUntil([&] { return spider->GetState() != CEnemy_Spider::STATE_WAIT; }, 100);
            const int expected = frame.Ms == 30 ? c.frames30 : c.frames60;
            if (expected == 0)
            {
                EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_WAIT);
                EXPECT_EQ(spider->m_nNearTime, 0);
            }
            else
            {
                EXPECT_EQ(woke, expected);
                EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_SPIT);
            }
        }
}

TEST(CEnemySpiderTest, ThreeSpitsASecondApartThenItClimbsAndDropsAt40AnUpdateAndSpitsAgain)
{
    // The spits asked for are recorded (and made by the game's own makers).
    for (const auto& frame : FRAME_MODES)
    {
        SCOPED_TRACE(frame.Ms);
        enemy_play::SpawnRecord() = {};
        SSpiderLevel level(frame.Mode, 3000, 0, &enemy_play::RecordSpawn);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Spider* spider = level.spider;
        ASSERT_NE(spider, nullptr);
        // Frame 1 wakes it into its stay at the bottom; each spit the first frame more than 1000 ms after the last
        // (or the stay's start).
        const int apart = CRealTimeEnemyStage::FramesPast(1000, frame.Ms);
        const int stay = CRealTimeEnemyStage::FramesPast(8000, frame.Ms);
        // Up 1000 at 40 an update: 25 updates; the top wait of 10 ms is over in the next update.
        const int top = 1 + stay + 25;
        const int bottom = top + 1 + 25;
        level.StepUntil([&] { return level.m_nFrames >= bottom + 3 * apart; }, 2000);
        std::vector<std::pair<int, int>> expected;
        for (int k = 1; k <= 3; ++k)
            expected.push_back({1 + k * apart, CEnemy_SpiderSilk::SPAWN_ID});
        for (int k = 1; k <= 3; ++k)
            expected.push_back({bottom + k * apart, CEnemy_SpiderSilk::SPAWN_ID});
        EXPECT_EQ(enemy_play::SpawnRecord().Asked, expected);
        EXPECT_EQ(spider->m_nSpitCount, 3);
        EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_SPIT);
        EXPECT_TRUE(SpiderNear(spider->m_vPos, SPIDER_AT));
    }
}

namespace
{
//! A spawn id no table lists: an actor that only takes a slot.
constexpr int SPIDER_SLOT_FILLER = 30187;

struct SSpiderSlotFiller : CActorBase
{
    SSpiderSlotFiller() { m_bActive = 1; }
};

//! Fillers for their id; every other id asked is recorded and left to the game's makers.
CActorBase* SpiderSlotFactory(int id)
{
    if (id == SPIDER_SLOT_FILLER)
        return new SSpiderSlotFiller();
    return enemy_play::RecordSpawn(id);
}
} // namespace

TEST(CEnemySpiderTest, ASpitThatCannotBeMadeIsSkippedAndTheSpiderGoesOn)
{
    enemy_play::SpawnRecord() = {};
    SSpiderLevel level(1, 3000, 0, &SpiderSlotFactory);
    ASSERT_TRUE(level.m_bLoaded);
    CEnemy_Spider* spider = level.spider;
    ASSERT_NE(spider, nullptr);
    // Every actor slot taken: the actor manager makes no spit.
    int fillers = 0;
    while (level.Actors()->CreateTempActor(SPIDER_SLOT_FILLER) && fillers < 2000)
        ++fillers;
    ASSERT_GT(fillers, 0);
    ASSERT_EQ(level.Actors()->CreateTempActor(CEnemy_SpiderSilk::SPAWN_ID), nullptr);
    enemy_play::SpawnRecord() = {};
    const int apart = CRealTimeEnemyStage::FramesPast(1000, 30);
    for (int i = 0; i < 1 + 3 * apart; ++i)
        level.Step();
    const std::vector<std::pair<int, int>> expected = {{1 + apart, CEnemy_SpiderSilk::SPAWN_ID},
                                                       {1 + 2 * apart, CEnemy_SpiderSilk::SPAWN_ID},
                                                       {1 + 3 * apart, CEnemy_SpiderSilk::SPAWN_ID}};
    EXPECT_EQ(enemy_play::SpawnRecord().Asked, expected);
    EXPECT_TRUE(level.Spits().empty());
    EXPECT_EQ(spider->m_nSpitCount, 3);
    EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_SPIT);
}

TEST(CEnemySpiderTest, TheThreadTakesItUpAt40AnUpdateToTheTopAndDownAgain)
{
    for (const auto& frame : FRAME_MODES)
    {
        SCOPED_TRACE(frame.Ms);
        SSpiderLevel level(frame.Mode, 3000, 0, &enemy_play::RecordSpawn);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Spider* spider = level.spider;
        ASSERT_NE(spider, nullptr);
        const int stay = CRealTimeEnemyStage::FramesPast(8000, frame.Ms);
        for (int i = 0; i < 1 + stay; ++i)
            level.Step();
        ASSERT_EQ(spider->GetState(), CEnemy_Spider::STATE_THREAD);
        EXPECT_EQ(spider->m_nSpitCount, 0);
        for (int n = 1; n < 25; ++n)
        {
            level.Step();
            ASSERT_TRUE(SpiderNear(spider->m_vPos, SPIDER_AT + vector3df(0, 40.0f * n, 0))) << n;
            ASSERT_EQ(spider->GetState(), CEnemy_Spider::STATE_THREAD);
        }
        level.Step();
        EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_TOP);
        EXPECT_TRUE(SpiderNear(spider->m_vPos, SPIDER_AT + vector3df(0, 1000, 0)));
        level.Step();
        EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_THREAD);
        for (int n = 1; n <= 25; ++n)
            level.Step();
        EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_SPIT);
        EXPECT_TRUE(SpiderNear(spider->m_vPos, SPIDER_AT));
    }
}

TEST(CEnemySpiderTest, ASpitIsAimed200AboveTheHeroFromTheSpiderAt60AnUpdate)
{
    for (const auto& frame : FRAME_MODES)
    {
        SCOPED_TRACE(frame.Ms);
        SSpiderLevel level(frame.Mode, 3000, 0);
        ASSERT_TRUE(level.m_bLoaded);
        ASSERT_NE(level.spider, nullptr);
        const vector3df heroAt(300.0f, 0.0f, -1200.0f);
        level.Hold(heroAt);
        const int apart = CRealTimeEnemyStage::FramesPast(1000, frame.Ms);
        for (int i = 0; i < 1 + apart; ++i)
        {
            level.Step();
            level.KeepHero(heroAt);
        }
        const std::vector<CEnemy_SpiderSilk*> spits = level.Spits();
        ASSERT_EQ(spits.size(), 1u);
        CEnemy_SpiderSilk* spit = spits[0];
        EXPECT_EQ(spit->m_vStart, SPIDER_AT);
        EXPECT_EQ(spit->m_vTarget, heroAt + vector3df(0, 200, 0));
        EXPECT_EQ(spit->m_nSpeed, 60);
        EXPECT_NE(spit->m_pTimeline, nullptr) << "the drop wobbles";
        EXPECT_EQ(spit->GetState(), CEnemy_SpiderSilk::STATE_HANG);
        EXPECT_TRUE(spit->IsVisiable());
        EXPECT_FALSE(spit->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        EXPECT_EQ(level.spider->m_nCurAnim, 1) << "the spit clip";
    }
}

TEST(CEnemySpiderTest, TheSpitHangsASecondThenFliesOnPastItsAimToTheGroundOrOutOfReachOrIntoTheHero)
{
    struct SCase
    {
        const char* what;
        vector3df hero;
        vector3df start, target;
        int flights; // flying updates until it ends
        bool hits;
    };
    // Along (0, -0.6, 0.8) from the start, 36 down and 48 along an update; the aim is 1000 on (17 updates).
    const SCase cases[] = {
        // Beside the path and near: on to y <= 0 in the 34th update (1200 - 36 x 34 = -24).
        {"to the ground", vector3df(600, 0, 1200), vector3df(0, 1200, 0), vector3df(0, 600, 800), 34, false},
        // Far: past its aim (17 updates, 1020 on) it is 2389 from the hero.
        {"out of reach", vector3df(0, 0, -1500), vector3df(0, 1200, 0), vector3df(0, 600, 800), 17, false},
        // At the hero (his box x -200..200, y 0..300, z 730..870): they meet in the 15th update, at (0, 260, 720).
        {"into the hero", vector3df(0, 0, 800), vector3df(0, 800, 0), vector3df(0, 200, 800), 15, true},
    };
    for (const auto& frame : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", " << frame.Ms << " ms");
            // A spider that never wakes, so that only this spit flies.
            SSpiderLevel level(frame.Mode, 0, 0);
            ASSERT_TRUE(level.m_bLoaded);
            level.Hold(c.hero);
            auto* spit = CEnemy_SpiderSilk::CreateTempActor(level.Actors());
            ASSERT_NE(spit, nullptr);
            spit->InitForTemp(c.start, c.target, 60.0f);
            const int hang = level.StepUntil([&] { return spit->GetState() != CEnemy_SpiderSilk::STATE_HANG; }, 100);
            EXPECT_EQ(hang, CRealTimeEnemyStage::FramesPast(1000, frame.Ms));
            EXPECT_EQ(spit->m_vPos, c.start) << "it hangs where it was made";
            const vector3df d(0.0f, -0.6f, 0.8f);
            for (int n = 1; n < c.flights; ++n)
            {
                level.Step();
                level.KeepHero(c.hero);
                ASSERT_TRUE(spit->IsActivate()) << n;
                ASSERT_TRUE(SpiderNear(spit->m_vPos, c.start + d * (60.0f * n))) << n;
            }
            const int hp = level.hero->m_nHP;
            level.Step();
            EXPECT_FALSE(spit->IsActivate());
            EXPECT_EQ(spit->GetState(), CEnemy_SpiderSilk::STATE_GONE);
            EXPECT_EQ(level.hero->m_nHP, c.hits ? hp - 10 : hp);
            if (c.hits)
            {
                EXPECT_EQ(level.hero->m_pLastAttacker, spit);
            }
        }
}

TEST(CEnemySpiderTest, OneHitBlowsItUpItVanishesOnTheFifthUpdateAndIsGoneOnTheEleventhAfterThat)
{
    struct SCase
    {
        const char* what;
        int frames; // frames run before the hit
        int state;
    };
    const SCase cases[] = {
        {"waiting", 0, CEnemy_Spider::STATE_WAIT},
        {"at the bottom", 5, CEnemy_Spider::STATE_SPIT},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SSpiderLevel level(1, 3000, 0, &enemy_play::RecordSpawn);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_Spider* spider = level.spider;
        ASSERT_NE(spider, nullptr);
        for (int i = 0; i < c.frames; ++i)
            level.Step();
        ASSERT_EQ(spider->GetState(), c.state);
        ASSERT_TRUE(spider->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        const int defeats = level.Defeats(spider);
        ATTACK_PARAM blow;
        blow.Type = ATTACK_TYPE_HERO_PUNCH;
        blow.Damage = 1;
        spider->BeAttacked(&blow);
        EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_EXPLODE);
        EXPECT_FALSE(spider->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ASSERT_NE(spider->m_pExplosion, nullptr);
        ASSERT_NE(spider->m_pExplosion->m_pNode, nullptr);
        EXPECT_NE(spider->m_pExplosion->m_pTimeline, nullptr) << "the burst has its clip";
        EXPECT_TRUE(spider->m_pExplosion->m_pNode->isVisible());
        EXPECT_TRUE(SpiderNear(spider->m_pExplosion->m_pNode->getPosition(), spider->m_vPos));
        EXPECT_FALSE(spider->m_pExplosion->m_bFinished);
        // Another blow changes nothing.
        for (int n = 1; n <= 4; ++n)
        {
            level.Step();
            spider->BeAttacked(&blow);
            ASSERT_EQ(spider->GetState(), CEnemy_Spider::STATE_EXPLODE) << n;
            ASSERT_TRUE(spider->m_pSceneNode->isVisible()) << n;
        }
        level.Step();
        EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_BLOWN_UP);
        EXPECT_FALSE(spider->m_pSceneNode->isVisible());
        for (int n = 1; n <= 10; ++n)
        {
            level.Step();
            ASSERT_EQ(spider->GetState(), CEnemy_Spider::STATE_BLOWN_UP) << n;
        }
        EXPECT_TRUE(spider->IsActivate());
        level.Step();
        EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_GONE);
        EXPECT_FALSE(spider->IsActivate());
        EXPECT_EQ(spider->m_pSceneNode->getParent(), nullptr);
        EXPECT_EQ(level.Defeats(spider), defeats + 1) << "a defeat";
    }
}

TEST(CEnemySpiderTest, ItsTimeNearIsNeverStartedAgainSoALaterReturnEndsAtOnce)
{
    SSpiderLevel level(1, 3000, 600, &enemy_play::RecordSpawn);
    ASSERT_TRUE(level.m_bLoaded);
    CEnemy_Spider* spider = level.spider;
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(level.StepUntil([&] { return spider->GetState() == CEnemy_Spider::STATE_SPIT; }, 100), 20);
    // The hero walks away: after its stay the spider waits.
    const vector3df away(0.0f, 0.0f, -1900.0f);
    spider->m_nDetectDistance = 1500;
    level.Hold(away);
    level.StepUntil([&] { return spider->GetState() == CEnemy_Spider::STATE_WAIT; }, 400);
    ASSERT_EQ(spider->GetState(), CEnemy_Spider::STATE_WAIT);
    for (int i = 0; i < 30; ++i)
    {
        level.Step();
        level.KeepHero(away);
    }
    EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_WAIT);
    EXPECT_EQ(spider->m_nNearTime, 600);
    // Near again: back at the bottom's spits in the first update.
    level.Hold(vector3df(0.0f, 0.0f, -1000.0f));
    level.Step();
    EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_SPIT);
}

TEST(CEnemySpiderTest, TheThreadHangsFrom200To5000AboveItAsANarrowRoof)
{
    SSpiderLevel level(1, 3000, 0, &enemy_play::RecordSpawn);
    ASSERT_TRUE(level.m_bLoaded);
    CEnemy_Spider* spider = level.spider;
    ASSERT_NE(spider, nullptr);
    ASSERT_NE(spider->m_pSilk, nullptr);
    spider->Render();
    const CObjectSilk& silk = *spider->m_pSilk;
    EXPECT_EQ(silk.m_vA, SPIDER_AT + vector3df(0, 200, 0));
    EXPECT_EQ(silk.m_vB, SPIDER_AT + vector3df(0, 5000, 0));
    EXPECT_EQ(silk.m_nWidth, 20);
    EXPECT_EQ(silk.m_Material.MaterialType, irr::video::EMT_SOLID);
    EXPECT_FALSE(silk.m_Material.getFlag(irr::video::EMF_BACK_FACE_CULLING)) << "seen from behind too";
    // The six corners: A and B 10 to either side along x, and the ridge 20 along z.
    const vector3df a = silk.m_vA, b = silk.m_vB;
    const vector3df corners[6] = {a + vector3df(10, 0, 0), b + vector3df(10, 0, 0), b + vector3df(0, 0, 20),
                                  a + vector3df(0, 0, 20), a - vector3df(10, 0, 0), b - vector3df(10, 0, 0)};
    const float uv[6][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(silk.m_Vertices[i].Pos, corners[i]) << i;
        EXPECT_EQ(silk.m_Vertices[i].Normal, vector3df(0, 0, 1)) << i;
        EXPECT_EQ(silk.m_Vertices[i].Color.color, 0xFFFFFFFFu) << i;
        EXPECT_EQ(silk.m_Vertices[i].TCoords.X, uv[i][0]) << i;
        EXPECT_EQ(silk.m_Vertices[i].TCoords.Y, uv[i][1]) << i;
    }
    const irr::u16 indices[12] = {0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(silk.m_Indices[i], indices[i]) << i;
    // It follows the spider up its thread.
    spider->m_vPos += vector3df(0, 400, 0);
    spider->Render();
    EXPECT_EQ(silk.m_vA, SPIDER_AT + vector3df(0, 600, 0));
}

TEST(CEnemySpiderTest, TheRecordIsSixteenBytesAndBringsAGoneSpiderBack)
{
    SSpiderLevel level(1, 3000, 0, &enemy_play::RecordSpawn);
    ASSERT_TRUE(level.m_bLoaded);
    CEnemy_Spider* spider = level.spider;
    ASSERT_NE(spider, nullptr);
    int size = -1;
    spider->Save(nullptr, &size);
    EXPECT_EQ(size, 16);
    unsigned char record[16] = {};
    spider->Save(record, &size);
    int active = 0;
    float place[3] = {};
    std::memcpy(&active, record, 4);
    std::memcpy(place, record + 4, 12);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(place[1], SPIDER_AT.Y);

    ATTACK_PARAM blow;
    spider->BeAttacked(&blow);
    level.StepUntil([&] { return !spider->IsActivate(); }, 50);
    ASSERT_FALSE(spider->IsActivate());
    ASSERT_NE(spider->m_pGroundShadow, nullptr);
    EXPECT_EQ(spider->m_pGroundShadow->getParent(), nullptr);
    spider->Load(record, &size);
    EXPECT_EQ(size, 16);
    EXPECT_TRUE(spider->IsActivate());
    EXPECT_FALSE(spider->IsVisiable());
    EXPECT_EQ(spider->GetState(), CEnemy_Spider::STATE_WAIT);
    EXPECT_TRUE(SpiderNear(spider->m_vPos, SPIDER_AT));
    EXPECT_NE(spider->m_pSceneNode->getParent(), nullptr);
    EXPECT_NE(spider->m_pGroundShadow->getParent(), nullptr);
    EXPECT_TRUE(spider->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    // The shadow lies on the ground below it.
    EXPECT_TRUE(SpiderNear(spider->m_pGroundShadow->getPosition(), vector3df(0, 20, 0)));
}
