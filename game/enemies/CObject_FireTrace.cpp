/*
 * Lays a moving line of fire by pairing one trace component, which gives a point on the route,
 * with a fixed ring of flame effects. Init or Reset loads the route, then each Update advances the
 * point, relights one flame there and tests the burning flames against the hero. The object owns
 * the component and the flames; the owner actor is only asked for the way points and the hero.
 */
#include "game/enemies/CObject_FireTrace.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/CActorBase.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/sfx/CSFX_FireTailParticle.h"

CObject_FireTrace::CObject_FireTrace(CGame* game, const CActorBase* owner) : m_pGame(game), m_pOwner(owner)
{
    m_pTrace = IActor_AI::CreateActorAI(EAAI_DECIDED_TRACE_MOVE, nullptr);
    for (CSFX_FireTailParticle*& flame : m_apFlames)
    {
        flame = new CSFX_FireTailParticle();
        flame->m_pGame = game;
        flame->Load();
    }
}

CObject_FireTrace::~CObject_FireTrace()
{
    delete m_pTrace;
    m_pTrace = nullptr;
    for (CSFX_FireTailParticle*& flame : m_apFlames)
    {
        flame->Unload();
        delete flame;
        flame = nullptr;
    }
}

void CObject_FireTrace::Init(int wayPointId, int n)
{
    m_nWayPoint = wayPointId;
    m_nKept = n;
    LoadTrace(wayPointId);
    m_nNextFlame = 0;
}

void CObject_FireTrace::LoadTrace(int wayPointId)
{
    // m_bFinished stays as it was, so a trail that never had a route remains inactive, also after
    // Reset.
    if (wayPointId < 0)
        return;
    m_bFinished = false;
    SAIDecidedTraceMoveParam p;
    p.pObjects = m_pOwner ? m_pOwner->GetGameObjectManager() : nullptr;
    p.nFirstWayPoint = wayPointId;
    p.fSpeed = TRACE_SPEED;
    p.nTripType = TRACE_MODE;
    m_pTrace->Initialize(&p);
}

void CObject_FireTrace::Reset()
{
    LoadTrace(m_nWayPoint);
}

void CObject_FireTrace::Update(int ms)
{
    if (m_bFinished)
        return;
    m_pTrace->Update(ms);
    SAIDecidedTraceMoveState state;
    m_pTrace->GetAIStateData(&state);
    // Tested before a flame is lit, so none is left burning at the route's end.
    if (state.bFinished)
    {
        for (CSFX_FireTailParticle* flame : m_apFlames)
            flame->Stop();
        m_bFinished = true;
        return;
    }
    CSFX_FireTailParticle* next = m_apFlames[m_nNextFlame];
    // With five flames in turn, this one may still burn from five updates ago; it is stopped
    // before it starts at the new point.
    next->Stop();
    next->Play(state.vPos, FIRE_UP_SPEED, true);
    m_nNextFlame = (m_nNextFlame + 1) % FLAMES;
    CActorBase* hero = m_pOwner ? m_pOwner->GetStageHero() : nullptr;
    // Each flame makes its own hit, so a hero inside two boxes is sent two hits of 50 in one
    // update.
    for (CSFX_FireTailParticle* flame : m_apFlames)
    {
        flame->Update();
        const irr::core::aabbox3df* box = flame->m_bPlaying ? flame->GetBoundingBox() : nullptr;
        if (!box || !CActorBase::TargetTouches(hero, *box, ATTACKTER_TYPE_COMBAT))
            continue;
        // The flame burns by itself: no attacker.
        ATTACK_PARAM hit;
        hit.Type = ATTACK_TYPE_FIRE;
        hit.Point = box->getCenter();
        hit.Damage = FIRE_DAMAGE;
        hero->BeAttacked(&hit);
    }
}
