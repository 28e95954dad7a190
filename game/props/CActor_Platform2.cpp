/*
 * One spin component drives everything here: UpdateState advances it once an update and copies its
 * total angle and its last step into members. The total angle places the arms' boxes afresh from
 * the hub, so they gather no error over a long run, while the step alone moves the passenger,
 * whose place on the wheel is not stored. The node gets the spin's rotation combined with the one
 * Initialize saved, so Initialize has to run before the first Update.
 */
#include "game/props/CActor_Platform2.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AISpinMove.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstdio>

using irr::core::vector3df;
using namespace platform_tables;

namespace
{
//! A 16-bit angle in degrees, taken modulo a whole turn so that a long run keeps its precision.
float WheelDegrees(int angle)
{
    // The mask also brings negative angles into one turn: 16384 gives 90 degrees, and -16384
    // becomes 49152 and gives 270.
    return static_cast<float>(angle & 0xFFFF) * 360.0f / 65536.0f;
}
} // namespace

CActor_Platform2::CActor_Platform2()
    : m_pSpin(static_cast<CActor_AISpinMove*>(IActor_AI::CreateActorAI(EAAI_SPIN_MOVE, nullptr)))
{
}

CActor_Platform2::~CActor_Platform2()
{
    for (CM3DXPhysicsGeom*& arm : m_pArm)
        RemoveOwnedGeom(arm);
}

const SWheelKind& CActor_Platform2::Kind() const
{
    // The first entry serves as the fallback, so a caller gets a valid kind for a type the table
    // does not list.
    return m_nType == WHEEL_KINDS[1].nType ? WHEEL_KINDS[1] : WHEEL_KINDS[0];
}

float CActor_Platform2::RecordHeading() const
{
    if (!m_pLevelObject)
        return 0.0f;
    const auto& r = m_pLevelObject->m_Record;
    const float dx = static_cast<float>(r.LookAt[0]) - static_cast<float>(r.Pos[0]);
    const float dz = static_cast<float>(r.LookAt[2]) - static_cast<float>(r.Pos[2]);
    // The z difference is negated because PlaceArms puts a positive angle towards -z; both must
    // keep the same sense or the boxes leave the model's arms.
    return CVectorHelper::RadiusFromCoofdinate(dx, -dz) * WHEEL_DEGREES_PER_RADIAN;
}

void CActor_Platform2::Initialize()
{
    CActorBase::Initialize();
    const SWheelKind& kind = Kind();
    LoadPropModel(kind.pModel);
    CActorBase::AddNodeToScene();
    // The base version is called by name because the override below sets only the position, and
    // m_qInitial must be read after this first placement.
    CActorBase::UpdateRotateAndPosition();
    if (m_pSceneNode)
        m_qInitial = m_pSceneNode->getRotation();
    m_fHeading = RecordHeading();
    // Boxes that exist are kept, so a second Initialize adds none. They start at the hub, and
    // PlaceArms spreads them in the first update.
    for (CM3DXPhysicsGeom*& arm : m_pArm)
        if (!arm)
            arm = AddOwnedGeom(m_vPos, kind.fArmBox[0], kind.fArmBox[1], kind.fArmBox[2], WHEEL_ARM_KIND,
                               WHEEL_ARM_FLAG);
    m_bNoCameraClip = 1;
    SetVisiable(true);
    SetActive(true);
    SetCurrentAnimation(0, true);

    SAISpinMoveParam spin;
    spin.vAxis.set(WHEEL_AXIS[0], WHEEL_AXIS[1], WHEEL_AXIS[2]);
    // Property 1 is in degrees a second; the spin takes radians a millisecond.
    spin.fSpeed = static_cast<float>(ReadProperty(1)) * static_cast<float>(AIMath::PI) / 180.0f / 1000.0f;
    m_pSpin->Initialize(&spin);
    m_nAngle = m_nStepAngle = 0;
    m_nWaveTimer = 0;
    m_bRunning = 1;
}

void CActor_Platform2::Update()
{
    UpdateState();
    // Runs after the turn, so TurnPassenger works with the passenger known before this refresh.
    UpdatePassenger(m_pPassenger);
    UpdateRotateAndPosition();
}

void CActor_Platform2::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
}

void CActor_Platform2::UpdateState()
{
    m_vPrevPos = m_vPos;
    m_pSpin->Update(AIMath::TruncToInt(m_fFrameTime));
    SAISpinMoveState spin;
    m_pSpin->GetAIStateData(&spin);
    m_nAngle = spin.nAngle;
    m_nStepAngle = spin.nStepAngle;
    if (m_pSceneNode)
        m_pSceneNode->setRotation(AIMath::Hamilton(m_qInitial, spin.qRotation));
    if (m_nType == WHEEL_WAVE_TYPE)
        UpdateWaves();
    PlaceArms();
    TurnPassenger();
}

void CActor_Platform2::UpdateWaves()
{
    AIMath::AddMs(m_nWaveTimer, AIMath::TruncToInt(m_fFrameTime));
    if (m_nWaveTimer <= WHEEL_WAVE_MS)
        return;
    // The remainder is kept so that the beat does not slip: with an interval of 300, a timer of
    // 306 goes on from 6. One interval is taken off per update, so a long frame is worked off over
    // the next ones.
    m_nWaveTimer -= WHEEL_WAVE_MS;
    CSpecialFXManager* effects = GetEffects();
    SSfx3DSprite* wave = effects ? effects->GetWaterWaveYellowEffectSprite() : nullptr;
    if (!wave)
        return;
    wave->SetScale(vector3df(WHEEL_WAVE_SCALE, WHEEL_WAVE_SCALE, WHEEL_WAVE_SCALE));
    // A wave that is still playing is left alone and this beat passes without a new one.
    if (!wave->m_bFinished)
        return;
    irr::scene::ISceneNode* dummy = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(WHEEL_WAVE_NODE) : nullptr;
    vector3df at = m_vPos;
    if (dummy)
    {
        // The node was turned earlier in this update, so the absolute positions are brought up to
        // date before the dummy's is read.
        m_pSceneNode->updateAbsolutePosition(true);
        at = dummy->getAbsolutePosition();
    }
    else if (!m_bMissingNodeLogged)
    {
        m_bMissingNodeLogged = true;
        char line[96];
        std::snprintf(line, sizeof line, "wheel of type %d: its model has no node %s, its waves rise at its place",
                      m_nType, WHEEL_WAVE_NODE);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    at.Y -= WHEEL_WAVE_DROP;
    wave->Restart(at, false);
}

void CActor_Platform2::PlaceArms()
{
    const SWheelKind& kind = Kind();
    const float turned = WheelDegrees(m_nAngle);
    for (int k = 0; k < WHEEL_ARMS; ++k)
    {
        CM3DXPhysicsGeom* arm = m_pArm[k];
        if (!arm)
            continue;
        const float phi = (m_fHeading + kind.fArmAngle[k] + turned) * static_cast<float>(AIMath::PI) / 180.0f;
        // A sum of 90 degrees puts the arm at (0, 0, -radius) from the hub. The box's own turn
        // comes from fArmTurn, apart from the angle of its place.
        arm->m_vPosition = m_vPos + vector3df(kind.fRadius * std::cos(phi), 0.0f, -kind.fRadius * std::sin(phi));
        arm->SetRotationY(360.0f - (m_fHeading + kind.fArmTurn[k] + turned));
        // Must follow both the move and the turn, since the bounds depend on them.
        arm->UpdateAABB();
    }
}

void CActor_Platform2::TurnPassenger()
{
    if (!m_pPassenger || !IsCarriedStance(*m_pPassenger))
        return;
    const vector3df o = m_pPassenger->m_vPos - m_vPos;
    // A positive step turns +x towards -z, as it turns the arms.
    const float a = static_cast<float>(m_nStepAngle) * 2.0f * static_cast<float>(AIMath::PI) / 65536.0f;
    const float c = std::cos(a), s = std::sin(a);
    // For a quarter turn (step 16384) an offset of (100, 0, 0) becomes (0, 0, -100), so the
    // passenger is carried by (-100, 0, -100). The height is unchanged.
    const vector3df turned(o.X * c + o.Z * s, o.Y, -o.X * s + o.Z * c);
    CarryPassenger(m_pPassenger, turned - o);
    m_pPassenger->RotateHero(m_nStepAngle);
}
