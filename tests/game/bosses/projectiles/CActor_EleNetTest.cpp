// The electric net on its content-built stage with the real hero, in both frame modes: posts from the chains (a
// chain longer than nine posts, or a ring, is cut to nine with one log line; fewer than four make no beams), beams
// between the posts that are not neighbours, each drawn from its "to" post toward its "from" post; the charge held to
// a moving charger and restarted by every new one; beams that hurt the hero whose box they cross; ten seconds of
// burning and more while the hero stays near; the script's switch for good and off.
#include "tests/game/bosses/projectiles/EleStage.h"

#include "tools/content/CDemoProjectileStage.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

using ele_stage::CEleStage;
using irr::core::vector3df;

//! Updates until the net's charge gives way to its beams (timer past 500 ms): 510 ms at 30, 540 ms at 60.
int NetChargeUpdates(int mode)
{
    return mode == 1 ? 17 : 9;
}
//! Updates of burning until the timer passes 10000 ms: 334 x 30 = 10020, 167 x 60 = 10020.
int NetBurnUpdates(int mode)
{
    return mode == 1 ? 334 : 167;
}

vector3df NetPost(const ele_stage::SNetPlan& plan, int chainIndex)
{
    const auto& p = plan.Posts[static_cast<size_t>(chainIndex) % plan.Posts.size()];
    return vector3df(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
}

//! The square net's middle, where its diagonals cross 100 above the ground.
const vector3df kSquareMiddle(-1200.0f, 0.0f, -1200.0f);

TEST(CActor_EleNetTest, TheChainsGiveThePostsAndTheBeamsBetweenThem)
{
    CEleStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SCase
    {
        int Net;
        int Posts;
        int Beams;
        //! The first beams as (from, to) indices of the posts taken.
        std::vector<std::pair<int, int>> First;
    };
    // n posts give n (n - 3) beams: every pair (j, k) but the same post and ring neighbours (|j - k| of 1 or n - 1),
    // j outer, k inner. The long chain and the ring (which repeats its five posts) are cut at nine: 9 x 6 = 54.
    const SCase cases[] = {
        {ele_stage::NET_SQUARE, 4, 4, {{0, 2}, {1, 3}, {2, 0}, {3, 1}}},
        {ele_stage::NET_PENTAGON,
         5,
         10,
         {{0, 2}, {0, 3}, {1, 3}, {1, 4}, {2, 0}, {2, 4}, {3, 0}, {3, 1}, {4, 1}, {4, 2}}},
        {ele_stage::NET_LONG, 9, 54, {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 3}}},
        {ele_stage::NET_SHORT, 3, 0, {}},
        {ele_stage::NET_MISSING, 0, 0, {}},
        {ele_stage::NET_RING, 9, 54, {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 3}}},
    };
    CActorsManager* actors = s.Actors();
    EXPECT_EQ(actors->m_nEleNetCount, ele_stage::NET_COUNT);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Net);
        const ele_stage::SNetPlan& plan = ele_stage::Nets()[static_cast<size_t>(c.Net - 1)];
        CActor_EleNet* net = s.Net(c.Net);
        ASSERT_NE(net, nullptr);
        // Listed for the manager's query, made active, off, its own bolt loaded and hidden, never clipped.
        EXPECT_EQ(actors->IsActorNearWeaponEleNet(net->m_vPos, 1.0f), net);
        EXPECT_TRUE(net->IsActivate());
        EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_OFF);
        ASSERT_NE(net->m_pSceneNode, nullptr);
        EXPECT_FALSE(net->m_pSceneNode->isVisible());
        EXPECT_EQ(net->m_bNoCameraClip, 1);
        ASSERT_EQ(net->m_nPostCount, c.Posts);
        for (int i = 0; i < c.Posts; ++i)
            EXPECT_EQ(net->m_aPosts[i], NetPost(plan, i)) << "post " << i;
        ASSERT_EQ(net->m_nBeamCount, c.Beams);
        for (size_t b = 0; b < c.First.size(); ++b)
        {
            SCOPED_TRACE(b);
            const vector3df from = NetPost(plan, c.First[b].first), to = NetPost(plan, c.First[b].second);
            EXPECT_EQ(net->m_aBeams[b].From, from);
            EXPECT_EQ(net->m_aBeams[b].To, to);
            // Stands on its "to" post, its +z turned toward "from", 2 thick and stretched to the posts' distance.
            irr::scene::ISceneNode* node = net->m_aBeamSprites[b].m_pNode;
            ASSERT_NE(node, nullptr);
            EXPECT_FALSE(node->isVisible());
            EXPECT_EQ(node->getPosition(), to);
            const float length = from.getDistanceFrom(to);
            ele_stage::ExpectNearVector(node->getScale(), vector3df(2.0f, 2.0f, length / 800.0f), 1e-4f);
            // A ring's repeated post gives a beam of no length, left unturned.
            const vector3df along = length > 0.0f ? (from - to) / length : vector3df(0.0f, 0.0f, 1.0f);
            ele_stage::ExpectNearVector(node->getRotation() * vector3df(0.0f, 0.0f, 1.0f), along, 1e-4f);
        }
    }
}

TEST(CActor_EleNetTest, MoreThanNinePostsAreCutToNineWithOneLogLine)
{
    CEleStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SCase
    {
        int Net;
        int Lines;
        int Posts;
    };
    // The long chain has eleven posts, the ring repeats its five for ever; the square has four.
    const SCase cases[] = {{ele_stage::NET_LONG, 1, 9}, {ele_stage::NET_RING, 1, 9}, {ele_stage::NET_SQUARE, 0, 4}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Net);
        ele_stage::CWarnings warnings;
        CActor_EleNet* net = s.Net(c.Net);
        ASSERT_NE(net, nullptr);
        net->InitEle();
        EXPECT_EQ(warnings.Count("more than 9 posts"), c.Lines);
        EXPECT_EQ(net->m_nPostCount, c.Posts);
    }
}

TEST(CActor_EleNetTest, TheChargeHoldsABoltToTheChargerUntilHalfASecondAfterTheLastStart)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CEleStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_EleNet* net = s.Net(ele_stage::NET_SQUARE);
        ASSERT_NE(net, nullptr);
        // The charger flies 2000 above the ground 1000 beyond the net, moving 10 along x a frame.
        CActorBase charger;
        charger.m_vPos.set(-1200.0f, 2000.0f, -2200.0f);
        const int k = NetChargeUpdates(mode);
        for (int restarts : {0, 1})
        {
            SCOPED_TRACE(restarts);
            net->StartLight(&charger);
            EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_CHARGE);
            if (restarts)
            {
                // Five updates in, the charger starts it again: the half second counts from then.
                for (int i = 0; i < 5; ++i)
                {
                    charger.m_vPos.X += 10.0f;
                    s.Step();
                }
                net->StartLight(&charger);
            }
            for (int i = 1; i < k; ++i)
            {
                charger.m_vPos.X += 10.0f;
                s.Step();
                ASSERT_EQ(net->GetState(), CActor_EleNet::STATE_CHARGE) << "update " << i;
            }
            // The bolt stands at the net and reaches the charge point 1500 above the charger, following it.
            const vector3df charge = charger.m_vPos + vector3df(0.0f, 1500.0f, 0.0f);
            EXPECT_EQ(net->m_vChargePoint, charge);
            irr::scene::ISceneNode* bolt = net->m_pSceneNode;
            ASSERT_NE(bolt, nullptr);
            EXPECT_TRUE(bolt->isVisible());
            EXPECT_EQ(bolt->getPosition(), net->m_vPos);
            const float reach = charge.getDistanceFrom(net->m_vPos);
            ele_stage::ExpectNearVector(bolt->getScale(), vector3df(2.0f, 2.0f, reach / 800.0f), 1e-4f);
            ele_stage::ExpectNearVector(bolt->getRotation() * vector3df(0.0f, 0.0f, 1.0f),
                                        (charge - net->m_vPos) / reach, 1e-4f);
            for (int b = 0; b < net->m_nBeamCount; ++b)
                EXPECT_FALSE(net->m_aBeamSprites[b].m_pNode->isVisible());
            s.Step();
            EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_ACTIVE);
            EXPECT_FALSE(bolt->isVisible());
            for (int b = 0; b < net->m_nBeamCount; ++b)
                EXPECT_TRUE(net->m_aBeamSprites[b].m_pNode->isVisible());
            net->METHOD_ACTIVATE(0);
        }
    }
}

TEST(CActor_EleNetTest, TheBeamsHurtTheHeroWhoseBoxTheyCross)
{
    struct SCase
    {
        const char* What;
        vector3df Offset; //!< from the square's middle
        int Yaw;
        bool Hit;
    };
    // The diagonals run from (-400, 100, -400) to (400, 100, 400) and from (400, 100, -400) to (-400, 100, 400)
    // about the middle; the hero's box spans x -200..200, y 0..300, z -70..70 about his feet, turned with him.
    const SCase cases[] = {
        {"in the middle", {0, 0, 0}, 0, true},
        {"on a diagonal near its post", {250, 0, 300}, 0, true},           // x 50..450 meets x = z in 230..370
        {"between two posts of a side", {0, 0, 300}, 0, false},            // |x| <= 200 never reaches z >= 230
        {"turned a quarter across a diagonal", {0, 0, 150}, 0x4000, true}, // x -70..70, z -50..350 meets x = z
        {"outside the square", {0, 0, 600}, 0, false},
        {"above the beams", {0, 150, 0}, 0, false}, // y 150..450 above the beams at 100
    };
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + " mode " + std::to_string(mode));
            CEleStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            CActor_EleNet* net = s.Net(ele_stage::NET_SQUARE);
            ASSERT_NE(net, nullptr);
            s.Script(kSquareMiddle + c.Offset, c.Yaw);
            s.Step();
            ASSERT_EQ(s.hero->m_nHP, 100);
            net->METHOD_ACTIVATE(1);
            s.Step();
            EXPECT_EQ(s.hero->m_nHP, c.Hit ? 90 : 100);
            EXPECT_EQ(s.hero->m_pLastAttacker, c.Hit ? static_cast<CActorBase*>(net) : nullptr);
        }
}

TEST(CActor_EleNetTest, NoBeamHurtsAHeroWhoTakesNoHitsOrANetThatIsOff)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CEleStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_EleNet* net = s.Net(ele_stage::NET_SQUARE);
        ASSERT_NE(net, nullptr);
        s.Script(kSquareMiddle, 0);
        s.Steps(3);
        EXPECT_EQ(s.hero->m_nHP, 100) << "off";
        net->METHOD_ACTIVATE(1);
        s.hero->m_nInvincible = 4;
        s.Step();
        EXPECT_EQ(s.hero->m_nHP, 100) << "the hero takes no hits";
    }
}

TEST(CActor_EleNetTest, AChargedNetBurnsTenSecondsAndOnWhileTheHeroStaysNear)
{
    struct SCase
    {
        const char* What;
        bool Near; //!< the hero stays 700 from the net (off the beams) until the end, else 1100 from it
    };
    const SCase cases[] = {{"the hero near", true}, {"the hero away", false}};
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + " mode " + std::to_string(mode));
            CEleStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            CActor_EleNet* net = s.Net(ele_stage::NET_SQUARE);
            ASSERT_NE(net, nullptr);
            // 700 out along x: the box x 500..900 lies beyond the beams' |x| <= 400; 1100 out is beyond 1000.
            s.Script(kSquareMiddle + vector3df(c.Near ? 700.0f : 1100.0f, 0.0f, 0.0f), 0);
            net->StartLight(nullptr);
            s.Steps(NetChargeUpdates(mode));
            ASSERT_EQ(net->GetState(), CActor_EleNet::STATE_ACTIVE);
            const int burn = NetBurnUpdates(mode);
            s.Steps(burn - 1);
            EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_ACTIVE) << "at 10 s";
            s.Step();
            if (!c.Near)
            {
                EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_OFF) << "just past 10 s";
                for (int b = 0; b < net->m_nBeamCount; ++b)
                    EXPECT_FALSE(net->m_aBeamSprites[b].m_pNode->isVisible());
                continue;
            }
            s.Steps(50);
            EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_ACTIVE) << "burning on while he is near";
            s.Script(kSquareMiddle + vector3df(1100.0f, 0.0f, 0.0f), 0);
            s.Step();
            EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_OFF) << "once he has gone";
            EXPECT_EQ(s.hero->m_nHP, 100);
        }
}

TEST(CActor_EleNetTest, TheScriptSwitchesTheNetOnForGoodAndOff)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CEleStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_EleNet* net = s.Net(ele_stage::NET_PENTAGON);
        ASSERT_NE(net, nullptr);
        s.Script(vector3df(-1000.0f, 0.0f, 1500.0f), 0); // far from every net
        net->METHOD_ACTIVATE(1);
        EXPECT_EQ(net->m_bPermanent, 1);
        // The beams show, their clip looping, their finished flags cleared.
        for (int b = 0; b < net->m_nBeamCount; ++b)
        {
            const SSfx3DSprite& beam = net->m_aBeamSprites[b];
            EXPECT_TRUE(beam.m_pNode->isVisible());
            EXPECT_FALSE(beam.m_bFinished);
            ASSERT_NE(beam.m_pTimeline, nullptr);
            EXPECT_TRUE(beam.m_pTimeline->getLoop());
        }
        s.Steps(NetBurnUpdates(mode) + 20);
        EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_ACTIVE) << "for good";
        net->METHOD_ACTIVATE(0);
        EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_OFF);
        EXPECT_EQ(net->m_bPermanent, 0);
        for (int b = 0; b < net->m_nBeamCount; ++b)
            EXPECT_FALSE(net->m_aBeamSprites[b].m_pNode->isVisible());
        // Switched off while charging, its bolt to the charger goes with the beams.
        net->StartLight(nullptr);
        s.Step();
        ASSERT_EQ(net->GetState(), CActor_EleNet::STATE_CHARGE);
        EXPECT_TRUE(net->m_pSceneNode->isVisible());
        net->METHOD_ACTIVATE(0);
        EXPECT_FALSE(net->m_pSceneNode->isVisible());
        // Charged now, it burns its ten seconds only.
        net->StartLight(nullptr);
        s.Steps(NetChargeUpdates(mode) + NetBurnUpdates(mode));
        EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_OFF);
    }
}

TEST(CActor_EleNetTest, TheProjectileStagesNetBurnsForGoodFromTheStartAndHurtsTheHeroAtItsMiddle)
{
    using content::CDemoProjectileStage;
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoProjectileStage::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* net = dynamic_cast<CActor_EleNet*>(s.Actor(CDemoProjectileStage::NET_ID));
        ASSERT_NE(net, nullptr);
        // Five posts on a chain that ends: ten beams, the five diagonals both ways round.
        EXPECT_EQ(net->m_nPostCount, 5);
        EXPECT_EQ(net->m_nBeamCount, 10);
        // The hero waits at his start, far from the net; the start script switches it on for good.
        const vector3df start(static_cast<float>(CDemoProjectileStage::HERO_AT[0]), 0.0f,
                              static_cast<float>(CDemoProjectileStage::HERO_AT[1]));
        const int frames = NetBurnUpdates(mode) + 30;
        for (int i = 0; i < frames; ++i)
        {
            s.PlaceHero(start, start + vector3df(0.0f, 0.0f, 1000.0f));
            s.Frame();
        }
        EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_ACTIVE);
        EXPECT_EQ(net->m_bPermanent, 1);
        // At the net's middle the inner pentagon's sides, 450 x cos 72 = 139 from it, cross his box (x -200..200):
        // one blow of 10.
        s.hero->m_nInvincible = 0;
        s.hero->SetState(HERO_STATE_WAIT, 0, 0);
        const int hp = s.hero->m_nHP;
        const vector3df middle(static_cast<float>(CDemoProjectileStage::NET_AT[0]), 0.0f,
                               static_cast<float>(CDemoProjectileStage::NET_AT[2]));
        s.PlaceHero(middle, middle + vector3df(0.0f, 0.0f, 1000.0f));
        s.hero->m_vFootPos = s.hero->m_vPrevFootPos = middle;
        s.Frame();
        EXPECT_EQ(s.hero->m_nHP, hp - 10);
        EXPECT_EQ(s.hero->m_pLastAttacker, net);
    }
}

} // namespace
