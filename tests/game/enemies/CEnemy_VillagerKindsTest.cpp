// The ranged, strong and farmer villagers: the farmer's answers to the roar and its fling, the fire-brand thrower's
// touch only while it lives, where a flung body shows, the strong one's weapon ribbon, and the makers.
#include "game/enemies/CEnemy_VillagerFarmer.h"
#include "game/enemies/CEnemy_VillagerRange.h"
#include "game/enemies/CEnemy_VillagerStrong.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include "engine/scene/CEmptySceneNode.h"

#include <gtest/gtest.h>

namespace
{
class CVillagerKindsHero : public CActorBase
{
public:
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        ++m_nHits;
        m_nLastType = hit->Type;
        return 1;
    }
    int m_nHits = 0;
    int m_nLastType = -1;
};

struct SVillagerKindsStage
{
    CGameObjectManager Objects;
    CVillagerKindsHero Hero;
    CGameObject_Actor Record;
    SVillagerKindsStage()
    {
        Objects.m_pHero = &Hero;
        Record.m_pManager = &Objects;
    }
    ~SVillagerKindsStage() { Objects.m_pHero = nullptr; }
};
} // namespace

TEST(CEnemyVillagerKindsTest, FarmerAnswersTheRoarInFrontAndIsFlung)
{
    struct SCase
    {
        int state;
        bool scare;
    };
    const SCase states[] = {{1, true}, {3, true}, {4, true}, {5, true}, {7, false}, {10, false}, {12, false}};
    CEnemy_VillagerFarmer farmer;
    farmer.AllocateProperties(9);
    for (const SCase& c : states)
    {
        farmer.m_eEnemyState = c.state;
        EXPECT_EQ(farmer.IsCanbeScare(), c.scare) << c.state;
    }
    CActorBase hero;
    farmer.m_pTarget = &hero;
    hero.m_vPos.set(0, 0, -500); // the farmer at the origin; from it the hero lies along -z (facing 0)
    struct SFacing
    {
        int facing;
        bool front;
    };
    // The hero faces the farmer when its facing is near 0x8000; a quarter turn either side is the limit.
    const SFacing facings[] = {{0x8000, true}, {0x8000 + 0x3FFF, true}, {0x8000 - 0x3FFF, true},
                               {0x8000 + 0x4001, false}, {0, false}};
    for (const SFacing& f : facings)
    {
        hero.m_nAngleY = f.facing & 0xFFFF;
        EXPECT_EQ(farmer.IsInFrontOfHero(), f.front) << f.facing;
    }
    // The roar's state 11 flings it: pre-die, then the flung death kind 1 with the farmer's lower rise.
    farmer.m_pTarget = nullptr;
    farmer.SetEnemyState(ENEMY_STATE_SCARED, 0);
    EXPECT_EQ(farmer.m_eEnemyState, ENEMY_STATE_DIE);
    EXPECT_EQ(farmer.m_nCurAnim, 7);
    EXPECT_FLOAT_EQ(farmer.m_fRiseSpeed, 100.0f);
    EXPECT_FLOAT_EQ(farmer.m_fRiseLimit, 800.0f);
    EXPECT_EQ(farmer.m_nMoveSpeed, -60);
}

TEST(CEnemyVillagerKindsTest, FireBrandThrowerTouchesOnlyWhileItLives)
{
    SVillagerKindsStage stage;
    CEnemy_VillagerRange thrower;
    thrower.AllocateProperties(8);
    thrower.m_fFrameTime = 30.0f;
    thrower.m_nType = 209;
    thrower.m_pLevelObject = &stage.Record;
    thrower.m_pProperty[0] = 3;
    thrower.m_pProperty[7] = 1000;
    thrower.InitEx();
    stage.Hero.m_vPos.set(0, 0, -600);
    thrower.Update();
    EXPECT_EQ(stage.Hero.m_nHits, 0);
    stage.Hero.m_vPos.set(0, 0, -499);
    thrower.Update();
    EXPECT_EQ(stage.Hero.m_nHits, 1);
    EXPECT_EQ(stage.Hero.m_nLastType, ATTACK_TYPE_HEAVY);
    EXPECT_EQ(thrower.m_eEnemyState, ENEMY_STATE_DIE); // pre-die went on into the flung death
    for (int i = 0; i < 5; ++i)
        thrower.Update();
    EXPECT_EQ(stage.Hero.m_nHits, 1); // a dying thrower is not flung again
    // The stone thrower has no touch.
    CEnemy_VillagerRange stone;
    stone.AllocateProperties(8);
    stone.m_nType = 29;
    stone.m_pLevelObject = &stage.Record;
    stone.InitEx();
    stone.Update();
    EXPECT_EQ(stage.Hero.m_nHits, 1);
    thrower.m_pLevelObject = stone.m_pLevelObject = nullptr;
}

TEST(CEnemyVillagerKindsTest, AFlungBodyShowsAtItsHeightByTheKindsRule)
{
    // The enemy stands at y 50, its flung body is at 700. The strong villager shows the body only while it rises in
    // its death (its body leaves play when it starts to fall); the ranged villager in 13, 15 and 16 while the body
    // has a speed.
    struct SCase
    {
        bool strong;
        int state;
        float rise;
        float nodeY;
    };
    const SCase cases[] = {
        {true, ENEMY_STATE_DIE, 300.0f, 700.0f},   {true, ENEMY_STATE_DIE, -4.0f, 50.0f},
        {true, ENEMY_STATE_DIE_FALL, -4.0f, 50.0f}, {true, ENEMY_STATE_PRE_DIE, 25.0f, 50.0f},
        {false, ENEMY_STATE_DIE, -4.0f, 700.0f},   {false, ENEMY_STATE_DIE_FALL, -4.0f, 700.0f},
        {false, ENEMY_STATE_PRE_DIE, 25.0f, 700.0f}, {false, ENEMY_STATE_DIE, 0.0f, 50.0f},
        {false, ENEMY_STATE_HURT, 25.0f, 50.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.strong << " state " << c.state << " rise " << c.rise);
        CEnemy_VillagerStrong strong;
        CEnemy_VillagerRange ranged;
        CActor_Enemy& e = c.strong ? static_cast<CActor_Enemy&>(strong) : ranged;
        e.m_pSceneNode = new irr::scene::CEmptySceneNode(-1);
        e.m_vPos.set(100.0f, 50.0f, -100.0f);
        e.m_fBodyHeight = 700.0f;
        e.m_eEnemyState = c.state;
        e.m_fRiseSpeed = c.rise;
        e.UpdateRotateAndPosition();
        EXPECT_EQ(e.m_pSceneNode->getPosition(), irr::core::vector3df(100.0f, c.nodeY, -100.0f));
    }
}

TEST(CEnemyVillagerKindsTest, TheStrongRibbonRunsPastItsClipUntilTheEffectsGoOff)
{
    // The weapon ribbon starts at the charge clip's start; the clip's end does not stop it, a state that switches
    // the effects off does.
    CEnemy_VillagerStrong strong;
    strong.AllocateProperties(9);
    strong.InitEffect();
    ASSERT_NE(strong.m_pWeaponTrail, nullptr);
    strong.m_nTrailStart = 100;
    strong.m_nTrailEnd = 400;
    strong.m_fFrameTime = 60.0f;
    strong.m_nTrailTime = strong.m_nTrailStart;
    for (int i = 0; i < 10; ++i)
        strong.UpdateEffect();
    EXPECT_GT(strong.m_nTrailTime, strong.m_nTrailEnd);
    EXPECT_TRUE(strong.m_pWeaponTrail->IsActive());
    EXPECT_FALSE(strong.m_pWeaponTrail->m_bFading);
    strong.SetEnemyState(ENEMY_STATE_WAIT, 0);
    EXPECT_TRUE(strong.m_pWeaponTrail->m_bFading);
    EXPECT_EQ(strong.m_nTrailTime, -1);
}

TEST(CEnemyVillagerKindsTest, TheFactoryMakesEachKind)
{
    for (int id : {29, 30, 52})
    {
        CActorBase* made = CActorBase::CreateTempActor(id);
        ASSERT_NE(made, nullptr) << id;
        const bool right = (id == 29 && dynamic_cast<CEnemy_VillagerRange*>(made)) ||
                           (id == 30 && dynamic_cast<CEnemy_VillagerStrong*>(made)) ||
                           (id == 52 && dynamic_cast<CEnemy_VillagerFarmer*>(made));
        EXPECT_TRUE(right) << id;
        delete made;
    }
}
