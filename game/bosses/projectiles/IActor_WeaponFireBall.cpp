/*
 * Burns a row of flames along the ground instead of flying an arc. InitForCreate fixes a level
 * direction and enters the first flame state; each flame state lights one more flame, pushes the
 * older ones forward and, after a set time, gives way to the next. Lit flames hurt the hero and
 * other actors through their own particle bounds. After the last flame's time everything is put
 * out together, and a short dying state runs before the projectile is gone.
 */
#include "game/bosses/projectiles/IActor_WeaponFireBall.h"

#include "game/actors/ai/AIMath.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/SSfx3DSprite.h"

using irr::core::vector3df;
using namespace parabola_tables;

namespace
{
using Parabola = IActor_WeaponParabola;
using FireBall = IActor_WeaponFireBall;

// The flying state has no row, as the ball starts in its first flame. The last flame has a step of
// its own because it leads to the dying state and has no entry in NEXT_STATE.
const SProjectileStateRow FIRE_BALL_ROWS[] = {
    {FireBall::STATE_FLAME_1, PROJECTILE_HANDLER(FireBall, EnterFlame), PROJECTILE_HANDLER(FireBall, StepFlame)},
    {FireBall::STATE_FLAME_2, PROJECTILE_HANDLER(FireBall, EnterFlame), PROJECTILE_HANDLER(FireBall, StepFlame)},
    {FireBall::STATE_FLAME_3, PROJECTILE_HANDLER(FireBall, EnterFlame), PROJECTILE_HANDLER(FireBall, StepFlame)},
    {FireBall::STATE_FLAME_4, PROJECTILE_HANDLER(FireBall, EnterFlame), PROJECTILE_HANDLER(FireBall, StepFlame)},
    {FireBall::STATE_FLAME_5, PROJECTILE_HANDLER(FireBall, EnterFlame), PROJECTILE_HANDLER(FireBall, StepLastFlame)},
    {FireBall::STATE_DYING, PROJECTILE_HANDLER(FireBall, EnterDying), PROJECTILE_HANDLER(FireBall, StepDying)},
    {Parabola::STATE_GONE, PROJECTILE_HANDLER(Parabola, EnterGone), nullptr},
};

//! The state after each flame's but the last (whose step stops them all).
constexpr int NEXT_STATE[FIRE_BALL_FLAMES - 1] = {FireBall::STATE_FLAME_2, FireBall::STATE_FLAME_3,
                                                  FireBall::STATE_FLAME_4, FireBall::STATE_FLAME_5};
constexpr int FLAME_STATES[FIRE_BALL_FLAMES] = {FireBall::STATE_FLAME_1, FireBall::STATE_FLAME_2,
                                                FireBall::STATE_FLAME_3, FireBall::STATE_FLAME_4,
                                                FireBall::STATE_FLAME_5};
} // namespace

IActor_WeaponFireBall::IActor_WeaponFireBall()
    : IActor_WeaponParabola(parabola_tables::FIRE_BALL, AIM_GRAVITY, LANDING_LANDED)
{
    SetStateTable(FIRE_BALL_ROWS, static_cast<int>(sizeof FIRE_BALL_ROWS / sizeof FIRE_BALL_ROWS[0]));
    for (CSFX_FireTailParticle*& flame : m_pFlames)
        flame = static_cast<CSFX_FireTailParticle*>(AddParticle(new CSFX_FireTailParticle()));
}

// Turns a state into an index for the flame and model arrays. States without a flame give -1,
// which callers must test before indexing.
int IActor_WeaponFireBall::FlameOfState(int state)
{
    for (int i = 0; i < FIRE_BALL_FLAMES; ++i)
        if (FLAME_STATES[i] == state)
            return i;
    return -1;
}

void IActor_WeaponFireBall::InitForAll()
{
    IActor_WeaponParabola::InitForAll();
    for (SSfx3DSprite*& model : m_pModels)
    {
        model = AddSprite(FIRE_BALL.szModel);
        if (model)
            model->SetScale(vector3df(FIRE_BALL_MODEL_SCALE, FIRE_BALL_MODEL_SCALE, FIRE_BALL_MODEL_SCALE));
    }
}

void IActor_WeaponFireBall::InitForCreate(vector3df& start, vector3df& target, vector3df spread)
{
    // The height difference is left out, so the row runs level: from (0, 50, 0) to (30, 0, 40) the
    // direction is (0.6, 0, 0.8). A target straight above or below gives a zero direction, and the
    // flames then share one spot.
    m_vDirection = AIMath::NormalizedUnlessZero(vector3df(target.X - start.X, 0.0f, target.Z - start.Z));
    Begin(start, target, spread, start + m_vDirection * FIRE_BALL_AHEAD, STATE_FLAME_1);
}

void IActor_WeaponFireBall::EnterFlame()
{
    const int lit = FlameOfState(m_nState);
    if (lit < 0)
        return;
    // The landing work and the hiding of the ball's own model belong to the first flame only and
    // must not repeat for the later ones.
    if (lit == 0)
    {
        EnterLanded();
        SetVisiable(false);
    }
    m_nStepTime = 0;
    // The newest flame burns at the ball's position and older ones move ahead: when flame 2 is
    // lit, flame 0 goes two steps on and flame 1 one step.
    for (int older = 0; older < lit; ++older)
        if (m_pFlames[older])
            m_pFlames[older]->SetPosition(m_vPos + m_vDirection * (FIRE_BALL_STEP * static_cast<float>(lit - older)));
    if (m_pFlames[lit])
        m_pFlames[lit]->Play(m_vPos, vector3df(0.0f, FIRE_BALL_FLAME_RISE, 0.0f), true);
    // Models are placed the other way round from the flames: each new one appears at the far end,
    // model 2 two steps ahead, and the earlier ones stay where they are.
    PlaySprite(m_pModels[lit], m_vPos + m_vDirection * (FIRE_BALL_STEP * static_cast<float>(lit)));
}

void IActor_WeaponFireBall::BurnWith(int flame)
{
    CSFX_FireTailParticle* f = m_pFlames[flame];
    if (!f)
        return;
    // Updated before its bounds are read, so the hit test uses this frame's shape of the flame.
    f->Update();
    if (f->m_bStopped)
        return;
    const irr::core::aabbox3df* burning = f->GetBoundingBox();
    if (!burning)
        return;
    irr::core::aabbox3df box = *burning;
    HitHeroByBox(box, FIRE_BALL_HERO_HIT_TYPE, FIRE_BALL_DAMAGE);
    // Runs whether or not the hero was hit, so one flame can hurt him and others in the same
    // update.
    HitOthersByBox(box, FIRE_BALL_OTHERS_HIT_TYPE, FIRE_BALL_DAMAGE, FIRE_BALL_SPARED_TYPE_1, FIRE_BALL_SPARED_TYPE_2);
}

void IActor_WeaponFireBall::StepFlame()
{
    const int lit = FlameOfState(m_nState);
    if (lit < 0 || lit >= FIRE_BALL_FLAMES - 1)
        return;
    AIMath::AddMs(m_nStepTime, FrameMs());
    // The index read above is kept on purpose: after the change m_nState names the next flame, and
    // the loop below would take that one in too early.
    if (m_nStepTime > FIRE_BALL_STEP_MS)
        EnterState(NEXT_STATE[lit]);
    // The flames lit when the update began.
    for (int flame = 0; flame <= lit; ++flame)
        BurnWith(flame);
}

void IActor_WeaponFireBall::StepLastFlame()
{
    // Burning comes before the time check here, so the flames still hurt on the update that puts
    // them out.
    for (int flame = 0; flame < FIRE_BALL_FLAMES; ++flame)
        BurnWith(flame);
    AIMath::AddMs(m_nStepTime, FrameMs());
    if (m_nStepTime <= FIRE_BALL_STEP_MS)
        return;
    for (int i = 0; i < FIRE_BALL_FLAMES; ++i)
    {
        if (m_pFlames[i])
            m_pFlames[i]->Stop();
        HideSprite(m_pModels[i]);
    }
    EnterState(STATE_DYING);
}

void IActor_WeaponFireBall::EnterDying()
{
    m_fEndTime = 0.0f;
}

void IActor_WeaponFireBall::StepDying()
{
    // No flame is tested for hits while dying; this state only counts frame time until the
    // projectile may go.
    m_fEndTime += m_fFrameTime;
    if (m_fEndTime > FIRE_BALL_END_MS)
        EnterState(STATE_GONE);
}
