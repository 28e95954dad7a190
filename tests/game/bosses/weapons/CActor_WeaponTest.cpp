// The hero's weapons on the content-built troll stage (flat ground at height 0): the throw speed's clamp, the offers
// by size and facing, the release past 200 ms of the hero's throw, the straight flight's fall, landing and slide
// (hitting all the way, the hero spared), the drops, the aimed stone's arc and its 100-point hit on the dragon, the
// ally's toss to the hero's feet, the shackle's scales and lock, the script methods, and the 16-byte records.
#include "tests/game/enemies/EnemyHitTarget.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CActor_Weapon.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CDemoHeroWeapons.h"
#include "tools/content/CDemoTrolls.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace weapon_tests
{
namespace
{

using irr::core::vector3df;

//! A weapon that keeps the sounds it plays.
class CListeningWeapon : public CActor_Weapon
{
public:
    void PlayProjectileSound(int id) override { m_Sounds.push_back(id); }
    std::vector<int> m_Sounds;
};

//! A stand-in for the dragon: a body with a spine and two hands, whose hit box is the point of its spine; it keeps
//! the blows that reach it through the manager's boxes.
class CCatchingDragon : public enemytest::CEnemyHitTarget
{
public:
    vector3df m_vSpinePoint;
};

//! The troll stage in a frame mode; the hero waits far from the weapons' paths, facing +x.
struct SWeaponStage : enemy_play::CEnemyPlayStage
{
    explicit SWeaponStage(int mode = 0) : CEnemyPlayStage(content::CDemoTrolls::STAGE, mode)
    {
        if (m_bLoaded)
            HoldHero(vector3df(1800, 0, -1800), vector3df(1, 0, 0));
    }

    //! Hands a run-time actor to the manager, which deletes it with the level.
    void Own(CActorBase* actor)
    {
        CActorsManager* actors = m_AI.GetActorsManager();
        actor->m_pAIManager = &m_AI;
        actor->m_pBackGround = m_AI.GetBackGround();
        actor->m_pSceneManager = hero->m_pSceneManager;
        actor->m_pDriver = hero->m_pDriver;
        actor->m_pGame = hero->m_pGame;
        actor->m_bTempActor = 1;
        actor->SetActive(true);
        actors->m_ppActors[actors->m_nActorCount++] = actor;
        ++actors->m_nTempCount;
    }

    //! A weapon of a level type at a place, set up as a placed one (its model by type, on the ground).
    template <class W = CActor_Weapon>
    W* Weapon(int type, const vector3df& at)
    {
        W* w = new W();
        Own(w);
        w->m_nType = type;
        w->m_vPos = at;
        w->Initialize();
        return w;
    }

    //! One update of the weapon alone at a frame time (the level does not run: the hero keeps what the test set).
    static void Step(CActor_Weapon* w, float ms)
    {
        w->m_fFrameTime = ms;
        w->Update();
    }

    //! A stand-in dragon with a spine and two hands under its node, known to the manager as its dragon.
    CCatchingDragon* Dragon(const vector3df& at)
    {
        auto* dragon = new CCatchingDragon();
        Own(dragon);
        dragon->m_vPos = at;
        irr::scene::ISceneManager* scene = hero->m_pSceneManager;
        // The actor keeps a reference of its own, as it does of a loaded model.
        dragon->m_pSceneNode = scene->addEmptySceneNode(scene->getRootSceneNode());
        dragon->m_pSceneNode->grab();
        dragon->m_pSceneNode->setPosition(at);
        const char* names[3] = {"Bip01_Spine", "Bip01_L_Hand", "Bip01_R_Hand"};
        const vector3df places[3] = {vector3df(0, 1500, 0), vector3df(800, 1200, 0), vector3df(-800, 1200, 0)};
        for (int i = 0; i < 3; ++i)
        {
            irr::scene::ISceneNode* n = scene->addEmptySceneNode(dragon->m_pSceneNode);
            n->setName(names[i]);
            n->setPosition(places[i]);
        }
        dragon->m_pSceneNode->updateAbsolutePosition(true);
        dragon->m_vSpinePoint = at + vector3df(0, 1500, 0);
        dragon->m_Box = irr::core::aabbox3df(dragon->m_vSpinePoint, dragon->m_vSpinePoint);
        m_AI.GetActorsManager()->m_pBossDragon = dragon;
        return dragon;
    }

    ~SWeaponStage()
    {
        if (CActorsManager* actors = m_AI.GetActorsManager())
            actors->m_pBossDragon = nullptr;
    }
};

const int MODES[] = {1, 0};

TEST(CActor_WeaponTest, TheThrowSpeedIsKeptWithin80And200)
{
    struct SCase
    {
        float Asked, Kept;
    } cases[] = {{300.0f, 200.0f}, {50.0f, 80.0f}, {160.0f, 160.0f}, {80.0f, 80.0f}, {200.0f, 200.0f},
                 {79.5f, 80.0f},   {200.5f, 200.0f}, {-10.0f, 80.0f}};
    CActor_Weapon w;
    EXPECT_EQ(w.m_fThrowSpeed, 160.0f) << "the default";
    for (const SCase& c : cases)
    {
        w.SetThrowSpeed(c.Asked);
        EXPECT_EQ(w.m_fThrowSpeed, c.Kept) << c.Asked;
    }
}

TEST(CActor_WeaponTest, SizesDirectionsAndModelsByType)
{
    struct SCase
    {
        int Type;
        float Size;
        bool AnySide;
        const char* Model;
    } cases[] = {{96, 400.0f, false, "Actors/w_tree.bdae"},
                 {133, 400.0f, true, "Actors/weapons_stone.bdae"},
                 {200, 400.0f, true, "Actors/weapons_stone.bdae"},
                 {241, 400.0f, false, "Actors/saoba_2.bdae"},
                 {250, 1500.0f, true, "Actors/dragon_kao_shou.bdae"}};
    for (const SCase& c : cases)
    {
        CActor_Weapon w;
        w.m_nType = c.Type;
        w.m_nAngleY = 0x1234;
        EXPECT_EQ(w.GetWeaponSize(), c.Size) << c.Type;
        EXPECT_EQ(w.GetWeaponDirection(), c.AnySide ? -1 : 0x1234) << c.Type;
        EXPECT_STREQ(CActor_Weapon::ModelOf(c.Type), c.Model) << c.Type;
        for (int state = 0; state <= 10; ++state)
        {
            w.m_nState = state;
            EXPECT_EQ(w.IsWeaponActor(), state == 0) << c.Type << " in state " << state;
        }
    }
}

TEST(CActor_WeaponTest, EachTypeLoadsItsContentModelWithItsSettlingClip)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    for (int type : {96, 133, 200, 241, 250})
    {
        CActor_Weapon* w = s.Weapon(type, vector3df(1000, 0, -1500));
        ASSERT_NE(w->m_pSceneNode, nullptr) << type;
        EXPECT_NE(w->m_pSceneNode->getSceneNodeFromName("Dummy01"), nullptr) << type;
        ASSERT_NE(w->m_pTimeline, nullptr) << type;
        ASSERT_EQ(w->m_pTimeline->getClipCount(), 1) << type;
        EXPECT_EQ(w->m_pTimeline->getClipLength(0), content::CDemoHeroWeapons::SETTLE_MS) << type;
        const float scale = type == 250 ? 1.0f : 0.2f;
        EXPECT_EQ(w->m_pSceneNode->getScale(), vector3df(scale, scale, scale)) << type;
        // A stone's model stands 80 above its place.
        const float lift = type == 133 || type == 200 ? 80.0f : 0.0f;
        EXPECT_EQ(w->m_pSceneNode->getPosition(), w->m_vPos + vector3df(0, lift, 0)) << type;
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
    }
}

TEST(CActor_WeaponTest, TheManagerOffersAWeaponWithinItsSizeAndTheClubOnlyWhenFaced)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CActorsManager* actors = s.m_AI.GetActorsManager();
    // Every place tried lies on the flat ground (x and z within 2000).
    const vector3df heroAt(1500, 0, -1800);
    s.HoldHero(heroAt, vector3df(1, 0, 0));
    // The hero faces +x; the weapon stands at a distance along a direction from him.
    struct SCase
    {
        int Type;
        float Distance;
        vector3df Direction;
        bool Offered;
    } cases[] = {
        {250, 1499.0f, vector3df(-1, 0, 0), true},  // the shackle from behind
        {250, 1501.0f, vector3df(-1, 0, 0), false}, // just too far
        {96, 399.0f, vector3df(1, 0, 0), true},     // the club ahead
        {96, 399.0f, vector3df(1, 0, 1), true},     // an eighth of a turn aside
        {96, 399.0f, vector3df(-1, 0, 0), false},   // behind him
        {96, 399.0f, vector3df(-1, 0, 3), false},   // more than a quarter turn aside
        {96, 401.0f, vector3df(1, 0, 0), false},    // just too far
        {133, 399.0f, vector3df(-1, 0, 0), true},   // a stone from any side
        {200, 401.0f, vector3df(0, 0, 1), false},
    };
    for (const SCase& c : cases)
    {
        const vector3df d = c.Direction / c.Direction.getLength();
        CActor_Weapon* w = s.Weapon(c.Type, heroAt + d * c.Distance);
        w->CalculateToHeroDistance();
        EXPECT_NEAR(w->m_fHeroDistance, c.Distance, 0.5f);
        EXPECT_EQ(actors->IsHeroNearWeaponActor() == w, c.Offered) << c.Type << " at " << c.Distance;
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE); // out of the next case's way
        EXPECT_EQ(actors->IsHeroNearWeaponActor(), nullptr) << "only a weapon on the ground is offered";
    }
}

TEST(CActor_WeaponTest, AThrownStoneStaysInTheHandUntilTheThrowHasPlayedPast200Ms)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    struct SCase
    {
        int AnimMs;
        bool Released;
    } cases[] = {{0, false}, {180, false}, {200, false}, {201, true}, {350, true}};
    for (const SCase& c : cases)
    {
        CActor_Weapon* w = s.Weapon(133, vector3df(-1500, 0, 500));
        w->m_pSceneNode->setPosition(vector3df(-1500, 600, 500));
        w->m_pSceneNode->updateAbsolutePosition(false);
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_THROWN);
        s.hero->m_pWeaponActor = w;
        s.hero->m_nAnimTime = c.AnimMs;
        SWeaponStage::Step(w, 60.0f);
        EXPECT_EQ(s.hero->m_pWeaponActor == nullptr, c.Released) << c.AnimMs;
        EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_THROWN) << c.AnimMs;
        if (c.Released)
        {
            // Released at the node's place and flown one step of 160 x 0.9 along the hero's facing (+x).
            EXPECT_NEAR(w->m_vPos.X, -1500.0f + 144.0f, 0.01f);
            EXPECT_NEAR(w->m_vPos.Y, 600.0f, 0.001f) << "no fall at the age of 0 ms";
            EXPECT_EQ(w->m_fTime, 60.0f);
        }
        else
        {
            EXPECT_EQ(w->m_vPos, vector3df(-1500, 0, 500)) << "still held: it does not move";
            EXPECT_EQ(w->m_fTime, 60.0f) << "the time grows while held";
        }
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
        s.hero->m_pWeaponActor = nullptr;
    }
}

TEST(CActor_WeaponTest, AStraightThrowFallsLandsWithin200OfTheGroundSlidesHittingAndLiesReady)
{
    // From 600 above the ground at speed 160 along +x: step i (from 1) moves 160 f and drops 0.12 f x (i - 1) x ms;
    // it lands in the step whose drop brings it to 200 or less, then slides 100 f less 5 f a frame until 0.
    struct SCase
    {
        float Ms;
        int LandStep;
        int SlideSteps;
        float Travel; //!< flight and slide along x
    } cases[] = {
        {66.666664f, 11, 20, 11 * 160.0f + 1050.0f},      // f = 1: 8 x 55 = 440 down; 100 + 95 + ... + 5
        {60.0f, 12, 23, 12 * 144.0f + 1045.35f},         // f = 0.9: 6.48 x 66 = 427.7 down
        {30.0f, 23, 45, 23 * 72.0f + 1022.625f},         // f = 0.45: 1.62 x 253 = 409.9 down
    };
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    const vector3df start(-1900, 600, -1500);
    // The hero stands where it starts: the stone's blows pass him by.
    s.HoldHero(vector3df(start.X, 0, start.Z), vector3df(1, 0, 0));
    s.hero->UpdateRotateAndPosition(); // his body with him
    for (const SCase& c : cases)
    {
        auto* target = new enemytest::CEnemyHitTarget();
        s.Own(target);
        target->m_vPos = vector3df(start.X + c.Travel - 300.0f, 0, start.Z);
        target->m_Box = irr::core::aabbox3df(target->m_vPos - vector3df(10, 0, 10), target->m_vPos + vector3df(10, 100, 10));
        CListeningWeapon* w = s.Weapon<CListeningWeapon>(133, vector3df(start.X, 0, start.Z));
        w->m_pSceneNode->setPosition(start);
        w->m_pSceneNode->updateAbsolutePosition(false);
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_THROWN);
        w->SetThrowSpeed(160.0f);
        s.hero->m_pWeaponActor = w;
        s.hero->m_nAnimTime = 201;
        for (int i = 1; i < c.LandStep; ++i)
        {
            SWeaponStage::Step(w, c.Ms);
            ASSERT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_THROWN) << c.Ms << " step " << i;
            ASSERT_GT(w->m_vPos.Y, 200.0f);
        }
        SWeaponStage::Step(w, c.Ms);
        ASSERT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_SLIDING) << c.Ms;
        EXPECT_LE(w->m_vPos.Y, 200.0f);
        EXPECT_EQ(w->m_fSlideSpeed, 100.0f);
        for (int i = 1; i < c.SlideSteps; ++i)
        {
            SWeaponStage::Step(w, c.Ms);
            ASSERT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_SLIDING) << c.Ms << " slide " << i;
        }
        SWeaponStage::Step(w, c.Ms);
        EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_ON_GROUND) << c.Ms;
        EXPECT_EQ(w->m_fSlideSpeed, 0.0f);
        EXPECT_NEAR(w->m_vPos.X, start.X + c.Travel, 0.5f) << c.Ms;
        EXPECT_NEAR(w->m_vPos.Z, start.Z, 0.01f);
        EXPECT_NEAR(w->m_vPos.Y, 0.0f, 0.01f) << "on the ground";
        EXPECT_TRUE(w->IsWeaponActor()) << "ready to take again";
        // The blows on the way: 100 of type 0 from the stone, every frame the box met the target; none on the hero.
        ASSERT_GT(target->m_Hits.size(), 1u) << c.Ms;
        for (const ATTACK_PARAM& hit : target->m_Hits)
        {
            EXPECT_EQ(hit.Damage, 100);
            EXPECT_EQ(hit.Type, 0);
            EXPECT_EQ(hit.Attacker, w);
        }
        EXPECT_EQ(s.hero->m_nHP, 100);
        EXPECT_TRUE(w->m_Sounds.empty()) << "nothing breaks";
        target->SetActive(false);
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
    }
}

TEST(CActor_WeaponTest, AStraightThrowOverAHoleTakesTheHerosPlaceAndIsGone)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Weapon* w = s.Weapon(133, vector3df(0, 0, 0));
    // Far beyond the stage's ground: no ground below the first step.
    w->m_pSceneNode->setPosition(vector3df(90000, 600, 90000));
    w->m_pSceneNode->updateAbsolutePosition(false);
    w->EnterState(CActor_Weapon::ACTOR_WEAPON_THROWN);
    s.hero->m_pWeaponActor = w;
    s.hero->m_nAnimTime = 300;
    SWeaponStage::Step(w, 60.0f);
    EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_GONE);
    EXPECT_EQ(w->m_vPos, s.hero->m_vPos);
    EXPECT_FALSE(w->IsVisiable());
}

TEST(CActor_WeaponTest, AHeldWeaponDropsWhenTheHeroLeavesItsStatesOrACinematicTakesHim)
{
    struct SCase
    {
        int Type;
        int HeroState;
        bool Cinematic;
        bool Drops;
    } cases[] = {
        {133, HERO_STATE_WAITWITHWEAPON, false, false}, {133, HERO_STATE_PICKWEAPON, false, false},
        {133, HERO_STATE_RUNWITHWEAPON, false, false},  {133, HERO_STATE_WEAPONATTACK, false, false},
        {133, HERO_STATE_HOLDBESOM, false, false},      {133, HERO_STATE_WAIT, false, true},
        {133, HERO_STATE_JUMP, false, true},            {96, HERO_STATE_WAITWITHWEAPON, true, true},
        {241, HERO_STATE_WAITWITHWEAPON, true, false},  {250, HERO_STATE_WAITWITHWEAPON, true, false},
    };
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    ASSERT_NE(s.hero->m_pSceneNode, nullptr);
    for (const SCase& c : cases)
    {
        CActor_Weapon* w = s.Weapon(c.Type, vector3df(1500, 0, -1800));
        s.hero->m_nState = HERO_STATE_WAITWITHWEAPON;
        s.hero->m_nCurAnim = 83;
        s.hero->m_bInCinematic = 0;
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_IN_HAND);
        ASSERT_NE(w->m_pHandBone, nullptr) << c.Type;
        SWeaponStage::Step(w, 60.0f);
        ASSERT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_IN_HAND);
        EXPECT_EQ(w->m_pSceneNode->getParent(), w->m_pHandBone) << "attached to the hand";
        s.hero->m_nState = c.HeroState;
        s.hero->m_bInCinematic = c.Cinematic ? 1 : 0;
        s.hero->m_pSceneNode->updateAbsolutePosition(true);
        const float handY = w->m_pSceneNode->getAbsolutePosition().Y;
        SWeaponStage::Step(w, 60.0f);
        if (!c.Drops)
        {
            EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_IN_HAND) << c.Type << " " << c.HeroState;
            w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
            s.hero->m_pSceneManager->getRootSceneNode()->addChild(w->m_pSceneNode);
            continue;
        }
        // Dropped from the hand under the hero's feet, then 80 x 0.9 a frame down to the ground.
        EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_DROPPED) << c.Type << " " << c.HeroState;
        EXPECT_EQ(w->m_vPos.X, s.hero->m_vPos.X);
        EXPECT_EQ(w->m_vPos.Z, s.hero->m_vPos.Z);
        ASSERT_GT(handY, 72.0f);
        EXPECT_EQ(w->m_pSceneNode->getParent(), s.hero->m_pSceneManager->getRootSceneNode());
        EXPECT_NEAR(w->m_pSceneNode->getScale().X, c.Type == 250 ? 1.0f : 0.2f, 1e-6f);
        // The frame of the drop does not fall yet; each later one falls 72, and the one below the ground puts it down.
        const int frames = static_cast<int>(std::floor(handY / 72.0f)) + 1;
        for (int i = 1; i < frames; ++i)
        {
            SWeaponStage::Step(w, 60.0f);
            ASSERT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_DROPPED) << i;
        }
        SWeaponStage::Step(w, 60.0f);
        EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_ON_GROUND);
        EXPECT_NEAR(w->m_vPos.Y, 0.0f, 0.01f);
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
    }
    s.hero->m_bInCinematic = 0;
}

TEST(CActor_WeaponTest, TheAimedStoneArcsHalfItsReachHighAndHitsTheDragonsSpineFor100)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CCatchingDragon* dragon = s.Dragon(vector3df(1500, 0, 1500));
    CListeningWeapon* w = s.Weapon<CListeningWeapon>(200, vector3df(-1500, 0, -1500));
    w->m_pTarget = dragon;
    w->SetThrowToTarget(1);
    ASSERT_EQ(w->m_nAim, 1);
    EXPECT_EQ(w->m_vAimPoint, vector3df(1500, 1600, 1500)) << "100 above the spine";
    // Half the reach (2121) is above the aim's 1300 rise: the arc tops out there and comes down on the aim.
    w->m_vPos = vector3df(-1500, 300, -1500);
    w->EnterState(CActor_Weapon::ACTOR_WEAPON_AIMED);
    const float reach = std::sqrt(2.0f * 3000.0f * 3000.0f);
    float top = w->m_vPos.Y;
    int frames = 0;
    while (w->GetState() == CActor_Weapon::ACTOR_WEAPON_AIMED && frames < 400)
    {
        SWeaponStage::Step(w, 30.0f);
        ++frames;
        top = std::max(top, w->m_vPos.Y);
        if (w->GetState() == CActor_Weapon::ACTOR_WEAPON_AIMED)
        {
            ASSERT_FALSE(irr::core::aabbox3df(w->m_vPos - vector3df(400, 400, 400), w->m_vPos + vector3df(400, 400, 400))
                             .isPointInside(dragon->m_vSpinePoint))
                << "a box that met the spine ends the arc";
        }
    }
    ASSERT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_BROKEN) << frames;
    // Broken at the first frame its box met the spine.
    EXPECT_LE(std::fabs(w->m_vPos.X - dragon->m_vSpinePoint.X), 400.0f);
    EXPECT_LE(std::fabs(w->m_vPos.Y - dragon->m_vSpinePoint.Y), 400.0f);
    ASSERT_EQ(dragon->m_Hits.size(), 1u);
    EXPECT_EQ(dragon->m_Hits[0].Damage, 100);
    EXPECT_EQ(dragon->m_Hits[0].Type, 0);
    EXPECT_EQ(dragon->m_Hits[0].Attacker, w);
    EXPECT_EQ(dragon->m_Hits[0].Point, w->m_vPos) << "the hit point is the stone's place";
    EXPECT_EQ(w->m_Sounds, std::vector<int>{409});
    EXPECT_FALSE(w->IsVisiable());
    // The arc rose about half its horizontal reach above its start.
    EXPECT_NEAR(top - 300.0f, reach / 2.0f, reach * 0.02f);
    SWeaponStage::Step(w, 30.0f);
    EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_GONE);
}

TEST(CActor_WeaponTest, AMissedAimedStoneFallsOnAndBreaks2000BelowZero)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CListeningWeapon* w = s.Weapon<CListeningWeapon>(200, vector3df(-1500, 0, -1500));
    w->SetThrowToTarget(1, vector3df(-500, 500, -1500));
    w->m_vPos = vector3df(-1500, 300, -1500);
    w->EnterState(CActor_Weapon::ACTOR_WEAPON_AIMED);
    float previous = w->m_vPos.Y;
    int frames = 0;
    while (w->GetState() == CActor_Weapon::ACTOR_WEAPON_AIMED && frames < 2000)
    {
        previous = w->m_vPos.Y;
        SWeaponStage::Step(w, 60.0f);
        ++frames;
    }
    ASSERT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_BROKEN);
    EXPECT_LT(w->m_vPos.Y, -2000.0f);
    EXPECT_GE(previous, -2000.0f) << "the first frame below -2000 breaks it";
    EXPECT_EQ(w->m_Sounds, std::vector<int>{409});
}

TEST(CActor_WeaponTest, TheAllysTossLandsTheStoneAtTheHerosFeetWithoutHitting)
{
    for (int mode : MODES)
    {
        SWeaponStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* target = new enemytest::CEnemyHitTarget();
        s.Own(target);
        target->m_Box = irr::core::aabbox3df(-1000, 0, -1000, 1000, 2000, 1000);
        CActor_Weapon* w = s.Weapon(200, vector3df(-1500, 0, 0));
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
        const vector3df feet(700, 0, 300);
        w->m_vPos = vector3df(-1500, 900, 0);
        w->SetThrowToTarget(1, feet);
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_ALLY_HAND);
        EXPECT_EQ(w->m_fTime, 0.0f);
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_TOSSED);
        int frames = 0;
        while (w->GetState() == CActor_Weapon::ACTOR_WEAPON_TOSSED && frames < 500)
        {
            SWeaponStage::Step(w, static_cast<float>(s.FrameMs()));
            ++frames;
        }
        ASSERT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_ON_GROUND) << mode;
        EXPECT_EQ(w->m_vPos, feet) << "at the aim point, which is on the ground";
        EXPECT_TRUE(target->m_Hits.empty()) << "a toss hits nothing";
        EXPECT_TRUE(w->IsWeaponActor());
    }
}

TEST(CActor_WeaponTest, TheShacklesScaleIsFiveInTheHeroHandAndOneOnTheGroundAndOnTheDragon)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CCatchingDragon* dragon = s.Dragon(vector3df(1000, 0, 1000));
    CActor_Weapon* w = s.Weapon(250, vector3df(1500, 0, -1800));
    SWeaponStage::Step(w, 60.0f);
    EXPECT_EQ(w->m_pSceneNode->getScale(), vector3df(1, 1, 1)) << "on the ground";
    EXPECT_TRUE(w->IsVisiable());
    s.hero->m_nState = HERO_STATE_WAITWITHWEAPON;
    s.hero->m_nCurAnim = 83;
    w->EnterState(CActor_Weapon::ACTOR_WEAPON_IN_HAND);
    SWeaponStage::Step(w, 60.0f);
    ASSERT_EQ(w->m_pSceneNode->getParent(), w->m_pHandBone);
    EXPECT_EQ(w->m_pSceneNode->getScale(), vector3df(5, 5, 5)) << "in the hero's hand";
    // Method 8 does nothing; method 9 with 1 locks it onto the left hand, bound.
    int left[1] = {1};
    w->ExecuteMethod(8, 1, left);
    EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_IN_HAND);
    w->ExecuteMethod(9, 1, left);
    EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_LOCKED);
    EXPECT_EQ(w->m_bBound, 1);
    irr::scene::ISceneNode* hand = dragon->m_pSceneNode->getSceneNodeFromName("Bip01_L_Hand");
    EXPECT_EQ(w->m_pSceneNode->getParent(), hand);
    SWeaponStage::Step(w, 60.0f);
    EXPECT_EQ(w->m_pSceneNode->getScale(), vector3df(1, 1, 1)) << "on the dragon's hand";
    // Locked, a drop or a landing leaves the node on the hand.
    w->EnterState(CActor_Weapon::ACTOR_WEAPON_DROPPED);
    EXPECT_EQ(w->m_pSceneNode->getParent(), hand);
    // 0 or less: the right hand.
    CActor_Weapon* second = s.Weapon(250, vector3df(1400, 0, -1800));
    int right[1] = {0};
    second->ExecuteMethod(9, 1, right);
    EXPECT_EQ(second->m_pSceneNode->getParent(), dragon->m_pSceneNode->getSceneNodeFromName("Bip01_R_Hand"));
}

TEST(CActor_WeaponTest, TheBroomsGripShiftsOnlyWhileItHangsInTheHand)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Weapon* broom = s.Weapon(241, vector3df(1500, 0, -1800));
    CActor_Weapon* club = s.Weapon(96, vector3df(1400, 0, -1800));
    const vector3df onGround = broom->m_pSceneNode->getPosition();
    broom->ResetTranslation(1);
    EXPECT_EQ(broom->m_pSceneNode->getPosition(), onGround) << "not in a hand";
    s.hero->m_nState = HERO_STATE_HOLDBESOM;
    s.hero->m_nCurAnim = 0;
    for (CActor_Weapon* w : {broom, club})
    {
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_IN_HAND);
        SWeaponStage::Step(w, 60.0f);
        ASSERT_EQ(w->m_pSceneNode->getParent(), w->m_pHandBone);
    }
    // In the hand the broom hangs 140 below and 1000 behind the bone, the club on it.
    EXPECT_EQ(broom->m_pSceneNode->getPosition(), vector3df(0, -140, -1000));
    EXPECT_EQ(club->m_pSceneNode->getPosition(), vector3df(0, 0, 0));
    struct SCase
    {
        int Mode;
        vector3df Place;
    } cases[] = {{1, vector3df(0, 0, -1000)}, {0, vector3df(0, 0, 0)}, {2, vector3df(0, 0, 0)}, {1, vector3df(0, 0, -1000)}};
    for (const SCase& c : cases)
    {
        broom->ResetTranslation(c.Mode);
        EXPECT_EQ(broom->m_pSceneNode->getPosition(), c.Place) << c.Mode;
    }
    club->ResetTranslation(1);
    EXPECT_EQ(club->m_pSceneNode->getPosition(), vector3df(0, 0, 0)) << "only the broom shifts its grip";
    for (CActor_Weapon* w : {broom, club})
    {
        w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
        s.hero->m_pSceneManager->getRootSceneNode()->addChild(w->m_pSceneNode);
    }
}

TEST(CActor_WeaponTest, ScriptMethodsReachOnlyTheShackleAndItsLockNeedsTheDragon)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    int off[2] = {0, 0};
    // Method 0 (activate with 0) switches off what takes it.
    for (int type : {96, 133, 200, 241})
    {
        CActor_Weapon* w = s.Weapon(type, vector3df(1500, 0, -1500));
        w->SetActive(true);
        w->ExecuteMethod(0, 1, off);
        w->ExecuteMethod(9, 1, off);
        EXPECT_TRUE(w->IsActivate()) << type;
        EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_ON_GROUND) << type;
    }
    CActor_Weapon* shackle = s.Weapon(250, vector3df(1500, 0, -1500));
    shackle->SetActive(true);
    shackle->ExecuteMethod(9, 1, off);
    EXPECT_EQ(shackle->GetState(), CActor_Weapon::ACTOR_WEAPON_ON_GROUND) << "no dragon: no lock";
    EXPECT_EQ(shackle->m_bBound, 0);
    shackle->ExecuteMethod(0, 1, off);
    EXPECT_FALSE(shackle->IsActivate()) << "other methods reach the base";
}

TEST(CActor_WeaponTest, TheRecordIs16BytesAndARestoreLaysTheWeaponOnTheGround)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Weapon* w = s.Weapon(133, vector3df(-300, 0, 700));
    int size = 0;
    w->Save(nullptr, &size);
    EXPECT_EQ(size, 16);
    unsigned char record[16] = {};
    size = 0;
    w->m_vPos = vector3df(-300, 5, 700);
    w->Save(record, &size);
    EXPECT_EQ(size, 16);
    int tag = 0;
    float xyz[3] = {};
    std::memcpy(&tag, record, 4);
    std::memcpy(xyz, record + 4, 12);
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(xyz[0], -300.0f);
    EXPECT_EQ(xyz[1], 5.0f);
    EXPECT_EQ(xyz[2], 700.0f);

    // Restored elsewhere: shown, active, on the ground below the saved place, aim cleared.
    w->m_nAim = 1;
    w->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
    w->SetActive(false);
    w->m_vPos = vector3df(1200, 0, 1200);
    size = 0;
    w->Load(record, &size);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(w->m_vPos, vector3df(-300, 0, 700));
    EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_ON_GROUND);
    EXPECT_TRUE(w->IsActivate());
    EXPECT_TRUE(w->IsVisiable());
    EXPECT_EQ(w->m_nAim, 0);
    // Sizes agree with and without a buffer.
    size = 0;
    w->Load(nullptr, &size);
    EXPECT_EQ(size, 16);

    // A record whose position is not a number keeps the current place.
    const float bad[3] = {std::numeric_limits<float>::quiet_NaN(), 0.0f, std::numeric_limits<float>::infinity()};
    std::memcpy(record + 4, bad, 12);
    w->m_vPos = vector3df(400, 0, 400);
    w->Load(record, &size);
    EXPECT_EQ(w->m_vPos, vector3df(400, 0, 400));
    EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_ON_GROUND);
}

TEST(CActor_WeaponTest, PutDownOverAHoleTheWeaponIsGone)
{
    SWeaponStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Weapon* w = s.Weapon(96, vector3df(90000, 0, 90000));
    EXPECT_EQ(w->GetState(), CActor_Weapon::ACTOR_WEAPON_GONE);
    EXPECT_FALSE(w->IsWeaponActor());
}

} // namespace
} // namespace weapon_tests
