#include "game/bosses/CActor_BlackBall.h"

#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/tables/BlackMagicTables.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CCinematicManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

using irr::core::aabbox3df;
using irr::core::vector3df;
using namespace black_magic_tables;

namespace
{
using Ball = CActor_BlackBall;
const SProjectileStateRow kBallRows[] = {
    {Ball::BLACKBALL_FALL, nullptr, PROJECTILE_HANDLER(Ball, StepFall)},
    {Ball::BLACKBALL_GROW, nullptr, PROJECTILE_HANDLER(Ball, StepGrow)},
    {Ball::BLACKBALL_ROLL, nullptr, PROJECTILE_HANDLER(Ball, StepRoll)},
    {Ball::BLACKBALL_PAUSE, nullptr, PROJECTILE_HANDLER(Ball, StepPause)},
    {Ball::BLACKBALL_HIT, nullptr, PROJECTILE_HANDLER(Ball, StepHit)},
    {Ball::BLACKBALL_GONE, PROJECTILE_HANDLER(Ball, EnterGone), nullptr},
};
} // namespace

CActor_BlackBall::CActor_BlackBall() : CActor_Projectile(BallTable()), m_fBodySize(BALL_BODY)
{
    SetStateTable(kBallRows, static_cast<int>(sizeof kBallRows / sizeof kBallRows[0]));
}

void CActor_BlackBall::InitForAll()
{
    InitModel();
    AddBodyGeom(BALL_BODY, BALL_BODY, BALL_BODY, 4, BALL_BODY_FLAG);
    UpdateRotateAndPosition();
}

void CActor_BlackBall::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
}

void CActor_BlackBall::InitForTemp()
{
    InitForAll();
    SetActive(true);
}

void CActor_BlackBall::InitForCreate(const vector3df& p, float /*unused*/, bool bomb)
{
    if (IsEnded())
        return;
    m_bNoCameraClip = 1;
    m_vDropPoint = p;
    m_vPos = p + vector3df(0.0f, BALL_DROP_HEIGHT, 0.0f);
    SetVisiable(true);
    UpdateRotateAndPosition();
    SetCurrentAnimation(0, true);
    m_fScale = bomb ? BOMB_SCALE : BALL_START_SCALE;
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(m_fScale, m_fScale, m_fScale));
    m_bBomb = bomb ? 1 : 0;
    m_fSpeed = BALL_ROLL_SPEED;
    EnterState(BLACKBALL_FALL);
}

bool CActor_BlackBall::CinematicRuns() const
{
    CCinematicManager* cinematics = m_pAIManager ? m_pAIManager->GetCinematicManager() : nullptr;
    return cinematics && cinematics->IsCinematicRun();
}

void CActor_BlackBall::Update()
{
    if (IsEnded())
        return;
    CalculateToHeroDistance();
    CActorBase::Update();
    if (!m_bBomb && CinematicRuns())
        UpdateRotateAndPosition();
    else
        CActor_Projectile::Update();
}

void CActor_BlackBall::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (m_pSceneNode)
        if (CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
            m_pSceneNode->setRotation(camera->GetRationByBillboard(m_vPos));
    PlaceBodyGeom(m_vPos, 0.0f);
}

void CActor_BlackBall::EnterState(int state)
{
    m_fStateTimer = 0.0f;
    CActor_Projectile::EnterState(state);
}

void CActor_BlackBall::UpdateState()
{
    m_fStateTimer += m_fFrameTime;
    CActor_Projectile::UpdateState();
}

void CActor_BlackBall::ApplyScale(float limit)
{
    m_fBodySize = BALL_BODY * m_fScale / limit;
    if (m_pPhysicsGeom)
        m_pPhysicsGeom->SetSize(m_fBodySize, m_fBodySize, m_fBodySize);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(m_fScale, m_fScale, m_fScale));
}

aabbox3df CActor_BlackBall::BodyBounds() const
{
    aabbox3df box = m_pPhysicsGeom ? m_pPhysicsGeom->m_Box
                                   : aabbox3df(m_vPos - vector3df(m_fBodySize, m_fBodySize, m_fBodySize),
                                               m_vPos + vector3df(m_fBodySize, m_fBodySize, m_fBodySize));
    box.repair();
    return box;
}

// --- states --------------------------------------------------------------------------------------------------------

void CActor_BlackBall::EnterGone()
{
    EndProjectile();
}

void CActor_BlackBall::StepFall()
{
    m_vPos.Y -= (m_bBomb ? BOMB_FALL_STEP : BALL_FALL_STEP) * GetCurFrameUseTimeScaleFactor();
    // Over no ground the point it was dropped over stands for the ground, so that it lands all the same.
    float ground = m_vDropPoint.Y;
    GroundBelow(m_vPos.X, m_vPos.Z, &ground);
    if (!(m_vPos.Y < ground + BALL_LAND_HEIGHT))
        return;
    m_vPos.Y = ground + BALL_LAND_HEIGHT;
    if (!m_bBomb)
    {
        EnterState(BLACKBALL_GROW);
        return;
    }
    BurstBomb();
    EnterState(BLACKBALL_GONE);
}

void CActor_BlackBall::StepGrow()
{
    const float limit = m_bBomb ? BOMB_SCALE : BALL_FULL_SCALE;
    m_fScale += BALL_GROW_STEP * GetCurFrameUseTimeScaleFactor();
    if (m_fScale <= limit)
    {
        ApplyScale(limit);
        return;
    }
    m_fScale = limit;
    EnterState(BLACKBALL_ROLL);
}

void CActor_BlackBall::StepRoll()
{
    vector3df toward;
    if (CActor_Hero* hero = GetHero())
        toward = CVectorHelper::Vec3FromCoordinateAndLen(m_fSpeed, hero->m_vPos.X - m_vPos.X,
                                                         hero->m_vPos.Z - m_vPos.Z);
    if (m_pBackGround)
    {
        vector3df p = m_vPos;
        m_pBackGround->MoveWithSpeed(p, toward, this, 1, nullptr, nullptr, nullptr);
        m_vPos.X = p.X;
        m_vPos.Z = p.Z;
    }
    if (CheckAttack())
        EnterState(BLACKBALL_HIT);
    m_fScale -= BALL_ROLL_SHRINK * GetCurFrameUseTimeScaleFactor();
    ApplyScale(BALL_FULL_SCALE);
    if (m_fScale < BALL_ROLL_END_SCALE)
        EnterState(BLACKBALL_GONE);
}

void CActor_BlackBall::StepPause()
{
    if (m_fStateTimer > BALL_PAUSE_MS)
        EnterState(BLACKBALL_ROLL);
}

void CActor_BlackBall::StepHit()
{
    m_fScale -= BALL_HIT_SHRINK * GetCurFrameUseTimeScaleFactor();
    ApplyScale(BALL_FULL_SCALE);
    if (m_fScale < BALL_HIT_END_SCALE)
        EnterState(BLACKBALL_GONE);
}

// --- the blow and the bomb -----------------------------------------------------------------------------------------

int CActor_BlackBall::CheckAttack()
{
    if (!HitHeroByBox(BodyBounds(), BALL_HIT_TYPE, BALL_DAMAGE))
        return 0;
    if (!CinematicRuns())
        if (CActor_Hero* hero = GetHero())
            hero->SetState(HERO_STATE_STRIKEOUT,
                           CVectorHelper::DegreeFromCoordinate(m_vPos.X - hero->m_vPos.X, m_vPos.Z - hero->m_vPos.Z),
                           0);
    return 1;
}

void CActor_BlackBall::BurstBomb()
{
    CActorsManager* actors = GetActors();
    if (auto* boss = dynamic_cast<CActor_Boss_TarvikPobo*>(actors ? actors->FindFirstActor(FINAL_BOSS_TYPE) : nullptr))
        boss->ChangeTexture(true);
    CSpecialFXManager* fx = GetEffects();
    SSfx3DSprite* burst = fx ? fx->GetLavaBombEffectSprite() : nullptr;
    if (!burst)
        return;
    if (burst->m_pTimeline)
        burst->m_pTimeline->setScale(BOMB_BURST_CLIP_SPEED);
    burst->SetScale(vector3df(BOMB_BURST_SCALE, BOMB_BURST_SCALE, BOMB_BURST_SCALE));
    if (!burst->m_bFinished)
        return;
    // Halfway to the camera by whole units, so that the burst shows in front of the boss.
    vector3df at = m_vPos;
    if (CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
    {
        vector3df d = camera->GetCameraCinematicPos() - m_vPos;
        const float length = d.getLength();
        if (length > 0.0f)
            at = m_vPos + d / length * static_cast<float>(CM3DXPhysicsGeom::TruncateToInt(length) / 2);
    }
    burst->Restart(at, false);
}
