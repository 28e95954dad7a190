// The plant, skull chain, wheel and pumpkin without models: one-hit deaths, the plant's bite frames and its last
// frame, the chain's strike window, the wheel's turned box, the pumpkin's modes, the shadows' fade heights and the
// records (the walking plants keep none).
#include "game/enemies/CEnemy_Pumpkin.h"
#include "game/enemies/CEnemy_SkullChain.h"
#include "game/enemies/CEnemy_Wheel.h"
#include "game/enemies/CEnemy_Wood2.h"

#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include "engine/scene/ITimelineController.h"

#include <cstring>

namespace
{
class CJumperKindsTimeline : public irr::scene::ITimelineController
{
public:
    void setClip(irr::s32) override {}
    irr::s32 setClip(const irr::c8*) override { return -1; }
    irr::s32 getClipIndex(const irr::c8*) const override { return -1; }
    irr::s32 getClipCount() const override { return 1; }
    irr::s32 getClipStart(irr::s32) const override { return 0; }
    irr::s32 getClipEnd(irr::s32) const override { return 20000; }
    irr::s32 getClipLength(irr::s32) const override { return 20000; }
    irr::s32 getCurrentClipStart() const override { return 0; }
    irr::s32 getCurrentClipEnd() const override { return 20000; }
    irr::s32 getCurrentClipLength() const override { return 20000; }
    irr::s32 getCurrentClipIndex() const override { return 0; }
    const irr::c8* getClipName(irr::s32) const override { return "clip"; }
    void setLoop(bool) override {}
    void setRange(irr::s32, irr::s32) override {}
};

template <class T> void JumperKindsSetUp(T& enemy, int type, int hp)
{
    enemy.AllocateProperties(9);
    enemy.m_pProperty[0] = hp;
    enemy.m_nType = type;
    enemy.m_fFrameTime = 30.0f;
}
} // namespace

TEST(CEnemyJumperKindsTest, PlantBitesInItsFramesAndHasNoBoxFrom10684Ms)
{
    CEnemy_SkullChain plant;
    JumperKindsSetUp(plant, CEnemy_SkullChain::TYPE_PLANT, 3);
    CJumperKindsTimeline timeline;
    plant.m_pTimeline = &timeline;
    plant.m_vPos.set(1000, 0, 1000);
    struct SCase
    {
        int ms;
        bool box;
        float centreY, centreZ; // by hand: the row × 1.5, z turned half round at facing 0
    };
    const SCase cases[] = {
        {0, true, 315.888f, 1020.5173f},       // resting: 210.592 × 1.5, 1000 + 13.6782 × 1.5
        {3933, true, 225.0f, 540.3955f},       // frame 118: the head at z 306.403, y 150
        {10683, true, 315.888f, 1020.5173f},   // frame 320
        {10684, false, 0.0f, 0.0f},            // frame 321
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.ms);
        timeline.CurrentTime = c.ms;
        irr::core::aabbox3df* box = plant.GetAttackBox();
        ASSERT_EQ(box != nullptr, c.box);
        if (!box)
            continue;
        EXPECT_NEAR(box->getCenter().Y, c.centreY, 0.01f);
        EXPECT_NEAR(box->getCenter().Z, c.centreZ, 0.01f);
        EXPECT_NEAR(box->MaxEdge.Y - box->MinEdge.Y, 2 * 40.5671f * 1.5f, 0.01f);
        EXPECT_EQ(plant.GetBeAttackBox() != nullptr, true);
    }
}

TEST(CEnemyJumperKindsTest, SkullChainStrikesBetween1000And3200MsAndDiesFromAnyHit)
{
    CEnemy_SkullChain chain;
    JumperKindsSetUp(chain, CEnemy_SkullChain::TYPE_SKULL_CHAIN, 0);
    chain.Initialize(); // no model: out of play, but set up
    EXPECT_EQ(chain.m_pProperty[0], 1);
    EXPECT_EQ(chain.m_bActive, 0);
    CJumperKindsTimeline timeline;
    chain.m_pTimeline = &timeline;
    chain.SetEnemyState(ENEMY_STATE_CHARGE, 0);
    for (int ms : {1000, 1001, 3199, 3200})
    {
        chain.m_nAnimTime = ms;
        EXPECT_EQ(chain.GetAttackBox() != nullptr, ms > 1000 && ms < 3200) << ms;
    }
    EXPECT_NE(chain.GetBeAttackBox(), nullptr);
    chain.SetEnemyState(ENEMY_STATE_WAIT, 0);
    EXPECT_EQ(chain.GetBeAttackBox(), nullptr); // only hit while striking
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_HERO_HIP;
    hit.Damage = 0;
    EXPECT_EQ(chain.BeAttacked(&hit), 0);
    EXPECT_EQ(chain.m_eEnemyState, ENEMY_STATE_DIE);
    EXPECT_EQ(chain.m_nCurAnim, 2); // the chain's second death clip
    // A checkpoint with no hit points left restores it hidden and inactive.
    unsigned char block[CActor_Enemy::RECORD_SIZE] = {};
    int size = 0;
    chain.Save(block, &size);
    EXPECT_EQ(size, 20);
    chain.m_bActive = 1;
    chain.Load(block, &size);
    EXPECT_EQ(chain.m_bActive, 0);
}

TEST(CEnemyJumperKindsTest, WheelBoxIsTurnedAQuarterFurtherAndCannotBeHit)
{
    CEnemy_Wheel wheel;
    JumperKindsSetUp(wheel, 65, 1);
    wheel.m_vPos.set(100, 50, 100);
    EXPECT_FALSE(wheel.IsAttackAble(ATTACKTER_TYPE_COMBAT));
    EXPECT_FALSE(wheel.IsAttackAble(ATTACKTER_TYPE_MECHANISM));
    struct SCase
    {
        int facing;
        float halfX, halfZ;
    };
    // Facing 0 turned by 0x4000: the 600 side along z; at 0x4000 it is back along x; at 0x2000 all four corners
    // bound it: (300 + 80) / √2 = 268.70 both ways.
    const SCase cases[] = {{0, 80.0f, 300.0f}, {0x4000, 300.0f, 80.0f}, {0x2000, 268.7006f, 268.7006f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.facing);
        wheel.m_nAngleY = c.facing;
        irr::core::aabbox3df* box = wheel.GetAttackBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->MaxEdge.X - 100.0f, c.halfX, 0.01f);
        EXPECT_NEAR(100.0f - box->MinEdge.X, c.halfX, 0.01f);
        EXPECT_NEAR(box->MaxEdge.Z - 100.0f, c.halfZ, 0.01f);
        EXPECT_FLOAT_EQ(box->MinEdge.Y, 50.0f);
        EXPECT_FLOAT_EQ(box->MaxEdge.Y, 650.0f);
    }
}

TEST(CEnemyJumperKindsTest, PumpkinModesAndShadowFade)
{
    struct SCase
    {
        int mode, attackType;
        int state, clip, hp;
    };
    const SCase cases[] = {
        {0, ATTACK_TYPE_HERO_PUNCH, ENEMY_STATE_ATTACK, -1, 5}, // never hurt in mode 0: it bursts
        {1, ATTACK_TYPE_HERO_PUNCH, ENEMY_STATE_HURT, 3, 0},
        {1, ATTACK_TYPE_HERO_HIP, ENEMY_STATE_HURT, 4, 0},
        {3, ATTACK_TYPE_HERO_PUNCH, ENEMY_STATE_HURT, 3, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.attackType);
        CEnemy_Pumpkin pumpkin;
        JumperKindsSetUp(pumpkin, 64, 5);
        pumpkin.m_pProperty[6] = c.mode;
        pumpkin.m_nCurAnim = -1;
        pumpkin.m_eEnemyState = ENEMY_STATE_WAIT;
        ATTACK_PARAM hit;
        hit.Type = c.attackType;
        EXPECT_EQ(pumpkin.BeAttacked(&hit), 0);
        EXPECT_EQ(pumpkin.m_eEnemyState, c.state);
        if (c.clip >= 0)
        {
            EXPECT_EQ(pumpkin.m_nCurAnim, c.clip);
        }
        EXPECT_EQ(pumpkin.m_pProperty[0], c.hp);
    }
    CEnemy_Pumpkin falling;
    JumperKindsSetUp(falling, 64, 5);
    falling.m_eEnemyState = ENEMY_STATE_DIE_FALL;
    EXPECT_FALSE(falling.IsAttackAble(ATTACKTER_TYPE_MECHANISM));
    // The shadows: gone at 2500 above the ground for the pumpkin, at 1000 for the wheel, never mirrored.
    EXPECT_FLOAT_EQ(CActor_Enemy::ShadowScale(2500.0f, CEnemy_Pumpkin::SHADOW_FADE), 0.0f);
    EXPECT_FLOAT_EQ(CActor_Enemy::ShadowScale(1250.0f, CEnemy_Pumpkin::SHADOW_FADE), 0.5f);
    EXPECT_FLOAT_EQ(CActor_Enemy::ShadowScale(3000.0f, CEnemy_Pumpkin::SHADOW_FADE), 0.0f);
    EXPECT_FLOAT_EQ(CActor_Enemy::ShadowScale(1000.0f, CEnemy_Wheel::SHADOW_FADE), 0.0f);
}

namespace
{
//! The place a record holds (bytes 8 to 19) and its second word.
irr::core::vector3df JumperKindsRecordPlace(const unsigned char* block, int* second)
{
    irr::core::vector3df at;
    std::memcpy(&at.X, block + 8, 12);
    std::memcpy(second, block + 4, 4);
    return at;
}
} // namespace

TEST(CEnemyJumperKindsTest, PlantAndPumpkinRecordWhereTheyStandAndTheWalkingPlantsNone)
{
    // A plant moved since its set-up saves its standing place; the reserved word is 0 even after a record that
    // carried another value was loaded.
    CEnemy_SkullChain plant;
    JumperKindsSetUp(plant, CEnemy_SkullChain::TYPE_PLANT, 4);
    plant.m_vPos.set(10, 20, 30);
    plant.Initialize(); // no model: set up where it stands
    plant.m_vPos.set(110, 20, 330);
    unsigned char block[CActor_Enemy::RECORD_SIZE] = {};
    int size = 0;
    plant.Save(block, &size);
    EXPECT_EQ(size, 20);
    int second = -1;
    EXPECT_EQ(JumperKindsRecordPlace(block, &second), irr::core::vector3df(110, 20, 330));
    EXPECT_EQ(second, 0);
    const int seven = 7;
    std::memcpy(block + 4, &seven, 4);
    plant.Load(block, &size);
    EXPECT_EQ(plant.m_vPos, irr::core::vector3df(110, 20, 330));
    plant.Save(block, &size);
    JumperKindsRecordPlace(block, &second);
    EXPECT_EQ(second, 0);

    // A pumpkin hopping in place (mode 1, no way point) saves where it stands; a restore gives back its hit points
    // but not that place: it goes on from where it is.
    CEnemy_Pumpkin pumpkin;
    JumperKindsSetUp(pumpkin, 64, 3);
    pumpkin.m_pProperty[6] = 1;
    pumpkin.m_vPos.set(100, 0, 100);
    pumpkin.Save(block, &size);
    EXPECT_EQ(JumperKindsRecordPlace(block, &second), irr::core::vector3df(100, 0, 100));
    pumpkin.m_vPos.set(300, 0, 300);
    pumpkin.m_pProperty[0] = 1;
    pumpkin.Load(block, &size);
    EXPECT_EQ(pumpkin.m_pProperty[0], 3);
    EXPECT_EQ(pumpkin.m_vPos, irr::core::vector3df(300, 0, 300));
    EXPECT_EQ(pumpkin.m_bActive, 1);

    // The walking plants keep no record: nothing is saved or read back.
    CEnemy_Wood wood;
    CEnemy_Wood2 wood2;
    for (CActor_Enemy* w : {static_cast<CActor_Enemy*>(&wood), static_cast<CActor_Enemy*>(&wood2)})
    {
        size = -1;
        w->Save(nullptr, &size);
        EXPECT_EQ(size, 0);
    }
}

TEST(CEnemyJumperKindsTest, TheFactoryMakesEachKind)
{
    CActorBase* pumpkin = CActorBase::CreateTempActor(64);
    ASSERT_NE(pumpkin, nullptr);
    EXPECT_NE(dynamic_cast<CEnemy_Pumpkin*>(pumpkin), nullptr);
    delete pumpkin;
}
