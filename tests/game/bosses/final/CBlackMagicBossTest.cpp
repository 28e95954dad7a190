// The dark magic with the final boss on its small stage (the real hero and boss, the game's makers): a witch casting
// bolts sends bolts 0 to 3 of the boss's pool at the hero with their own waits and leaves bolt 4 alone; casting the
// ring raises the boss's ring round her point; the bomb burns the boss's skin where it lands, the switched-off boss's
// too (it keeps its model while the stage lasts).
#include "tests/game/bosses/final/FinalBossStage.h"
#include "tests/engine/video/VideoTestDoubles.h"

#include "game/bosses/CActor_BlackBall.h"
#include "game/bosses/CEnemy_WitchStandMagic.h"
#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/projectiles/CActor_FlashEle.h"

#include "engine/scene/ISceneNode.h"
#include "engine/video/SMaterial.h"

#include <gtest/gtest.h>

#include <string>

namespace black_magic_boss_tests
{
namespace
{

using final_boss_test::CFinalBossStage;
using irr::core::vector3df;

using Boss = CActor_Boss_TarvikPobo;

//! Whether a material of node's tree draws texture.
bool Draws(irr::scene::ISceneNode* node, const irr::video::ITexture* texture)
{
    if (!node || !texture)
        return false;
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        if (irr::video::SMaterial* m = node->getMaterial(i))
            if (m->getTexture(0) == texture)
                return true;
    for (irr::scene::ISceneNode* child : node->getChildren())
        if (Draws(child, texture))
            return true;
    return false;
}

//! The stage with the boss's pool made (its first update) and a witch of the test's own asked to cast kind over
//! point with the boss as owner.
struct SCasting
{
    explicit SCasting(int kind) : s(1)
    {
        if (!s.m_bLoaded || !s.boss)
            return;
        s.Step();
        caster = dynamic_cast<CEnemy_WitchStandMagic*>(s.m_AI.GetActorsManager()->CreateTempActor(10005));
        if (!caster)
            return;
        caster->InitForCreate(point);
        caster->ActiveMagic(kind, point, s.boss, 1, 2000, true);
    }
    CFinalBossStage s;
    CEnemy_WitchStandMagic* caster = nullptr;
    const vector3df point{-300.0f, 50.0f, 900.0f};
};

CActor_FlashEle* Bolt(const CFinalBossStage& s, int i)
{
    return dynamic_cast<CActor_FlashEle*>(s.boss->Weapon(Boss::POOL_BOLT + i));
}

TEST(CBlackMagicBossTest, TheBoltSpellSendsBoltsZeroToThreeOfTheBossPoolAtTheHeroEachWithItsWait)
{
    SCasting c(CEnemy_WitchStandMagic::SPELL_BOLTS);
    ASSERT_TRUE(c.s.m_bLoaded);
    ASSERT_NE(c.s.boss, nullptr);
    ASSERT_NE(c.caster, nullptr);
    for (int i = 0; i < Boss::BOLT_COUNT; ++i)
    {
        ASSERT_NE(Bolt(c.s, i), nullptr) << "bolt " << i;
        ASSERT_EQ(Bolt(c.s, i)->GetState(), CActor_FlashEle::FLASH_CREATED);
    }
    const int frames = c.s.StepUntil([&] { return Bolt(c.s, 0)->GetState() != CActor_FlashEle::FLASH_CREATED; }, 300);
    ASSERT_LT(frames, 300);
    EXPECT_EQ(c.caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_CAST);
    EXPECT_EQ(c.caster->m_nCurAnim, 4);
    EXPECT_GE(c.caster->m_nAnimTime, 500);
    const vector3df hero = c.s.hero->m_vPos;
    const float waits[4] = {1000.0f, 1800.0f, 2500.0f, 3000.0f};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE("bolt " + std::to_string(i));
        CActor_FlashEle* bolt = Bolt(c.s, i);
        EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_WAIT);
        EXPECT_EQ(bolt->m_nFlashType, CActor_FlashEle::FLASH_AT_HERO);
        EXPECT_FLOAT_EQ(bolt->m_fWait, waits[i]);
        EXPECT_FLOAT_EQ(bolt->m_fDuration, 1000.0f);
        EXPECT_EQ(bolt->m_vTarget, hero);
        EXPECT_EQ(bolt->m_vHead, hero + vector3df(0.0f, 1000.0f, 0.0f));
    }
    EXPECT_EQ(Bolt(c.s, 4)->GetState(), CActor_FlashEle::FLASH_CREATED) << "bolt 4 is not the witches'";
}

TEST(CBlackMagicBossTest, TheRingSpellRaisesTheBossRingRoundHerPoint)
{
    SCasting c(CEnemy_WitchStandMagic::SPELL_RING);
    ASSERT_TRUE(c.s.m_bLoaded);
    ASSERT_NE(c.caster, nullptr);
    auto* ring = dynamic_cast<CActor_EleCircle*>(c.s.boss->Weapon(Boss::POOL_RING));
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->GetState(), CActor_EleCircle::CIRCLE_IDLE);
    const int frames = c.s.StepUntil([&] { return ring->GetState() != CActor_EleCircle::CIRCLE_IDLE; }, 300);
    ASSERT_LT(frames, 300);
    EXPECT_EQ(ring->GetState(), CActor_EleCircle::CIRCLE_FIRING);
    EXPECT_EQ(ring->m_vCentre, c.point);
    // Its inner ring stands 300 round the point (its outer one 500 beyond, which the ring keeps as its radius).
    EXPECT_FLOAT_EQ(ring->m_fRadius, 800.0f);
    ASSERT_NE(ring->m_pInner[0], nullptr);
    const vector3df foot = ring->m_pInner[0]->m_vTarget - c.point;
    EXPECT_NEAR(vector3df(foot.X, 0.0f, foot.Z).getLength(), 300.0f, 0.01f);
    EXPECT_EQ(c.caster->GetState(), CEnemy_WitchStandMagic::WITCHMAGIC_CAST);
    EXPECT_GE(c.caster->m_nAnimTime, 500);
}

TEST(CBlackMagicBossTest, TheBombBurnsTheBossSkinWhereItLandsEvenAfterTheBossWasSwitchedOff)
{
    struct SCase
    {
        const char* What;
        bool SwitchedOff;
    };
    const SCase cases[] = {{"the boss in the fight", false}, {"the boss switched off", true}};
    for (const SCase& k : cases)
    {
        SCOPED_TRACE(k.What);
        CFinalBossStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_NE(s.boss, nullptr);
        s.Step();
        ASSERT_NE(s.boss->m_pSceneNode, nullptr);
        // The null driver loads no textures: the boss's burnt one is a stand-in the test owns.
        auto* burnt = new videotest::CTestTexture("burnt", irr::core::dimension2d<irr::s32>(4, 4),
                                                  irr::video::ECF_A8R8G8B8);
        s.boss->m_pTextureBurnt = burnt;
        EXPECT_FALSE(Draws(s.boss->m_pSceneNode, burnt));
        if (k.SwitchedOff)
        {
            s.boss->METHOD_ACTIVATE(1);
            ASSERT_FALSE(s.boss->IsActivate());
            s.Step(3);
        }
        auto* bomb = dynamic_cast<CActor_BlackBall*>(s.m_AI.GetActorsManager()->CreateTempActor(10003));
        ASSERT_NE(bomb, nullptr);
        // Dropped just above the ground near the hero: it lands in its second update.
        bomb->InitForCreate(vector3df(200.0f, -1390.0f, -200.0f), 10.0f, true);
        const int frames = s.StepUntil([&] { return bomb->GetState() != CActor_BlackBall::BLACKBALL_FALL; }, 10);
        EXPECT_EQ(frames, 2);
        EXPECT_EQ(bomb->GetState(), CActor_BlackBall::BLACKBALL_GONE);
        EXPECT_TRUE(Draws(s.boss->m_pSceneNode, burnt));
        EXPECT_EQ(s.boss->IsActivate(), !k.SwitchedOff);
        // The skin gives the stand-in back before it goes.
        s.boss->ChangeTexture(false);
        s.boss->m_pTextureBurnt = nullptr;
        burnt->drop();
        s.Step(2);
    }
}

} // namespace
} // namespace black_magic_boss_tests
