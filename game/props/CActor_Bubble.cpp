/*
 * Runs a hazard that tests the hero's box against its own in each update while it is visible and
 * whole, and hits him when they overlap. METHOD_ACTIVATE(0) starts the burst clip, and Update
 * retires the ball when that clip ends. Load rebuilds a whole ball without going through
 * Initialize, so the scale and lift set there stay in force.
 */
#include "game/props/CActor_Bubble.h"

#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/PadTables.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

namespace
{
constexpr int BUBBLE_BLOCK_BYTES = 20;
}

void CActor_Bubble::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(prop_tables::BUBBLE_MODEL);
    m_fScale = ReadScaleProperty(1);
    SetScale(m_fScale, m_fScale, m_fScale);
    CActorBase::AddNodeToScene();
    // The lift goes into the position itself and grows with the ball: 340 at scale 1, 170 at scale
    // 0.5. A second run on the same position would raise the ball twice.
    m_vPos.Y += prop_tables::BUBBLE_LIFT * m_fScale;
    AddCylinder();
    UpdateRotateAndPosition();
    m_eState = ACTOR_BUBBLE_WHOLE;
    SetCurrentAnimation(prop_tables::BUBBLE_CLIP_WHOLE, true);
}

void CActor_Bubble::AddCylinder()
{
    AddBodyGeom(prop_tables::BUBBLE_WIDTH * m_fScale, prop_tables::BUBBLE_HEIGHT * m_fScale,
                prop_tables::BUBBLE_DEPTH * m_fScale, 4, 3);
}

void CActor_Bubble::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

irr::core::aabbox3df* CActor_Bubble::GetBeAttackBox()
{
    if (!m_pPhysicsGeom)
        return nullptr;
    // Refilled from the geom on each call, so the pointer handed out shows the bounds of the
    // latest call.
    m_Box.reset(m_pPhysicsGeom->m_Box.MinEdge);
    m_Box.addInternalPoint(m_pPhysicsGeom->m_Box.MaxEdge);
    return &m_Box;
}

void CActor_Bubble::CheckHit()
{
    CActor_Hero* hero = GetHero();
    const irr::core::aabbox3df* box = GetBeAttackBox();
    const irr::core::aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    if (!box || !heroBox || !BoxesOverlap(*box, *heroBox) || !hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return;
    ATTACK_PARAM hit = MakeHit(ATTACK_TYPE_NORMAL, prop_tables::BUBBLE_DAMAGE);
    hero->BeAttacked(&hit);
}

void CActor_Bubble::METHOD_ACTIVATE(int on)
{
    if (on != 0)
        return;
    // Leaving the whole state ends the contact damage at once, before the burst clip has played.
    m_eState = ACTOR_BUBBLE_BURSTING;
    SetCurrentAnimation(prop_tables::BUBBLE_CLIP_BURST, false);
}

void CActor_Bubble::Update()
{
    if (m_bVisible)
    {
        CActorBase::Update();
        // Without a timeline there is no clip to wait for, and the ball is retired in the first
        // update after the burst began.
        if (m_eState == ACTOR_BUBBLE_WHOLE)
            CheckHit();
        else if (!m_pTimeline || IsAnimationEnd())
        {
            SetActive(false);
            RemoveBodyGeom();
            if (m_pSceneNode)
                m_pSceneNode->setVisible(false);
        }
        UpdateRotateAndPosition();
    }
    // Stays outside the visibility test: a hidden ball has to reach the camera test to be shown
    // again.
    CActorBase::UpdateForCameraClip();
}

void CActor_Bubble::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, BUBBLE_BLOCK_BYTES))
        return;
    m_SaveRecord.nHP = ReadProperty(0);
    m_SaveRecord.nState = m_eState;
    PutInt(buffer, 0, m_SaveRecord.nHP);
    PutInt(buffer, 4, m_SaveRecord.nState);
    for (int i = 0; i < 3; ++i)
        PutInt(buffer, 8 + 4 * i, m_SaveRecord.nReserved[i]);
}

void CActor_Bubble::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, BUBBLE_BLOCK_BYTES))
        return;
    const int state = GetInt(buffer, 4);
    if (state != ACTOR_BUBBLE_WHOLE && state != ACTOR_BUBBLE_BURSTING)
    {
        irr::os::Printer::log("light ball: a saved state outside 0 and 1 changes nothing", irr::ELL_WARNING);
        return;
    }
    m_SaveRecord.nHP = GetInt(buffer, 0);
    m_SaveRecord.nState = state;
    for (int i = 0; i < 3; ++i)
        m_SaveRecord.nReserved[i] = GetInt(buffer, 8 + 4 * i);
    // The state remains 1 after the burst has ended, so a ball saved during or after its burst
    // only fills the record.
    if (state != ACTOR_BUBBLE_WHOLE)
        return;
    PROPERTY_SET(0, m_SaveRecord.nHP);
    AddCylinder();
    UpdateRotateAndPosition();
    m_bInView = 0;
    SetVisiable(false);
    SetActive(true);
    m_eState = ACTOR_BUBBLE_WHOLE;
    SetCurrentAnimation(prop_tables::BUBBLE_CLIP_WHOLE, true);
}
