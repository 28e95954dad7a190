// Gifts and the chest: a gift stage's set completes with its last placed gift and is saved, the nineteenth set
// completes the gifts' achievement, a restore leaves the counters; the chest drops one coin a call, bursts its other
// pair 666 ms into the opening in both frame modes, scatters both pairs when neither holds coins, goes back to idle
// when dropped while shaken, and its status block keeps one size.
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_Gift.h"

#include "game/flow/CAchievementManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/tables/PropTables.h"
#include "tests/game/props/AwardLog.h"
#include "tests/game/props/PropLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace
{

using prop_test::CPropLevel;

//! A level with the real hero and records for the gifts and chests placed in it, in stage `stage`.
struct SGiftLevel
{
    // The member Hero takes the place of the level's own hero in the object manager, and its
    // m_fFrameTime is what Place copies into each actor, so frameMs sets the step of both. The
    // stage number has to be set before any gift is placed, since the placed and found counts are
    // read per stage. Destroying the achievement manager here and again at the end keeps an
    // instance made in one test from serving the next.
    explicit SGiftLevel(float frameMs = 30.0f, int stage = 0) : Level(frameMs)
    {
        Hero.AllocateProperties(1);
        Hero.m_nType = 1;
        Hero.m_fFrameTime = frameMs;
        Level.Objects()->m_pHero = &Hero;
        Level.Objects()->m_nCurStage = stage;
        CAchievementManager::Destroy();
    }
    ~SGiftLevel()
    {
        // Members are destroyed in reverse order, so Hero goes before Level. Without this line
        // Level would still point at a dead hero while it is torn down itself.
        Level.Objects()->m_pHero = &Level.Hero;
        CAchievementManager::Destroy();
    }

    // Builds a level record and an actor of type T on it, and returns a pointer that this struct
    // owns; callers must not delete it. The record is filled first because Initialize takes the
    // actor's setup from it: right after this call a chest already holds its coins and a gift
    // already counts as placed.
    template <class T> T* Place(int type, const std::vector<int>& properties)
    {
        auto* record = new CGameObject_Actor();
        Records.emplace_back(record);
        record->m_pManager = Level.Objects();
        record->m_Record.Type = type;
        record->m_Record.Active = 1;
        record->m_Record.LookAt[2] = 100; // facing +z: awards go to its side, -x
        record->m_Record.PropertyCount = static_cast<int>(properties.size());
        // With no properties the record gets a null array together with a count of 0, so the two
        // always agree.
        record->m_pProperties = properties.empty() ? nullptr : new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            record->m_pProperties[i] = properties[i];
        T* actor = new T();
        Actors.emplace_back(actor);
        // The record and the AI manager are linked before Initialize, which runs only once and has
        // to find both.
        actor->m_pLevelObject = record;
        actor->m_pAIManager = &Level.m_AI;
        actor->Initialize();
        actor->m_fFrameTime = Hero.m_fFrameTime; // as the actor manager hands every actor the frame
        actor->SetVisiable(true);
        actor->m_bInView = 1;
        return actor;
    }
    int Placed() { return Level.m_Game.GetStageTotal(Stage())[prop_tables::STAGE_TOTAL_GIFTS]; }
    int Found() { return Level.m_Game.GetStageResult(Stage())[prop_tables::STAGE_RESULT_GIFTS]; }
    int Stage() const { return Level.Objects()->m_nCurStage; }
    bool SetFlag() { return Level.m_Game.GetSettingByte(SETTING_GIFT_FLAGS + Stage()) != 0; }

    CPropLevel Level;
    CActor_Hero Hero;
    // Declared before Actors and so destroyed after them: an actor's m_pLevelObject stays valid
    // through its destructor.
    std::vector<std::unique_ptr<CGameObject_Actor>> Records;
    std::vector<std::unique_ptr<CActorBase>> Actors;
};

TEST(CGiftTest, TheThirdGiftCompletesTheSetAndAFourthScatteredOneSavesAgain)
{
    SGiftLevel level(30.0f, 4); // a gift stage
    std::vector<CActor_Gift*> gifts;
    for (int i = 0; i < 3; ++i)
        gifts.push_back(level.Place<CActor_Gift>(32, {}));
    EXPECT_EQ(level.Placed(), 3);
    EXPECT_FLOAT_EQ(gifts[0]->m_vPos.Y, 200.0f) << "a gift floats 200 above its record";
    // SetUnable stands for the pickup in these tests: it switches the gift off, adds one to the
    // stage's found count and, when the set is complete, marks and saves it. After two of three
    // gifts neither the flag nor the file may exist.
    gifts[0]->SetUnable();
    gifts[1]->SetUnable();
    EXPECT_EQ(level.Found(), 2);
    EXPECT_FALSE(level.SetFlag());
    EXPECT_FALSE(std::filesystem::exists(level.Level.SettingsFile()));
    gifts[2]->SetUnable();
    EXPECT_EQ(level.Found(), 3);
    EXPECT_TRUE(level.SetFlag());
    ASSERT_TRUE(std::filesystem::exists(level.Level.SettingsFile())) << "the set is saved";
    // The file is removed so that finding it again below proves a second save and not just the
    // first one left over.
    std::filesystem::remove(level.Level.SettingsFile());
    // A fourth gift, scattered later: the flag stays, the settings are saved again.
    CActor_Gift extra;
    // This gift is set up by hand instead of through Place, as it has no level record. The
    // temporary flag is set before InitForTemp.
    extra.m_pAIManager = &level.Level.m_AI;
    extra.m_bTempActor = 1;
    extra.InitForTemp();
    extra.SetUnable();
    EXPECT_EQ(level.Found(), 4);
    EXPECT_TRUE(level.SetFlag());
    EXPECT_TRUE(std::filesystem::exists(level.Level.SettingsFile()));
    EXPECT_FALSE(extra.IsActivate());
}

TEST(CGiftTest, AStageOutsideTheTableCountsButNeverMarksOrSaves)
{
    // One gift placed and one found would be a full set, so only the stage's absence from the
    // table keeps the flag and the save away.
    SGiftLevel level(30.0f, 2); // stage 2 hides no gift set
    CActor_Gift* gift = level.Place<CActor_Gift>(32, {});
    gift->SetUnable();
    EXPECT_EQ(level.Found(), 1);
    EXPECT_FALSE(level.SetFlag());
    EXPECT_FALSE(std::filesystem::exists(level.Level.SettingsFile()));
}

TEST(CGiftTest, TheNineteenthSetCompletesTheAchievementOnce)
{
    SGiftLevel level(30.0f, 30);
    // All the table's stages but 30 are marked by hand. Stage 30 then gets a single gift, so
    // taking that one completes its set and, with it, the last set still open.
    for (int stage : prop_tables::STAGEID_GIFT)
        if (stage != 30)
            level.Level.m_Game.SetSettingByte(SETTING_GIFT_FLAGS + stage, 1);
    EXPECT_FALSE(CAchievementManager::GetInstance()->IsCompleted(6));
    CActor_Gift* gift = level.Place<CActor_Gift>(32, {});
    gift->SetUnable();
    EXPECT_TRUE(level.SetFlag());
    EXPECT_EQ(level.Level.m_Game.GetSettingByte(188 + 6), 1) << "achievement 6's flag";
    // Complete returns false for an achievement that is already done, which shows that the pickup
    // itself completed it.
    EXPECT_FALSE(CAchievementManager::GetInstance()->Complete(6)) << "already completed";
}

TEST(CGiftTest, EighteenSetsLeaveTheAchievementOpen)
{
    SGiftLevel level(30.0f, 0);
    // Stage 30 is left unmarked for good, while stage 0 is left for the gift below to mark. That
    // makes 17 sets by hand and one by pickup, 18 of the 19.
    for (int stage : prop_tables::STAGEID_GIFT)
        if (stage != 0 && stage != 30)
            level.Level.m_Game.SetSettingByte(SETTING_GIFT_FLAGS + stage, 1);
    level.Place<CActor_Gift>(32, {})->SetUnable();
    EXPECT_TRUE(level.SetFlag());
    EXPECT_EQ(level.Level.m_Game.GetSettingByte(188 + 6), 0);
}

TEST(CGiftTest, ARestoreBringsTheGiftBackAndLeavesTheCounters)
{
    SGiftLevel level(30.0f, 5);
    CActor_Gift* gift = level.Place<CActor_Gift>(32, {});
    // Starting from -1 shows that Save writes the size. A null buffer only asks for the size; the
    // second call, with a buffer, fills the block.
    int size = -1;
    gift->Save(nullptr, &size);
    EXPECT_EQ(size, 4);
    unsigned char before[4] = {};
    gift->Save(before, &size);
    gift->SetUnable();
    EXPECT_EQ(level.Found(), 1);
    // The block was taken while the gift was still there, so loading it after the pickup must
    // switch the gift on again. The found count is not part of what is restored, hence 1 here and
    // 2 after the next pickup.
    gift->Load(before, &size);
    EXPECT_EQ(size, 4);
    EXPECT_TRUE(gift->IsActivate());
    EXPECT_FLOAT_EQ(gift->m_vPos.Y, 200.0f) << "floating above its record again";
    EXPECT_NE(gift->m_pBonusParticle, nullptr) << "with its sparkle";
    EXPECT_EQ(level.Found(), 1) << "the restore leaves the count";
    EXPECT_EQ(level.Placed(), 1);
    gift->SetUnable();
    EXPECT_EQ(level.Found(), 2) << "taken again, counted again";

    CActor_Gift scattered;
    scattered.m_bTempActor = 1;
    // The size still holds 4 from the calls above, so the 0 must come from this call: a temporary
    // gift takes no room in the status.
    scattered.Save(nullptr, &size);
    EXPECT_EQ(size, 0);
}

TEST(CGiftTest, AThrownGiftRestsWhereItsThrowTookIt)
{
    SGiftLevel level;
    CActor_Gift gift;
    gift.m_pAIManager = &level.Level.m_AI;
    // The throw's X and Z are cut to whole numbers toward zero: -7.9 becomes -7 and 12.6 becomes
    // 12. Each update then moves the gift by the whole speed, so two updates take X from 100 to
    // 100 - 14 = 86 and Z from 0 to 24.
    gift.InitForCreate(100.0f, 50.0f, 0.0f, irr::core::vector3df(-7.9f, 3.0f, 12.6f));
    EXPECT_EQ(gift.m_nState, 1);
    EXPECT_EQ(gift.m_nCollectMode, 1);
    EXPECT_EQ(gift.m_nThrowSpeedX, -7);
    EXPECT_EQ(gift.m_nThrowSpeedZ, 12);
    gift.Update();
    gift.Update();
    EXPECT_FLOAT_EQ(gift.m_vPos.X, 86.0f);
    EXPECT_FLOAT_EQ(gift.m_vPos.Z, 24.0f);
}

// --- the chest -----------------------------------------------------------------------------------------------------

TEST(CChestTest, FiveCoinsOneACallThenTheHeartAtTheOpeningInBothFrameModes)
{
    struct SMode
    {
        float FrameMs;
        int BurstUpdate; // the clock before the update first reaches 666: 30 x 23, 60 x 12
    };
    for (const SMode mode : {SMode{30.0f, 24}, SMode{60.0f, 13}})
    {
        SGiftLevel level(mode.FrameMs);
        prop_test::SAwardLog log;
        // The properties are a leading value, 0 throughout these tests, then kind and count of
        // pair A, then kind and count of pair B. Here A holds five coins and B one heart.
        CActor_Chest* chest = level.Place<CActor_Chest>(35, {0, AWARD_BONUS_COIN, 5, AWARD_BONUS_HEALTH, 1});
        EXPECT_EQ(chest->m_nHoldKind, 1);
        EXPECT_EQ(chest->m_nCoinPair, 0);
        EXPECT_EQ(chest->m_nCoinsLeft, 5);
        for (int i = 0; i < 6; ++i)
            chest->AddAwardBonus2();
        ASSERT_EQ(log.Calls.size(), 5u) << "five coins, the sixth call finds it empty";
        for (const SAwardBounsCall& call : log.Calls)
        {
            EXPECT_EQ(call.nKind, AWARD_BONUS_COIN);
            EXPECT_EQ(call.nCount, 1);
            EXPECT_EQ(call.vDirection, irr::core::vector3df(1, 0, 0)) << "facing (0, 0, 1): its side (1, 0, 0)";
        }
        EXPECT_EQ(chest->m_nCoinsGiven, 5);
        // The coin calls are cleared so that whatever the log holds from here on comes from the
        // opening.
        log.Calls.clear();
        level.Hero.m_nState = HERO_STATE_HOLDCHEST;
        chest->EnterState(ACTOR_CHEST_STATE_OPEN);
        EXPECT_EQ(chest->m_pPhysicsGeom, nullptr);
        // The loop stops one update short of the burst: 23 silent updates at 30 ms, 12 at 60 ms.
        // The single update after it must bring the burst.
        for (int update = 1; update < mode.BurstUpdate; ++update)
            chest->Update();
        EXPECT_TRUE(log.Calls.empty()) << mode.FrameMs;
        chest->Update();
        ASSERT_EQ(log.Calls.size(), 1u) << mode.FrameMs;
        EXPECT_EQ(log.Calls[0].nKind, AWARD_BONUS_HEALTH);
        EXPECT_EQ(log.Calls[0].nCount, 1);
        for (int update = 0; update < 30; ++update)
            chest->Update();
        EXPECT_EQ(log.Calls.size(), 1u) << "one burst";
    }
}

TEST(CChestTest, WhichPairDropsAndWhichBursts)
{
    struct SPairCase
    {
        int KindA, CountA, KindB, CountB;
        // CoinPair is 0 for pair A and 1 for pair B, but it is also 0 when neither pair holds
        // coins; only Coins being 0 tells that case apart. GiftsPlaced is the sum of the gift
        // counts in the pairs, as a chest's gifts belong to the stage's set from the moment it is
        // placed.
        int CoinPair, Coins, GiftsPlaced;
        std::vector<std::pair<int, int>> Burst; // kind, count, in order
    };
    const SPairCase cases[] = {
        // Both pairs coins: B drops, A bursts.
        {AWARD_BONUS_COIN, 4, AWARD_BONUS_COIN, 2, 1, 2, 0, {{AWARD_BONUS_COIN, 4}}},
        // No coin pair: A, then B, so the gift placed in B and the hearts of A are both given.
        {AWARD_BONUS_HEALTH, 2, AWARD_BONUS_GIFT, 1, 0, 0, 1, {{AWARD_BONUS_HEALTH, 2}, {AWARD_BONUS_GIFT, 1}}},
        {AWARD_BONUS_GIFT, 2, AWARD_BONUS_LIFE, 1, 0, 0, 2, {{AWARD_BONUS_GIFT, 2}, {AWARD_BONUS_LIFE, 1}}},
        // Coins in A: only B bursts.
        {AWARD_BONUS_COIN, 3, AWARD_BONUS_GIFT, 2, 0, 3, 2, {{AWARD_BONUS_GIFT, 2}}},
    };
    for (const SPairCase& c : cases)
    {
        SGiftLevel level;
        prop_test::SAwardLog log;
        CActor_Chest* chest = level.Place<CActor_Chest>(35, {0, c.KindA, c.CountA, c.KindB, c.CountB});
        EXPECT_EQ(chest->m_nCoinPair, c.CoinPair);
        EXPECT_EQ(chest->m_nCoinsLeft, c.Coins);
        EXPECT_EQ(level.Placed(), c.GiftsPlaced);
        // The burst is called directly, without playing the opening, so the log holds just its
        // calls in the order they were made.
        chest->AddAwardBonus();
        // This has to be an ASSERT: the loop below indexes the log by the expected size.
        ASSERT_EQ(log.Calls.size(), c.Burst.size()) << c.KindA << " " << c.KindB;
        for (size_t i = 0; i < c.Burst.size(); ++i)
        {
            EXPECT_EQ(log.Calls[i].nKind, c.Burst[i].first);
            EXPECT_EQ(log.Calls[i].nCount, c.Burst[i].second);
        }
    }
}

TEST(CChestTest, FollowsTheHerosHoldAndGoesBackToIdleWhenDroppedWhileShaken)
{
    SGiftLevel level;
    CActor_Chest* chest = level.Place<CActor_Chest>(35, {0, AWARD_BONUS_COIN, 5, AWARD_BONUS_HEALTH, 1});
    EXPECT_TRUE(chest->IsChestActor());
    EXPECT_FLOAT_EQ(chest->GetChestSize(), 500.0f);
    // The hero lifts it: its hold state calls EnterState(1).
    level.Hero.m_nState = HERO_STATE_HOLDCHEST;
    // While held, the chest takes its state from the hero's sub-state on its own update: 0 leaves
    // it lifted, 2 makes it held and 1 makes it shaken.
    level.Hero.m_nSubState = 0;
    chest->EnterState(ACTOR_CHEST_STATE_LIFTED);
    EXPECT_FALSE(chest->IsChestActor());
    EXPECT_FALSE(chest->m_bShowHint);
    chest->Update();
    EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_LIFTED) << "taking it up";
    level.Hero.m_nSubState = 2; // holding
    chest->Update();
    EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_HELD);
    level.Hero.m_nSubState = 1; // shaking
    chest->Update();
    EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_SHAKEN);
    // Two of the five coins go here, which is why three are left after the drop below.
    chest->AddAwardBonus2();
    chest->AddAwardBonus2();
    // Past 30 ms of the shake the lift sound has played (without a model the clock runs on from the lift).
    EXPECT_EQ(chest->m_bUpSoundPlayed, 0) << "cleared by the shake";
    chest->Update();
    EXPECT_EQ(chest->m_bUpSoundPlayed, 1);
    // Dropped while shaken.
    level.Hero.m_nState = 1;
    chest->Update();
    EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_IDLE);
    EXPECT_TRUE(chest->m_bShowHint);
    EXPECT_TRUE(chest->IsChestActor());
    EXPECT_EQ(chest->m_nCoinsGiven, 0) << "counted from idle again";
    EXPECT_EQ(chest->m_nCoinsLeft, 3) << "the coins dropped stay dropped";
}

TEST(CChestTest, HiddenBeyond10000)
{
    SGiftLevel level;
    CActor_Chest* chest = level.Place<CActor_Chest>(35, {0, AWARD_BONUS_COIN, 1, AWARD_BONUS_HEALTH, 1});
    level.Hero.m_vPos.set(10000.0f, 0.0f, 0.0f);
    chest->Update();
    EXPECT_TRUE(chest->IsVisiable()) << "10000 itself is within";
    level.Hero.m_vPos.set(10001.0f, 0.0f, 0.0f);
    chest->Update();
    EXPECT_FALSE(chest->IsVisiable());
    EXPECT_EQ(chest->m_bInView, 0);
}

TEST(CChestTest, TheStatusBlockRestoresIdleOrOpen)
{
    SGiftLevel level;
    CActor_Chest* chest = level.Place<CActor_Chest>(35, {0, AWARD_BONUS_COIN, 5, AWARD_BONUS_GIFT, 1});
    int size = -1;
    chest->Save(nullptr, &size);
    EXPECT_EQ(size, 12);
    level.Hero.m_nState = HERO_STATE_HOLDCHEST;
    chest->EnterState(ACTOR_CHEST_STATE_SHAKEN);
    chest->AddAwardBonus2();
    chest->AddAwardBonus2();
    // The block is three ints: 1 while unopened or 0 once open, the coins given, and the coins
    // left. After two of five coins that reads 1, 2, 3.
    int block[3] = {};
    chest->Save(block, &size);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1], 2);
    EXPECT_EQ(block[2], 3);
    chest->EnterState(ACTOR_CHEST_STATE_OPEN);
    int open[3] = {};
    // Both blocks are taken before either is loaded. The chest is open by now, so loading the
    // first one has to undo the opening as well as set the coins.
    chest->Save(open, &size);
    EXPECT_EQ(open[0], 0);

    // Back to the unopened block: idle with its coins.
    chest->Load(block, &size);
    EXPECT_EQ(size, 12);
    EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_IDLE);
    EXPECT_EQ(chest->m_nCoinsLeft, 3);
    EXPECT_EQ(chest->m_nCoinsGiven, 0) << "idle counts from 0 again";
    // Restored open: no second burst.
    prop_test::SAwardLog log;
    chest->Load(open, &size);
    EXPECT_TRUE(chest->m_bOpened);
    EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_OPEN);
    EXPECT_FALSE(chest->m_bShowHint);
    // 40 updates of 30 ms make 1200 ms, well past the 666 ms at which a fresh opening would burst.
    for (int update = 0; update < 40; ++update)
        chest->Update();
    EXPECT_TRUE(log.Calls.empty());
    // Outside data: counts beyond the coin pair's are clamped.
    int wild[3] = {1, -4, 900};
    chest->Load(wild, &size);
    EXPECT_EQ(chest->m_nCoinsLeft, 5);
}

} // namespace
