/*
 * Launches the hero off a pad and returns the pad to rest. The type id picks a row of PAD_KINDS
 * with the model, box, trigger and jump factor; a pad without a row stays bare and does not fire.
 * Update asks HeroSetsOff while idle and otherwise waits for the bounce clip to end. EnterState
 * writes the launch straight into the hero's fields.
 */
#include "game/props/CActor_Jumper.h"

#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/PadTables.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

const prop_tables::SPadKind* CActor_Jumper::PadKind() const
{
    for (const prop_tables::SPadKind& row : prop_tables::PAD_KINDS)
        if (row.nType == m_nType)
            return &row;
    return nullptr;
}

void CActor_Jumper::Initialize()
{
    CActorBase::Initialize();
    const prop_tables::SPadKind* kind = PadKind();
    if (!kind)
    {
        irr::os::Printer::log("bounce pad: a type id without a kind stays bare", irr::ELL_WARNING);
        return;
    }
    LoadPropModel(kind->pModel);
    if (kind->fScale != 1.0f)
        SetScale(kind->fScale, kind->fScale, kind->fScale);
    AddBodyGeom(kind->fWidth, kind->fHeight, kind->fDepth, 3, 0x43);
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    CActorBase::AddNodeToScene();
    // Comes after AddBodyGeom, because it places that box and copies it into m_TouchBox.
    UpdateRotateAndPosition();
    m_nBounceCount = 0;
    EnterState(ACTOR_JUMPER_IDLE);
}

void CActor_Jumper::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    const prop_tables::SPadKind* kind = PadKind();
    const vector3df shift = kind ? vector3df(kind->fShiftX, 0.0f, kind->fShiftZ) : vector3df();
    PlaceBodyGeom(m_vPos + shift, FacingDegrees(m_nAngleY));
    if (m_pPhysicsGeom)
    {
        // A turned box's corners need not be its minimum and maximum.
        const irr::core::aabbox3df& box = m_pPhysicsGeom->m_Box;
        // Starting from one corner and adding the other sorts each axis: edges at x 5 and -5 give
        // a box from -5 to 5.
        m_TouchBox.reset(box.MinEdge);
        m_TouchBox.addInternalPoint(box.MaxEdge);
    }
}

void CActor_Jumper::EnterState(ACTOR_JUMPER_STATE state)
{
    if (state == ACTOR_JUMPER_IDLE)
    {
        m_eState = state;
        SetCurrentAnimation(prop_tables::PAD_CLIP_IDLE, true);
        return;
    }
    CActor_Hero* hero = GetHero();
    const prop_tables::SPadKind* kind = PadKind();
    // A dying hero is not launched, and the pad stays idle: its idle clip loops and never ends, so a pad left in the
    // bounce state would never fire again.
    if (!hero || !kind || hero->m_nState == HERO_STATE_DIE)
        return;
    m_eState = state;
    // The state is entered before the launch values are written, so the pad's speed stands
    // whatever SetState does to it. A jump speed of 10 with a factor of 2 would give 20.
    hero->SetState(HERO_STATE_JUMP, 0, 0);
    hero->m_bPadLaunch = 1;
    hero->m_fVSpeed = hero->m_fConst[CActor_Hero::CONST_JUMP_SPEED] * kind->fJumpFactor;
    ++m_nBounceCount;
    if (!kind->bKeepsAirTime)
        hero->m_nAirTime = 0;
    SetCurrentAnimation(prop_tables::PAD_CLIP_BOUNCE, false);
    PlaySoundInRange(prop_tables::SOUND_PAD_BOUNCE, -1.0f, false);
}

bool CActor_Jumper::HeroSetsOff()
{
    CActor_Hero* hero = GetHero();
    const prop_tables::SPadKind* kind = PadKind();
    if (!hero || !kind)
        return false;
    // Landing fires a pad of any kind; the trigger below only adds a second way.
    if (HeroLandedOnThis())
        return true;
    switch (kind->eTrigger)
    {
    case prop_tables::PAD_TRIGGER_TOUCH:
    {
        if (!m_pPhysicsGeom || ReadProperty(1) != 0)
            return false;
        const irr::core::aabbox3df* heroBox = hero->GetBeAttackBox();
        return heroBox && BoxesOverlap(m_TouchBox, *heroBox);
    }
    case prop_tables::PAD_TRIGGER_NEAR:
        // Measured from the hero's ground point; a distance of exactly fReach does not fire.
        return hero->m_vGroundPoint.getDistanceFrom(m_vPos) < kind->fReach;
    default:
        return false;
    }
}

void CActor_Jumper::Update()
{
    if (m_bVisible)
    {
        if (m_eState == ACTOR_JUMPER_IDLE)
        {
            if (HeroSetsOff())
                EnterState(ACTOR_JUMPER_BOUNCING);
        }
        else if (!m_pTimeline || IsAnimationEnd())
            EnterState(ACTOR_JUMPER_IDLE);
    }
    // This can change m_bVisible, so the flag is read again below. The trigger above went by the
    // value from before this test.
    CActorBase::UpdateForCameraClip();
    if (m_bVisible)
        CActorBase::Update();
}
