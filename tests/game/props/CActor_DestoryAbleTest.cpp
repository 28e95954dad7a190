// The destructible prop base: its answers and effects by attack type and hit points, the sideways shake and the hits
// it refuses meanwhile, the script rebuild without hit points, the cinematic's states and the awards' direction.
#include "game/props/CActor_DestoryAble.h"

#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysics.h"
#include "tests/game/props/AwardLog.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/CEmptySceneNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using irr::core::vector3df;

//! A destructible prop that records the effects it is asked for and gets a box geom back from ResetPhysics.
class CDestroyProbe : public CActor_DestoryAble
{
public:
    void AddAttackEffect(ATTACK_PARAM* hit) override
    {
        m_ChipTypes.push_back(hit ? hit->Type : -1);
        CActor_DestoryAble::AddAttackEffect(hit);
    }
    void AddDestoryEffect() override
    {
        ++m_nDestroyEffects;
        CActor_DestoryAble::AddDestoryEffect();
    }
    void ResetPhysics() override
    {
        ++m_nResets;
        AddBodyGeom(250, 250, 250, 3);
    }
    std::vector<int> m_ChipTypes;
    int m_nDestroyEffects = 0;
    int m_nResets = 0;
};

//! A stage of one hero at the origin, a collision world and a prop record at (0, 0, 1000) with five properties.
struct SDestroyStage
{
    CGameObjectManager Objects;
    CActorBase Hero;
    CGameObject_Actor Record;
    CBackGround Back;
    CDestroyProbe Prop;

    explicit SDestroyStage(const std::vector<int>& properties)
    {
        Objects.m_pHero = &Hero;
        Back.m_pPhysics = new CM3DXPhysics(&Back);
        Record.m_pManager = &Objects;
        Record.m_Record.Type = 28;
        Record.m_Record.Active = 1;
        Record.m_Record.Pos[2] = 1000;
        Record.m_Record.LookAt[2] = 2000;
        Record.m_Record.PropertyCount = static_cast<int>(properties.size());
        Record.m_pProperties = new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            Record.m_pProperties[i] = properties[i];
        Prop.m_pLevelObject = &Record;
        Prop.m_pBackGround = &Back;
        Prop.m_pSceneNode = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
        Prop.Initialize();
        Prop.AddBodyGeom(250, 250, 250, 3);
        Prop.SetVisiable(true);
    }
    ~SDestroyStage()
    {
        Prop.RemoveBodyGeom();
        Prop.m_pLevelObject = nullptr;
        Objects.m_pHero = nullptr;
    }
    int Hit(int type, int damage)
    {
        ATTACK_PARAM hit;
        hit.Type = type;
        hit.Damage = damage;
        hit.Point.set(0, 0, 990);
        return Prop.BeAttacked(&hit);
    }
};

TEST(CActorDestoryAbleTest, AnswersEffectsAndAwardsByAttackTypeAndHitPoints)
{
    struct SDestroyCase
    {
        int Type, HitPoints, Damage;
        int Answer;
        DESTROY_ACTOR_STATE State;
        bool Chips, DestroySprite, Awards;
        int DestroyType; // m_nDestroyAttackType after the hit (5 before it)
    };
    const SDestroyCase cases[] = {
        {1, 10, 10, 0, DESTROY_ACTOR_DESTROYED, true, true, true, 1},   // hit points 10, damage 10: destroyed
        {3, 10, 50, 0, DESTROY_ACTOR_DESTROYED, true, true, true, 3},   // the hip attack breaks with awards
        {0, 10, 10, 0, DESTROY_ACTOR_DESTROYED, true, true, false, 0},  // an enemy's blow: no awards
        {9, 10, 10, 0, DESTROY_ACTOR_DESTROYED, false, true, false, 5}, // a mechanism: sprite only
        {6, 10, 10, 0, DESTROY_ACTOR_DESTROYED, false, true, false, 5}, // a rolling ball: sprite only
        {1, 11, 10, 1, DESTROY_ACTOR_SHAKE, true, false, false, 5},     // one point left: shakes
        {6, 20, 10, 1, DESTROY_ACTOR_SHAKE, false, false, false, 5},    // a surviving roll shakes without chips
        {9, 20, 10, 1, DESTROY_ACTOR_SHAKE, true, false, false, 5},     // a surviving mechanism hit shows chips
        {1, 10, 0, 1, DESTROY_ACTOR_SHAKE, true, false, false, 5},      // no damage still counts as a hit
        {1, 10, -5, 1, DESTROY_ACTOR_SHAKE, true, false, false, 5},
    };
    for (const SDestroyCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " hp " << c.HitPoints << " damage " << c.Damage);
        SDestroyStage stage({c.HitPoints, 0, 3, 1, 1});
        prop_test::SAwardLog awards;
        stage.Prop.m_nDestroyAttackType = 5;
        EXPECT_EQ(stage.Hit(c.Type, c.Damage), c.Answer);
        EXPECT_EQ(stage.Prop.m_eDestroyState, c.State);
        EXPECT_EQ(!stage.Prop.m_ChipTypes.empty(), c.Chips);
        EXPECT_EQ(stage.Prop.m_nDestroyEffects, c.DestroySprite ? 1 : 0);
        EXPECT_EQ(stage.Prop.m_nDestroyAttackType, c.DestroyType);
        EXPECT_EQ(awards.Calls.size(), c.Awards ? 2u : 0u);
        if (c.State == DESTROY_ACTOR_DESTROYED)
        {
            EXPECT_EQ(stage.Prop.m_pProperty[0], 0);
            EXPECT_FALSE(stage.Prop.IsActivate());
            EXPECT_FALSE(stage.Prop.IsVisiable());
            EXPECT_EQ(stage.Prop.m_pPhysicsGeom, nullptr);
            EXPECT_EQ(stage.Prop.GetBeAttackBox(), nullptr);
            EXPECT_FALSE(stage.Prop.IsAttackAble(ATTACKTER_TYPE_COMBAT));
        }
        else
        {
            EXPECT_EQ(stage.Prop.m_pProperty[0], c.HitPoints - c.Damage);
            EXPECT_EQ(stage.Prop.m_nShakeCount, 6);
            EXPECT_NE(stage.Prop.GetBeAttackBox(), nullptr);
        }
        if (c.Awards)
        {
            // Properties 1-2 then 3-4, from the prop away from the hero at the origin: along +z.
            EXPECT_EQ(awards.Calls[0].nKind, 0);
            EXPECT_EQ(awards.Calls[0].nCount, 3);
            EXPECT_EQ(awards.Calls[1].nKind, 1);
            EXPECT_EQ(awards.Calls[1].nCount, 1);
            for (const SAwardBounsCall& call : awards.Calls)
            {
                EXPECT_EQ(call.vFrom, vector3df(0, 0, 1000));
                EXPECT_EQ(call.vDirection, vector3df(0, 0, 1));
                EXPECT_EQ(call.nLifeTime, 0);
            }
        }
    }
}

TEST(CActorDestoryAbleTest, AShakenPropSwaysRightAndLeftAndRefusesHitsMeanwhile)
{
    SDestroyStage stage({30});
    CDestroyProbe& prop = stage.Prop;
    EXPECT_TRUE(prop.IsAttackAble(ATTACKTER_TYPE_COMBAT));
    EXPECT_EQ(stage.Hit(1, 10), 1);
    // (c / 2) x 3 from c = 6 down, odd counts to the left.
    const float offsets[] = {9, -6, 6, -3, 3, 0};
    for (float offset : offsets)
    {
        EXPECT_FALSE(prop.IsAttackAble(ATTACKTER_TYPE_COMBAT)) << "a second hit in the next update is refused";
        EXPECT_FALSE(prop.IsAttackAble(ATTACKTER_TYPE_MECHANISM));
        prop.Update();
        EXPECT_EQ(prop.m_pSceneNode->getPosition(), vector3df(offset, 0, 1000)) << offset;
    }
    EXPECT_EQ(prop.m_eDestroyState, DESTROY_ACTOR_NORMAL);
    EXPECT_TRUE(prop.IsAttackAble(ATTACKTER_TYPE_COMBAT));
    prop.m_pSceneNode->setPosition(vector3df(1, 2, 3));
    prop.Update();
    EXPECT_EQ(prop.m_pSceneNode->getPosition(), vector3df(0, 0, 1000)) << "intact: at the position";

    // A hidden prop's node is left where it is, and its shake waits.
    EXPECT_EQ(stage.Hit(1, 10), 1);
    prop.SetVisiable(false);
    prop.m_pSceneNode->setPosition(vector3df(1, 2, 3));
    prop.Update();
    EXPECT_EQ(prop.m_pSceneNode->getPosition(), vector3df(1, 2, 3));
    EXPECT_EQ(prop.m_nShakeCount, 6);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(CActor_DestoryAble::ShakeOffset(6 - c), static_cast<int>(offsets[c]));
}

TEST(CActorDestoryAbleTest, TheScriptRebuildKeepsNoHitPoints)
{
    SDestroyStage stage({10, -1, 3, 0, 0});
    CDestroyProbe& prop = stage.Prop;
    prop.METHOD_ACTIVATE(1);
    EXPECT_EQ(prop.m_nResets, 0) << "an intact prop is not rebuilt";
    prop_test::SAwardLog awards;
    EXPECT_EQ(stage.Hit(1, 10), 0);
    prop.METHOD_ACTIVATE(0);
    EXPECT_EQ(prop.m_eDestroyState, DESTROY_ACTOR_DESTROYED) << "0 rebuilds nothing";
    prop.m_bInView = 1;
    prop.METHOD_ACTIVATE(1);
    EXPECT_EQ(prop.m_eDestroyState, DESTROY_ACTOR_NORMAL);
    EXPECT_TRUE(prop.IsActivate());
    EXPECT_FALSE(prop.IsVisiable()) << "hidden until the camera shows it";
    EXPECT_EQ(prop.m_bInView, 0);
    EXPECT_EQ(prop.m_nResets, 1);
    EXPECT_NE(prop.m_pPhysicsGeom, nullptr);
    EXPECT_EQ(prop.m_pProperty[0], 0);
    // Without hit points the next hit of any damage destroys it again.
    EXPECT_EQ(stage.Hit(1, 1), 0);
    EXPECT_EQ(prop.m_eDestroyState, DESTROY_ACTOR_DESTROYED);
    // The first award's kind -1 still asks; the count 0 of the second does not.
    ASSERT_EQ(awards.Calls.size(), 2u);
    EXPECT_EQ(awards.Calls[0].nKind, -1);
    EXPECT_EQ(awards.Calls[1].nKind, -1);
}

TEST(CActorDestoryAbleTest, ACinematicSetsTheStateAndBreaksWithoutAwards)
{
    SDestroyStage stage({10, 0, 3, 0, 0});
    CDestroyProbe& prop = stage.Prop;
    prop_test::SAwardLog awards;
    prop.SetCinematicState(1);
    EXPECT_EQ(prop.m_eDestroyState, DESTROY_ACTOR_SHAKE);
    EXPECT_EQ(prop.m_nShakeCount, 6);
    prop.SetCinematicState(7);
    EXPECT_EQ(prop.m_eDestroyState, DESTROY_ACTOR_SHAKE) << "outside 0 to 2: refused";
    prop.SetCinematicState(2);
    EXPECT_EQ(prop.m_eDestroyState, DESTROY_ACTOR_DESTROYED);
    EXPECT_EQ(prop.m_nDestroyEffects, 1);
    EXPECT_TRUE(prop.m_ChipTypes.empty());
    EXPECT_TRUE(awards.Calls.empty());
    EXPECT_EQ(prop.m_pPhysicsGeom, nullptr);
    EXPECT_EQ(prop.m_pProperty[0], 10) << "the cinematic leaves the hit points";
}

TEST(CActorDestoryAbleTest, ARecordWithFewerPropertiesReadsZeros)
{
    // One property: the hit points; the awards read 0 (kind 0, count 0): nothing is asked.
    SDestroyStage stage({5});
    prop_test::SAwardLog awards;
    EXPECT_EQ(stage.Hit(1, 5), 0);
    EXPECT_TRUE(awards.Calls.empty());
    // No property at all: 0 hit points, so any hit destroys.
    SDestroyStage bare({});
    EXPECT_EQ(bare.Hit(1, 0), 0);
    EXPECT_EQ(bare.Prop.m_eDestroyState, DESTROY_ACTOR_DESTROYED);
}

} // namespace
