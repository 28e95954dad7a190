// The flying hero's apples on the content-built stage with the real hero, in both frame modes. He stands on the
// ground and the test throws them as his flying stage's throw does (the current apple into the hand as a throw
// begins, the release along the aim, the apples in flight stepped every frame with the hero's frame time). The
// pool, the hand, the straight flight with its roll and its 4 s, the homing turn toward a target ahead only, a
// target that hides, goes or lies behind, and the strike on any actor the hit test accepts, never the hero.
#include "tests/game/bosses/projectiles/GooseStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/bosses/projectiles/CActor_WeaponFlyApple.h"
#include "game/bosses/projectiles/tables/FlyAppleTables.h"
#include "tools/content/CDemoProjectilesGoose.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The file's helpers see the shared stage through its own namespace: the test files of a folder are compiled
// together, and using-directives in one anonymous namespace would reach the others.
namespace fly_apple_tests
{

using namespace goose_test;
using fly_apple_tables::FLY_APPLES;

namespace
{

constexpr float APPLE_TEST_PI = 3.14159265358979f;

//! An actor the hit test accepts: active, visible, attackable, a 100-unit box about its place; it keeps its hits.
class CAppleTarget : public CActorBase
{
public:
    void InitForTemp() override
    {
        SetActive(true);
        SetVisiable(true);
    }
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    irr::core::aabbox3df* GetBeAttackBox() override
    {
        m_Box = irr::core::aabbox3df(m_vPos - vector3df(100, 100, 100), m_vPos + vector3df(100, 100, 100));
        return &m_Box;
    }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_Hits.push_back(*hit);
        return 1;
    }
    irr::core::aabbox3df m_Box;
    std::vector<ATTACK_PARAM> m_Hits;
};

CActorBase* AppleTargetFactory(int id)
{
    return id == 1 ? new CAppleTarget() : nullptr;
}

//! The stage with the hero's apples made, and the throw as the flying stage makes it.
struct SAppleStage
{
    explicit SAppleStage(int mode) : s(mode)
    {
        if (!s.m_bLoaded)
            return;
        CActorBase::SetFactories(&enemy_stage::MakePlaced, &AppleTargetFactory);
        s.hero->MakeFlyApples();
    }
    bool Ready() const { return s.m_bLoaded && s.hero->m_pFlyApple[0]; }
    CActor_WeaponFlyApple* Apple(int i) const { return s.hero->m_pFlyApple[i]; }

    //! A target made as a temporary actor of the stage at a place.
    CAppleTarget* Target(const vector3df& at)
    {
        auto* t = dynamic_cast<CAppleTarget*>(s.Actors()->CreateTempActor(1));
        if (t)
            t->m_vPos = at;
        return t;
    }

    //! A level frame with the hero standing at his start, then the apples that are active stepped with his frame
    //! time.
    void Frame()
    {
        s.Stand(static_cast<float>(HERO_AT[0]), static_cast<float>(HERO_AT[1]));
        s.Frame();
        for (CActor_WeaponFlyApple* apple : s.hero->m_pFlyApple)
            if (apple && apple->IsActivate())
            {
                apple->m_fFrameTime = s.hero->m_fFrameTime;
                apple->Update();
            }
    }

    //! The throw: the current apple into the hand, frames in hand, then released (homing at a target) along dir.
    CActor_WeaponFlyApple* Throw(int framesInHand, CActorBase* target, const vector3df& dir)
    {
        CActor_WeaponFlyApple* apple = Apple(s.hero->m_nAppleIndex);
        apple->EnterState(CActor_WeaponFlyApple::STATE_HAND);
        for (int f = 0; f < framesInHand; ++f)
            Frame();
        apple->SetTarget(target, dir, target ? CActor_WeaponFlyApple::TYPE_HOMING : CActor_WeaponFlyApple::TYPE_STRAIGHT);
        s.hero->m_nAppleIndex = (s.hero->m_nAppleIndex + 1) % FLY_APPLES;
        return apple;
    }

    float Factor() const { return static_cast<float>(s.FrameMs()) / 66.666664f; }

    SGooseStage s;
};

void AppleExpectNear(const vector3df& got, const vector3df& want, float tolerance)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

TEST(CFlyAppleTest, TheFlyingHeroMakesEightApplesThatWaitGoneOnHisLevel)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SGooseStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        // The same hero set up again as the flying stage's (level type 157): it makes its apples itself.
        ASSERT_EQ(s.hero->m_pFlyApple[0], nullptr);
        s.hero->m_pLevelObject->m_Record.Type = 157;
        s.hero->Initialize();
        ASSERT_EQ(s.hero->m_nType, 157);
        EXPECT_EQ(s.hero->m_nAppleIndex, 0);
        for (int i = 0; i < FLY_APPLES; ++i)
        {
            SCOPED_TRACE(testing::Message() << "apple " << i);
            CActor_WeaponFlyApple* apple = s.hero->m_pFlyApple[i];
            ASSERT_NE(apple, nullptr);
            EXPECT_EQ(apple->GetState(), CActor_WeaponFlyApple::STATE_GONE);
            EXPECT_FALSE(apple->IsActivate());
            EXPECT_FALSE(apple->IsVisiable());
            EXPECT_EQ(apple->m_nType, 157);
            EXPECT_EQ(apple->m_pBackGround, s.hero->m_pBackGround);
            EXPECT_EQ(apple->m_pAIManager, s.hero->m_pAIManager);
            EXPECT_EQ(apple->m_vPos, s.hero->m_vPos);
            EXPECT_EQ(apple->m_fSpin, 0.0f);
            ASSERT_NE(apple->m_pSceneNode, nullptr);
            EXPECT_EQ(apple->m_pSceneNode->getParent(), CIrrDevice::GetSceneManager()->getRootSceneNode());
            EXPECT_EQ(apple->m_pSceneNode->getScale(), vector3df(10, 10, 10));
        }
        // A second set-up keeps the same apples.
        CActor_WeaponFlyApple* first = s.hero->m_pFlyApple[0];
        s.hero->Initialize();
        EXPECT_EQ(s.hero->m_pFlyApple[0], first);
    }
}

TEST(CFlyAppleTest, InTheHandItHangsFromTheRightHandAtScale15AndItsFlightTimeRunsUntilTheThrow)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SAppleStage a(mode);
        ASSERT_TRUE(a.Ready());
        irr::scene::ISceneNode* hand = a.s.hero->m_pSceneNode->getSceneNodeFromName("Bip01_R_Hand");
        ASSERT_NE(hand, nullptr);
        CActor_WeaponFlyApple* apple = a.Apple(0);
        apple->m_fFlyTime = 123.0f;
        apple->EnterState(CActor_WeaponFlyApple::STATE_HAND);
        EXPECT_EQ(apple->m_pSceneNode->getParent(), hand);
        EXPECT_EQ(apple->m_pSceneNode->getScale(), vector3df(15, 15, 15));
        EXPECT_EQ(apple->m_pSceneNode->getPosition(), vector3df(0, 0, 0));
        EXPECT_EQ(apple->m_pSceneNode->getRotation(), irr::core::quaternion(0, 0, 0, 1));
        EXPECT_EQ(apple->m_vPos, vector3df(0, 0, 0));
        EXPECT_TRUE(apple->IsActivate());
        EXPECT_TRUE(apple->IsVisiable());
        EXPECT_EQ(apple->m_nStateFrames, 0);
        for (int f = 1; f <= 5; ++f)
            a.Frame();
        EXPECT_EQ(apple->m_nStateFrames, 5);
        EXPECT_FLOAT_EQ(apple->m_fFlyTime, 123.0f + 5.0f * static_cast<float>(a.s.FrameMs()));
        // Still in the hand: it goes where the hand goes.
        EXPECT_EQ(apple->m_vPos, vector3df(0, 0, 0));
        const vector3df held = apple->m_pSceneNode->getAbsolutePosition();
        AppleExpectNear(held, hand->getAbsolutePosition(), 0.01f);
        // The throw: in flight from where the hand held it, under the root, at scale 10, its time from 0.
        apple->SetTarget(nullptr, vector3df(0, 0, 3), CActor_WeaponFlyApple::TYPE_STRAIGHT);
        EXPECT_EQ(apple->GetState(), CActor_WeaponFlyApple::STATE_FLY);
        EXPECT_EQ(apple->m_vPos, held);
        EXPECT_EQ(apple->m_vDirection, vector3df(0, 0, 1));
        EXPECT_EQ(apple->m_fFlyTime, 0.0f);
        EXPECT_EQ(apple->m_nStateFrames, 0);
        EXPECT_EQ(apple->m_pTarget, nullptr);
        EXPECT_EQ(apple->m_pSceneNode->getParent(), CIrrDevice::GetSceneManager()->getRootSceneNode());
        EXPECT_EQ(apple->m_pSceneNode->getPosition(), held);
        EXPECT_EQ(apple->m_pSceneNode->getScale(), vector3df(10, 10, 10));
    }
}

TEST(CFlyAppleTest, AStraightAppleFlies800AFrameFactorRollingAQuarterTurnEach800AndIsGoneAfter4s)
{
    // 60 ms: f = 0.9, 720 a frame; 30 ms: f = 0.45, 360 a frame (12000 a second either way). The spin grows by
    // the step x (pi / 2) / 800. The time limit is asked in each step before the frame's time is added: the
    // flight time exceeds 4000 first before update 68 (67 x 60 = 4020) or 135 (134 x 30 = 4020), which still
    // moves it and then ends it.
    struct SCase
    {
        int Mode;
        float Step;
        int Last;
    };
    for (const SCase& c : {SCase{0, 720.0f, 68}, SCase{1, 360.0f, 135}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        SAppleStage a(c.Mode);
        ASSERT_TRUE(a.Ready());
        // Thrown straight up, into empty sky.
        CActor_WeaponFlyApple* apple = a.Throw(2, nullptr, vector3df(0, 1, 0));
        const vector3df start = apple->m_vPos;
        for (int k = 1; k <= c.Last; ++k)
        {
            a.Frame();
            SCOPED_TRACE(testing::Message() << "update " << k);
            ASSERT_EQ(apple->IsActivate(), k < c.Last);
            AppleExpectNear(apple->m_vPos, start + vector3df(0, c.Step * static_cast<float>(k), 0), 0.05f);
            EXPECT_NEAR(apple->m_vPrevPos.Y, start.Y + c.Step * static_cast<float>(k - 1), 0.05f);
            EXPECT_NEAR(apple->m_fSpin, c.Step * static_cast<float>(k) * (APPLE_TEST_PI / 2.0f) / 800.0f, 1e-3f);
        }
        EXPECT_EQ(apple->GetState(), CActor_WeaponFlyApple::STATE_GONE);
        EXPECT_FALSE(apple->IsVisiable());
        EXPECT_FALSE(apple->m_pSceneNode->isVisible());
        // Gone, it does nothing more.
        const vector3df end = apple->m_vPos;
        apple->m_fFrameTime = 60.0f;
        apple->Update();
        EXPECT_EQ(apple->m_vPos, end);
    }
}

TEST(CFlyAppleTest, TheNodeLooksAlongTheFlightAndRollsForwardWithTheSpin)
{
    // Thrown along +x: the heading of (1, 0) is 0x4000, a quarter turn; the yaw is that in radians plus half a
    // turn (3 pi / 2), the roll -spin about x: yaw (0, sin 3pi/4, 0, cos 3pi/4) x roll (sin(-s/2), 0, 0,
    // cos(-s/2)) = (cy sx, sy cx, -sy sx, cy cx).
    SAppleStage a(0);
    ASSERT_TRUE(a.Ready());
    CActor_WeaponFlyApple* apple = a.Throw(1, nullptr, vector3df(1, 0, 0));
    for (int k = 0; k < 3; ++k)
        a.Frame();
    const float spin = 3.0f * 720.0f * (APPLE_TEST_PI / 2.0f) / 800.0f;
    const float sy = std::sin(3.0f * APPLE_TEST_PI / 4.0f), cy = std::cos(3.0f * APPLE_TEST_PI / 4.0f);
    const float sx = std::sin(-spin / 2.0f), cx = std::cos(-spin / 2.0f);
    const irr::core::quaternion q = apple->m_pSceneNode->getRotation();
    EXPECT_NEAR(q.X, cy * sx, 1e-4f);
    EXPECT_NEAR(q.Y, sy * cx, 1e-4f);
    EXPECT_NEAR(q.Z, -sy * sx, 1e-4f);
    EXPECT_NEAR(q.W, cy * cx, 1e-4f);
    EXPECT_EQ(apple->m_pSceneNode->getPosition(), apple->m_vPos);
}

TEST(CFlyAppleTest, AHomingAppleTurnsAtMost004FAFrameTowardATargetAheadOnly)
{
    // Thrown along +x with its target far ahead 45 degrees toward +z: each update it first steps straight, then
    // turns toward the target by 0.04 f (0.036 rad at 60 ms, 0.018 at 30): after k updates its direction is
    // (cos k t, 0, sin k t) while the target stays farther off than that turn. A target behind (180 degrees)
    // is not followed, nor one that hides or is no longer active: those fly on straight.
    struct SCase
    {
        const char* What;
        double Bearing;
        int Hide; // 0 shown, 1 hidden, 2 inactive
        bool Turns;
    };
    const SCase cases[] = {
        {"ahead", 45.0, 0, true},
        {"ahead to the other side", -45.0, 0, true},
        {"behind", 180.0, 0, false},
        {"just behind the side", 91.0, 0, false},
        {"hidden", 45.0, 1, false},
        {"inactive", 45.0, 2, false},
    };
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << " mode " << mode);
            SAppleStage a(mode);
            ASSERT_TRUE(a.Ready());
            const vector3df from = a.s.hero->m_vPos + vector3df(0, 2000, 0);
            const double b = c.Bearing * APPLE_TEST_PI / 180.0;
            CAppleTarget* target =
                a.Target(from + vector3df(static_cast<float>(40000.0 * std::cos(b)), 0.0f,
                                          static_cast<float>(40000.0 * std::sin(b))));
            ASSERT_NE(target, nullptr);
            if (c.Hide == 1)
                target->SetVisiable(false);
            CActor_WeaponFlyApple* apple = a.Throw(1, target, vector3df(1, 0, 0));
            // Straight from the hand: put it where the test reads it from.
            apple->m_vPos = from;
            EXPECT_EQ(apple->m_pTarget, target);
            if (c.Hide == 2)
                target->SetActive(false);
            const float t = 0.04f * a.Factor();
            const float side = c.Bearing < 0.0 ? -1.0f : 1.0f;
            for (int k = 1; k <= 10; ++k)
            {
                a.Frame();
                if (c.Hide == 2)
                    target->m_nRemoveDelay = 1; // kept for the test, inactive
                SCOPED_TRACE(testing::Message() << "update " << k);
                const float turned = c.Turns ? t * static_cast<float>(k) : 0.0f;
                AppleExpectNear(apple->m_vDirection, vector3df(std::cos(turned), 0.0f, side * std::sin(turned)), 1e-4f);
            }
            EXPECT_TRUE(target->m_Hits.empty());
        }
}

TEST(CFlyAppleTest, ATurnThatWouldPassTheTargetsDirectionTakesItExactly)
{
    // The target 0.01 rad off the flight, 40000 ahead: after the step u = unit(target - position) is less than
    // 0.04 f off: the direction becomes u.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SAppleStage a(mode);
        ASSERT_TRUE(a.Ready());
        const vector3df from = a.s.hero->m_vPos + vector3df(0, 2000, 0);
        const vector3df at = from + vector3df(40000.0f * std::cos(0.01f), 0.0f, 40000.0f * std::sin(0.01f));
        CAppleTarget* target = a.Target(at);
        CActor_WeaponFlyApple* apple = a.Throw(1, target, vector3df(1, 0, 0));
        apple->m_vPos = from;
        a.Frame();
        const vector3df moved = from + vector3df(800.0f * a.Factor(), 0.0f, 0.0f);
        vector3df u = at - moved;
        u.normalize();
        AppleExpectNear(apple->m_vPos, moved, 0.01f);
        AppleExpectNear(apple->m_vDirection, u, 1e-5f);
    }
}

TEST(CFlyAppleTest, AHomingAppleWhoseTargetIsDeletedFliesOnStraight)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SAppleStage a(mode);
        ASSERT_TRUE(a.Ready());
        const vector3df from = a.s.hero->m_vPos + vector3df(0, 2000, 0);
        CAppleTarget* target = a.Target(from + vector3df(28284.0f, 0.0f, 28284.0f));
        CActor_WeaponFlyApple* apple = a.Throw(1, target, vector3df(1, 0, 0));
        apple->m_vPos = from;
        a.Frame();
        const vector3df once = apple->m_vDirection;
        EXPECT_GT(once.Z, 0.0f);
        // It turns inactive; the manager deletes it one update later, and the hero forgets it for his apples.
        target->SetActive(false);
        a.Frame();
        a.Frame();
        EXPECT_EQ(apple->m_pTarget, nullptr);
        const vector3df dir = apple->m_vDirection;
        for (int k = 0; k < 5; ++k)
            a.Frame();
        EXPECT_EQ(apple->m_vDirection, dir);
        EXPECT_TRUE(apple->IsActivate());
    }
}

TEST(CFlyAppleTest, AnAppleStrikesAnyActorItsBoxTouchesForThirtyWithItsSoundAndVanishesButNeverTheHero)
{
    // Thrown from the hand through the hero's own box: he is left out. A target 3000 ahead along the flight:
    // the box of 400 about the apple reaches its box of 100 once the apple is within 500: type 0, damage 30,
    // the hit point the apple's place, the apple the attacker; the hit sound on a channel and the apple gone.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SAppleStage a(mode);
        ASSERT_TRUE(a.Ready());
        prop_test::SPropSounds sounds;
        ASSERT_TRUE(sounds.Vaz->IsInitialized());
        CActor_WeaponFlyApple* apple = a.Throw(2, nullptr, vector3df(0, 0, 1));
        const vector3df start = apple->m_vPos;
        CAppleTarget* target = a.Target(start + vector3df(0, 0, 3000));
        const int hp = a.s.hero->m_nHP;
        const float step = 800.0f * a.Factor();
        // The first update that brings it within 500 along z: 2500 / step, rounded up.
        const int hitAt = static_cast<int>(std::ceil(2500.0f / step));
        for (int k = 1; k <= hitAt; ++k)
        {
            const int before = sounds.Vaz->GetChannelEmitterCount(fly_apple_tables::FLY_APPLE_HIT_SOUND);
            a.Frame();
            SCOPED_TRACE(testing::Message() << "update " << k);
            ASSERT_EQ(target->m_Hits.size(), k < hitAt ? 0u : 1u);
            EXPECT_EQ(apple->IsActivate(), k < hitAt);
            EXPECT_EQ(sounds.Vaz->GetChannelEmitterCount(fly_apple_tables::FLY_APPLE_HIT_SOUND) > before, k == hitAt);
        }
        const ATTACK_PARAM& hit = target->m_Hits[0];
        EXPECT_EQ(hit.Type, ATTACK_TYPE_NORMAL);
        EXPECT_EQ(hit.Damage, 30);
        EXPECT_EQ(hit.Attacker, apple);
        AppleExpectNear(hit.Point, start + vector3df(0, 0, step * static_cast<float>(hitAt)), 0.05f);
        EXPECT_EQ(apple->GetState(), CActor_WeaponFlyApple::STATE_GONE);
        EXPECT_FALSE(apple->m_pSceneNode->isVisible());
        EXPECT_EQ(a.s.hero->m_nHP, hp);
    }
}

} // namespace
} // namespace fly_apple_tests
