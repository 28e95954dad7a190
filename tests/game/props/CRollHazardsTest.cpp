// The rolling-hazard emitter and the rolling hazards by their rules: the emitter's release records, its weighted
// draws on the shared generator (a kind of weight 0 never released), its interval in updates, its set of 32 and its
// restore; the rolling objects' paths (the numbered, the id and the "roll_end" chains by roll type, node parameters),
// their steps, landings and sinking at both frame times, the script commands, the three hit tests, the carriage's one
// box and its block, and the bad input they meet.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/PropLevel.h"

#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/props/CActor_Deck.h"
#include "game/props/CActor_Emitter.h"
#include "game/props/CActor_RollObject.h"
#include "game/sfx/CSpecialFXManager.h"
#include "tools/content/CDemoRollHazards.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using content::CDemoRollHazards;
using irr::core::vector3df;

//! A placed actor made from a record of the test's own, the record kept alive for it.
struct SRollRecord
{
    SRollRecord(CGameObjectManager* objects, int type, int wayPoint, std::vector<int> properties,
                const vector3df& at = vector3df())
    {
        record.m_pManager = objects;
        record.m_Record.Type = type;
        record.m_Record.Active = 1;
        record.m_Record.Pos[0] = static_cast<int>(at.X);
        record.m_Record.Pos[1] = static_cast<int>(at.Y);
        record.m_Record.Pos[2] = static_cast<int>(at.Z);
        record.m_Record.LookAt[0] = record.m_Record.Pos[0];
        record.m_Record.LookAt[2] = record.m_Record.Pos[2] + 1000;
        record.m_Record.WayPoint[0] = wayPoint;
        record.m_Record.WayPoint[1] = -1;
        record.m_Record.PropertyCount = static_cast<int>(properties.size());
        record.m_pProperties = new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            record.m_pProperties[i] = properties[i];
        actor.reset(CActorBase::CreateActor(&record));
    }
    CActor_RollObject* Roll() const { return dynamic_cast<CActor_RollObject*>(actor.get()); }
    CActor_Emitter* Emitter() const { return dynamic_cast<CActor_Emitter*>(actor.get()); }
    CGameObject_Actor record;
    std::unique_ptr<CActorBase> actor;
};

//! A released object that skips the models and fires (whose set-up draws on the shared generator), so that only
//! the emitter's draws are made.
struct SQuietRoll : CActor_RollObject
{
    void InitForTemp() override { m_nPathSource = 0; }
};

CActorBase* MakeQuietRoll(int id)
{
    return id == 27 || id == 33 || id == 34 ? new SQuietRoll() : nullptr;
}

//! The shared level with the quiet releases installed for the test's life.
struct SEmitterLevel : prop_test::CPropLevel
{
    SEmitterLevel() : CPropLevel(30.0f) { CActorBase::SetFactories(nullptr, &MakeQuietRoll); }
    ~SEmitterLevel() { CActorBase::SetFactories(nullptr, nullptr); }
    SEmitterLevel(const SEmitterLevel&) = delete;
    SEmitterLevel& operator=(const SEmitterLevel&) = delete;
};

std::vector<int> EmitterProps(int interval, std::array<int, 6> a, std::array<int, 6> b)
{
    std::vector<int> p = {0, interval};
    p.insert(p.end(), a.begin(), a.end());
    p.insert(p.end(), b.begin(), b.end());
    return p;
}

TEST(CRollHazardsTest, ReleaseRecordsSetTheirKindsAndAddWeightsAndBadOnesAreRefused)
{
    struct SCase
    {
        const char* Name;
        std::array<int, 6> A, B; // kind, speed, damage, way-point number, weight, roll type
        std::array<int, 3> Weight;
        int Total;
        int Kind;                        // the kind whose values are checked
        std::array<int, 4> Values;       // its speed, damage, way point, roll type
    };
    const SCase cases[] = {
        {"one record", {0, 5, 6, 7, 3, 1}, {-1, 9, 9, 9, 9, 9}, {3, 0, 0}, 3, 0, {5, 6, 7, 1}},
        {"the kind twice: weights add, the second's values win",
         {1, 10, 1, 2, 2, 0}, {1, 20, 3, 4, 5, 4}, {0, 7, 0}, 7, 1, {20, 3, 4, 4}},
        {"kind -1 sets nothing", {-1, 10, 1, 2, 2, 0}, {-1, 20, 3, 4, 5, 1}, {0, 0, 0}, 0, 0, {0, 0, 0, 0}},
        {"kind 3 refused", {3, 10, 1, 2, 4, 0}, {2, 30, 5, 6, 1, 0}, {0, 0, 1}, 1, 2, {30, 5, 6, 0}},
        {"kind -2 refused", {-2, 10, 1, 2, 4, 0}, {-1, 0, 0, 0, 0, 0}, {0, 0, 0}, 0, 0, {0, 0, 0, 0}},
        {"a negative weight counts as 0", {0, 10, 1, 2, -5, 3}, {2, 1, 1, 1, 2, 0}, {0, 0, 2}, 2, 0, {10, 1, 2, 3}},
    };
    SEmitterLevel level;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        SRollRecord r(level.Objects(), 46, -1, EmitterProps(7, c.A, c.B));
        CActor_Emitter* e = r.Emitter();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_nInterval, 7);
        EXPECT_EQ(e->m_nState, 0);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(e->m_aWeight[k], c.Weight[k]) << k;
        EXPECT_EQ(e->m_nTotalWeight, c.Total);
        EXPECT_EQ(e->m_aSpeed[c.Kind], c.Values[0]);
        EXPECT_EQ(e->m_aDamage[c.Kind], c.Values[1]);
        EXPECT_EQ(e->m_aWayPoint[c.Kind], c.Values[2]);
        EXPECT_EQ(e->m_aRollType[c.Kind], c.Values[3]);
    }
}

TEST(CRollHazardsTest, ADrawPicksTheFirstKindWhoseBoundItReachesAndNeverAKindOfWeightZero)
{
    struct SCase
    {
        std::array<int, 3> Weight;
        std::vector<std::pair<int, int>> Draws; // r, kind (-1 none)
    };
    const SCase cases[] = {
        // 3, 0, 0: r from 0 to 4; 0 to 3 a carriage, 4 nothing.
        {{3, 0, 0}, {{0, 0}, {3, 0}, {4, -1}}},
        // A zero-weight kind first: r 0 passes no bound of its own, the wheel takes it.
        {{0, 3, 0}, {{0, 1}, {3, 1}, {4, -1}}},
        // The wheel between has weight 0: 2 and 3 go past it to the log.
        {{1, 0, 2}, {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, -1}}},
        // Nothing weighs: the draw from 0 to 1 releases nothing.
        {{0, 0, 0}, {{0, -1}, {1, -1}}},
    };
    SEmitterLevel level;
    SRollRecord r(level.Objects(), 46, -1, EmitterProps(1, {-1, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0}));
    CActor_Emitter* e = r.Emitter();
    ASSERT_NE(e, nullptr);
    for (const SCase& c : cases)
    {
        for (int k = 0; k < 3; ++k)
            e->m_aWeight[k] = c.Weight[k];
        for (const auto& d : c.Draws)
            EXPECT_EQ(e->KindOfDraw(d.first), d.second) << c.Weight[0] << c.Weight[1] << c.Weight[2] << " r " << d.first;
    }
}

TEST(CRollHazardsTest, TheIntervalCountsUpdatesAndEachReleaseTakesOneDrawFromZeroToTotalPlusOne)
{
    // Weights 3 (carriage), 0 (a wheel record of weight 0), 0: each release draws r = Random(0, 4) on the shared
    // generator; 0 to 3 release a carriage, 4 nothing. Intervals of 1 or less release (draw) every busy update.
    struct SCase
    {
        int Interval;
        std::vector<int> DrawUpdates; // 1-based busy updates that draw
    };
    const SCase cases[] = {
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {3, {3, 6, 9}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Interval);
        SEmitterLevel level;
        prop_test::SDraws draws;
        SRollRecord r(level.Objects(), 46, -1, EmitterProps(c.Interval, {0, 40, 7, 3, 3, 1}, {1, 50, 8, 4, 0, 0}));
        CActor_Emitter* e = r.Emitter();
        ASSERT_NE(e, nullptr);
        // Idle, it neither counts nor draws.
        for (int u = 0; u < 3; ++u)
            e->Update();
        EXPECT_EQ(e->m_nCounter, 0);
        e->METHOD_ACTIVATE(1);
        int released = 0;
        size_t next = 0;
        for (int u = 1; u <= 10; ++u)
        {
            e->Update();
            if (next < c.DrawUpdates.size() && c.DrawUpdates[next] == u)
            {
                ++next;
                if (draws.Next(0, 4) <= 3)
                    ++released;
                EXPECT_EQ(e->m_nCounter, 0) << u;
            }
            EXPECT_EQ(level.Actors()->m_nTempCount, released) << u;
            EXPECT_EQ(e->TrackedCount(), released) << u;
        }
        // What was released is a carriage with the record's values, tracked and pointing back at the emitter.
        for (CActorBase* a : e->m_apActor)
        {
            auto* roll = dynamic_cast<CActor_RollObject*>(a);
            if (!a)
                continue;
            ASSERT_NE(roll, nullptr);
            EXPECT_EQ(roll->m_nType, 27);
            EXPECT_FLOAT_EQ(roll->m_fSpeed, 40.0f) << "property 2 written before the set-up read it";
            EXPECT_EQ(roll->m_nDamage, 7);
            EXPECT_EQ(roll->m_nRollType, 1);
            EXPECT_EQ(roll->m_nWayPointId, 3);
            EXPECT_EQ(roll->m_nPathSource, 0);
            EXPECT_EQ(roll->m_pEmitter, e);
            EXPECT_TRUE(roll->m_bRolling);
            EXPECT_TRUE(roll->IsActivate());
        }
        // Activation values other than 0 and 1 change nothing; 0 idles it with the counter zeroed.
        e->m_nCounter = 1;
        e->METHOD_ACTIVATE(5);
        EXPECT_EQ(e->m_nState, 1);
        EXPECT_EQ(e->m_nCounter, 1);
        e->METHOD_ACTIVATE(0);
        EXPECT_EQ(e->m_nState, 0);
        EXPECT_EQ(e->m_nCounter, 0);
    }
}

TEST(CRollHazardsTest, TheSetKeeps32AndARestoreEndsThemButNotThe33rdAndAFullActorListSkipsARelease)
{
    SEmitterLevel level;
    // Only the carriage weighs: every release makes one.
    SRollRecord r(level.Objects(), 46, -1, EmitterProps(1, {0, 40, 7, 3, 1, 0}, {-1, 0, 0, 0, 0, 0}));
    CActor_Emitter* e = r.Emitter();
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 33; ++i)
        e->AddNewActorByType(CActor_Emitter::EMITTER_CARRIAGE);
    EXPECT_EQ(level.Actors()->m_nTempCount, 33);
    EXPECT_EQ(e->TrackedCount(), 32);
    CActorsManager* actors = level.Actors();
    CActorBase* untracked = actors->m_ppActors[actors->m_nPlacedCount + 32];
    ASSERT_NE(untracked, nullptr);
    for (CActorBase* a : e->m_apActor)
        EXPECT_NE(a, untracked);
    // A tracked object that leaves frees its slot; a second removal of it (or of one never tracked) does nothing.
    CActorBase* first = e->m_apActor[0];
    e->RemoveTmpActor(first);
    EXPECT_EQ(e->m_apActor[0], nullptr);
    e->RemoveTmpActor(first);
    e->RemoveTmpActor(untracked);
    EXPECT_EQ(e->TrackedCount(), 31);
    e->AddNewActorByType(CActor_Emitter::EMITTER_CARRIAGE);
    EXPECT_NE(e->m_apActor[0], nullptr) << "the first free slot";
    // The restore: no block, idle, every tracked object deactivated and forgotten; the untracked one rolls on.
    int size = -1;
    e->Save(nullptr, &size);
    EXPECT_EQ(size, 0);
    e->METHOD_ACTIVATE(1);
    e->m_nCounter = 5;
    std::vector<CActorBase*> tracked(std::begin(e->m_apActor), std::end(e->m_apActor));
    e->Load(nullptr, &size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(e->m_nState, 0);
    EXPECT_EQ(e->m_nCounter, 0);
    EXPECT_EQ(e->TrackedCount(), 0);
    for (CActorBase* a : tracked)
        EXPECT_FALSE(a->IsActivate());
    EXPECT_TRUE(untracked->IsActivate());
    // Kinds outside 0..2 release nothing; with the 1024 slots taken the release is skipped (a log line).
    const int temps = actors->m_nTempCount;
    e->AddNewActorByType(3);
    e->AddNewActorByType(-1);
    EXPECT_EQ(actors->m_nTempCount, temps);
    const int count = actors->m_nActorCount;
    actors->m_nActorCount = CActorsManager::MAX_ACTORS;
    e->AddNewActorByType(CActor_Emitter::EMITTER_CARRIAGE);
    actors->m_nActorCount = count;
    EXPECT_EQ(actors->m_nTempCount, temps);
    EXPECT_EQ(e->TrackedCount(), 0);
}

//! The content-built rolling stage in play in a frame mode (1: 30 ms, 0: 60 ms).
struct SRollStage : enemy_play::CEnemyPlayStage
{
    explicit SRollStage(int mode) : CEnemyPlayStage(CDemoRollHazards::STAGE, mode) {}
    CActor_RollObject* Roll(int id) const { return dynamic_cast<CActor_RollObject*>(Actor(id)); }
    int GeomCount() const { return m_AI.GetBackGround()->m_pPhysics->m_nGeomCount; }
};

vector3df PointAt(const CDemoRollHazards::SRollPoint& p)
{
    return vector3df(static_cast<float>(p.X), CDemoRollHazards::GROUND_Y, static_cast<float>(p.Z));
}

TEST(CRollHazardsTest, PathsComeFromTheRecordsWayPointAndTheRollEndChainRunsByRollType)
{
    SRollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    // The wheel: its record's chain of four as stored, parameters 250 (extra speed), -1, 1500 (a landing, 500
    // kept) and 2500 (neither).
    CActor_RollObject* wheel = s.Roll(CDemoRollHazards::WHEEL_ID);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->m_nLastNode, 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wheel->m_aNode[i], PointAt(CDemoRollHazards::WHEEL_POINTS[i])) << i;
    const int params[4][2] = {{250, -1}, {-1, -1}, {-1, 500}, {-1, -1}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(wheel->m_aNodeParam[i][0], params[i][0]) << i;
        EXPECT_EQ(wheel->m_aNodeParam[i][1], params[i][1]) << i;
    }
    EXPECT_EQ(wheel->m_aNodeParam[4][0], -1);
    // The log runs its chain reversed and starts where its record stands, at the chain's last point.
    CActor_RollObject* log = s.Roll(CDemoRollHazards::LOG_ID);
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->m_nLastNode, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(log->m_aNode[i], PointAt(CDemoRollHazards::LOG_POINTS[2 - i])) << i;
    EXPECT_EQ(log->m_nStartNode, 0);
    // The carriage takes "roll_end" to "roll_start": the point linked after "roll_start" is not taken.
    CActor_RollObject* carriage = s.Roll(CDemoRollHazards::CARRIAGE_ID);
    ASSERT_NE(carriage, nullptr);
    ASSERT_EQ(carriage->m_nLastNode, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(carriage->m_aNode[i], PointAt(CDemoRollHazards::CARRIAGE_POINTS[i])) << i;

    // The "roll_end" chain by roll type: 0, 2, 3 from "roll_end", 1 and 4 from "roll_start"; a type outside 0..4
    // counts as 0 (it would store no node and roll to the origin).
    struct SCase
    {
        int RollType, Kept;
        bool Reversed;
    };
    const SCase cases[] = {{0, 0, false}, {1, 1, true}, {2, 2, false}, {3, 3, false},
                           {4, 4, true},  {5, 0, false}, {-1, 0, false}, {99, 0, false}};
    CGameObjectManager* objects = s.m_AI.GetGameObjectManager();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.RollType);
        SRollRecord r(objects, 33, -1, {0, c.RollType, 60, 10}, vector3df(5000, 0, 5000));
        CActor_RollObject* roll = r.Roll();
        ASSERT_NE(roll, nullptr);
        EXPECT_EQ(roll->m_nRollType, c.Kept);
        ASSERT_EQ(roll->m_nLastNode, 2);
        const vector3df first = PointAt(CDemoRollHazards::CARRIAGE_POINTS[c.Reversed ? 2 : 0]);
        const vector3df last = PointAt(CDemoRollHazards::CARRIAGE_POINTS[c.Reversed ? 0 : 2]);
        EXPECT_EQ(roll->m_aNode[0], first);
        EXPECT_EQ(roll->m_aNode[2], last);
        // Far from every node it starts at node 0.
        EXPECT_EQ(roll->m_nStartNode, 0);
        EXPECT_EQ(roll->m_vPos, first);
    }
    // A missing way point: no nodes, the object stands at node 0 (the origin).
    SRollRecord lost(objects, 34, 999, {0, 0, 60, 10}, vector3df(300, 0, 300));
    ASSERT_NE(lost.Roll(), nullptr);
    EXPECT_EQ(lost.Roll()->m_nLastNode, 0);
    EXPECT_EQ(lost.Roll()->m_vPos, vector3df(0, 0, 0));
    EXPECT_EQ(lost.Roll()->m_vDir, vector3df(0, 0, 0)) << "a start at the last node has no direction";
}

//! The z the wheel reaches update by update along its chain, worked out from the rule: step (speed + extra) x f
//! with f = ms / 66.666664; arrival once the next node lies within 1.1 steps (the straight chain's spline stays on
//! the chord, evenly).
std::vector<float> WheelZ(float ms, int updates)
{
    const float f = ms / 66.666664f;
    const float nodes[4] = {-1600, -600, 400, 1400};
    const float extra[4] = {250, 0, 0, 0};
    std::vector<float> z;
    float pos = nodes[0];
    int cur = 0;
    for (int u = 0; u < updates && cur < 3; ++u)
    {
        const float step = (60.0f + extra[cur]) * f;
        const float d = nodes[cur + 1] - pos;
        const float t = (pos + step - nodes[cur]) / (nodes[cur + 1] - nodes[cur]);
        if (d >= 1.1f * step && t < 1.0f)
            pos = nodes[cur] + t * (nodes[cur + 1] - nodes[cur]);
        else
            pos = nodes[++cur];
        z.push_back(pos);
    }
    return z;
}

TEST(CRollHazardsTest, TheWheelStepsByFrameTimeTakesItsExtraSpeedLandsWithAShakeAndSinksThreeUpdates)
{
    // At 30 ms f = 0.45: 139.5 a step on the first segment (60 + 250), arriving at -600 in the 8th update (from
    // -623.5, 23.5 short, under 1.1 steps); then 27 a step, arriving at 400 (a landing: the shake) in the 37th
    // update of that segment. At 60 ms the steps double: 279 and 54.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SRollStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CSpecialFXManager* fx = s.LoadEffects();
        ASSERT_NE(fx, nullptr);
        CActor_RollObject* wheel = s.Roll(CDemoRollHazards::WHEEL_ID);
        ASSERT_NE(wheel, nullptr);
        wheel->Command(4); // back at its start, stopped, whatever the entry script did
        EXPECT_EQ(wheel->m_nState, CActor_RollObject::ROLL_STATE_STOPPED);
        EXPECT_FALSE(wheel->IsActivate());
        EXPECT_EQ(wheel->m_vPos, PointAt(CDemoRollHazards::WHEEL_POINTS[0]));
        const float ms = static_cast<float>(s.FrameMs());
        wheel->m_fFrameTime = ms;
        wheel->Command(1);
        EXPECT_TRUE(wheel->m_bRolling);
        EXPECT_TRUE(wheel->IsActivate());
        const std::vector<float> expected = WheelZ(ms, 400);
        fx->CloseSfxShakeScreen();
        int landedAt = -1;
        for (size_t u = 0; u < expected.size(); ++u)
        {
            const int before = wheel->m_nCurNode;
            wheel->UpdatePosition();
            ASSERT_NEAR(wheel->m_vPos.Z, expected[u], 0.05f) << "update " << u + 1;
            EXPECT_FLOAT_EQ(wheel->m_vPos.X, -1200.0f);
            EXPECT_NEAR(wheel->m_vPos.Y, 0.0f, 1e-3f);
            if (before == 1 && wheel->m_nCurNode == 2)
                landedAt = static_cast<int>(u) + 1;
            // Only the marked node shakes.
            if (wheel->m_nCurNode < 2)
            {
                EXPECT_FALSE(fx->GetShake().m_bRampActive) << u;
            }
        }
        const int firstLeg = mode == 1 ? 8 : 4;
        const int secondLeg = mode == 1 ? 37 : 19;
        EXPECT_EQ(landedAt, firstLeg + secondLeg);
        EXPECT_TRUE(fx->GetShake().m_bRampActive);
        EXPECT_EQ(fx->GetShake().m_Ramp.Peak, 200);
        EXPECT_EQ(fx->GetShake().m_Ramp.Hold, 20);
        EXPECT_EQ(fx->GetShake().m_Ramp.Fall, 0);
        EXPECT_NEAR(fx->GetShake().m_Ramp.Direction.Y, 0.9578263f, 1e-6f);
        EXPECT_NEAR(fx->GetShake().m_Ramp.Direction.Z, 0.2873479f, 1e-6f);
        // At the last node: three updates 300 down each, whatever the frame time, then back at the start rolling.
        ASSERT_EQ(wheel->m_nCurNode, 3);
        for (int sink = 1; sink <= 3; ++sink)
        {
            wheel->UpdatePosition();
            EXPECT_FLOAT_EQ(wheel->m_vPos.Y, -300.0f * static_cast<float>(sink));
            EXPECT_FLOAT_EQ(wheel->m_vPos.Z, 1400.0f);
        }
        wheel->UpdatePosition();
        EXPECT_EQ(wheel->m_vPos, PointAt(CDemoRollHazards::WHEEL_POINTS[0]));
        EXPECT_EQ(wheel->m_nCurNode, 0);
        EXPECT_TRUE(wheel->m_bRolling) << "a placed object loops";
        // Command 0: at the next end it returns and stops, inactive.
        wheel->Command(0);
        wheel->Command(2);
        wheel->Command(3);
        EXPECT_TRUE(wheel->m_bStopAtEnd);
        EXPECT_TRUE(wheel->m_bRolling);
        int guard = 0;
        while (wheel->m_bRolling && guard++ < 400)
            wheel->UpdatePosition();
        EXPECT_FALSE(wheel->m_bRolling);
        EXPECT_FALSE(wheel->IsActivate());
        EXPECT_FALSE(wheel->m_bStopAtEnd);
        EXPECT_EQ(wheel->m_vPos, PointAt(CDemoRollHazards::WHEEL_POINTS[0]));
        // Method 8 carries the same commands.
        int args[16] = {1};
        wheel->ExecuteMethod(8, 1, args);
        EXPECT_TRUE(wheel->m_bRolling);
    }
}

TEST(CRollHazardsTest, ASpawnedObjectSinksAtItsEndFourTimesThenLeavesItsEmittersSet)
{
    SRollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* emitter = dynamic_cast<CActor_Emitter*>(s.Actor(CDemoRollHazards::EMITTER_ID));
    ASSERT_NE(emitter, nullptr);
    // The stage's records: a wheel of weight 3 on "WayPoint1", a log of weight 1 on "WayPoint2", no carriage.
    EXPECT_EQ(emitter->m_aWeight[0], 0);
    EXPECT_EQ(emitter->m_aWeight[1], 3);
    EXPECT_EQ(emitter->m_aWeight[2], 1);
    EXPECT_EQ(emitter->m_nInterval, 45);
    for (CActorBase*& slot : emitter->m_apActor)
        slot = nullptr;
    emitter->AddNewActorByType(CActor_Emitter::EMITTER_WHEEL);
    auto* wheel = dynamic_cast<CActor_RollObject*>(emitter->m_apActor[0]);
    ASSERT_NE(wheel, nullptr);
    // Its path from "WayPoint1": two points, 3600 apart, run at once.
    ASSERT_EQ(wheel->m_nLastNode, 1);
    EXPECT_EQ(wheel->m_aNode[0], PointAt(CDemoRollHazards::EMITTER_POINTS[0]));
    EXPECT_EQ(wheel->m_aNode[1], PointAt(CDemoRollHazards::EMITTER_POINTS[1]));
    EXPECT_EQ(wheel->m_vPos, PointAt(CDemoRollHazards::EMITTER_POINTS[0]));
    EXPECT_TRUE(wheel->m_bRolling);
    EXPECT_EQ(wheel->m_nState, CActor_RollObject::ROLL_STATE_ROLLING);
    EXPECT_FLOAT_EQ(wheel->m_fSpeed, 60.0f);
    wheel->m_fFrameTime = 30.0f;
    int guard = 0;
    while (wheel->m_nCurNode != 1 && guard++ < 200)
        wheel->UpdatePosition();
    ASSERT_EQ(wheel->m_nCurNode, 1);
    // Four ends: each three updates of 300 down (never reset), then a count; the fourth leaves the set.
    for (int run = 1; run <= 4; ++run)
    {
        for (int sink = 0; sink < 3; ++sink)
            wheel->UpdatePosition();
        EXPECT_FLOAT_EQ(wheel->m_vPos.Y, -900.0f * static_cast<float>(run));
        wheel->UpdatePosition();
        EXPECT_EQ(wheel->m_nRunCount, run);
        EXPECT_EQ(wheel->IsActivate(), run < 4) << run;
        EXPECT_EQ(emitter->m_apActor[0] == wheel, run < 4) << run;
    }
    EXPECT_FALSE(wheel->m_bRolling);
}

TEST(CRollHazardsTest, TheWheelAndLogReachesAndTheCarriagesBoxAreWorkedOutFromTheirRules)
{
    SRollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_RollObject* wheel = s.Roll(CDemoRollHazards::WHEEL_ID);
    CActor_RollObject* log = s.Roll(CDemoRollHazards::LOG_ID);
    CActor_RollObject* carriage = s.Roll(CDemoRollHazards::CARRIAGE_ID);
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(carriage, nullptr);
    CActorBase target;
    target.m_nType = 8;
    // The wheel past node 1 going north: d = node 0 - node 1 = (0, 0, -1000), n = (-1000, 0, 0) normalised: the
    // sideways offset is -r.x.
    wheel->m_nCurNode = 1;
    wheel->m_vPos = vector3df(-1200, 0, -400);
    struct SReach
    {
        vector3df R;
        bool Wheel, Log;
    };
    // The log on the same path: u = (0, 0, -1) and s = -r.z (along the way), within 80 in height.
    const SReach reaches[] = {
        {{0, 0, 0}, true, true},
        {{299, 0, 0}, true, true},       // wheel: s 299, |r| 299 < 600; log: s 0, |r| 299
        {{350, 0, 0}, false, true},      // wheel: s 350 needs |r| < 300; log: s 0, |r| 350 < 600
        {{0, 0, 299}, true, true},       // wheel: s 0, |r| 299; log: s -299, |r| 299
        {{0, 0, 599}, true, false},      // wheel: s 0, |r| 599 < 600; log: |s| 599 beyond 400
        {{0, 0, 350}, true, false},      // log: |s| 350 needs |r| < 300
        {{0, 0, -250}, true, true},
        {{0, 79, 0}, true, true},
        {{0, 80, 0}, true, false},       // log: the height strictly within 80
        {{0, -80, 0}, true, false},
        {{399, 0, 0}, false, true},
        {{600, 0, 0}, false, false},     // log: s 0, |r| 600 not under 600
        {{250, 0, 500}, true, false},    // wheel: s 250, |r| 559; log: |s| 500
        {{0, 600, 0}, false, false},     // wheel: s 0, |r| 600 not under 600
    };
    for (const SReach& c : reaches)
    {
        target.m_vPos = wheel->m_vPos + c.R;
        EXPECT_EQ(wheel->CheckWheelStoneAttack(&target), c.Wheel) << c.R.X << " " << c.R.Y << " " << c.R.Z;
        log->m_nCurNode = 1;
        for (int i = 0; i < 2; ++i)
            log->m_aNode[i] = wheel->m_aNode[i];
        log->m_vPos = wheel->m_vPos;
        EXPECT_EQ(log->CheckTrunkStoneAttack(&target), c.Log) << c.R.X << " " << c.R.Y << " " << c.R.Z;
    }
    // Before a node is passed the tests take the way reversed: on the first segment going north the wheel's
    // sideways line is x again.
    wheel->m_nCurNode = 0;
    wheel->m_vDir = vector3df(0, 0, 1);
    EXPECT_EQ(wheel->BackDirection(), vector3df(0, 0, -1));
    target.m_vPos = wheel->m_vPos + vector3df(350, 0, 0);
    EXPECT_FALSE(wheel->CheckWheelStoneAttack(&target));
    target.m_vPos = wheel->m_vPos + vector3df(0, 0, 550);
    EXPECT_TRUE(wheel->CheckWheelStoneAttack(&target));
    // The carriage's box: 900 to each side, 400 down, 1300 up; the wheel and log have none.
    EXPECT_EQ(wheel->GetAttackBox(), nullptr);
    EXPECT_EQ(log->GetAttackBox(), nullptr);
    carriage->m_vPos = vector3df(100, 0, 200);
    const irr::core::aabbox3df* box = carriage->GetAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MinEdge, vector3df(-800, -400, -700));
    EXPECT_EQ(box->MaxEdge, vector3df(1000, 1300, 1100));
    // A trunk counts at its place or 100 either way along the carriage's direction, bounds included.
    CActorBase trunk;
    trunk.m_nType = 9;
    carriage->m_vDir = vector3df(0, 0, 1);
    trunk.m_vPos = vector3df(100, 0, 1100);
    EXPECT_TRUE(carriage->CheckBallStoneAttack(&trunk));
    trunk.m_vPos = vector3df(100, 0, 1200);
    EXPECT_TRUE(carriage->CheckBallStoneAttack(&trunk)) << "its point 100 back lies on the bound";
    trunk.m_vPos = vector3df(100, 0, 1201);
    EXPECT_FALSE(carriage->CheckBallStoneAttack(&trunk));
    trunk.m_vPos = vector3df(1001, 0, 200);
    EXPECT_FALSE(carriage->CheckBallStoneAttack(&trunk)) << "sideways the probes do not reach";
}

TEST(CRollHazardsTest, TheCarriageKeepsOneBoxAndStaysActiveWhileItHoldsItAndTheRestoreBringsAnEndedOneBack)
{
    SRollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_RollObject* carriage = s.Roll(CDemoRollHazards::CARRIAGE_ID);
    ASSERT_NE(carriage, nullptr);
    // Placed and stopped: solid, and active so that the collision world counts its box.
    ASSERT_NE(carriage->m_pPhysicsGeom, nullptr);
    EXPECT_TRUE(carriage->IsActivate());
    EXPECT_EQ(carriage->m_nState, CActor_RollObject::ROLL_STATE_STOPPED);
    EXPECT_EQ(carriage->m_vPos, PointAt(CDemoRollHazards::CARRIAGE_POINTS[0]));
    EXPECT_EQ(carriage->m_pPhysicsGeom->m_vPosition, vector3df(0, -500, 1600));
    const int geoms = s.GeomCount();
    // Started: the box goes; stopped again (twice, as a restore would), one box comes back.
    carriage->Command(1);
    EXPECT_EQ(carriage->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(s.GeomCount(), geoms - 1);
    carriage->SetState(CActor_RollObject::ROLL_STATE_STOPPED, 1);
    carriage->SetState(CActor_RollObject::ROLL_STATE_STOPPED, 1);
    EXPECT_EQ(s.GeomCount(), geoms);
    // Roll type 2: it ends at "roll_start" for good, solid where it stands.
    carriage->Command(1);
    carriage->m_fFrameTime = 30.0f;
    int guard = 0;
    while (!carriage->m_bEnded && guard++ < 400)
        carriage->UpdatePosition();
    ASSERT_TRUE(carriage->m_bEnded);
    EXPECT_EQ(carriage->m_vPos, PointAt(CDemoRollHazards::CARRIAGE_POINTS[2]));
    ASSERT_NE(carriage->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(carriage->m_pPhysicsGeom->m_vPosition, vector3df(0, -500, -400));
    EXPECT_TRUE(carriage->IsActivate());
    EXPECT_EQ(s.GeomCount(), geoms);
    // Its block: reserved 0, ended 1, the position.
    unsigned char block[20] = {};
    int size = -1;
    carriage->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    carriage->Save(block, &size);
    EXPECT_EQ(CActor_Prop::GetInt(block, 0), 0);
    EXPECT_EQ(CActor_Prop::GetInt(block, 4), 1);
    EXPECT_FLOAT_EQ(CActor_Prop::GetFloat(block, 8), 0.0f);
    EXPECT_FLOAT_EQ(CActor_Prop::GetFloat(block, 16), -400.0f);
    // Reset by script to its start, then restored: back at the end, one box, moved there.
    carriage->Command(4);
    EXPECT_EQ(carriage->m_vPos, PointAt(CDemoRollHazards::CARRIAGE_POINTS[0]));
    EXPECT_TRUE(carriage->IsActivate()) << "it holds its box";
    EXPECT_EQ(s.GeomCount(), geoms);
    carriage->m_bEnded = false;
    carriage->Load(block, &size);
    EXPECT_EQ(size, 20);
    EXPECT_TRUE(carriage->m_bEnded);
    EXPECT_EQ(carriage->m_vPos, vector3df(0, 0, -400));
    EXPECT_EQ(carriage->m_pPhysicsGeom->m_vPosition, vector3df(0, -500, -400));
    EXPECT_EQ(s.GeomCount(), geoms);
    EXPECT_EQ(carriage->m_bInView, 0);
    // Bad blocks change nothing: an ended flag of 2, a position that is not finite.
    unsigned char bad[20] = {};
    CActor_Prop::PutInt(bad, 4, 2);
    CActor_Prop::PutFloat(bad, 8, 7000.0f);
    carriage->Load(bad, &size);
    EXPECT_EQ(carriage->m_vPos, vector3df(0, 0, -400));
    CActor_Prop::PutInt(bad, 4, 1);
    CActor_Prop::PutFloat(bad, 12, std::nanf(""));
    carriage->Load(bad, &size);
    EXPECT_EQ(carriage->m_vPos, vector3df(0, 0, -400));
    // The three block sizes agree for every kind: 20 for the carriage, none for the wheel, log and emitter.
    for (int id : {CDemoRollHazards::CARRIAGE_ID, CDemoRollHazards::WHEEL_ID, CDemoRollHazards::LOG_ID,
                   CDemoRollHazards::EMITTER_ID})
    {
        CActorBase* a = s.Actor(id);
        ASSERT_NE(a, nullptr);
        unsigned char buffer[32] = {};
        int saved = -1, written = -1, loaded = -1;
        a->Save(nullptr, &saved);
        a->Save(buffer, &written);
        a->Load(buffer, &loaded);
        EXPECT_EQ(saved, id == CDemoRollHazards::CARRIAGE_ID ? 20 : 0) << id;
        EXPECT_EQ(written, saved) << id;
        EXPECT_EQ(loaded, saved) << id;
    }
}

} // namespace
