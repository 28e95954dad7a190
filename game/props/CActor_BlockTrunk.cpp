/*
 * Runs a trunk through standing, falling and fallen. Script calls only raise the trigger or stand
 * the trunk up again; Update starts the fall and drives it, and leaves the state alone while the
 * trunk is out of view. During the fall the hero is tested against the line between two nodes of
 * the model. The collision box is empty until the trunk is down, then gets its size and place.
 */
#include "game/props/CActor_BlockTrunk.h"

#include "game/actors/ai/AIMath.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/FallTables.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

using irr::core::vector3df;
using namespace fall_tables;

void CActor_BlockTrunk::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(TRUNK_MODEL);
    AddBodyGeom(0.0f, 0.0f, 0.0f, 3, TRUNK_BOX_FLAG);
    CActorBase::AddNodeToScene();
    UpdateRotateAndPosition();
    m_nState = TRUNK_STANDING;
    SetCurrentAnimation(TRUNK_CLIP_STAND, true);
    m_bTriggered = false;
}

void CActor_BlockTrunk::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

// A trigger takes effect from the standing state alone, at the next update in view; one that comes
// during the fall is cleared when the fall ends.
void CActor_BlockTrunk::METHOD_ACTIVATE(int on)
{
    if (on == 1)
        m_bTriggered = true;
    else if (on == 0)
    {
        m_nState = TRUNK_STANDING;
        SetCurrentAnimation(TRUNK_CLIP_STAND, true);
        m_bTriggered = false;
        // Standing, it must not leave its fallen box behind as an invisible wall.
        if (m_pPhysicsGeom)
        {
            m_pPhysicsGeom->SetSize(0.0f, 0.0f, 0.0f);
            UpdateRotateAndPosition();
        }
    }
}

void CActor_BlockTrunk::Update()
{
    CActorBase::UpdateForCameraClip();
    if (!IsVisiable())
        return;
    if (m_nState == TRUNK_STANDING && m_bTriggered)
    {
        m_nState = TRUNK_FALLING;
        SetCurrentAnimation(TRUNK_CLIP_FALL, false);
    }
    else if (m_nState == TRUNK_FALLING)
        ProcessFalling();
    else if (m_nState == TRUNK_FALLEN && m_pPhysicsGeom)
    {
        // Size and position are written before the bounds are refreshed, because the bounds follow
        // from both.
        m_pPhysicsGeom->SetSize(TRUNK_FALLEN_BOX[0], TRUNK_FALLEN_BOX[1], TRUNK_FALLEN_BOX[2]);
        m_pPhysicsGeom->m_vPosition =
            m_vPos + vector3df(TRUNK_FALLEN_OFFSET[0], TRUNK_FALLEN_OFFSET[1], TRUNK_FALLEN_OFFSET[2]);
        m_pPhysicsGeom->UpdateAABB();
    }
}

bool CActor_BlockTrunk::IsUnderTrunk(const vector3df& r, const vector3df& a)
{
    // n is level and square to the trunk, m is square to both. For a = (10, 0, 0), n is (0, 0, -1)
    // and m is (0, 1, 0), so the hero's Z and Y distances are held against the two reaches.
    const vector3df n = AIMath::NormalizedUnlessZero(vector3df(a.Z, 0.0f, -a.X));
    const vector3df m = AIMath::NormalizedUnlessZero(a.crossProduct(n));
    return std::fabs(r.dotProduct(n)) < TRUNK_REACH_ACROSS && std::fabs(r.dotProduct(m)) < TRUNK_REACH_PLANE;
}

void CActor_BlockTrunk::ProcessFalling()
{
    irr::scene::ISceneNode* head = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(TRUNK_HEAD_NODE) : nullptr;
    irr::scene::ISceneNode* tail = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(TRUNK_TAIL_NODE) : nullptr;
    CActorBase* hero = GetStageHero();
    if (head && tail && hero)
    {
        const vector3df h = head->getAbsolutePosition();
        const vector3df t = tail->getAbsolutePosition();
        // The ends are read anew in each update, so the tested line follows the falling clip. The
        // sign of r does not matter, as the test takes absolute values.
        const vector3df r = (h + t) * 0.5f - hero->m_vPos;
        if (IsUnderTrunk(r, h - t) && hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
            HitTarget(hero, TRUNK_HIT_TYPE, TRUNK_DAMAGE);
    }
    else if ((!head || !tail) && !m_bNodeMissingLogged)
    {
        m_bNodeMissingLogged = true;
        irr::os::Printer::log("falling trunk: end nodes missing, no hit test", irr::ELL_WARNING);
    }
    // Without a clip (no model) the fall ends at once.
    if (m_pTimeline && !IsAnimationEnd())
        return;
    m_nState = TRUNK_FALLEN;
    SetCurrentAnimation(TRUNK_CLIP_DOWN, true);
    m_bTriggered = false;
    if (CSpecialFXManager* fx = GetEffects())
        fx->OpenSfxShakeScreen(SHAKE_SCREEN_PRESET, 0, 0);
}
