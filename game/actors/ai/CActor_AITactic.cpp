// The shared tactic steps.
#include "game/actors/ai/CActor_AITactic.h"

#include "game/actors/ai/AIMath.h"

#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"

#include <cmath>
#include <cstdlib>
#include <limits>

using AIMath::TruncToInt;

// Gives the tactics turning, walking, range tests and animation requests around one shared
// position and facing. StartTurnTo stores a turn that StepTurn advances on later updates, so it
// has to come first. MoveBy drives the owner and copies its position back, or moves m_vPos alone,
// and StepWalk builds on it.
void CActor_AITactic::Begin(CActor_Enemy* owner, CActorBase* target, const irr::core::vector3df& pos, int facing)
{
    m_pOwner = owner;
    m_pTarget = target;
    m_vPos = pos;
    m_nFacing = facing & 0xFFFF;
    m_nState = 0;
    m_nPrevState = 0;
}

void CActor_AITactic::SetState(int state, bool loop)
{
    m_nPrevState = m_nState;
    m_nState = state;
    if (m_pOwner)
        m_pOwner->SetCurrentAnimation(CalcAIAnimIDByType(m_nType, state), loop);
}

int CActor_AITactic::HeadingTo(const irr::core::vector3df& point) const
{
    return CVectorHelper::DegreeFromCoordinate(point.X - m_vPos.X, point.Z - m_vPos.Z);
}

void CActor_AITactic::StartTurnTo(const irr::core::vector3df& point)
{
    const int diff = CVectorHelper::DegreeDiff(m_nFacing, HeadingTo(point));
    m_nTurnStart = m_nFacing;
    m_nTurnSign = diff < 0 ? -1 : 1;
    // The sign was taken above, so only the size counts here: a difference of -16384 units is a
    // turn of 90 degrees.
    m_fTurnAngle = static_cast<float>(std::abs(diff)) * 360.0f / 65536.0f;
    m_nTurned = 0;
}

bool CActor_AITactic::StepTurn(int ms, float speed)
{
    // The fraction is cut on each call: 16 ms at 0.2 adds 3 degrees, not 3.2.
    AIMath::AddMs(m_nTurned, TruncToInt(static_cast<float>(ms) * speed));
    // Caps the last step at the wanted angle: 93 of 90 degrees turns by 90, or 16384 units, and
    // from 60000 the mask wraps the facing to 10848.
    const float turned = std::fmin(static_cast<float>(m_nTurned), m_fTurnAngle);
    // In 64 bits: a turn driven backwards by negative frame times must not overflow.
    m_nFacing = static_cast<int>((static_cast<long long>(m_nTurnStart) +
                                  static_cast<long long>(m_nTurnSign) * TruncToInt(turned * UNITS_PER_DEGREE)) &
                                 0xFFFF);
    return static_cast<float>(m_nTurned) >= m_fTurnAngle;
}

float CActor_AITactic::MoveBy(float step)
{
    const irr::core::vector3df before = m_vPos;
    const int distance = TruncToInt(step);
    if (m_pOwner)
    {
        m_pOwner->m_nAngleY = m_nFacing;
        m_pOwner->m_nMoveSpeed = distance;
        m_pOwner->MoveEnemy();
        m_vPos = m_pOwner->m_vPos;
    }
    else
    {
        m_vPos += CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(distance), m_nFacing);
    }
    // Measured from the positions, so an owner that was held up reports less than it was asked to
    // move.
    return m_vPos.getDistanceFrom(before);
}

void CActor_AITactic::FillState(IAIStateData* state, const SAITacticState& out) const
{
    SAITacticState* to = static_cast<SAITacticState*>(state);
    *to = out;
    // These fields are set after the copy, which would otherwise overwrite them with the values in
    // out.
    to->bDone = 0;
    to->vPos = m_vPos;
    to->nFacing = m_nFacing;
}

float CActor_AITactic::TargetDistance() const
{
    // The largest float makes a missing target fail the near tests and pass a test for being too
    // far away.
    return m_pTarget ? m_pTarget->m_vPos.getDistanceFrom(m_vPos) : std::numeric_limits<float>::max();
}

bool CActor_AITactic::TargetNearerThan(float distance) const
{
    return m_pTarget && TargetDistance() < distance;
}

bool CActor_AITactic::TargetWithin(float distance) const
{
    return m_pTarget && TargetDistance() <= distance;
}

bool CActor_AITactic::OwnerAnimationEnded() const
{
    return !m_pOwner || m_pOwner->IsAnimationEnd();
}

bool CActor_AITactic::StepWalk(int ms, float speed, int legLength, int& walked, float& step)
{
    step = static_cast<float>(ms) * speed;
    const float total = static_cast<float>(walked) + step;
    walked = TruncToInt(total);
    const float moved = MoveBy(step);
    // walked counts the requested step, moved the real one. A step of 1.5 moves 1 unit and so ends
    // the leg as blocked.
    return walked >= legLength || moved < 2.0f;
}

irr::core::vector3df CActor_AITactic::PickTargetAround(const irr::core::vector3df& centre, float radius) const
{
    // Adds 0x4000 to 0xBFFF to the heading from the centre to the current position, which is 90 to
    // just under 270 degrees.
    const int theta = CRandom::Random(0, 0x7FFF) +
                      CVectorHelper::DegreeFromCoordinate(m_vPos.X - centre.X, m_vPos.Z - centre.Z) + 0x4000;
    const long long d = TruncToInt(m_vPos.getDistanceFrom(centre));
    const int r = TruncToInt(radius);
    // With radius 500 and 200 from the centre, the draw runs from 300 to 500; from 800 away it
    // starts at -300, and a negative distance puts the point on the opposite side of the centre.
    const long long low = static_cast<long long>(r) - d;
    const float distance =
        static_cast<float>(CRandom::Random(low < -2147483647LL ? -2147483647 : static_cast<int>(low), r));
    const double alpha = static_cast<double>(theta & 0xFFFF) * 2.0 * 3.14159265358979323846 / 65536.0;
    return centre +
           irr::core::vector3df(static_cast<float>(std::cos(alpha)), 0.0f, static_cast<float>(-std::sin(alpha))) *
               distance;
}
