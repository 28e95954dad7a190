// The kinds levels 7 to 10's stages bring to the levels work there: each new enemy placed on them is beaten by the
// hero's blows (the wheel, which nothing can hit, apart), the rat spawners send their rats, and the spiders spit at
// a hero who stays under them. The doors' and wheels' set pieces work there as on their own stages: the plate and the
// lever open their doors through the stage's scripts, the portcullis cycles, the wheels turn and the staircase climbs.
#include "tests/game/flow/PlayFixture.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_Spider.h"
#include "game/enemies/CEnemy_SpiderSilk.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/props/CActor_CastleDoor.h"
#include "game/props/CActor_Platform2.h"
#include "game/props/CActor_PrisonDoor.h"
#include "game/props/CActor_PrisonSwitch.h"
#include "game/props/CActor_RiseAndFallPlat.h"
#include "game/props/CActor_RiseAndFallPlat_Group.h"
#include "game/props/CActor_SwitchDoor.h"
#include "game/props/CActor_SwitchTread.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

const int kNewLevelStages[] = {11, 12, 16, 17, 13, 15};
//! The enemy kinds these stages bring to the levels: the plain witch, the walking plants and the spider (the wheel,
//! which no blow can hit, apart). The others stand on the earlier levels' stages too and have their own tests.
bool IsNewKind(int type)
{
    return type == 66 || type == 97 || type == 98 || type == 187;
}
constexpr int kRatSpawner = 61;
constexpr int kRat = 62;

class LevelStageKindsPlayTest : public PlayFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        useNullDriver();
        enterStage(GetParam(), 0);
        for (int i = 0; i < 400 && play()->IsLoading(); ++i)
            if (play()->IsStageReady())
                tapAt(240, 180);
            else
                frame();
        ASSERT_FALSE(play()->IsLoading());
        m_pActors = m_game->GetAIManager()->GetActorsManager();
        m_pHero = m_pActors->GetHero();
        ASSERT_NE(m_pHero, nullptr);
    }

    //! The stage's placed actors for which the test asks.
    std::vector<CActorBase*> placed(bool (*wanted)(CActorBase*))
    {
        std::vector<CActorBase*> found;
        for (int i = 0;; ++i)
        {
            CActorBase* a = m_pActors->FindActor(i);
            if (!a)
                break;
            if (a->m_pLevelObject && wanted(a))
                found.push_back(a);
        }
        return found;
    }

    //! The hero stands 300 from the actor, kept whole, for some frames.
    void standBy(CActorBase* a, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_pHero->m_vPos.X = a->m_vPos.X + 300.0f;
            m_pHero->m_vPos.Z = a->m_vPos.Z;
            m_pHero->m_nHP = m_nWholeHP;
            frame();
        }
    }

    //! Out of play, or going down.
    static bool beaten(CActorBase* a)
    {
        if (const auto* spider = dynamic_cast<CEnemy_Spider*>(a))
            return !a->IsActivate() || spider->GetState() >= CEnemy_Spider::STATE_EXPLODE;
        const auto* e = dynamic_cast<CActor_Enemy*>(a);
        return !a->IsActivate() ||
               (e && (e->m_eEnemyState == ENEMY_STATE_DIE || e->m_eEnemyState == ENEMY_STATE_PRE_DIE ||
                      e->m_eEnemyState == ENEMY_STATE_DIE_FALL));
    }

    CActorsManager* m_pActors = nullptr;
    CActor_Hero* m_pHero = nullptr;
    int m_nWholeHP = 0;
};

TEST_P(LevelStageKindsPlayTest, EveryNewEnemyIsBeatenByTheHerosBlows)
{
    m_nWholeHP = m_pHero->m_nHP;
    const std::vector<CActorBase*> enemies =
        placed([](CActorBase* a) { return IsNewKind(a->m_nType) && a->IsEnemy(); });
    ASSERT_FALSE(enemies.empty());
    for (CActorBase* e : enemies)
    {
        const std::string what =
            "type " + std::to_string(e->m_nType) + " (record " + std::to_string(e->m_pLevelObject->m_Record.ID) + ")";
        EXPECT_TRUE(e->IsActivate()) << what << " is in play from the start";
        // Some kinds take no blow for a while (rolled up, dodging, throwing from afar): the hero strikes whenever
        // one lands.
        int blows = 0;
        for (int f = 0; f < 1500 && !beaten(e); ++f)
        {
            if (e->IsAttackAble(ATTACKTER_TYPE_COMBAT))
            {
                ATTACK_PARAM punch;
                punch.Type = ATTACK_TYPE_HERO_PUNCH;
                punch.Damage = 30000;
                punch.Attacker = m_pHero;
                e->BeAttacked(&punch);
                ++blows;
            }
            standBy(e, 1);
        }
        EXPECT_GT(blows, 0) << what << " never took a blow";
        EXPECT_TRUE(beaten(e)) << what << " is not beaten by the hero's blows";
    }
}

//! The stages of them with rats or spiders.
const int kStagesWithRatsOrSpiders[] = {12, 16, 17, 13, 15};

class LevelStageRatsAndSpidersTest : public LevelStageKindsPlayTest
{
};

TEST_P(LevelStageRatsAndSpidersTest, RatSpawnersSendRatsAndSpidersSpitAtTheHeroUnderThem)
{
    m_nWholeHP = m_pHero->m_nHP;
    auto countOf = [&](bool (*kind)(CActorBase*))
    {
        int n = 0;
        for (int i = 0;; ++i)
        {
            CActorBase* a = m_pActors->FindActor(i);
            if (!a)
                break;
            n += kind(a) ? 1 : 0;
        }
        return n;
    };
    const std::vector<CActorBase*> spawners = placed([](CActorBase* a) { return a->m_nType == kRatSpawner; });
    const std::vector<CActorBase*> spiders =
        placed([](CActorBase* a) { return dynamic_cast<CEnemy_Spider*>(a) != nullptr; });
    ASSERT_FALSE(spawners.empty() && spiders.empty());
    if (!spawners.empty())
    {
        int rats = 0;
        for (int f = 0; f < 300 && rats == 0; ++f)
        {
            frame();
            rats = countOf([](CActorBase* a) { return a->m_nType == kRat; });
        }
        EXPECT_GT(rats, 0) << "the spawners' rats";
    }
    for (CActorBase* spider : spiders)
    {
        int spits = 0;
        for (int f = 0; f < 200 && spits == 0; ++f)
        {
            standBy(spider, 1);
            spits = countOf([](CActorBase* a) { return dynamic_cast<CEnemy_SpiderSilk*>(a) != nullptr; });
        }
        EXPECT_GT(spits, 0) << "the spider at x " << spider->m_vPos.X << " never spat";
    }
}

//! The stages with the doors' and wheels' set pieces.
const int kStageWithDoors = 15;
const int kStageWithWheels = 17;

class LevelStageSetPieceTest : public LevelStageKindsPlayTest
{
protected:
    //! The one placed actor of a class.
    template <class T> T* only()
    {
        const std::vector<CActorBase*> found = placed([](CActorBase* a) { return dynamic_cast<T*>(a) != nullptr; });
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }

    //! The hero held whole on the ground at a place, facing a point, for some frames.
    void holdHero(const irr::core::vector3df& at, const irr::core::vector3df& facing, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_pHero->m_vPos = m_pHero->m_vPrevPos = at;
            m_pHero->m_vFootPos = m_pHero->m_vPrevFootPos = at;
            m_pHero->m_nAngleY = m_pHero->m_nFacing = m_pHero->m_nTargetFacing =
                CVectorHelper::DegreeFromCoordinate(facing.X - at.X, facing.Z - at.Z);
            m_pHero->m_nHP = m_nWholeHP;
            frame();
        }
    }

    //! The hero put at a place with the camera brought along its route to him, as it follows him in play, so that
    //! it takes in what stands there.
    void comeTo(irr::core::vector3df to)
    {
        to.Y = m_pHero->m_vPos.Y;
        holdHero(to, to + irr::core::vector3df(100, 0, 0), 1);
        m_game->GetAIManager()->GetGameCamera()->UpdateWPInCinematic();
        holdHero(to, to + irr::core::vector3df(100, 0, 0), 2);
    }

    //! Frames until the condition holds, at most some; whether it did.
    template <class F> bool until(F done, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    //! The hero held at a place facing a point until the condition holds, at most some frames; whether it did.
    template <class F>
    bool holdUntil(const irr::core::vector3df& at, const irr::core::vector3df& facing, F done, int frames)
    {
        return holdUntil(
            at, facing, [&] { return done(); }, frames);
    }
};

//! The doors' stage and the wheels' stage.
class LevelStageDoorsTest : public LevelStageSetPieceTest
{
};
class LevelStageWheelsTest : public LevelStageSetPieceTest
{
};

TEST_P(LevelStageDoorsTest, ThePlatePressedOpensThePrisonGateAndLetGoClosesIt)
{
    m_nWholeHP = m_pHero->m_nHP;
    CActor_SwitchTread* plate = only<CActor_SwitchTread>();
    CActor_PrisonDoor* gate = only<CActor_PrisonDoor>();
    ASSERT_TRUE(plate && gate);
    EXPECT_EQ(gate->m_eState, CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSED);
    // The hero comes onto the plate: its script opens the gate.
    comeTo(plate->m_vPos);
    EXPECT_TRUE(holdUntil(
        plate->m_vPos, gate->m_vPos, [&] { return gate->m_eState == CActor_PrisonDoor::ACTOR_PRISONDOOR_OPEN; }, 200))
        << "the gate opens while the plate is pressed";
    EXPECT_EQ(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_DOWN);
    // He steps off, away from the doorway: the plate comes up and its script closes the gate.
    const irr::core::vector3df away = plate->m_vPos + irr::core::vector3df(0, 0, 800);
    EXPECT_TRUE(holdUntil(
        away, gate->m_vPos, [&] { return gate->m_eState == CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSED; }, 200))
        << "the gate closes once the plate is let go";
    EXPECT_NE(m_pHero->m_pLastAttacker, gate) << "the gate came down away from him";
}

TEST_P(LevelStageDoorsTest, TheLeverPulledByTheHerosRoarOpensTheStoneDoor)
{
    m_nWholeHP = m_pHero->m_nHP;
    CActor_PrisonSwitch* lever = only<CActor_PrisonSwitch>();
    CActor_SwitchDoor* door = only<CActor_SwitchDoor>();
    ASSERT_TRUE(lever && door);
    EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_CLOSED);
    // Come up to the lever, so that the camera takes it in, and facing it from 400 on the route's side, he roars.
    irr::core::vector3df at = lever->m_vPos + irr::core::vector3df(0, 0, -400);
    at.Y = m_pHero->m_vPos.Y;
    comeTo(at);
    holdHero(at, lever->m_vPos, 2);
    ASSERT_TRUE(lever->IsVisiable()) << "in the camera's view";
    m_pActors->CheckRoarByHero();
    EXPECT_TRUE(holdUntil(
        at, lever->m_vPos, [&] { return lever->m_eState == CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLED; }, 100));
    EXPECT_TRUE(until([&] { return door->m_eState == CActor_SwitchDoor::ACTOR_STATE_OPEN; }, 200))
        << "the lever's script opens the door";
}

TEST_P(LevelStageDoorsTest, ThePortcullisFallsAndRisesByItself)
{
    m_nWholeHP = m_pHero->m_nHP;
    CActor_CastleDoor* door = only<CActor_CastleDoor>();
    ASSERT_NE(door, nullptr);
    // Watched from beside it, off its doorway: it falls shut, then rises again.
    const irr::core::vector3df by = door->m_vPos + irr::core::vector3df(0, 0, -1200);
    comeTo(by);
    bool closed = false;
    EXPECT_TRUE(holdUntil(
        by, door->m_vPos,
        [&]
        {
            closed = closed || door->m_eState == CActor_CastleDoor::ACTOR_STATE_CLOSED;
            return closed && door->m_eState == CActor_CastleDoor::ACTOR_STATE_RAISED;
        },
        600))
        << "state " << door->m_eState;
    EXPECT_TRUE(closed);
}

TEST_P(LevelStageWheelsTest, BothWheelsTurnAndTheStaircaseClimbs)
{
    m_nWholeHP = m_pHero->m_nHP;
    const std::vector<CActorBase*> wheels =
        placed([](CActorBase* a) { return dynamic_cast<CActor_Platform2*>(a) != nullptr; });
    ASSERT_EQ(wheels.size(), 2u) << "the big wheel and the small one";
    for (CActorBase* a : wheels)
    {
        auto* wheel = static_cast<CActor_Platform2*>(a);
        const int before = wheel->m_nAngle;
        holdHero(wheel->m_vPos + irr::core::vector3df(0, -wheel->m_vPos.Y + m_pHero->m_vPos.Y, -2800), wheel->m_vPos,
                 10);
        EXPECT_NE(wheel->m_nAngle, before) << "type " << a->m_nType << " turns";
        EXPECT_NE(wheel->m_nStepAngle, 0) << "type " << a->m_nType;
    }
    // The big wheel's arms turn over the hero's head: standing under their circle for a whole turn, he is not
    // pushed aside.
    const CActorBase* big = wheels[0]->m_nType == 115 ? wheels[0] : wheels[1];
    const irr::core::vector3df under(big->m_vPos.X + 2250.0f, m_pHero->m_vPos.Y, big->m_vPos.Z);
    comeTo(under);
    for (int f = 0; f < 40; ++f)
    {
        m_pHero->m_nHP = m_nWholeHP;
        frame();
    }
    EXPECT_LT(std::hypot(m_pHero->m_vPos.X - under.X, m_pHero->m_vPos.Z - under.Z), 50.0f) << "he stood his ground";
    CActor_RiseAndFallPlat_Group* stair = only<CActor_RiseAndFallPlat_Group>();
    ASSERT_NE(stair, nullptr);
    ASSERT_GT(stair->m_nBoxCount, 0);
    // From beside it the camera takes it in: its first box climbs out of the ground.
    const float low = stair->m_pBox[0]->m_vPos.Y;
    const irr::core::vector3df by(stair->m_vPos.X, m_pHero->m_vPos.Y, stair->m_vPos.Z + 1000);
    EXPECT_TRUE(holdUntil(
        by, stair->m_vPos, [&] { return stair->m_pBox[0]->m_vPos.Y > low + 300.0f; }, 300))
        << "the first box climbs";
    EXPECT_NE(stair->m_eGroupState, CActor_RiseAndFallPlat_Group::STATE_STOPPED) << "it keeps going: it loops";
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelStageKindsPlayTest, ::testing::ValuesIn(kNewLevelStages),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Stage" + std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Stages, LevelStageRatsAndSpidersTest, ::testing::ValuesIn(kStagesWithRatsOrSpiders),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Stage" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Stages, LevelStageDoorsTest, ::testing::Values(kStageWithDoors),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Stage" + std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Stages, LevelStageWheelsTest, ::testing::Values(kStageWithWheels),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Stage" + std::to_string(info.param); });

} // namespace
