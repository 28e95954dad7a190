/*
 * Runs a blade trap that stands still until it is activated or restored, plays a start clip and
 * then alternates pauses with accelerating turns. The pause and the turn share one timer and one
 * degree count, both zeroed at each change between them. Each update runs the state first and
 * places the model afterwards, so hits are tested against the blade segments of the previous
 * placement. The same placement feeds the trails, which exist only after a start.
 */
#include "game/props/CActor_RotateShield.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/camera/CGameCamera.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CAIManager.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/TrapTables.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

#include <cstdio>

using irr::core::vector3df;

CActor_RotateShield::CActor_RotateShield() : m_AttackBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
    m_pTraceMove = IActor_AI::CreateActorAI(EAAI_DECIDED_TRACE_MOVE, nullptr);
}

CActor_RotateShield::~CActor_RotateShield()
{
    RemoveFlyingEffect();
    delete m_pTraceMove;
    StopLoopSound(trap_tables::SOUND_SHIELD_LOOP, m_bSoundOn);
}

void CActor_RotateShield::Initialize()
{
    CActorBase::Initialize();
    // This must come before the model, because the blade count read here chooses the model and
    // bounds every loop over the blades.
    InitData();
    if (LoadPropModel(m_nBladeCount == 3 ? trap_tables::SHIELD3_MODEL : trap_tables::SHIELD1_MODEL))
        for (int i = 0; i < m_nBladeCount; ++i)
        {
            m_pDummy[i] = m_pSceneNode->getSceneNodeFromName(trap_tables::SHIELD_DUMMIES[i]);
            // A blade without its dummy has no segment: it neither hurts nor trails.
            if (!m_pDummy[i])
            {
                char line[96];
                std::snprintf(line, sizeof line, "rotating shields: no node \"%s\", that blade is left out",
                              trap_tables::SHIELD_DUMMIES[i]);
                irr::os::Printer::log(line, irr::ELL_WARNING);
            }
        }
    SetScale(trap_tables::SHIELD_SCALE, trap_tables::SHIELD_SCALE, trap_tables::SHIELD_SCALE);
    AddBodyGeom(trap_tables::SHIELD_GEOM_X, trap_tables::SHIELD_GEOM_Y, trap_tables::SHIELD_GEOM_Z, 3, 0x43);
    CActorBase::AddNodeToScene();
    for (CSfxTrailSceneNode*& trail : m_pTrails)
        trail = nullptr;
    m_eState = STATE_WAIT;
    // Clip 0 belongs to waiting, clip 1 to the start and clip 2 to each turn.
    SetCurrentAnimation(0, false);
    UpdateRotateAndPosition();
}

void CActor_RotateShield::InitData()
{
    m_bTurnPositive = ReadProperty(0) != 0;
    m_nTurnSpeed = ReadProperty(1);
    const int speed = ReadProperty(2);
    const int blades = ReadProperty(3);
    // Any count other than 3 becomes 1, so the loops stay within the arrays of MAX_BLADES; a count
    // of 2, for example, runs as one blade with a warning.
    m_nBladeCount = blades == 3 ? 3 : 1;
    if (blades != 1 && blades != 3)
    {
        char line[96];
        std::snprintf(line, sizeof line, "rotating shields: %d blades, taken as 1", blades);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    for (int i = 0; i < MAX_BLADES; ++i)
    {
        m_Segments[i] = irr::core::line3df();
        m_TrailPoints[i][0] = m_TrailPoints[i][1] = vector3df();
    }
    // The way point has to exist, not just be named in the record. Without it the path object
    // stays unset, PathStep does nothing and the other pause length applies.
    m_bHasWayPoint = FindWayPoint(m_nWayPoint1) != nullptr;
    if (m_bHasWayPoint && m_pTraceMove)
    {
        SAIDecidedTraceMoveParam p;
        p.pObjects = GetGameObjectManager();
        p.nFirstWayPoint = m_nWayPoint1;
        p.fSpeed = static_cast<float>(speed);
        p.nTripType = 1;
        m_pTraceMove->Initialize(&p);
        m_fPause = trap_tables::SHIELD_PAUSE_MOVING;
    }
    else
        m_fPause = trap_tables::SHIELD_PAUSE_STILL;
    // The target is in whole degrees, the unit TurnStep counts in.
    m_nTurnTarget = m_nBladeCount == 1 ? trap_tables::SHIELD_TURN_ONE : trap_tables::SHIELD_TURN_THREE;
    m_fTimer = 0.0f;
}

// The present state is not checked, so activating a running trap plays the start clip again and
// replaces its trails. The timer and degree count are zeroed when that clip ends.
void CActor_RotateShield::Start()
{
    m_eState = STATE_START;
    SetCurrentAnimation(1, false);
    AddFlyingEffect();
}

void CActor_RotateShield::METHOD_ACTIVATE(int /*n*/)
{
    Start();
}

void CActor_RotateShield::RemoveFlyingEffect()
{
    CSpecialFXManager* fx = GetEffects();
    for (CSfxTrailSceneNode*& trail : m_pTrails)
    {
        if (!trail)
            continue;
        trail->m_bFading = true;
        if (fx)
            fx->RemoveTrailSfx(trail);
        // This gives back the reference held since the trail was created. Clearing the slot
        // afterwards lets the function run again, as it does on a new start and in the destructor.
        trail->drop();
        trail = nullptr;
    }
}

void CActor_RotateShield::AddFlyingEffect()
{
    // A second start or a restore would otherwise leave the first set registered with the effects manager for good.
    RemoveFlyingEffect();
    if (!m_pSceneManager)
        return;
    irr::video::IVideoDriver* driver = m_pSceneManager->getVideoDriver();
    CSpecialFXManager* fx = GetEffects();
    for (int i = 0; i < m_nBladeCount; ++i)
    {
        // The trail has no parent node, since its points are handed over in world space and must
        // not turn with the blades.
        m_pTrails[i] = new CSfxTrailSceneNode(nullptr, m_pSceneManager, -1);
        m_pTrails[i]->getMaterial(0)->setTexture(0, driver ? driver->getTexture(trap_tables::SHIELD_TRAIL_TEXTURE)
                                                           : nullptr);
        m_pTrails[i]->Start(STrailStartParam::GetFlyRotateShieldNoseTrailParam());
        if (fx)
            fx->AddTrailSfx(m_pTrails[i]);
    }
}

void CActor_RotateShield::UpdateForCameraClip()
{
    // An object exempt from clipping also skips the hero distance at the end.
    if (m_bNoCameraClip)
        return;
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    // Without a camera the shields count as unseen. Visibility and trails are switched only when
    // the answer differs from m_bInView, not at every update.
    const bool seen = camera && camera->IsActorInView(this);
    if (seen && !m_bInView)
    {
        SetVisiable(true);
        for (CSfxTrailSceneNode* trail : m_pTrails)
            if (trail)
                trail->SetActive(true);
        m_bInView = 1;
    }
    else if (!seen && m_bInView)
    {
        SetVisiable(false);
        for (CSfxTrailSceneNode* trail : m_pTrails)
            if (trail)
                trail->SetActive(false);
        m_bInView = 0;
    }
    CalculateToHeroDistance();
}

void CActor_RotateShield::TurnStep()
{
    m_fTimer += m_fFrameTime;
    // The timer runs on through the whole turn, so each step is larger than the last. With a frame
    // time of 32 and a speed to divisor ratio of 0.125 the steps are 4, 8 and 12 degrees, 24 in
    // total. Fractions of a degree are cut off.
    int step = static_cast<int>(m_fTimer * static_cast<float>(m_nTurnSpeed) / trap_tables::SHIELD_TURN_DIVISOR);
    m_nTurned += step;
    if (m_nTurned >= m_nTurnTarget)
    {
        step = m_nTurned - m_nTurnTarget;
        m_eState = STATE_PAUSE;
        m_fTimer = 0.0f;
        m_nTurned = 0;
    }
    // A full circle is 65536 units, so 45 degrees become 8192.
    const int delta = step * 65536 / 360;
    m_nAngleY += m_bTurnPositive ? delta : -delta;
    // The angle is kept from 1 to 0x10000, with 0 stored as 0x10000. From 1000, a delta of -8192
    // gives -7192 and wraps to 58344. One correction is enough while a step stays below a full
    // circle.
    if (m_nAngleY > 0x10000)
        m_nAngleY -= 0x10000;
    if (m_nAngleY < 1)
        m_nAngleY += 0x10000;
}

void CActor_RotateShield::PathStep()
{
    if (!m_bHasWayPoint || !m_pTraceMove)
        return;
    m_pTraceMove->Update(static_cast<int>(m_fFrameTime));
    SAIDecidedTraceMoveState s;
    m_pTraceMove->GetAIStateData(&s);
    m_vPrevPos = m_vPos;
    // The path dictates the position outright; anything else written to m_vPos is lost at the next
    // step.
    m_vPos = s.vPos;
}

void CActor_RotateShield::UpdateState()
{
    switch (m_eState)
    {
    case STATE_START:
        // The start clip leads into a pause, so the first turn comes only after a full pause.
        // Until the clip ends the hub does not travel and the blades do not hurt.
        if (IsAnimationEnd())
        {
            m_eState = STATE_PAUSE;
            m_fTimer = 0.0f;
            m_nTurned = 0;
        }
        break;
    case STATE_TURN:
        TurnStep();
        PathStep();
        CheckAttack();
        break;
    case STATE_PAUSE:
        m_fTimer += m_fFrameTime;
        // The update that ends the pause only switches state: the break skips its path step and
        // hit test, which resume with the first turn step.
        if (m_fTimer > m_fPause)
        {
            m_fTimer = 0.0f;
            m_nTurned = 0;
            m_eState = STATE_TURN;
            SetCurrentAnimation(2, false);
            break;
        }
        PathStep();
        CheckAttack();
        break;
    default:
        break;
    }
}

void CActor_RotateShield::CheckAttack()
{
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* body = hero ? hero->GetBeAttackBox() : nullptr;
    if (!body || !hero->IsAttackAble(ATTACKTER_TYPE_MECHANISM))
        return;
    // The box is copied so that all blades are tested against the same one, even if a hit changes
    // what the pointer refers to.
    const irr::core::aabbox3df box = *body;
    for (int i = 0; i < m_nBladeCount; ++i)
        if (m_pDummy[i] && CActor_Enemy::SegmentHitsBox(m_Segments[i].start, m_Segments[i].end, box))
            HitTarget(hero, trap_tables::SHIELD_ATTACK_TYPE, trap_tables::SHIELD_DAMAGE);
}

void CActor_RotateShield::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, 0.0f);
    // The dummies' absolute positions are read below, so the new position and angle must be
    // carried down to them first; otherwise the segments would lag behind the model.
    if (m_pSceneNode)
        m_pSceneNode->updateAbsolutePosition(true);
    for (int i = 0; i < m_nBladeCount; ++i)
    {
        if (!m_pDummy[i])
            continue;
        const vector3df d = m_pDummy[i]->getAbsolutePosition();
        // The hub point takes the dummy's height, which makes the segment level. With the hub at
        // (0, 0, 0) and the dummy at (100, 50, 0) it runs from (0, 50, 0), and the trail point at
        // 90 % is (90, 50, 0).
        const vector3df hub(m_vPos.X, d.Y, m_vPos.Z);
        m_Segments[i].setLine(hub, d);
        // The old point must be moved to slot 1 before slot 0 is overwritten.
        m_TrailPoints[i][1] = m_TrailPoints[i][0];
        m_TrailPoints[i][0] = hub + (d - hub) * trap_tables::SHIELD_TRAIL_FRACTION;
        // Each blade's ribbon is fed its kept point, standing upright across the sweep.
        if (m_pTrails[i] && m_pTrails[i]->IsActive())
            m_pTrails[i]->AddTrackPointWithNormal(m_TrailPoints[i][0], vector3df(0.0f, 1.0f, 0.0f));
    }
}

irr::core::aabbox3df* CActor_RotateShield::GetAttackBox()
{
    if (!m_pPhysicsGeom)
        return nullptr;
    // Repairing a copy puts its corners in order without altering the geom's own box. The returned
    // pointer refers to a member that the next call overwrites.
    m_AttackBox = m_pPhysicsGeom->m_Box;
    m_AttackBox.repair();
    return &m_AttackBox;
}

void CActor_RotateShield::Update()
{
    UpdateForCameraClip();
    CActorBase::Update();
    UpdateState();
    UpdateRotateAndPosition();
    if (IsVisiable())
    {
        // Only a turn starts the loop, but a pause does not end it; being hidden does.
        if (m_eState == STATE_TURN)
            StartLoopSound(trap_tables::SOUND_SHIELD_LOOP, m_bSoundOn);
    }
    else
        StopLoopSound(trap_tables::SOUND_SHIELD_LOOP, m_bSoundOn);
}

void CActor_RotateShield::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, trap_tables::SHIELD_BLOCK_SIZE))
        return;
    PutStateAndPosition(buffer, m_eState, m_vPos);
}

void CActor_RotateShield::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, trap_tables::SHIELD_BLOCK_SIZE))
        return;
    const int state = GetInt(buffer, 4);
    // The state comes from outside data, so a value beyond the known range is refused before
    // anything is changed.
    if (state < STATE_WAIT || state > STATE_PAUSE)
    {
        char line[96];
        std::snprintf(line, sizeof line, "rotating shields: saved state %d unknown, nothing restored", state);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    if (state == STATE_WAIT)
        return;
    // The flag and the visibility are reset together, so the next camera test that sees the
    // shields finds a change and shows them.
    m_bInView = 0;
    SetVisiable(false);
    SetActive(true);
    // Whichever running state was saved, the cycle begins again: a saved 2 or 3 becomes 1.
    Start();
}
