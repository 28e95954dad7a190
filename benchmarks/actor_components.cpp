// 500 actors a frame, each driven by a motion component of one of five kinds (constant, accelerated, wave, rotate,
// spin, a hundred of each, interleaved) through IActor_AI: Update, GetAIStateData and the position copied into the
// actor. The inline peer does the same arithmetic for the same mix in one loop over plain records. Both count
// actors as items; a frame is 30 ms.
#include "game/actors/CActorBase.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AISpinMove.h"
#include "game/actors/ai/CActor_AIWaveMove.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using irr::core::quaternion;
using irr::core::vector3df;

constexpr int ActorCount = 500;
constexpr int Kinds = 5;
constexpr int FrameMs = 30;

vector3df Start(int i)
{
    return vector3df(static_cast<float>(i * 10), 0.0f, static_cast<float>(i % 7) * 5.0f);
}

struct SDriven
{
    std::unique_ptr<IActor_AI> Ai;
    CActorBase Actor;
};

void Components(benchmark::State& state)
{
    std::vector<std::unique_ptr<SDriven>> actors;
    for (int i = 0; i < ActorCount; ++i)
    {
        auto a = std::make_unique<SDriven>();
        a->Ai.reset(IActor_AI::CreateActorAI(i % Kinds == 0   ? EAAI_CONSTANT_MOVE
                                             : i % Kinds == 1 ? EAAI_ACCELERATED_MOVE
                                             : i % Kinds == 2 ? EAAI_WAVE_MOVE
                                             : i % Kinds == 3 ? EAAI_ROTATE_MOVE
                                                              : EAAI_SPIN_MOVE,
                                             nullptr));
        switch (i % Kinds)
        {
        case 0:
        {
            SAIConstantMoveParam p;
            p.vStart = Start(i);
            p.vDirection.set(1, 0, 2);
            p.fSpeed = 0.1f;
            a->Ai->Initialize(&p);
            break;
        }
        case 1:
        {
            SAIAcceleratedMoveParam p;
            p.vStart = Start(i);
            p.vDirection.set(0, 1, 0);
            p.fSpeed = 0.5f;
            p.fAcceleration = -0.0001f;
            a->Ai->Initialize(&p);
            break;
        }
        case 2:
        {
            SAIWaveMoveParam p;
            p.vCentre = Start(i);
            p.vDirection.set(0, 1, 0);
            p.nPeriod = 2000;
            p.fAmplitude = 30.0f;
            p.nPhase = i;
            a->Ai->Initialize(&p);
            break;
        }
        case 3:
        {
            SAIRotateMoveParam p;
            p.vCentre = Start(i);
            p.vPoint = p.vCentre + vector3df(100, 0, 0);
            p.vAxis.set(0, 1, 0);
            p.fSpeed = 0.001f;
            a->Ai->Initialize(&p);
            break;
        }
        default:
        {
            SAISpinMoveParam p;
            p.vAxis.set(0, 1, 0);
            p.fSpeed = 0.002f;
            a->Ai->Initialize(&p);
            break;
        }
        }
        actors.push_back(std::move(a));
    }
    for (auto _ : state)
    {
        for (auto& a : actors)
        {
            a->Ai->Update(FrameMs);
            SAIRotateMoveState s; // the largest state record of the mix
            a->Ai->GetAIStateData(&s);
            a->Actor.m_vPos = s.vPos;
        }
        benchmark::DoNotOptimize(actors.front()->Actor.m_vPos);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ActorCount);
}

struct SPlain
{
    int Kind;
    int Elapsed;
    vector3df Start, Dir, Point;
    float Speed, Accel, Amplitude;
    int Period, Phase;
    vector3df Pos, Offset, Velocity, PrevOffset;
    quaternion Rotation;
    int Angle, Step;
};

void Inline(benchmark::State& state)
{
    std::vector<SPlain> plain(ActorCount);
    for (int i = 0; i < ActorCount; ++i)
    {
        SPlain& p = plain[i];
        p = SPlain{};
        p.Kind = i % Kinds;
        p.Start = Start(i);
        switch (p.Kind)
        {
        case 0:
            p.Dir.set(1, 0, 2), p.Speed = 0.1f;
            break;
        case 1:
            p.Dir.set(0, 1, 0), p.Speed = 0.5f, p.Accel = -0.0001f;
            break;
        case 2:
            p.Dir.set(0, 1, 0), p.Period = 2000, p.Amplitude = 30.0f, p.Phase = i;
            break;
        case 3:
            p.Point = p.Start + vector3df(100, 0, 0), p.Dir.set(0, 1, 0), p.Speed = 0.001f;
            break;
        default:
            p.Dir.set(0, 1, 0), p.Speed = 0.002f;
            break;
        }
    }
    for (auto _ : state)
    {
        for (SPlain& p : plain)
        {
            p.Elapsed += FrameMs;
            const float t = static_cast<float>(p.Elapsed);
            switch (p.Kind)
            {
            case 0:
                p.Offset = p.Dir * (p.Speed * t);
                p.Pos = p.Start + p.Offset;
                p.Velocity = p.Dir * p.Speed;
                break;
            case 1:
                p.Offset = p.Dir * static_cast<float>(static_cast<double>(p.Speed * t) +
                                                      static_cast<double>(t) * (0.5 * p.Accel * t));
                p.Pos = p.Start + p.Offset;
                p.Velocity = p.Dir * (p.Speed + p.Accel * t);
                break;
            case 2:
            {
                const long long ph = (static_cast<long long>(p.Elapsed) + p.Phase) % p.Period;
                p.Offset = p.Dir * (static_cast<float>(std::sin(static_cast<double>(ph) * 2.0 * AIMath::PI /
                                                                static_cast<double>(p.Period))) *
                                    p.Amplitude);
                p.Pos = p.Start + p.Offset;
                p.Velocity = (p.Offset - p.PrevOffset) * (1.0f / FrameMs);
                p.PrevOffset = p.Offset;
                break;
            }
            case 3:
                p.Rotation = AIMath::AxisAngle(p.Dir, t * p.Speed);
                p.Offset = AIMath::Turn(p.Rotation, p.Point - p.Start);
                p.Pos = p.Start + p.Offset;
                p.Velocity = p.Offset / t;
                p.Angle = AIMath::ToAngle16(t * p.Speed);
                break;
            default:
                p.Rotation = AIMath::AxisAngle(p.Dir, p.Speed * t);
                p.Angle = AIMath::ToAngle16(p.Speed * t);
                p.Step = AIMath::ToAngle16(p.Speed * FrameMs);
                break;
            }
        }
        benchmark::DoNotOptimize(plain.front().Pos);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ActorCount);
}

BENCHMARK(Components)->Unit(benchmark::kMicrosecond);
BENCHMARK(Inline)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
