// The death tactic.
#include "game/actors/ai/CActor_AITacticDie.h"

#include "game/actors/ai/AIMath.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CBackGround.h"

#include <cmath>

// Plays a death through to STATE_FINISHED. Kinds 0 to 2 play an animation and then blink; kind 3
// flies along a parabola, after an optional preparation, and lands before it blinks or ends. Enter
// does each state's entry work, and Update decides when to leave it. Begin has to run before the
// first Enter, because the flight starts from m_vPos.
void CActor_AITacticDie::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAITacticDieParam*>(param);
    Begin(m_Param.pOwner, nullptr, m_Param.vPos, 0);
    m_bFinished = 0;
    m_nBlinks = 0;
    m_nTimer = 0;
    // A kind outside 0 to 3 counts as 0, so 7 enters STATE_DIE1.
    const int kind = m_Param.nDeathKind >= 0 && m_Param.nDeathKind <= 3 ? m_Param.nDeathKind : 0;
    if (kind < 3)
        Enter(STATE_DIE1 + kind);
    else
        Enter(m_Param.bPrepare ? STATE_PREPARE : STATE_FLY);
}

void CActor_AITacticDie::Enter(int state)
{
    // The flight alone is asked to loop, as its end depends on the ground and not on the length of
    // an animation.
    SetState(state, state == STATE_FLY);
    if (state == STATE_FLY)
    {
        const float distance = m_Param.fFlyDistance * 100.0f;
        const irr::core::vector3df target = m_vPos + m_Param.vFlyDirection * distance;
        irr::core::vector3df v;
        const float unused = 0.0f;
        CActor_AIParabolaMove::CalcAimAt(m_vPos, target, irr::core::vector3df(50.0f, 50.0f, 50.0f), unused, v,
                                         m_fGravity, true);
        v.Y /= 1.5f;
        // Near this gravity the height speed ends up above the solved one: 3 is cut to 2 and then
        // doubled to 4.
        if (std::fabs(m_fGravity - 0.0049f) <= 0.001f)
            v.Y *= 2.0f;
        m_fFlyFromY = m_vPos.Y;
        SAIParabolaMoveParam p;
        p.vStart = m_vPos;
        p.vDirection = AIMath::NormalizedUnlessZero(v);
        // The flight takes a unit direction and a separate speed; a length that is not finite
        // becomes 0.
        p.fFactor = std::isfinite(v.getLength()) ? v.getLength() : 0.0f;
        m_Flight.Initialize(&p);
    }
    else if (state == STATE_LANDED)
    {
        if (m_pOwner)
            m_pOwner->AddDieSmokeEffect();
    }
    else if (state == STATE_BLINK)
    {
        m_nBlinks = 0;
        m_bNextVisible = true;
        m_nTimer = 0;
    }
    else if (state == STATE_FINISHED)
        m_bFinished = 1;
}

void CActor_AITacticDie::Update(int ms)
{
    switch (m_nState)
    {
    case STATE_DIE1:
    case STATE_DIE2:
    case STATE_DIE3:
        if (OwnerAnimationEnded())
            Enter(STATE_BLINK);
        break;
    case STATE_PREPARE:
        if (OwnerAnimationEnded())
            Enter(STATE_FLY);
        break;
    case STATE_FLY:
    {
        m_Flight.Update(ms);
        IAIStateData f;
        m_Flight.GetAIStateData(&f);
        CBackGround* ground = m_pOwner ? m_pOwner->m_pBackGround : nullptr;
        // The body flies free, but never through a wall of the ground: it falls down in front of it.
        if (ground)
            ground->HoldInFrontOfWalls(m_vPos, f.vPos);
        float y = 0.0f;
        int kind = 0;
        irr::core::vector3df normal;
        // Without a background there is nothing to look in, as if there were ground far below.
        const bool found =
            !ground || ground->GetHeight(f.vPos.X, f.vPos.Z, 65535.0f, &y, nullptr, &kind, &normal, 0, nullptr);
        // Kept at the last position until now, because the wall test above needs both ends of the
        // step.
        m_vPos = f.vPos;
        // Up to 10 units above the ground counts as landed: over ground at 100, a body at 110 is
        // set down to 100. Without a background this never holds, and only the fall test below can
        // end the flight.
        if (ground && found && f.vPos.Y <= y + 10.0f)
        {
            m_vPos.Y = y;
            Enter(STATE_LANDED);
        }
        else if (CActor_Enemy::IsLostInFall(found, m_fFlyFromY, f.vPos.Y))
        {
            // Flung where no ground is below: gone once fallen out of play, with no landing and no blink.
            Enter(STATE_FINISHED);
        }
        break;
    }
    case STATE_LANDED:
        // Without blinking, the tactic finishes on the first update after landing and does not
        // wait for the animation.
        if (!m_Param.bBlink)
            Enter(STATE_FINISHED);
        else if (OwnerAnimationEnded())
            Enter(STATE_BLINK);
        break;
    case STATE_BLINK:
        AIMath::AddMs(m_nTimer, ms);
        if (m_nTimer > BLINK_TIME)
        {
            if (m_pOwner)
                m_pOwner->SetVisiable(m_bNextVisible);
            m_bNextVisible = !m_bNextVisible;
            m_nTimer = 0;
            // The first switch shows the owner, the second hides it, and so on, so the parity of
            // BLINK_SWITCHES decides how it is left.
            if (++m_nBlinks > BLINK_SWITCHES - 1)
                Enter(STATE_FINISHED);
        }
        break;
    default:
        break;
    }
}

void CActor_AITacticDie::GetAIStateData(IAIStateData* state)
{
    SAITacticDieState* out = static_cast<SAITacticDieState*>(state);
    out->bDone = 0;
    out->vPos = m_vPos;
    out->bFinished = m_bFinished;
}
