// The cart's scene files as outside data: a body without the riders' seats or without clips, a rider without clips;
// each missing part is left out with a log line and the cart still runs its states (a clip that is not there ends at
// once).
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/level/ArchiveMount.h"

#include <gtest/gtest.h>

#include "tests/game/hero/CartAlone.h"
#include "tests/game/hero/HeroStage.h"

#include "game/physics/CM3DXPhysics.h"
#include "game/system/CNDSFile.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"

#include "tools/content/CDemoCart.h"
#include "tools/content/CDemoHeroModels.h"
#include "tools/content/CZipWriter.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

//! The cart's files with some replaced by a still model of no seats and no clips (the blob shadow).
Files CartFilesWith(const std::vector<std::string>& replaced)
{
    Files files = content::CDemoCart::getFiles();
    for (auto& f : files)
        for (const std::string& name : replaced)
            if (f.first == name)
                f.second = content::CDemoHeroModels::buildShadow();
    return files;
}

//! The cart built from files mounted on a null device of its own.
struct SCartScene
{
    explicit SCartScene(const Files& files) : Device(irr::createDevice(irr::video::EDT_NULL))
    {
        CNDSFile::SetFileSystem(Device->getFileSystem());
        content::CZipWriter zip(true);
        for (const auto& f : files)
            zip.addEntry(f.first, f.second, content::EZM_STORED);
        MountArchive(Device->getFileSystem(), Archives, zip);
        Alone = std::make_unique<SCartAlone>(Device->getSceneManager());
        Cart = Alone->Cart;
    }
    ~SCartScene()
    {
        Alone.reset();
        CNDSFile::SetFileSystem(nullptr);
        Device->drop();
    }

    irr::IrrlichtDevice* Device;
    std::vector<std::vector<uint8_t>> Archives;
    std::unique_ptr<SCartAlone> Alone;
    CActor_HeroCart* Cart = nullptr;
};

int Lines(const irr::test::CScopedCaptureLogger& log, const std::string& part)
{
    int n = 0;
    for (const auto& e : log->entries)
        n += e.text.find(part) != std::string::npos ? 1 : 0;
    return n;
}
} // namespace

TEST(CartScene, TheWholeSceneSeatsThreeRidersWithTheirClips)
{
    irr::test::CScopedCaptureLogger log;
    SCartScene scene(content::CDemoCart::getFiles());
    CActor_HeroCart& cart = *scene.Cart;
    EXPECT_EQ(Lines(log, "is skipped"), 0);
    ASSERT_NE(cart.m_pTimeline, nullptr);
    EXPECT_EQ(cart.m_pTimeline->getClipCount(), content::CDemoCart::CART_CLIPS);
    for (irr::scene::ITimelineController* t :
         {cart.m_pGarvoRiderTimeline, cart.m_pCorlaRiderTimeline, cart.m_pCatRiderTimeline})
    {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getClipCount(), content::CDemoCart::RIDER_CLIPS);
    }
    // The part clips the states play: every rider takes it.
    for (int clip : {0, 1, 2, 3, 5, 6, 7, 9})
    {
        cart.SetCurrentAnimation_Part(clip, false);
        EXPECT_EQ(cart.m_nPartClip, clip);
        EXPECT_EQ(cart.m_pCatRiderTimeline->getCurrentClipIndex(), clip);
    }
    // A clip the scene does not hold plays nothing, with a log line.
    cart.SetCurrentAnimation(0, true);
    cart.SetCurrentAnimation(16, false);
    EXPECT_EQ(cart.m_nCurAnim, 0);
    EXPECT_EQ(Lines(log, "has no clip 16"), 1);
}

TEST(CartScene, AMissingPartIsLeftOutWithALogLineAndTheCartStillRuns)
{
    const struct
    {
        const char* Replaced;
        bool Seated[3]; //!< hero, heroine, cat
        const char* Line;
        int Lines;
    } cases[] = {
        {"Actors/mule_cart_anim_mao.bdae", {true, true, false}, "is skipped (no animation)", 1},
        {"Actors/mule_cart_anim.bdae", {false, false, false}, "is skipped (no such node)", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Replaced);
        irr::test::CScopedCaptureLogger log;
        SCartScene scene(CartFilesWith({c.Replaced}));
        CActor_HeroCart& cart = *scene.Cart;
        ASSERT_NE(cart.m_pSceneNode, nullptr);
        const bool body = std::string(c.Replaced) != "Actors/mule_cart_anim.bdae";
        EXPECT_EQ(cart.m_pTimeline != nullptr, body);
        irr::scene::ISceneNode* riders[3] = {cart.m_pGarvoRider, cart.m_pCorlaRider, cart.m_pCatRider};
        irr::scene::ITimelineController* clocks[3] = {cart.m_pGarvoRiderTimeline, cart.m_pCorlaRiderTimeline,
                                                       cart.m_pCatRiderTimeline};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(riders[i] != nullptr, c.Seated[i]) << i;
            EXPECT_EQ(clocks[i] != nullptr, c.Seated[i]) << i;
        }
        EXPECT_EQ(Lines(log, c.Line), c.Lines);
        // The riders left take the part clip.
        cart.SetCurrentAnimation_Part(3, true);
        for (int i = 0; i < 3; ++i)
            if (clocks[i])
                EXPECT_EQ(clocks[i]->getCurrentClipIndex(), 3) << i;
        // No ready/go without a play session: it runs; a jump (its clips ending at once when missing) lands and
        // runs on, and so does a hurt.
        scene.Alone->Frames(2);
        EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
        cart.SetState(HERO_STATE_JUMP, 0, 0);
        scene.Alone->Frames(90);
        EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
        cart.SetState(HERO_STATE_HURT, 0, 0);
        scene.Alone->Frames(30);
        EXPECT_EQ(cart.m_nState, HERO_STATE_RUN);
    }
}

TEST(CartGround, BurningGroundHurtsTheCartOnlyWhenOpenToIt)
{
    // The hero tests' collision world: burning ground (kind 2) west of x 0 and north of z -2000.
    const struct
    {
        HERO_STATE State;
        int Invincible;
        HERO_STATE After;
        int Hp;
    } cases[] = {
        {HERO_STATE_RUN, 0, HERO_STATE_HURT, 90},
        {HERO_STATE_WAIT, 0, HERO_STATE_HURT, 90},
        {HERO_STATE_CART_SWERVE_L, 0, HERO_STATE_HURT, 90},
        {HERO_STATE_RUN, 5, HERO_STATE_RUN, 100},   // still invulnerable
        {HERO_STATE_JUMP, 0, HERO_STATE_JUMP, 100},   // in the air: only the landing burns
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.State << " " << c.Invincible);
        SCartAlone alone(nullptr);
        ASSERT_TRUE(alone.LoadGround(hero_test::BuildStageCollision()));
        CActor_HeroCart& cart = *alone.Cart;
        cart.m_vPos.set(-1000.0f, 0.0f, -3000.0f);
        cart.m_vFootPos = cart.m_vPos;
        cart.SetState(c.State, 0, 0);
        cart.m_nInvincible = c.Invincible;
        alone.Frames(1);
        EXPECT_EQ(cart.m_nGroundKind, 2);
        EXPECT_EQ(cart.m_nState, c.After);
        EXPECT_EQ(cart.m_nHP, c.Hp);
        EXPECT_EQ(cart.PROPERTY_GET(0), c.Hp);
    }
}

TEST(CartScene, LevelType174MakesTheCartHero)
{
    CGameObject_Actor record;
    record.m_Record.Type = 174;
    record.m_Record.Active = 1;
    record.m_Record.PropertyCount = 1;
    record.m_pProperties = new int[1]{80};
    std::unique_ptr<CActorBase> made(CActorBase::CreateActor(&record));
    auto* cart = dynamic_cast<CActor_HeroCart*>(made.get());
    ASSERT_NE(cart, nullptr);
    EXPECT_TRUE(cart->IsHero());
    EXPECT_EQ(cart->m_nHP, 80);
    EXPECT_EQ(cart->m_bCompanion, 1);
    EXPECT_EQ(cart->m_nFormFlag, 1);
    EXPECT_EQ(cart->m_nState, HERO_STATE_PREWAIT);
}

TEST(CartGround, LandingOnAnEnemyStompsItWhenItCanBeHurtAndBouncesEitherWay)
{
    for (bool attackable : {true, false})
    {
        SCOPED_TRACE(attackable);
        SCartAlone alone(nullptr);
        CActor_HeroCart& cart = *alone.Cart;
        hero_test::CTargetActor enemy;
        enemy.m_bAttackable = attackable;
        cart.SetState(HERO_STATE_JUMP, 0, 0);
        cart.m_nSubState = 1;
        cart.m_fBodyY = cart.m_vPos.Y + 5.0f;
        cart.m_fVSpeed = -20.0f;
        cart.m_pStandActor = &enemy;
        alone.Frames(1);
        EXPECT_EQ(enemy.m_nHits, attackable ? 1 : 0);
        if (attackable)
        {
            EXPECT_EQ(enemy.m_nLastType, 3);
            EXPECT_EQ(enemy.m_nLastDamage, 10);
        }
        // The bounce: Jump again from its start, of the second kind.
        EXPECT_EQ(cart.m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(cart.m_nSubState, 0);
        EXPECT_EQ(cart.m_nJumpKind, 1);
        cart.m_pStandActor = nullptr;
    }
}
