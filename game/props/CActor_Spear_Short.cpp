/*
 * Cycles a spear through a first wait, a thrust, a stay at full reach, a return and a wait inside
 * that leads to the next thrust. Initialize picks m_vDir from the mode, and the travel, the hit
 * test and the hit line all follow that direction. Waits are measured by m_fTimer and the two
 * moves by m_fTravel, both cleared by EnterState. Update does nothing past the camera test while
 * the spear is not visible, so the cycle then pauses and no blow falls.
 */
#include "game/props/CActor_Spear_Short.h"

#include "game/level/CBackGround.h"
#include "game/props/tables/TrapTables.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"

#include <cmath>

using irr::core::quaternion;
using irr::core::vector3df;

namespace
{
//! The quaternion of a turn by angle (radians) about a unit axis.
quaternion AxisTurn(const vector3df& axis, float angle)
{
    // A quaternion holds half the angle: a half turn about z gives (0, 0, 1, 0). An axis that is
    // not of unit length would not give a pure rotation.
    const float s = std::sin(angle * 0.5f);
    return quaternion(axis.X * s, axis.Y * s, axis.Z * s, std::cos(angle * 0.5f));
}
} // namespace

CActor_Spear_Short::CActor_Spear_Short() : m_AttackBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
    // Created once here and owned until the destructor, so the other methods use it without a null
    // check; only its timeline may be missing.
    m_pEffect = new SSfx3DSprite();
}

CActor_Spear_Short::~CActor_Spear_Short()
{
    delete m_pEffect;
}

void CActor_Spear_Short::Initialize()
{
    CActorBase::Initialize();
    m_nMode = ReadProperty(0);
    m_nFirstWait = ReadProperty(1);
    m_nInWait = ReadProperty(2);
    m_nOutTime = ReadProperty(3);
    // Taken before the spear moves, as each thrust ends at a point measured from here.
    m_vHome = m_vPos;
    LoadPropModel(trap_tables::SHORT_SPEAR_MODEL);
    // Mode 0 points down, mode 1 up, and modes 2 and 3 along the record's facing. Any other mode
    // gets a zero direction: its cycle runs, but the spear stays put and the hit test, a product
    // with that direction, never passes.
    if (m_nMode == 0)
        m_vDir.set(0.0f, -1.0f, 0.0f);
    else if (m_nMode == 1)
        m_vDir.set(0.0f, 1.0f, 0.0f);
    else if (m_nMode == 2 || m_nMode == 3)
        m_vDir = RecordFacing();
    else
        m_vDir.set(0.0f, 0.0f, 0.0f);
    CActorBase::AddNodeToScene();
    if (m_nMode == 0)
    {
        m_pEffect->Load(trap_tables::SHORT_SPEAR_EFFECT_DOWN, &SSfx3DSprite::AnimFinishedNew, false, m_pSceneManager);
        LoadGroundShadow();
        if (m_pShadowNode)
        {
            m_pShadowNode->setScale(vector3df(0.8f, 0.5f, 0.8f));
            // The spear's own height stands in when there is no background or no ground is found.
            float ground = m_vPos.Y;
            if (m_pBackGround)
            {
                float found = 0.0f;
                if (m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, 65535.0f, &found, this, nullptr, nullptr, 0, nullptr))
                    ground = found;
            }
            m_pShadowNode->setPosition(vector3df(m_vPos.X, ground + 10.0f, m_vPos.Z));
        }
    }
    else
        m_pEffect->Load(trap_tables::SHORT_SPEAR_EFFECT, &SSfx3DSprite::AnimFinishedNew, false, m_pSceneManager);
    if (m_pEffect->m_pTimeline)
        m_pEffect->m_pTimeline->jumpTo(0);
    // Stays hidden until EnterState shows it at full reach.
    m_pEffect->SetVisible(false);
    EnterState(STATE_FIRST_WAIT);
    UpdateRotateAndPosition();
}

void CActor_Spear_Short::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    // Both start from zero in every state, so a wait or a move counts only from its own beginning.
    m_fTimer = 0.0f;
    m_fTravel = 0.0f;
    if (state == STATE_THRUST)
        PlaySoundInRange(trap_tables::SOUND_SHORT_SPEAR_IN, -1.0f, false);
    else if (state == STATE_RETURN)
        PlaySoundInRange(trap_tables::SOUND_SHORT_SPEAR_OUT, -1.0f, false);
    else if (state == STATE_OUT)
    {
        m_pEffect->SetVisible(true);
        if (m_pEffect->m_pTimeline)
            m_pEffect->m_pTimeline->jumpTo(0);
        // The flash is shifted down for the spear that points down and up for every other mode,
        // the slanted ones included.
        const float lift =
            m_nMode == 0 ? -trap_tables::SHORT_SPEAR_FLASH_OFFSET : trap_tables::SHORT_SPEAR_FLASH_OFFSET;
        m_pEffect->SetPosition(m_vPos + vector3df(0.0f, lift, 0.0f));
    }
}

void CActor_Spear_Short::UpdateState()
{
    const float ms = m_fFrameTime;
    // At 2 units a ms a 16 ms frame gives 32 units. After 14 such steps the travel is 448, so the
    // 15th passes 450 and ends the thrust.
    const float step = trap_tables::SHORT_SPEAR_SPEED * ms;
    switch (m_eState)
    {
    case STATE_FIRST_WAIT:
        m_fTimer += ms;
        if (m_fTimer > static_cast<float>(m_nFirstWait))
            EnterState(STATE_THRUST);
        break;
    case STATE_THRUST:
        m_fTravel += step;
        if (m_fTravel >= trap_tables::SHORT_SPEAR_REACH)
        {
            // Set from m_vHome instead of adding the last step, so overshoot and rounding do not
            // build up over the cycles. It has to come before EnterState, which places the flash
            // at m_vPos.
            m_vPos = m_vHome + m_vDir * trap_tables::SHORT_SPEAR_REACH;
            EnterState(STATE_OUT);
        }
        else
            m_vPos += m_vDir * step;
        break;
    case STATE_OUT:
        m_fTimer += ms;
        if (m_fTimer > static_cast<float>(m_nOutTime))
        {
            EnterState(STATE_RETURN);
            // Needed when the out time is shorter than the flash time, as the branch below would
            // then never hide the flash.
            m_pEffect->SetVisible(false);
        }
        else if (m_fTimer > trap_tables::SHORT_SPEAR_FLASH_MS)
            m_pEffect->SetVisible(false);
        break;
    case STATE_RETURN:
        m_fTravel += step;
        if (m_fTravel >= trap_tables::SHORT_SPEAR_REACH)
            EnterState(STATE_IN);
        else
            m_vPos -= m_vDir * step;
        break;
    case STATE_IN:
        m_fTimer += ms;
        if (m_fTimer > static_cast<float>(m_nInWait))
            EnterState(STATE_THRUST);
        break;
    }
}

irr::core::aabbox3df* CActor_Spear_Short::GetAttackBox()
{
    // Only the slanted modes move the box with the spear. In the others it keeps its constructed
    // value, and UpdateAttack works without it in every mode.
    if (m_nMode == 2 || m_nMode == 3)
    {
        const vector3df half(trap_tables::SHORT_SPEAR_BOX_X, trap_tables::SHORT_SPEAR_BOX_Y,
                             trap_tables::SHORT_SPEAR_BOX_X);
        m_AttackBox.MinEdge = m_vPos - half;
        m_AttackBox.MaxEdge = m_vPos + half;
    }
    return &m_AttackBox;
}

void CActor_Spear_Short::UpdateAttack()
{
    CActorBase* hero = GetStageHero();
    if (!hero || !hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return;
    const float dx = hero->m_vPos.X - m_vPos.X, dz = hero->m_vPos.Z - m_vPos.Z;
    // Height is left out of this distance; the test against the head below deals with it.
    if (!(std::sqrt(dx * dx + dz * dz) < trap_tables::SHORT_SPEAR_HIT_RANGE))
        return;
    const vector3df head = hero->m_vPos + vector3df(0.0f, trap_tables::SHORT_SPEAR_HIT_RISE, 0.0f);
    // Only the sign counts: it is positive once the point lies beyond the head along m_vDir.
    // Pointing down with the point at 150 and the head at 180, -1 * (150 - 180) = 30, a hit. The
    // state is not asked, so a spear at rest out hurts as well.
    if ((m_vDir * trap_tables::SHORT_SPEAR_LINE).dotProduct(m_vPos - head) > 0.0f)
        HitTarget(hero, ATTACK_TYPE_NORMAL, trap_tables::SPEAR_DAMAGE);
}

void CActor_Spear_Short::UpdateRotateAndPosition()
{
    m_Line.setLine(m_vPos, m_vPos - m_vDir * trap_tables::SHORT_SPEAR_LINE);
    if (!m_pSceneNode)
        return;
    // A full turn is 65536 units, so 16384 gives a quarter turn, pi / 2.
    const float yaw = static_cast<float>(m_nAngleY) * 2.0f * 3.14159265f / 65536.0f;
    quaternion q = AxisTurn(vector3df(0.0f, 1.0f, 0.0f), yaw);
    if (m_nMode == 0)
        q = q * AxisTurn(vector3df(0.0f, 0.0f, 1.0f), 3.14159265f);
    else if (m_nMode == 2 || m_nMode == 3)
    {
        const vector3df& l = m_vLookAt;
        // A level axis at right angles to the look direction: the product with it is -l.Z * l.X +
        // l.X * l.Z = 0. The quarter turn about it lays the model over along that direction.
        vector3df axis(-l.Z, 0.0f, l.X);
        // A look direction straight up or down leaves no level axis, and a zero vector cannot be
        // normalized to a unit one.
        if (axis.getLengthSQ() > 0.0f)
            q = q * AxisTurn(axis.normalize(), 3.14159265f * 0.5f);
    }
    m_pSceneNode->setRotation(q);
    m_pSceneNode->setPosition(m_vPos);
}

void CActor_Spear_Short::Update()
{
    CActorBase::UpdateForCameraClip();
    if (!IsVisiable())
        return;
    // The state moves m_vPos first, so that the hit test and the node both use this update's
    // position.
    UpdateState();
    UpdateAttack();
    UpdateRotateAndPosition();
}
