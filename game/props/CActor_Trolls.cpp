/*
 * Runs a troll as a state machine: an update advances m_eState, then places the node and body at
 * the new position. A walk is a smaller machine inside TROLLS_WALK, where m_nWalkStep switches
 * between turning and walking and m_eNextTurn decides what follows the turn. Initialize must run
 * first, since it reads the kind and the points A and B from which a walk is measured. While the
 * troll waits, the hero's distance leads it through reaching out to holding out its hands, and the
 * throw then writes straight into the hero's state and speeds.
 */
#include "game/props/CActor_Trolls.h"

#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/TrollTables.h"

#include "engine/core/irrMath.h"
#include "engine/scene/ISceneNode.h"
#include "engine/os/Printer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

using namespace troll_tables;
using irr::core::vector3df;

namespace
{

// The text is a printf format and must hold exactly one %d; a line over 159 characters is cut.
void LogTroll(const char* what, int value)
{
    char line[160];
    std::snprintf(line, sizeof line, what, value);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

bool StandsAndWaits(int state)
{
    return state == CActor_Trolls::TROLLS_WAIT || state == CActor_Trolls::TROLLS_HANDS_OUT ||
           state == CActor_Trolls::TROLLS_THROW || state == CActor_Trolls::TROLLS_WAIT2 ||
           state == CActor_Trolls::TROLLS_REACH_OUT;
}

} // namespace

void CActor_Trolls::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(TROLL_MODEL);
    SetScale(1.0f, 1.0f, 1.0f);
    CActorBase::AddNodeToScene();
    AddBodyGeom(TROLL_GEOM_RADIUS, TROLL_GEOM_HIGH, TROLL_GEOM_RADIUS, 4, TROLL_GEOM_FLAG);
    m_nKind = ReadProperty(1);
    if (m_nKind == TROLL_KIND_WALKER)
    {
        // m_nWayPoint2 names A, and A's own link gives B, so both must exist before either
        // position is taken.
        CGameObject_WayPoint* a = FindWayPoint(m_nWayPoint2);
        CGameObject_WayPoint* b = a ? a->GetLinkWayPoint() : nullptr;
        if (a && b)
        {
            m_vPointA = a->GetPosition();
            m_vPointB = b->GetPosition();
        }
        else
        {
            // Outside data: without its two places a walker would stride off towards the origin.
            m_bDeaf = true;
            LogTroll("troll: a walker without its way points A and B (from id %d) rests and ignores roars",
                     m_nWayPoint2);
        }
    }
    UpdateRotateAndPosition();
    switch (m_nKind)
    {
    case TROLL_KIND_WALKER:
        EnterState(TROLLS_REST);
        break;
    case TROLL_KIND_THROWER:
        EnterState(TROLLS_WAIT);
        break;
    case TROLL_KIND_DECORATION:
        // Set without EnterState, which would play the clip numbered like the state instead of the
        // decoration's own.
        m_eState = TROLLS_REST;
        SetCurrentAnimation(TROLL_DECORATION_CLIP, true);
        break;
    case TROLL_KIND_SCRIPTED:
        // The troll sleeps at the start of its rousing clip; once METHOD_ACTIVATE makes it active,
        // the end of that clip leads to TROLLS_WAIT.
        EnterState(TROLLS_ROUSED);
        SetActive(false);
        break;
    default:
        m_eState = TROLLS_REST;
        m_bDeaf = true;
        LogTroll("troll: kind %d is unknown; it rests and ignores roars", m_nKind);
        break;
    }
}

CActor_Hero* CActor_Trolls::Hero() const
{
    return GetHero();
}

float CActor_Trolls::HeroDistance() const
{
    const CActorBase* hero = GetStageHero();
    // Without a hero the distance fails the nearness tests, so no roar rouses the troll and
    // held-out hands go back to waiting.
    return hero ? (hero->m_vPos - m_vPos).getLength() : FLT_MAX;
}

void CActor_Trolls::EnterState(ACTOR_TROLLS_STATE state)
{
    // Kept because m_eState is overwritten before the walk's first turn is chosen from it. Coming
    // from any state not named below, m_eNextTurn stays as it was and the caller has to set it.
    const ACTOR_TROLLS_STATE old = m_eState;
    m_eState = state;
    if (state == TROLLS_WALK)
    {
        m_nWalkStep = WALK_TURN;
        if (old == TROLLS_ROUSED)
            m_eNextTurn = ONSITE_TO_B;
        else if (old == TROLLS_WAIT || old == TROLLS_THROW || old == TROLLS_WAIT2)
            m_eNextTurn = ONSITE_TO_A;
    }
    if (state == TROLLS_THROW)
        m_fIdleTime = 0.0f;
    SetCurrentAnimation(state, state == TROLLS_REST || state == TROLLS_WALK || state == TROLLS_HANDS_OUT);
}

void CActor_Trolls::METHOD_ACTIVATE(int n)
{
    if (n == 1)
        SetActive(true);
}

bool CActor_Trolls::RoarWouldRouse()
{
    if (m_bDeaf || HeroDistance() > TROLL_ROAR_DISTANCE)
        return false;
    // On the way home only the straight walk can be interrupted; during the turns before and after
    // it a roar does nothing.
    return m_eState == TROLLS_REST || (m_eState == TROLLS_WALK && m_nWalkStep == WALK_TO_A);
}

void CActor_Trolls::ProcessHeorRoar()
{
    if (!RoarWouldRouse())
        return;
    if (m_eState == TROLLS_REST)
        EnterState(TROLLS_ROUSED);
    else
        EnterState(TROLLS_ROUSED_BACK);
}

void CActor_Trolls::CheckIdle()
{
    if (m_nKind == TROLL_KIND_THROWER || m_nKind == TROLL_KIND_SCRIPTED)
        return;
    // Time adds up only in the two waiting states. Reaching out and holding out the hands neither
    // count nor clear it; a throw or a fresh arrival at B starts it again from zero.
    m_fIdleTime += m_fFrameTime;
    if (m_fIdleTime > TROLL_IDLE_LIMIT)
        EnterState(TROLLS_WALK);
}

void CActor_Trolls::UpdateState()
{
    switch (m_eState)
    {
    case TROLLS_ROUSED:
        if (IsAnimationEnd())
            EnterState(m_nKind == TROLL_KIND_SCRIPTED ? TROLLS_WAIT : TROLLS_WALK);
        break;
    case TROLLS_WALK:
        MoveTrolls();
        break;
    case TROLLS_WAIT:
    case TROLLS_WAIT2:
    {
        // Read before CheckIdle, which may already have changed the state to TROLLS_WALK. A hero
        // near enough in the same update still wins, as TROLLS_REACH_OUT then replaces the walk.
        const bool first = m_eState == TROLLS_WAIT;
        CheckIdle();
        if (HeroDistance() < TROLL_NEAR_DISTANCE)
            EnterState(TROLLS_REACH_OUT);
        else if (IsAnimationEnd())
            EnterState(first ? TROLLS_WAIT2 : TROLLS_WAIT);
        break;
    }
    case TROLLS_HANDS_OUT:
        if (HeroDistance() > TROLL_NEAR_DISTANCE)
            EnterState(TROLLS_WAIT2);
        else
            UpdateCarryActor();
        break;
    case TROLLS_THROW:
    case TROLLS_REACH_OUT:
        if (IsAnimationEnd())
            EnterState(TROLLS_HANDS_OUT);
        break;
    case TROLLS_ROUSED_BACK:
        if (IsAnimationEnd())
        {
            EnterState(TROLLS_WALK);
            // EnterState picks no turn when coming from TROLLS_ROUSED_BACK, so without these two
            // lines the troll would keep ONSITE_TO_A and go on home.
            m_nWalkStep = WALK_TURN;
            m_eNextTurn = ONSITE_TO_B;
        }
        break;
    case TROLLS_SIT_DOWN:
        if (IsAnimationEnd())
            EnterState(TROLLS_REST);
        break;
    default:
        break;
    }
}

bool CActor_Trolls::WalkTowards(const vector3df& to, CActorBase* mover)
{
    m_vWalkDir = to - m_vPos;
    m_vWalkDir.normalize();
    const vector3df before = m_vPos;
    if (m_pBackGround)
        m_pBackGround->MoveWithSpeed(m_vPos, m_vWalkDir * TROLL_WALK_STEP, mover, 1, nullptr, nullptr, nullptr);
    else
        m_vPos += m_vWalkDir * TROLL_WALK_STEP;
    // Arrival is judged by the length really moved on this leg, not by the distance to the target.
    // With A and B 3000 apart, the leg ends once m_fWalked is within TROLL_ARRIVAL of 3000. Keep
    // TROLL_WALK_STEP under twice TROLL_ARRIVAL, or a step could jump across that window.
    m_fWalked += (m_vPos - before).getLength();
    if (std::fabs((m_vPointA - m_vPointB).getLength() - m_fWalked) >= TROLL_ARRIVAL)
        return false;
    // Snapping to the point drops the remaining error, so the next leg starts exactly at A or B.
    m_vPos = to;
    return true;
}

void CActor_Trolls::MoveTrolls()
{
    switch (m_nWalkStep)
    {
    case WALK_TURN:
        if (!RotateTrolls(m_eNextTurn))
            return;
        switch (m_eNextTurn)
        {
        case ONSITE_TO_B:
            m_nWalkStep = WALK_TO_B;
            // WalkTowards compares this sum with the whole length from A to B, so each leg has to
            // start from zero.
            m_fWalked = 0.0f;
            break;
        case ONSITE_TO_CAMERA:
            m_fIdleTime = 0.0f;
            EnterState(TROLLS_WAIT2);
            break;
        case ONSITE_TO_A:
            m_nWalkStep = WALK_TO_A;
            m_fWalked = 0.0f;
            break;
        case ONSITE_REST:
            EnterState(TROLLS_SIT_DOWN);
            break;
        default:
            break;
        }
        break;
    case WALK_TO_B:
        if (WalkTowards(m_vPointB, this))
        {
            m_nWalkStep = WALK_TURN;
            m_eNextTurn = ONSITE_TO_CAMERA;
        }
        break;
    case WALK_TO_A:
        // The walk home gives the move no actor.
        if (WalkTowards(m_vPointA, nullptr))
        {
            m_nWalkStep = WALK_TURN;
            m_eNextTurn = ONSITE_REST;
        }
        break;
    default:
        break;
    }
}

bool CActor_Trolls::RotateTrolls(ACTOR_ONSITE_STATE t)
{
    int target = m_nAngleY;
    switch (t)
    {
    case ONSITE_TO_B:
    case ONSITE_REST:
        // The difference runs from the destination back to the start, here A minus B, and the way
        // home uses the reverse. Resting shares the heading of the walk to B.
        target = CVectorHelper::DegreeFromCoordinate(m_vPointA.X - m_vPointB.X, m_vPointA.Z - m_vPointB.Z);
        break;
    case ONSITE_TO_A:
        target = CVectorHelper::DegreeFromCoordinate(m_vPointB.X - m_vPointA.X, m_vPointB.Z - m_vPointA.Z);
        break;
    case ONSITE_TO_CAMERA:
    {
        const CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
        // Without a camera the target remains the current angle and the troll keeps its heading.
        if (camera)
            target = camera->m_nViewYaw & 0xFFFF;
        break;
    }
    default:
        break;
    }
    const int d = CVectorHelper::DegreeDiff(target, m_nAngleY);
    if (d < -TROLL_TURN_STEP)
    {
        // The mask wraps the 16-bit angle: with a step of 1000, 65000 becomes 66000 and is kept as
        // 464.
        m_nAngleY = (m_nAngleY + TROLL_TURN_STEP) & 0xFFFF;
        return false;
    }
    if (d > TROLL_TURN_STEP)
    {
        m_nAngleY = (m_nAngleY - TROLL_TURN_STEP) & 0xFFFF;
        return false;
    }
    // Less than a full step is left, so the target is taken directly; another whole step would
    // swing past it.
    m_nAngleY = target;
    return true;
}

void CActor_Trolls::UpdateCarryActor()
{
    CActor_Hero* hero = Hero();
    if (!hero || !m_pPhysicsGeom)
        return;
    const irr::core::aabbox3df* heroBox = hero->GetBeAttackBox();
    if (!heroBox)
        return;
    // Works on a copy, so that repair, which puts swapped minimum and maximum edges in order,
    // leaves the geom's own box alone.
    irr::core::aabbox3df box = m_pPhysicsGeom->m_Box;
    box.repair();
    if (!BoxesOverlap(box, *heroBox))
        return;
    // Only a waiting hero needs the lift; one in jump sub-state 2 is thrown from where he is, and
    // in any other state he is left alone.
    if (hero->m_nState == HERO_STATE_WAIT)
        hero->m_vPos.Y += TROLL_LIFT;
    else if (hero->m_nState != HERO_STATE_JUMP || hero->m_nSubState != 2)
        return;
    hero->SetState(HERO_STATE_JUMP, 0, 0);
    hero->m_bPadLaunch = 1;
    const bool mode1 = hero->GetFrameMode() == 1;
    // Written after SetState, so the throw's speeds stand whatever the state change leaves there.
    hero->m_fVSpeed = hero->m_fConst[CActor_Hero::CONST_JUMP_SPEED] *
                      (mode1 ? TROLL_THROW_FACTOR_MODE1 : TROLL_THROW_FACTOR_MODE0);
    hero->m_fSpeed = 0.0f;
    hero->m_vPos.X = m_vPos.X;
    hero->m_vPos.Z = m_vPos.Z;
    EnterState(TROLLS_THROW);
}

void CActor_Trolls::Update()
{
    if (m_bInCinematic)
    {
        UpdateCinematic();
        if (m_pSceneNode)
        {
            // A quaternion takes half the angle, and 65536 units are a full turn, hence PI over
            // 65536. A facing of 16384 gives 49151, about 135 degrees here and so a turn of about
            // 270.
            const double h = static_cast<double>((m_nAngleY + 0x7FFF) & 0xFFFF) * irr::core::PI64 / 65536.0;
            m_pSceneNode->setRotation(irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f,
                                                            static_cast<float>(std::cos(h))));
            m_pSceneNode->setPosition(m_vPos);
        }
        return;
    }
    UpdateForCameraClip();
    if (!IsVisiable())
        return;
    if (m_nKind != TROLL_KIND_DECORATION)
        UpdateState();
    CActorBase::Update();
    // Runs after UpdateState so that the body follows this update's step and takes the height of
    // the new state.
    UpdateRotateAndPosition();
    // The offer asks the hero strictly nearer than the roar's reach.
    if (m_nKind == TROLL_KIND_WALKER && RoarWouldRouse() && HeroDistance() < TROLL_ROAR_DISTANCE)
    {
        const CActor_Hero* hero = Hero();
        if (CGamePad* pad = hero ? hero->GetGamePad() : nullptr)
            pad->m_bButton3Request = 1;
    }
}

void CActor_Trolls::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (!m_pPhysicsGeom)
        return;
    m_pPhysicsGeom->m_vPosition = m_vPos;
    m_pPhysicsGeom->SetSize(TROLL_GEOM_RADIUS, StandsAndWaits(m_eState) ? TROLL_GEOM_LOW : TROLL_GEOM_HIGH,
                            TROLL_GEOM_RADIUS);
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

void CActor_Trolls::Save(void* buffer, int* size)
{
    const bool kept = m_nKind == TROLL_KIND_SCRIPTED;
    if (!BlockSize(buffer, size, kept ? TROLL_BLOCK_SIZE : 0) || !kept)
        return;
    PutStateBlock(buffer, m_eState, m_vPos);
}

void CActor_Trolls::Load(void* buffer, int* size)
{
    const bool kept = m_nKind == TROLL_KIND_SCRIPTED;
    // BlockSize is asked first for every kind, with 0 bytes for those that keep nothing.
    if (!BlockSize(buffer, size, kept ? TROLL_BLOCK_SIZE : 0) || !kept)
        return;
    const int saved = GetInt(buffer, 4);
    if (saved < TROLLS_REST || saved > TROLLS_REACH_OUT)
    {
        LogTroll("troll: a saved state %d outside 0..9 changes nothing", saved);
        return;
    }
    // The block holds no active flag, so a troll saved while its rousing clip was playing also
    // comes back asleep.
    if (saved != TROLLS_ROUSED)
        return;
    m_bInView = 0;
    GetPosition(buffer, 8, m_vPos);
    SetVisiable(false);
    SetActive(false);
    EnterState(TROLLS_ROUSED);
}
