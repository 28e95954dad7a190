/*
 * Moves a ball by one of two motion objects, a swing or a circle, and hangs a chain, a shadow, a
 * looping sound and sometimes a trail on the result. Initialize reads the motion from the
 * properties, InitStateData turns them into fields, and EnterState hands those fields to the
 * motion object. From then on UpdateState copies the motion's position and velocity into the
 * actor, and the attack, node, shadow, chain and trail steps all work from them. They must
 * therefore run after it in each update.
 */
#include "game/props/CActor_ChainBall.h"

#include "game/actors/CObjectChain.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AISwayMove.h"
#include "game/camera/CGameCamera.h"
#include "game/level/CAIManager.h"
#include "game/props/tables/TrapTables.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>

using irr::core::vector3df;

// Both motions are made here because the property that picks one is not read until Initialize.
CActor_ChainBall::CActor_ChainBall() : m_AttackBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
    m_pSwayMove = IActor_AI::CreateActorAI(EAAI_SWAY_MOVE, nullptr);
    m_pRotateMove = IActor_AI::CreateActorAI(EAAI_ROTATE_MOVE, nullptr);
    m_pChain = new CObjectChain();
    m_pChain->m_pDriver = m_pDriver;
    m_pChain->SetTexture(trap_tables::CHAIN_TEXTURE);
    m_pChain->m_nRadius = trap_tables::CHAIN_WIDTH;
}

CActor_ChainBall::~CActor_ChainBall()
{
    if (m_pTrail)
    {
        // The trail is marked as fading and taken from the effects manager before the ball gives
        // up its own reference, which it has held since AddFlyingEffect.
        m_pTrail->m_bFading = true;
        if (CSpecialFXManager* fx = GetEffects())
            fx->RemoveTrailSfx(m_pTrail);
        m_pTrail->drop();
        m_pTrail = nullptr;
    }
    delete m_pSwayMove;
    delete m_pRotateMove;
    delete m_pChain;
    StopLoopSound(trap_tables::SOUND_CHAIN_BALL_SWING, m_bSoundOn);
    // The prop base drops the shadow.
}

void CActor_ChainBall::Initialize()
{
    CActorBase::Initialize();
    const bool red = m_nType == trap_tables::CHAIN_BALL_RED_TYPE;
    LoadPropModel(red ? trap_tables::CHAIN_BALL_RED_MODEL : trap_tables::CHAIN_BALL_MODEL);
    SetScale(trap_tables::CHAIN_BALL_SCALE, trap_tables::CHAIN_BALL_SCALE, trap_tables::CHAIN_BALL_SCALE);
    CActorBase::AddNodeToScene();
    SetCurrentAnimation(0, true);
    LoadGroundShadow();
    if (m_pShadowNode)
        m_pShadowNode->setScale(vector3df(trap_tables::CHAIN_BALL_SHADOW_SCALE, trap_tables::CHAIN_BALL_SHADOW_SCALE,
                                          trap_tables::CHAIN_BALL_SHADOW_SCALE));
    // Hidden until the first Update, which sets the shadow by the ball's visibility.
    ShowShadow(false);
    if (red)
        AddFlyingEffect();
    // Must come before EnterState, which copies these fields into the motion's parameters.
    InitStateData();
    // Any value but 0 or 1 leaves the ball in STATE_STILL, where it neither moves, hurts nor
    // sounds.
    const int motion = ReadProperty(0);
    if (motion == 0)
        EnterState(STATE_SWING);
    else if (motion == 1)
        EnterState(STATE_CIRCLE);
    UpdateRotateAndPosition();
}

void CActor_ChainBall::InitStateData()
{
    const int motion = ReadProperty(0);
    if (motion == 0)
    {
        m_nSwingLength = ReadProperty(1);
        // The pivot lies one chain length above the placed position, so that position is the
        // lowest point of the swing. A length of 300 with the ball placed at height 100 puts the
        // pivot at 400.
        m_vSwingPivot = m_vPos + vector3df(0.0f, static_cast<float>(m_nSwingLength), 0.0f);
        m_vSwingDir = RecordFacing();
        // The axis is kept level, and a facing with no horizontal part stays zero instead of being
        // normalized.
        m_vSwingDir.Y = 0.0f;
        if (m_vSwingDir.getLengthSQ() > 0.0f)
            m_vSwingDir.normalize();
        // The properties hold whole degrees and the motion takes radians: 45 becomes about 0.785.
        m_fSwingAmplitude = static_cast<float>(ReadProperty(2)) * irr::core::DEGTORAD;
        m_fSwingStart = static_cast<float>(ReadProperty(3)) * irr::core::DEGTORAD;
    }
    else if (motion == 1)
    {
        m_nCircleRadius = ReadProperty(1);
        m_vCircleCenter = m_vPos;
        m_vCircleAxis.set(0.0f, 1.0f, 0.0f);
        m_fCircleSpeed = static_cast<float>(ReadProperty(2)) * trap_tables::CIRCLE_SPEED_UNIT;
        // The start angle is taken in radians as it stands.
        m_fCircleStart = static_cast<float>(ReadProperty(3));
    }
}

void CActor_ChainBall::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    if (state == STATE_SWING && m_pSwayMove)
    {
        SAISwayMoveParam p;
        p.vPivot = m_vSwingPivot;
        p.vAxis = m_vSwingDir;
        p.fMaxAngle = m_fSwingAmplitude;
        p.fStartAngle = m_fSwingStart;
        p.fLength = static_cast<float>(m_nSwingLength);
        m_pSwayMove->Initialize(&p);
        m_vAnchor = m_vSwingPivot;
    }
    else if (state == STATE_CIRCLE && m_pRotateMove)
    {
        const float r = static_cast<float>(m_nCircleRadius);
        SAIRotateMoveParam p;
        // The ball starts on the rim, not at its placed position: with a radius of 200 and a start
        // angle of 0 it begins 200 along +x from it.
        p.vPoint = m_vPos + vector3df(r * std::cos(m_fCircleStart), 0.0f, r * std::sin(m_fCircleStart));
        p.vCentre = m_vCircleCenter;
        p.vAxis = m_vCircleAxis;
        p.fSpeed = m_fCircleSpeed;
        m_pRotateMove->Initialize(&p);
        // The chain hangs from a point two radii above the centre, which keeps its length the same
        // all the way round. A radius of 200 gives a height of 400 and a chain of about 447.
        m_vAnchor = m_vCircleCenter + vector3df(0.0f, 2.0f * r, 0.0f);
    }
    if (state == STATE_SWING || state == STATE_CIRCLE)
        StartLoopSound(trap_tables::SOUND_CHAIN_BALL_SWING, m_bSoundOn);
}

void CActor_ChainBall::UpdateState()
{
    // Kept before the move because UpdateFlyingEffect lays the trail from the position of the
    // update before.
    m_vPrevPos = m_vPos;
    // The fraction of a millisecond is cut off, so a frame of 16.7 ms moves the ball by 16.
    const int ms = static_cast<int>(m_fFrameTime);
    if (m_eState == STATE_SWING && m_pSwayMove)
    {
        m_pSwayMove->Update(ms);
        SAISwayMoveState s;
        m_pSwayMove->GetAIStateData(&s);
        m_vPos = s.vPos;
        m_vVelocity = s.vVelocity;
        // The rotation goes straight to the node here, and UpdateRotateAndPosition later sets only
        // the position, so it is not overwritten.
        if (m_pSceneNode)
            m_pSceneNode->setRotation(s.qRotation);
        m_bTurned = s.bTurn != 0;
        if (m_bTurned)
        {
            // The distance of this update, whatever the camera test did.
            CalculateToHeroDistance();
            PlaySoundInRange(trap_tables::SOUND_CHAIN_BALL_SWING, trap_tables::CHAIN_BALL_TURN_SOUND_RANGE, true);
        }
    }
    else if (m_eState == STATE_CIRCLE && m_pRotateMove)
    {
        m_pRotateMove->Update(ms);
        SAIRotateMoveState s;
        m_pRotateMove->GetAIStateData(&s);
        m_vPos = s.vPos;
        m_vVelocity = s.vVelocity;
        if (m_pSceneNode)
            m_pSceneNode->setRotation(s.qRotation);
    }
}

irr::core::aabbox3df* CActor_ChainBall::GetAttackBox()
{
    const float r = trap_tables::CHAIN_BALL_REACH;
    // Rebuilt from the position at each call, so the box is current only until the ball moves
    // again. It stays aligned to the world axes however the ball is turned.
    m_AttackBox.MinEdge = m_vPos - vector3df(r, r, r);
    m_AttackBox.MaxEdge = m_vPos + vector3df(r, r, r);
    return &m_AttackBox;
}

void CActor_ChainBall::UpdateAttack()
{
    if (m_eState != STATE_SWING && m_eState != STATE_CIRCLE)
        return;
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* box = GetAttackBox();
    if (TargetTouches(hero, *box, ATTACKTER_TYPE_COMBAT))
        HitTarget(hero, ATTACK_TYPE_NORMAL, trap_tables::CHAIN_BALL_DAMAGE);
}

void CActor_ChainBall::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
}

void CActor_ChainBall::Render()
{
    if (IsVisiable() && m_pChain)
        m_pChain->Render();
}

void CActor_ChainBall::AddFlyingEffect()
{
    // A second call does nothing while a trail exists, so the pointer is never replaced and its
    // reference never lost.
    if (m_pTrail || !m_pSceneManager)
        return;
    m_pTrail = new CSfxTrailSceneNode(nullptr, m_pSceneManager, -1);
    irr::video::IVideoDriver* driver = m_pSceneManager->getVideoDriver();
    m_pTrail->getMaterial(0)->setTexture(0, driver ? driver->getTexture(trap_tables::RED_TRAIL_TEXTURE) : nullptr);
    m_pTrail->Start(STrailStartParam{trap_tables::RED_TRAIL_WIDTH, trap_tables::RED_TRAIL_DELAY,
                                     trap_tables::RED_TRAIL_LENGTH, trap_tables::RED_TRAIL_SPACING});
    if (CSpecialFXManager* fx = GetEffects())
        fx->AddTrailSfx(m_pTrail);
}

void CActor_ChainBall::UpdateFlyingEffect()
{
    if (!m_pTrail || !m_pTrail->IsActive())
        return;
    // Normalizing the member in place does no harm, because UpdateState writes the velocity afresh
    // before the next use. A zero velocity stays zero and adds no lead to the point.
    if (m_vVelocity.getLengthSQ() > 0.0f)
        m_vVelocity.normalize();
    // The effects manager steps the registered trail each frame; the ball only feeds it.
    m_pTrail->AddTrackPointWithNormal(m_vPrevPos + m_vVelocity * trap_tables::RED_TRAIL_LEAD +
                                          vector3df(0.0f, trap_tables::RED_TRAIL_RISE, 0.0f),
                                      vector3df(0.0f, 1.0f, 0.0f));
}

void CActor_ChainBall::PlaceShadow()
{
    PutShadowOnGround(m_vPos.Y, false, 0, trap_tables::CHAIN_BALL_SHADOW_SCALE);
}

void CActor_ChainBall::Update()
{
    m_bTurned = false;
    CActorBase::UpdateForCameraClip();
    ShowShadow(IsVisiable());
    // The trail is switched before the early return below, so it also goes inactive when the ball
    // leaves the view.
    if (m_pTrail)
        m_pTrail->SetActive(m_bInView != 0);
    if (!IsVisiable())
    {
        StopLoopSound(trap_tables::SOUND_CHAIN_BALL_SWING, m_bSoundOn);
        // A ball out of view does not move at all: the time is not made up, and the motion resumes
        // from where it stopped.
        return;
    }
    // Back in view: the loop stopped when the ball left it starts again.
    if (m_eState == STATE_SWING || m_eState == STATE_CIRCLE)
        StartLoopSound(trap_tables::SOUND_CHAIN_BALL_SWING, m_bSoundOn);
    UpdateState();
    UpdateAttack();
    UpdateRotateAndPosition();
    PlaceShadow();
    if (m_eState == STATE_SWING || m_eState == STATE_CIRCLE)
    {
        m_vChainEnd = m_vPos;
        // The chain is emptied and rebuilt as one straight span from the anchor to the ball's new
        // position; without the clearing, points would pile up with each update.
        m_pChain->Clear();
        m_pChain->AddPoint(m_vAnchor);
        m_pChain->AddPoint(m_vChainEnd);
    }
    if (m_pTrail)
        UpdateFlyingEffect();
}
