/*
 * Flies a dragon along a chain of way points after a delay set by a call, killing the hero or
 * striking other actors on the way. A separate component walks the path; UpdateState copies its
 * position into the actor and leaves the flight when it reports the end. m_nTimer first measures
 * the delay and then the gap between smoke puffs, which works because EnterState clears it.
 * Attacks are tested in the flying state alone.
 */
#include "game/props/CActor_FireDragon.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/props/tables/TrapTables.h"
#include "game/sfx/CSfxShockSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

using irr::core::vector3df;

CActor_FireDragon::CActor_FireDragon() : m_AttackBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
    m_pTraceMove = IActor_AI::CreateActorAI(EAAI_DECIDED_TRACE_MOVE, nullptr);
}

CActor_FireDragon::~CActor_FireDragon()
{
    delete m_pTraceMove;
}

void CActor_FireDragon::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(trap_tables::DRAGON_MODEL);
    CActorBase::AddNodeToScene();
    // The flight overwrites m_vPos, so the starting place is kept apart for Load to return to.
    m_vHome = m_vPos;
    m_nWayPoint = m_nWayPoint1;
    // The record holds hundredths: 250 becomes a speed of 2.5.
    m_fSpeed = static_cast<float>(ReadProperty(0)) / 100.0f;
    EnterState(STATE_IDLE);
    UpdateRotateAndPosition();
}

void CActor_FireDragon::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    m_nTimer = 0;
    switch (state)
    {
    case STATE_IDLE:
    case STATE_WAIT:
        SetCurrentAnimation(trap_tables::DRAGON_CLIP_IDLE, true);
        break;
    case STATE_FLY:
        // The component is set up again on entering the flight, so a second activation starts from
        // the first way point instead of carrying on.
        if (m_pTraceMove)
        {
            SAIDecidedTraceMoveParam p;
            p.pObjects = GetGameObjectManager();
            p.nFirstWayPoint = m_nWayPoint;
            p.fSpeed = m_fSpeed;
            p.nTripType = 2;
            m_pTraceMove->Initialize(&p);
        }
        // The clip is played without looping so that UpdateState can see the end of each pass,
        // count it and start the next.
        SetCurrentAnimation(trap_tables::DRAGON_CLIP_FLY, false);
        PlaySoundInRange(trap_tables::SOUND_DRAGON_GASP, -1.0f, false);
        m_nRoarLoops = 0;
        m_bRoarSound = false;
        break;
    case STATE_DONE:
        SetCurrentAnimation(trap_tables::DRAGON_CLIP_DONE, true);
        break;
    }
}

void CActor_FireDragon::METHOD_ACTIVATE(int n)
{
    if (n <= 0)
        return;
    // No state is excluded: a call in mid-flight puts the dragon back to waiting where it is, and
    // the flight begins anew after the delay.
    m_nDelay = n;
    EnterState(STATE_WAIT);
}

irr::core::aabbox3df* CActor_FireDragon::GetAttackBox()
{
    // The reaches are half sizes, so the box is twice as wide as each. It stays aligned to the
    // axes whatever way the dragon faces.
    const vector3df half(trap_tables::DRAGON_REACH_X, trap_tables::DRAGON_REACH_Y, trap_tables::DRAGON_REACH_Z);
    m_AttackBox.MinEdge = m_vPos - half;
    m_AttackBox.MaxEdge = m_vPos + half;
    return &m_AttackBox;
}

void CActor_FireDragon::UpdateState()
{
    const int ms = static_cast<int>(m_fFrameTime);
    if (m_eState == STATE_WAIT)
    {
        // With a delay of 1000 and steps of 16 ms the flight is entered at the 63rd update, when
        // the timer holds 1008. The first movement follows one update later.
        m_nTimer += ms;
        if (m_nTimer >= m_nDelay)
            EnterState(STATE_FLY);
    }
    else if (m_eState == STATE_FLY)
    {
        if (IsAnimationEnd())
        {
            // Entering the flight already played one gasp; after that a sound comes at the end of
            // passes 3, 6, 9 and so on.
            ++m_nRoarLoops;
            m_bRoarSound = false;
            SetCurrentAnimation(trap_tables::DRAGON_CLIP_FLY, false);
            if (m_nRoarLoops % 3 == 0 && !m_bRoarSound)
            {
                m_bRoarSound = true;
                PlaySoundInRange(CRandom::Random(100) > 49 ? trap_tables::SOUND_DRAGON_SNARL
                                                           : trap_tables::SOUND_DRAGON_GASP,
                                 -1.0f, false);
            }
        }
        bool ended = true;
        // Without its first way point the path has nowhere to go: the dragon ends where it stands.
        if (m_pTraceMove && FindWayPoint(m_nWayPoint))
        {
            m_pTraceMove->Update(ms);
            SAIDecidedTraceMoveState s;
            m_pTraceMove->GetAIStateData(&s);
            m_vPrevPos = m_vPos;
            m_vPos = s.vPos;
            // The yaw is taken from the reversed velocity; dropping the signs would turn the model
            // half way round.
            m_nAngleY = CVectorHelper::DegreeFromCoordinate(-s.vVelocity.X, -s.vVelocity.Z);
            ended = s.bFinished != 0;
        }
        m_nTimer += ms;
        if (m_nTimer > trap_tables::DRAGON_SMOKE_MS)
        {
            // Subtracting keeps the remainder, so the puffs hold their average rate: for an
            // interval of, say, 300, a timer at 310 goes on from 10.
            m_nTimer -= trap_tables::DRAGON_SMOKE_MS;
            CSpecialFXManager* fx = GetEffects();
            if (CSfxShockSmokeParticle* smoke = fx ? fx->GetShockSmokeParticle() : nullptr)
                smoke->Play(m_vPos, vector3df(0.0f, 1.0f, 0.0f), false);
        }
        // The test follows the move and precedes the change of state, so the last point of the
        // path still strikes.
        CheckForAttack();
        if (ended)
            EnterState(STATE_DONE);
    }
    UpdateAnim();
}

void CActor_FireDragon::CheckForAttack()
{
    irr::core::aabbox3df* box = GetAttackBox();
    CActor_Hero* hero = GetHero();
    const irr::core::aabbox3df* body = hero ? hero->GetBeAttackBox() : nullptr;
    if (body && BoxesOverlap(*box, *body))
    {
        // Whatever the hero's state: the fire kills.
        hero->METHOD_SETHP(0);
        // When the hero is caught, the other actors are not tested in this update.
        return;
    }
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    if (!actors)
        return;
    ATTACK_PARAM hit = MakeHit(trap_tables::DRAGON_ATTACK_TYPE, trap_tables::DRAGON_DAMAGE, box->getCenter());
    actors->CheckAttckByAttackBox(box, this, &hit, this, -1, -1);
}

void CActor_FireDragon::Update()
{
    UpdateState();
    UpdateRotateAndPosition();
    CalculateToHeroDistance();
    // The distance was measured after the move, so this fits the new position. Hiding does not
    // pause the flight, because UpdateState runs regardless.
    SetVisiable(m_fHeroDistance <= trap_tables::DRAGON_SHOWN_WITHIN);
}

void CActor_FireDragon::Save(void* buffer, int* size)
{
    BlockSize(buffer, size, trap_tables::DRAGON_BLOCK_SIZE);
}

void CActor_FireDragon::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, trap_tables::DRAGON_BLOCK_SIZE))
        return;
    m_vPos = m_vHome;
    EnterState(STATE_IDLE);
}
