// The kinds levels 7 to 10's stages bring to the levels work there: each new enemy placed on them is beaten by the
// hero's blows (the wheel, which nothing can hit, apart), the rat spawners send their rats, the spiders spit at a hero
// who stays under them, and the water pieces carry him, rock and sag under him and send boards on their way. The
// family set pieces work there as on their own stages: the rolling hazards roll, the fire bottle thrower throws, the
// plate and the lever open their doors through the stage's scripts, the portcullis cycles, the wheels turn and the
// staircase climbs.
#include "tests/game/flow/LevelStagePlayFixture.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/bosses/projectiles/CActor_FireBottle.h"
#include "game/bosses/projectiles/CActor_FireBottleEmitter.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_Spider.h"
#include "game/enemies/CEnemy_SpiderSilk.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/props/CActor_Boat.h"
#include "game/props/CActor_CastleDoor.h"
#include "game/props/CActor_Emitter.h"
#include "game/props/CActor_Lotus.h"
#include "game/props/CActor_Platform2.h"
#include "game/props/CActor_PlatformFloat.h"
#include "game/props/CActor_PlatformFloatEmitter.h"
#include "game/props/CActor_PrisonDoor.h"
#include "game/props/CActor_PrisonSwitch.h"
#include "game/props/CActor_RiseAndFallPlat.h"
#include "game/props/CActor_RiseAndFallPlat_Group.h"
#include "game/props/CActor_RollObject.h"
#include "game/props/CActor_SwitchDoor.h"
#include "game/props/CActor_SwitchTread.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

class LevelStageKindsPlayTest : public LevelStagePlayFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOn(GetParam()));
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
};

TEST_P(LevelStageKindsPlayTest, EveryNewEnemyIsBeatenByTheHerosBlows)
{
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

//! The stages with the water pieces: the boards, their spawner, the boats and the leaf.
const int kStagesWithWater[] = {16};

class LevelStageWaterTest : public LevelStageKindsPlayTest
{
protected:
    template <typename T> std::vector<T*> placedOf(int type)
    {
        std::vector<T*> found;
        for (CActorBase* a : placed([](CActorBase* b) { return dynamic_cast<T*>(b) != nullptr; }))
            if (a->m_nType == type)
                found.push_back(static_cast<T*>(a));
        return found;
    }

    //! The placed boat of that kind; null when none is.
    CActor_Boat* boatOfKind(int kind)
    {
        for (CActor_Boat* b : placedOf<CActor_Boat>(90))
            if (b->m_nKind == kind)
                return b;
        return nullptr;
    }

    //! The hero let go 300 over a point with the camera taken along, as after a cinematic (a piece out of view
    //! stands still), then frames until done or the frames run out; whether done came.
    bool dropHeroOnto(const irr::core::vector3df& at, int frames, const std::function<bool()>& done)
    {
        m_pHero->m_vPos = m_pHero->m_vPrevPos = at + irr::core::vector3df(0, 300, 0);
        for (int f = 0; f < frames; ++f)
        {
            if (done())
                return true;
            m_pCamera->StartCameraCinematic();
            m_pCamera->EndCameracinematic();
            frame();
        }
        return done();
    }
};

TEST_P(LevelStageWaterTest, TheSpawnerStartedByTheEntrySendsBoardsDriftingAlongItsWay)
{
    const std::vector<CActor_PlatformFloatEmitter*> spawners = placedOf<CActor_PlatformFloatEmitter>(141);
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners[0]->m_eState, CActor_PlatformFloatEmitter::STATE_RUNNING) << "started by the entry";
    auto spawned = [&]()
    {
        std::vector<CActor_PlatformFloat*> boards;
        for (int i = 0;; ++i)
        {
            CActorBase* a = m_pActors->FindActor(i);
            if (!a)
                break;
            auto* b = dynamic_cast<CActor_PlatformFloat*>(a);
            if (b && !a->m_pLevelObject && b->m_eState == CActor_PlatformFloat::STATE_DRIFT)
                boards.push_back(b);
        }
        return boards;
    };
    // One every interval of 3 s: well within 300 frames.
    std::vector<CActor_PlatformFloat*> boards;
    for (int f = 0; f < 300 && boards.empty(); ++f)
    {
        frame();
        boards = spawned();
    }
    ASSERT_FALSE(boards.empty()) << "the spawner sent no board";
    CActor_PlatformFloat* b = boards.front();
    const irr::core::vector3df from = b->m_vPos;
    EXPECT_NEAR(from.Z, spawners[0]->m_vPos.Z, 50.0f) << "on the spawner's way";
    for (int f = 0; f < 30; ++f)
        frame();
    EXPECT_GT(b->m_vPos.X, from.X + 200.0f) << "drifts along the way, on to the east";
    EXPECT_NEAR(b->m_vPos.Z, from.Z, 50.0f);
}

TEST_P(LevelStageWaterTest, TheBoardCarriesTheHeroOnAlongTheWay)
{
    const std::vector<CActor_PlatformFloat*> boards = placedOf<CActor_PlatformFloat>(139);
    ASSERT_EQ(boards.size(), 1u);
    CActor_PlatformFloat* board = boards[0];
    EXPECT_EQ(board->m_eState, CActor_PlatformFloat::STATE_WAIT);
    const float boardX = board->m_vPos.X;
    EXPECT_TRUE(dropHeroOnto(board->m_vPos, 300,
                             [&] { return board->m_pPassenger == m_pHero && board->m_vPos.X > boardX + 300.0f; }))
        << "the board never carried him east; it is in state " << board->m_eState;
    EXPECT_NEAR(m_pHero->m_vPos.X, board->m_vPos.X, 500.0f);
}

TEST_P(LevelStageWaterTest, TheWideBoardCarriesTheHeroToItsWaysEndAndSinksThere)
{
    const std::vector<CActor_PlatformFloat*> boards = placedOf<CActor_PlatformFloat>(140);
    ASSERT_EQ(boards.size(), 1u);
    CActor_PlatformFloat* board = boards[0];
    const float boardX = board->m_vPos.X;
    float carriedTo = boardX;
    // Its way of 1000 at 300 a second: about 110 frames once he is aboard.
    EXPECT_TRUE(dropHeroOnto(board->m_vPos, 300,
                             [&]
                             {
                                 if (board->m_pPassenger == m_pHero)
                                     carriedTo = board->m_vPos.X;
                                 return board->m_eState == CActor_PlatformFloat::STATE_SINK ||
                                        board->m_eState == CActor_PlatformFloat::STATE_GONE;
                             }))
        << "the board never sank; it is in state " << board->m_eState;
    EXPECT_GT(carriedTo, boardX + 900.0f) << "he rode it to its way's end";
}

TEST_P(LevelStageWaterTest, TheFerrySailsItsWayOnAlongTheWayWithTheHeroAboard)
{
    CActor_Boat* ferry = boatOfKind(CActor_Boat::KIND_FERRY);
    ASSERT_NE(ferry, nullptr);
    const float ferryX = ferry->m_vPos.X;
    // It sets sail 4 s after he lands and then sails its way of 600 at 300 a second.
    EXPECT_TRUE(dropHeroOnto(ferry->m_vAnchor, 400, [&] { return ferry->m_eState == CActor_Boat::STATE_ARRIVED; }))
        << "the ferry never arrived; it is in state " << ferry->m_eState;
    EXPECT_NEAR(ferry->m_vPos.X, ferryX + 600.0f, 1.0f);
    EXPECT_EQ(ferry->m_pPassenger, m_pHero) << "he came along";
}

TEST_P(LevelStageWaterTest, TheRockingBoatRocksAndTheLeafSagsUnderALanding)
{
    CActor_Boat* rocking = boatOfKind(CActor_Boat::KIND_ROCKING);
    ASSERT_NE(rocking, nullptr);
    EXPECT_TRUE(dropHeroOnto(rocking->m_vAnchor, 100, [&] { return rocking->m_eState == CActor_Boat::STATE_ROCKING; }))
        << "the boat never rocked";
    const std::vector<CActor_Lotus*> leaves = placedOf<CActor_Lotus>(19);
    ASSERT_EQ(leaves.size(), 1u);
    CActor_Lotus* leaf = leaves[0];
    EXPECT_EQ(leaf->m_eState, CActor_Lotus::STATE_IDLE);
    EXPECT_TRUE(dropHeroOnto(leaf->m_vPos, 100, [&] { return leaf->m_eState != CActor_Lotus::STATE_IDLE; }))
        << "the leaf never sagged";
    EXPECT_EQ(leaf->m_pPassenger, m_pHero);
}

//! The family set pieces the level stages bring, each started by the entry: the rolling wheel and log roll their
//! lanes and knock down a hero standing on them, the rolling hazards' emitter releases its own, the carriage waits
//! till the hero crosses its band and then rolls to the end of its way, the fire bottle thrower throws at its fire
//! path once the camera sees it.
struct SSetPieceRow
{
    int Stage;
    int Type;
};
const SSetPieceRow kSetPieces[] = {{13, 33}, {13, 34}, {13, 46}, {13, 27}, {11, 86}};
constexpr int kCarriage = 27;
//! Where the level stage's carriage band lies across the way, and where the carriage's way ends ("roll_start").
constexpr float kCarriageBandX = 1700.0f;
constexpr float kCarriageEndZ = -400.0f;
const int kStagesWithSetPieces[] = {11, 13};

class LevelStageSetPiecesPlayTest : public LevelStageKindsPlayTest
{
};

TEST_P(LevelStageSetPiecesPlayTest, EachSetPieceIsStartedAndDoesItsThing)
{
    for (const SSetPieceRow& row : kSetPieces)
    {
        if (row.Stage != GetParam())
            continue;
        SCOPED_TRACE("type " + std::to_string(row.Type));
        CActorBase* a = m_pActors->FindFirstActor(row.Type);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->m_pLevelObject, nullptr);
        // Away from every lane: on the route's first leg, by the start.
        const float awayX = -8000.0f, awayZ = -400.0f;
        if (auto* carriage = dynamic_cast<CActor_RollObject*>(a); carriage && row.Type == kCarriage)
        {
            const irr::core::vector3df from = carriage->m_vPos;
            EXPECT_FALSE(holdHeroAt(awayX, awayZ, 60, [&] { return carriage->m_vPos != from; }))
                << "it waits for the hero";
            EXPECT_TRUE(holdHeroAt(kCarriageBandX, 800.0f, 5, [&] { return carriage->m_bRolling; }))
                << "crossing its band sets it off";
            EXPECT_TRUE(holdHeroAt(awayX, awayZ, 400, [&] { return carriage->m_bEnded; }));
            EXPECT_FLOAT_EQ(carriage->m_vPos.Z, kCarriageEndZ) << "it stands at the end of its way";
        }
        else if (auto* roll = dynamic_cast<CActor_RollObject*>(a))
        {
            EXPECT_TRUE(roll->m_bRolling) << "set off by the entry";
            const float fromZ = roll->m_vPos.Z;
            EXPECT_TRUE(holdHeroAt(awayX, awayZ, 60, [&] { return std::abs(roll->m_vPos.Z - fromZ) > 300.0f; }))
                << "it rolls along its lane";
            EXPECT_TRUE(holdHeroAt(roll->m_vPos.X, 0.0f, 400, [&] { return m_pHero->m_nHP < m_nWholeHP; }))
                << "it knocks down the hero on its lane";
        }
        else if (auto* emitter = dynamic_cast<CActor_Emitter*>(a))
        {
            EXPECT_TRUE(holdHeroAt(awayX, awayZ, 300, [&] { return emitter->TrackedCount() > 0; }))
                << "it releases its rolling objects";
        }
        else
        {
            auto* thrower = dynamic_cast<CActor_FireBottleEmitter*>(a);
            ASSERT_NE(thrower, nullptr);
            EXPECT_EQ(thrower->m_bEmitting, 1) << "switched on by the entry";
            EXPECT_TRUE(thrower->m_bHasTarget) << "its fire path's first point";
            const auto bottles = [&]
            {
                for (int i = 0;; ++i)
                {
                    CActorBase* b = m_pActors->FindActor(i);
                    if (!b)
                        return false;
                    if (dynamic_cast<CActor_FireBottle*>(b) && b->IsActivate())
                        return true;
                }
            };
            // The hero walks the route up to the thrower, the camera along with him, till it takes the thrower in.
            EXPECT_TRUE(walkAlongTheWay(thrower->m_vPos.X, bottles) ||
                        holdHeroAt(m_pHero->m_vPos.X, m_pHero->m_vPos.Z, 200, bottles))
                << "it throws a bottle";
        }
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
        m_pCamera->UpdateWPInCinematic();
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
        for (int i = 0; i < frames; ++i)
        {
            if (done())
                return true;
            holdHero(at, facing, 1);
        }
        return done();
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
    // He comes back beside it, the camera along with him (out of its view the staircase stands still): its first
    // box climbs out of the ground.
    const irr::core::vector3df by(stair->m_vPos.X, m_pHero->m_vPos.Y, stair->m_vPos.Z + 1000);
    comeTo(by);
    const float low = stair->m_pBox[0]->m_vPos.Y;
    EXPECT_TRUE(holdUntil(
        by, stair->m_vPos, [&] { return stair->m_pBox[0]->m_vPos.Y > low + 300.0f; }, 300))
        << "the first box climbs";
    EXPECT_NE(stair->m_eGroupState, CActor_RiseAndFallPlat_Group::STATE_STOPPED) << "it keeps going: it loops";
}

std::string LevelStageName(const ::testing::TestParamInfo<int>& info)
{
    return "Stage" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelStageKindsPlayTest, ::testing::ValuesIn(kNewLevelStages), LevelStageName);
INSTANTIATE_TEST_SUITE_P(Stages, LevelStageRatsAndSpidersTest, ::testing::ValuesIn(kStagesWithRatsOrSpiders),
                         LevelStageName);
INSTANTIATE_TEST_SUITE_P(Stages, LevelStageWaterTest, ::testing::ValuesIn(kStagesWithWater), LevelStageName);
INSTANTIATE_TEST_SUITE_P(Stages, LevelStageSetPiecesPlayTest, ::testing::ValuesIn(kStagesWithSetPieces),
                         LevelStageName);
INSTANTIATE_TEST_SUITE_P(Stages, LevelStageDoorsTest, ::testing::Values(kStageWithDoors), LevelStageName);
INSTANTIATE_TEST_SUITE_P(Stages, LevelStageWheelsTest, ::testing::Values(kStageWithWheels), LevelStageName);

} // namespace
