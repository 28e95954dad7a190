// The heart family: health up to 100 and none while dying, lives up to 99 while the stage still counts them, the
// flight of three world steps to its HUD target and the pickup applied at step 9, bread only for the mule within 449,
// letters counted only for the mule, the key at once with its glow swinging between 60 and 250, the status blocks and
// the letters' restore rules.
#include "game/props/CActor_Heart.h"

#include "game/hero/CActor_HeroMule.h"
#include "game/hud/HUD.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/props/PropLevel.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;
using prop_test::CPropLevel;

//! A level whose hero is the real hero (or the mule) with a HUD of its own.
struct SHeartLevel
{
    explicit SHeartLevel(bool mule = false) : Level(30.0f)
    {
        Hero.reset(mule ? new CActor_HeroMule() : new CActor_Hero());
        Hero->AllocateProperties(1);
        Hero->m_pHUD = &Hud;
        Hero->m_nType = mule ? 116 : 1;
        Level.Objects()->m_pHero = Hero.get();
    }
    ~SHeartLevel()
    {
        Level.Objects()->m_pHero = &Level.Hero;
        Hero->m_pHUD = nullptr;
    }

    //! A placed pickup of type at (x, 0, z) with its properties, initialised.
    CActor_Heart* Place(int type, float x, float z, const std::vector<int>& properties = {})
    {
        auto* record = new CGameObject_Actor();
        Records.emplace_back(record);
        record->m_pManager = Level.Objects();
        record->m_Record.Type = type;
        record->m_Record.Active = 1;
        record->m_Record.Pos[0] = static_cast<int>(x);
        record->m_Record.Pos[2] = static_cast<int>(z);
        record->m_Record.PropertyCount = static_cast<int>(properties.size());
        record->m_pProperties = properties.empty() ? nullptr : new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            record->m_pProperties[i] = properties[i];
        auto* heart = new CActor_Heart();
        Hearts.emplace_back(heart);
        heart->m_pLevelObject = record;
        heart->m_pAIManager = &Level.m_AI;
        heart->Initialize();
        // Shown as the camera would show it.
        heart->SetVisiable(true);
        heart->m_bInView = 1;
        return heart;
    }

    HUD Hud;
    CPropLevel Level;
    std::unique_ptr<CActor_Hero> Hero;
    //! The records outlive the pickups bound to them.
    std::vector<std::unique_ptr<CGameObject_Actor>> Records;
    std::vector<std::unique_ptr<CActor_Heart>> Hearts;
};

TEST(CActorHeartTest, HealthRisesBy40UpTo100AndNotWhileDying)
{
    struct SHealthCase
    {
        int Before, State, After;
    };
    const SHealthCase cases[] = {{70, 1, 100}, {100, 1, 100}, {30, 1, 70}, {59, 1, 99}, {60, 1, 100}, {70, 13, 70}};
    for (const SHealthCase& c : cases)
    {
        SHeartLevel level;
        level.Hero->METHOD_SETHP(c.Before);
        level.Hero->m_nState = c.State;
        CActor_Heart* heart = level.Place(CActor_Heart::TYPE_HEALTH, 0, 0);
        heart->SetUnable();
        EXPECT_EQ(level.Hero->m_nHP, c.After) << c.Before << " state " << c.State;
        EXPECT_EQ(level.Hero->m_pProperty[0], c.After);
        EXPECT_FALSE(heart->IsActivate()) << "used up either way";
    }
}

TEST(CActorHeartTest, LivesStopAt99WhileTheStageCountKeepsRising)
{
    SHeartLevel level;
    level.Level.m_Game.SetSettingInt(SETTING_LIVES, 98);
    CActor_Heart* first = level.Place(CActor_Heart::TYPE_LIFE, 0, 0);
    CActor_Heart* second = level.Place(CActor_Heart::TYPE_LIFE, 500, 0);
    EXPECT_EQ(level.Level.m_Game.GetStageTotal(0)[1], 2) << "placed lives count for the stage";
    first->SetUnable();
    EXPECT_EQ(level.Level.m_Game.GetSettingInt(SETTING_LIVES), 99);
    second->SetUnable();
    EXPECT_EQ(level.Level.m_Game.GetSettingInt(SETTING_LIVES), 99);
    EXPECT_EQ(level.Level.m_Game.GetStageResult(0)[1], 2);
}

TEST(CActorHeartTest, TheFlightTakesThreeWorldStepsAndAppliesAtStepNine)
{
    SHeartLevel level;
    level.Hero->METHOD_SETHP(50);
    level.Hero->m_vPos.set(0, 0, 0);
    CActor_Heart* heart = level.Place(CActor_Heart::TYPE_HEALTH, 600, 0);
    const vector3df start = heart->m_vPos;
    EXPECT_EQ(start, vector3df(600, 150, 0)) << "a pickup stands 150 above its record";
    heart->Fly();
    EXPECT_EQ(heart->m_vFlyScreenTarget, irr::core::position2di(7, 32));
    for (int n = 1; n <= 3; ++n)
    {
        heart->UpdateForFly();
        EXPECT_EQ(heart->m_pSceneNode ? heart->m_pSceneNode->getPosition() : vector3df(), vector3df())
            << "no model here: nothing to place";
        EXPECT_EQ(heart->m_vPos, start) << n;
    }
    for (int n = 4; n <= 8; ++n)
        heart->UpdateForFly();
    EXPECT_EQ(heart->m_nScreenStep, 15);
    EXPECT_EQ(level.Hero->m_nHP, 50) << "not yet at step 8";
    heart->UpdateForFly();
    EXPECT_EQ(level.Hero->m_nHP, 90) << "applied at step 9";
    EXPECT_FALSE(heart->m_bFlying);
    EXPECT_EQ(heart->m_nFlyStep, 0);
    EXPECT_EQ(heart->m_nScreenStep, 0);

    CActor_Heart* life = level.Place(CActor_Heart::TYPE_LIFE, 600, 0);
    life->Fly();
    EXPECT_EQ(life->m_vFlyScreenTarget, irr::core::position2di(7, 32));
    CActor_Heart* letter = level.Place(CActor_Heart::TYPE_LETTER, 600, 0, {0, 1});
    letter->Fly();
    EXPECT_EQ(letter->m_vFlyScreenTarget, irr::core::position2di(403, 52));
}

TEST(CActorHeartTest, BreadIsOnlyForTheMuleWithin449)
{
    for (bool mule : {false, true})
        for (float gap : {449.0f, 449.9f, 450.0f})
        {
            SCOPED_TRACE(testing::Message() << (mule ? "mule " : "hero ") << gap);
            SHeartLevel level(mule);
            level.Hero->m_vPos.set(0, 0, 0);
            CActor_Heart* bread = level.Place(CActor_Heart::TYPE_BREAD, gap, 0);
            // Level with the centre of the hero's box (the mule's box is its own).
            const irr::core::aabbox3df* box = level.Hero->GetBeAttackBox();
            bread->m_vPos.set(gap, (box->MinEdge.Y + box->MaxEdge.Y) * 0.5f, 0);
            bread->Update();
            const bool eaten = mule && gap < 450.0f;
            EXPECT_EQ(bread->IsActivate(), !eaten);
            EXPECT_FALSE(bread->m_bFlying) << "bread never flies";
            if (mule)
            {
                // The bread's speed-up: 290 for its 3500 ms.
                const CActor_HeroMule* eater = static_cast<CActor_HeroMule*>(level.Hero.get());
                EXPECT_EQ(eater->m_bSpeedUp, eaten ? 1 : 0);
                EXPECT_EQ(eater->m_fRunSpeed == 290.0f, eaten);
            }
        }
}

TEST(CActorHeartTest, LettersCountOnlyForTheMule)
{
    for (bool mule : {false, true})
    {
        SCOPED_TRACE(mule);
        SHeartLevel level(mule);
        level.Hero->m_vPos.set(0, 0, 0);
        CActor_Heart* letter = level.Place(CActor_Heart::TYPE_LETTER, 300, 0, {0, 2}); // the o
        letter->m_vPos.set(300, 150, 0);
        letter->CheckFly();
        EXPECT_TRUE(letter->m_bFlying) << "it flies for any hero";
        EXPECT_EQ(letter->m_bLetterTaken, mule ? 1 : 0);
        EXPECT_EQ(level.Hud.m_bLetter[2], mule);
        EXPECT_EQ(level.Hud.m_bLetterShown, mule);
        EXPECT_FALSE(level.Hud.m_bLetter[0]);
    }
    // A kind outside 0 to 2 makes an inactive letter, with a log line.
    SHeartLevel level;
    irr::test::CScopedCaptureLogger logger;
    CActor_Heart* bad = level.Place(CActor_Heart::TYPE_LETTER, 0, 0, {0, 3});
    EXPECT_FALSE(bad->IsActivate());
    EXPECT_EQ(bad->LetterKind(), -1);
    bool logged = false;
    for (const auto& entry : logger->entries)
        logged = logged || entry.text.find("letter") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(CActorHeartTest, TheKeysGlowSwingsBetween60And250)
{
    SHeartLevel level;
    CActor_Heart* key = level.Place(CActor_Heart::TYPE_KEY, 0, 0);
    EXPECT_EQ(key->m_nGlowAlpha, 5);
    EXPECT_EQ(key->m_nGlowAlphaMax, 250);
    EXPECT_EQ(key->m_nGlowAlphaMin, 60);
    key->m_bGlowRising = true;
    std::vector<int> expected;
    for (int a = 15; a <= 255; a += 10)
        expected.push_back(a);
    for (int a = 245; a >= 55; a -= 10)
        expected.push_back(a);
    expected.push_back(65);
    expected.push_back(75);
    for (int alpha : expected)
    {
        key->UpdateEffect();
        EXPECT_EQ(key->m_nGlowAlpha, alpha);
    }
}

TEST(CActorHeartTest, TheKeyIsTakenAtOnceAndKeepsNoBlock)
{
    SHeartLevel level;
    level.Hero->m_vPos.set(0, 0, 0);
    CActor_Heart* key = level.Place(CActor_Heart::TYPE_KEY, 0, 0);
    key->m_vPos.set(299, 150, 0);
    level.Level.Actors()->CheckEatAble(level.Hero.get()); // not in the actor list: taken by the test's own call
    key->SetUnable();
    EXPECT_FALSE(key->IsActivate());
    EXPECT_EQ(level.Level.Objects()->GetStoryFlag(), 1) << "the level's key-found flag";
    EXPECT_EQ(level.Hero->m_bKeyTaken, 1);
    EXPECT_EQ(level.Hero->m_nGiftCircleEffect, 1);
    EXPECT_TRUE(level.Hud.IsToastShown(43));
    int sizes[3] = {-1, -1, -1};
    unsigned char block[4] = {};
    key->Save(nullptr, &sizes[0]);
    key->Save(block, &sizes[1]);
    key->Load(block, &sizes[2]);
    for (int size : sizes)
        EXPECT_EQ(size, 0);
    EXPECT_FALSE(key->IsActivate()) << "a restore neither brings it back";

    // The mule takes it without the hero's key effect.
    SHeartLevel muleLevel(true);
    CActor_Heart* muleKey = muleLevel.Place(CActor_Heart::TYPE_KEY, 0, 0);
    muleKey->SetUnable();
    EXPECT_EQ(muleLevel.Hero->m_bKeyTaken, 0);
    EXPECT_EQ(muleLevel.Level.Objects()->GetStoryFlag(), 1);
}

TEST(CActorHeartTest, StatusBlocksOfHeartsLivesAndBread)
{
    for (int type : {CActor_Heart::TYPE_HEALTH, CActor_Heart::TYPE_LIFE, CActor_Heart::TYPE_BREAD})
    {
        SCOPED_TRACE(type);
        SHeartLevel level;
        CActor_Heart* heart = level.Place(type, 100, 200);
        int sizes[3] = {-1, -1, -1};
        unsigned char block[20] = {};
        heart->Save(nullptr, &sizes[0]);
        heart->m_vPos.set(1, 2, 3);
        heart->Save(block, &sizes[1]);
        EXPECT_EQ(CActor_Prop::GetInt(block, 0), 1);
        EXPECT_EQ(CActor_Prop::GetFloat(block, 8), 2.0f);
        heart->Load(block, &sizes[2]);
        for (int size : sizes)
            EXPECT_EQ(size, 20);
        // Taken after the checkpoint: back where the block says, hidden, not flying.
        heart->m_bFlying = true;
        heart->SetUnable();
        heart->m_bFlying = true;
        heart->Load(block, &sizes[2]);
        EXPECT_TRUE(heart->IsActivate());
        EXPECT_FALSE(heart->IsVisiable());
        EXPECT_FALSE(heart->m_bFlying);
        EXPECT_EQ(heart->m_vPos, vector3df(1, 2, 3));
        // Taken before: it stays out of play; a block that is not a number keeps the place.
        CActor_Prop::PutInt(block, 0, 0);
        heart->Load(block, &sizes[2]);
        EXPECT_FALSE(heart->IsActivate());
        CActor_Prop::PutInt(block, 0, 1);
        CActor_Prop::PutFloat(block, 4, std::numeric_limits<float>::infinity());
        heart->m_vPos.set(7, 8, 9);
        heart->Load(block, &sizes[2]);
        EXPECT_TRUE(heart->IsActivate());
        EXPECT_EQ(heart->m_vPos, vector3df(100, 0, 200))
            << "the record's own place (the restore reloads the record), not a non-finite one";
    }
}

TEST(CActorHeartTest, LettersRestoreByTheirTakenWord)
{
    struct SLetterCase
    {
        bool ActiveNow, TakenNow;
        int BlockActive, BlockTaken;
        bool ActiveAfter;
        int TakenAfter;
        bool HudAfter;
    };
    const SLetterCase cases[] = {
        {true, false, 1, 0, true, 0, false},   // as saved: nothing changes
        {true, false, 1, 1, false, 1, true},   // taken in the block: switched off, the HUD shows it
        {false, true, 1, 0, true, 0, false},   // taken since: rebuilt, not taken
        {false, true, 1, 1, false, 1, true},   // rebuilt and taken again
        {true, false, 0, 0, false, 0, false},  // gone in the block: removed
        {false, true, 0, 1, false, 1, false},  // inactive and taken: nothing changes (the HUD as it was)
    };
    for (const SLetterCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ActiveNow << c.TakenNow << " block " << c.BlockActive << c.BlockTaken);
        SHeartLevel level(true);
        CActor_Heart* letter = level.Place(CActor_Heart::TYPE_LETTER, 0, 0, {0, 1}); // the i
        if (!c.ActiveNow)
            letter->SetActive(false);
        letter->m_bLetterTaken = c.TakenNow ? 1 : 0;
        unsigned char block[20] = {};
        CActor_Prop::PutInt(block, 0, c.BlockActive);
        CActor_Prop::PutInt(block, 16, c.BlockTaken);
        int size = -1;
        letter->Load(block, &size);
        EXPECT_EQ(size, 20);
        EXPECT_EQ(letter->IsActivate(), c.ActiveAfter);
        EXPECT_EQ(letter->m_bLetterTaken, c.TakenAfter);
        EXPECT_EQ(level.Hud.m_bLetter[1], c.HudAfter);
    }
}

} // namespace
