/*
 * Throws a lamp on a parabola, breaks it at the target's height and passes a fire from point to
 * point along a stored path. A thrower calls LoadFireTrace and then InitForCreate; from there
 * UpdateState drives everything: first the state's step, then the fire's run, the trail and the
 * hit test. Burn waits for two flags before the lamp goes: m_bShatterSeen for the breaking clip
 * and m_bTraceDone for the path.
 */
#include "game/bosses/projectiles/CActor_FireBottle.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include <cstdio>

using irr::core::vector3df;
using namespace fire_bottle_tables;

namespace
{
const SProjectileStateRow LAMP_ROWS[] = {
    {CActor_FireBottle::STATE_CREATED, PROJECTILE_HANDLER(CActor_FireBottle, EnterCreated), nullptr},
    {CActor_FireBottle::STATE_FLYING, PROJECTILE_HANDLER(CActor_FireBottle, EnterFlying),
     PROJECTILE_HANDLER(CActor_FireBottle, Fly)},
    {CActor_FireBottle::STATE_LANDED, PROJECTILE_HANDLER(CActor_FireBottle, EnterLanded),
     PROJECTILE_HANDLER(CActor_FireBottle, Landed)},
    {CActor_FireBottle::STATE_BURNING, PROJECTILE_HANDLER(CActor_FireBottle, EnterBurning),
     PROJECTILE_HANDLER(CActor_FireBottle, Burn)},
    {CActor_FireBottle::STATE_GONE, PROJECTILE_HANDLER(CActor_FireBottle, EnterGone), nullptr},
};

int SegmentLength(const vector3df& a, const vector3df& b)
{
    return AIMath::TruncToInt((b - a).getLength());
}
} // namespace

CActor_FireBottle::CActor_FireBottle() : CActor_Projectile(FireBottleTable())
{
    SetStateTable(LAMP_ROWS, sizeof LAMP_ROWS / sizeof LAMP_ROWS[0]);
}

void CActor_FireBottle::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
    CActorBase::UpdateRotateAndPosition();
}

void CActor_FireBottle::InitForTemp()
{
    InitForAll();
    SetActive(true);
}

void CActor_FireBottle::InitForAll()
{
    InitModel();
    SetVisiable(true);
    m_pShatter = AddSprite(SHATTER_MODEL);
    EnterState(STATE_CREATED);
}

void CActor_FireBottle::InitForCreate(const vector3df& start, const vector3df& target)
{
    vector3df v;
    // Fills v with the launch velocity. The jitter shifts the aim, but m_vTarget keeps the exact
    // target, whose height decides where the lamp breaks.
    CActor_AIParabolaMove::CalcAimAt(start, target, vector3df(AIM_JITTER, AIM_JITTER, AIM_JITTER), AIM_SPEED, v,
                                     GRAVITY, true);
    LaunchParabola(start, v);
    m_vPos = m_vPrevPos = start;
    SetVisiable(true);
    CActorBase::UpdateRotateAndPosition();
    m_vTarget = target;
    EnterState(STATE_FLYING);
}

void CActor_FireBottle::LoadFireTrace(int wayPointId)
{
    if (wayPointId < 0)
        return;
    CGameObject_WayPoint* point = FindWayPoint(wayPointId);
    if (!point)
    {
        char line[96];
        std::snprintf(line, sizeof line, "way point %d not found: the fire has no path", wayPointId);
        LogProjectile(line);
    }
    int count = 0;
    // The cap also ends a chain that links back on itself.
    for (; point && count < MAX_TRACE_POINTS; point = point->GetLinkWayPoint())
        m_vTrace[count++] = point->GetPosition();
    m_nTraceLast = count > 0 ? count - 1 : 0;
    m_nTraceIndex = 0;
    m_nTraceCount = count;
    m_nTraceElapsed = 0;
    m_bTraceDone = false;
    // With one point or none the old length stays, but UpdateFireTrace ends such a path before
    // reading it.
    if (count > 1)
        m_nSegmentLength = SegmentLength(m_vTrace[0], m_vTrace[1]);
}

void CActor_FireBottle::UpdateState()
{
    // The step may change the state, so a lamp that breaks in this update gets no trail point and
    // no hit test.
    CActor_Projectile::UpdateState();
    UpdateFireTrace();
    if (m_nState == STATE_FLYING)
        TrailPoint(m_vPos + vector3df(0.0f, TRAIL_RISE, 0.0f));
    UpdateAttack();
}

void CActor_FireBottle::EnterCreated()
{
    m_bShatterSeen = false;
    m_bTraceDone = false;
}

void CActor_FireBottle::EnterFlying()
{
    SetCurrentAnimation(FLY_CLIP, true);
}

void CActor_FireBottle::Fly()
{
    const vector3df p = StepMotion();
    // No ground query: the lamp breaks at the height of the point it was thrown at.
    if (p.Y <= m_vTarget.Y + BREAK_ABOVE)
    {
        // Set before the state changes, as EnterLanded plays the breaking clip and EnterBurning
        // lights the first fire at m_vPos.
        m_vPos.set(p.X, m_vTarget.Y + BROKEN_ABOVE, p.Z);
        EnterState(STATE_LANDED);
    }
    else
        m_vPos = p;
}

void CActor_FireBottle::EnterLanded()
{
    FadeTrail();
    SetVisiable(false);
    PlaySprite(m_pShatter, m_vPos);
}

void CActor_FireBottle::Landed()
{
    EnterState(STATE_BURNING);
}

void CActor_FireBottle::EnterBurning()
{
    LightFire(m_vPos);
}

void CActor_FireBottle::Burn()
{
    // Without a breaking model there is no clip to wait for.
    if (!m_pShatter || m_pShatter->m_bFinished)
        m_bShatterSeen = true;
    if (m_bShatterSeen && m_bTraceDone)
        EnterState(STATE_GONE);
}

void CActor_FireBottle::EnterGone()
{
    HideSprite(m_pShatter);
    EndProjectile();
}

void CActor_FireBottle::UpdateFireTrace()
{
    if ((m_nState != STATE_BURNING && m_nState != STATE_GONE) || m_bTraceDone)
        return;
    // The fire lit at the breaking spot stands for point 0, so a path of one point has nothing
    // left to run.
    if (m_nTraceCount <= 1)
    {
        m_bTraceDone = true;
        return;
    }
    AIMath::AddMs(m_nTraceElapsed, FrameMs());
    const float crossing = static_cast<float>(m_nSegmentLength / TRACE_STEP) * FIFTEENTH_MS;
    if (static_cast<float>(m_nTraceElapsed) < crossing)
        return;
    // With three points m_nTraceLast is 2: the first crossing lights point 1 and measures the way
    // from 1 to 2, the second lights point 2 and ends the run.
    ++m_nTraceIndex;
    LightFire(m_vTrace[m_nTraceIndex]);
    if (m_nTraceIndex < m_nTraceLast)
    {
        m_nTraceElapsed = 0;
        m_nSegmentLength = SegmentLength(m_vTrace[m_nTraceIndex], m_vTrace[m_nTraceIndex + 1]);
    }
    else
        m_bTraceDone = true;
}

void CActor_FireBottle::UpdateAttack()
{
    if (m_nState != STATE_FLYING)
        return;
    if (!HitHeroByBox(BoxAt(m_vPos), m_Table.nHitType, m_Table.nDamage))
        return;
    EnterState(STATE_GONE);
}

void CActor_FireBottle::LightFire(const vector3df& p)
{
    // With no effect manager or no particle to be had, no fire is played here, and the run along
    // the path goes on all the same.
    CSpecialFXManager* fx = GetEffects();
    if (CSfxBaleFireParticle* fire = fx ? fx->GetBaleFireParticle() : nullptr)
        fire->Play(p, vector3df(0.0f, 1.0f, 0.0f), true);
}
