// Fuzzes the actor components and a placed actor: the input picks a component type, fills its parameter record,
// builds a way-point graph (rings, dangling and self links, lone points) and runs frame times (0 and negative
// included), outside pushes and resets; then it calls script methods and property indices on a placed actor.
#include "fuzz/FuzzReader.h"
#include "game/actors/CActorBase.h"
#include "game/actors/ai/CActor_AIBuoyanceSystem.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/actors/ai/CActor_AIGravitySpringSystem.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/CActor_AIRandMove.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AISpinMove.h"
#include "game/actors/ai/CActor_AISwayMove.h"
#include "game/actors/ai/CActor_AITacticAttack.h"
#include "game/actors/ai/CActor_AITacticChase.h"
#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/CActor_AITacticPatrolDecided.h"
#include "game/actors/ai/CActor_AITacticPatrolFast.h"
#include "game/actors/ai/CActor_AIWaveMove.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/os/Printer.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace
{
// Members are destroyed in reverse order, so Owner and Target go before the Record and Objects
// that they can point to.
struct SWorld
{
    CGameObjectManager Objects;
    CGameObject_Actor Record;
    CActor_Enemy Owner;
    CActorBase Target;
};

//! A record filled from the input; the pointer fields are then set to real objects (or left null).
template <class P> P Param(SFuzzReader& in)
{
    static_assert(std::is_trivially_copyable<P>::value, "parameter records are plain");
    P p;
    // The leading IAIInitParam part is skipped and keeps what construction gave it. A short input
    // fills only the first bytes after it. Pointer fields now hold raw input, so Link must replace
    // them before a component sees the record.
    in.fill(reinterpret_cast<uint8_t*>(&p) + sizeof(IAIInitParam), sizeof(P) - sizeof(IAIInitParam));
    return p;
}

// Bit 0 selects the owner or the object manager and bit 1 the target, so 2 means no owner but a
// real target. The type tests are made at compile time because the records do not share the same
// pointer fields.
template <class P> void Link(P& p, SWorld& w, uint8_t which)
{
    if constexpr (std::is_same<P, SAIDecidedTraceMoveParam>::value || std::is_same<P, SAIGravitySpringParam>::value)
        p.pObjects = (which & 1) ? &w.Objects : nullptr;
    else
    {
        p.pOwner = (which & 1) ? &w.Owner : nullptr;
        if constexpr (!std::is_same<P, SAITacticDieParam>::value)
            p.pTarget = (which & 2) ? &w.Target : nullptr;
    }
}

// P and S must be the records of the component behind ai, which receives them only as pointers.
// Pointers must be true for a P with pointer fields, otherwise Link is skipped.
template <class P, class S, bool Pointers = false> void Run(IActor_AI* ai, SFuzzReader& in, SWorld& w)
{
    P p = Param<P>(in);
    if constexpr (Pointers)
        Link(p, w, in.get<uint8_t>());
    ai->Initialize(&p);
    const int steps = in.get<uint8_t>();
    for (int i = 0; i < steps; ++i)
    {
        // 0xFE resets, 0xFD pushes and 0xFF takes a full 32-bit frame time, which may be negative;
        // 0 to 252 are frame times themselves. Once the input runs out, op reads as 0 and the
        // remaining steps are updates of zero time.
        const uint8_t op = in.get<uint8_t>();
        if (op == 0xFE)
            ai->Reset();
        else if (op == 0xFD)
        {
            SAIBuoyancePush push;
            push.vDirection.set(in.get<float>(), in.get<float>(), in.get<float>());
            push.nPower = in.get<int32_t>();
            ai->SetExternalData(&push);
        }
        else
            ai->Update(op == 0xFF ? in.get<int32_t>() : op);
        // Set after the update, so the new value is in place for the next step.
        w.Owner.m_bAnimEnd = in.get<uint8_t>() & 1;
        S s;
        ai->GetAIStateData(&s);
    }
}

void RunComponent(int type, SFuzzReader& in, SWorld& w)
{
    // Declared before ai so that it outlives the component, which may have been given its address.
    float gravity = in.get<float>();
    std::unique_ptr<IActor_AI> ai(IActor_AI::CreateActorAI(type, (in.get<uint8_t>() & 1) ? &gravity : nullptr));
    if (!ai)
        return;
    // Each case pairs a component type with its own parameter and state records. A wrong pairing
    // would let the component read or write beyond a record that is too small, so a new type needs
    // its case here as well as a wider range in the caller.
    switch (type)
    {
    case 0:
        Run<SAIConstantMoveParam, IAIStateData>(ai.get(), in, w);
        break;
    case 1:
        Run<SAIAcceleratedMoveParam, IAIStateData>(ai.get(), in, w);
        break;
    case 2:
        Run<SAIParabolaMoveParam, IAIStateData>(ai.get(), in, w);
        break;
    case 3:
        Run<SAIRotateMoveParam, SAIRotateMoveState>(ai.get(), in, w);
        break;
    case 4:
        Run<SAISpinMoveParam, SAISpinMoveState>(ai.get(), in, w);
        break;
    case 5:
        Run<SAISwayMoveParam, SAISwayMoveState>(ai.get(), in, w);
        break;
    case 6:
        Run<SAIWaveMoveParam, IAIStateData>(ai.get(), in, w);
        break;
    case 7:
        Run<SAIRandMoveParam, IAIStateData>(ai.get(), in, w);
        break;
    case 8:
        Run<SAIDecidedTraceMoveParam, SAIDecidedTraceMoveState, true>(ai.get(), in, w);
        break;
    case 9:
        Run<SAIGravitySpringParam, SAIGravitySpringState, true>(ai.get(), in, w);
        break;
    case 10:
        Run<SAIBuoyanceParam, IAIStateData>(ai.get(), in, w);
        break;
    case 11:
        Run<SAITacticPatrolParam, SAITacticState, true>(ai.get(), in, w);
        break;
    case 12:
        Run<SAITacticPatrolDecidedParam, SAITacticState, true>(ai.get(), in, w);
        break;
    case 13:
        Run<SAITacticPatrolFastParam, SAITacticState, true>(ai.get(), in, w);
        break;
    case 14:
        Run<SAITacticChaseParam, SAITacticChaseState, true>(ai.get(), in, w);
        break;
    case 15:
        Run<SAITacticAttackParam, SAITacticAttackState, true>(ai.get(), in, w);
        break;
    case 16:
        Run<SAITacticDieParam, SAITacticDieState, true>(ai.get(), in, w);
        break;
    default:
        break;
    }
}

//! Up to 40 way points with arbitrary links and positions.
void BuildWayPoints(SFuzzReader& in, SWorld& w)
{
    // The remainder keeps the count in 0 to 40: a byte of 40 gives 40 points, 41 gives none.
    const int count = in.get<uint8_t>() % 41;
    auto* points = new CGameObjectManager_WayPoint(count);
    for (int i = 0; i < count; ++i)
    {
        auto* p = new CGameObject_WayPoint();
        p->m_pManager = points;
        // Ids equal the slot index, so a link of 0 to count - 1 names a point that exists.
        p->m_Record.ID = i;
        p->m_nID = i;
        p->m_Record.Pos[0] = in.get<int16_t>();
        p->m_Record.Pos[1] = in.get<int16_t>();
        p->m_Record.Pos[2] = in.get<int16_t>();
        // Read as signed, so a byte of 200 becomes -56. Links may thus be negative, beyond the
        // last point, or back to the point itself.
        p->m_Record.Link = static_cast<int8_t>(in.get<uint8_t>());
        points->m_ppWayPoints[i] = p;
    }
    w.Objects.m_pWayPoints = points;
}

void RunActor(SFuzzReader& in, SWorld& w)
{
    CActorBase* actor = new CActorBase();
    // Record and actor are linked both ways before any call, since the methods are called on the
    // record while the update runs on the actor.
    w.Record.m_pManager = &w.Objects;
    w.Record.m_pActor = actor;
    actor->m_pLevelObject = &w.Record;
    actor->AllocateProperties(in.get<uint8_t>() % 8);
    const int calls = in.get<uint8_t>();
    for (int i = 0; i < calls; ++i)
    {
        // Method and property numbers are taken whole from the input, not reduced to the valid
        // range, so unknown ones are tried too.
        const uint8_t kind = in.get<uint8_t>() % 3;
        if (kind == 0)
        {
            int args[16];
            in.fill(args, sizeof args);
            w.Record.ExecuteMethod(in.get<int32_t>(), in.get<int32_t>(), args);
        }
        else if (kind == 1)
            w.Record.SetMyProperty(in.get<int32_t>(), in.get<int32_t>());
        else
            w.Record.GetMyProperty(in.get<int32_t>());
        // Ranges from -32768 to 32767, so time also stands still or runs backwards.
        actor->m_fFrameTime = static_cast<float>(in.get<int16_t>());
        actor->Update();
    }
    // The record outlives the actor, so it must let go of the pointer before the delete.
    w.Record.m_pActor = nullptr;
    delete actor;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    irr::os::Printer::setLogger(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    SFuzzReader in{data, size};
    // A new world for each input keeps one run's changes out of the next, so a failing input can
    // be repeated alone.
    SWorld w;
    w.Owner.m_pLevelObject = &w.Record;
    w.Record.m_pManager = &w.Objects;
    // The way points must be in place before the components and script methods run. The order of
    // these reads is also the input's layout: changing it gives existing seeds another meaning.
    BuildWayPoints(in, w);
    w.Target.m_vPos.set(in.get<float>(), in.get<float>(), in.get<float>());
    // Gives 0 to 17, one more than the highest type with a case in RunComponent.
    RunComponent(in.get<uint8_t>() % 18, in, w);
    RunActor(in, w);
    // Unlinked before w is destroyed, so Owner goes without a record attached.
    w.Owner.m_pLevelObject = nullptr;
    return 0;
}
