/*
 * Gives dropped props a fall, a hit on the hero, landing dust, a collision box that follows a
 * model node, and a save block. The fall is computed by a separate component: StartFall hands it
 * m_vPos, and StepFall writes its result back over m_vPos, so a position set by hand in mid-fall
 * lasts until the next step. No state machine lives here; the caller keeps the state number,
 * decides when each step runs, and passes the number in for saving.
 */
#include "game/props/CActor_FallingProp.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/TrollTables.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cstdio>

using namespace troll_tables;
using irr::core::vector3df;

CActor_FallingProp::CActor_FallingProp()
{
    float gravity = FALL_GRAVITY;
    m_pFallMove = IActor_AI::CreateActorAI(EAAI_PARABOLA_MOVE, &gravity);
}

CActor_FallingProp::~CActor_FallingProp()
{
    StopLandingSmoke();
    delete m_pFallMove;
    m_pFallMove = nullptr;
}

irr::core::aabbox3df* CActor_FallingProp::FallAttackBox()
{
    if (!m_pPhysicsGeom)
        return nullptr;
    // The sorting is done on a copy, so the geom's own box stays as it was. The returned pointer
    // is to this member, and the next call overwrites it.
    m_AttackBox = m_pPhysicsGeom->m_Box;
    m_AttackBox.repair();
    return &m_AttackBox;
}

void CActor_FallingProp::StartFall()
{
    if (!m_pFallMove)
        return;
    SAIParabolaMoveParam start;
    start.vStart = m_vPos;
    start.vDirection.set(0.0f, -1.0f, 0.0f);
    start.fFactor = 0.0f;
    m_pFallMove->Initialize(&start);
}

void CActor_FallingProp::StepFall()
{
    if (!m_pFallMove)
        return;
    // The cast drops the fraction: a frame of 16.7 ms advances the fall by 16, and one under 1 ms
    // by nothing.
    m_pFallMove->Update(static_cast<int>(m_fFrameTime));
    IAIStateData state;
    m_pFallMove->GetAIStateData(&state);
    m_vPos = state.vPos;
}

void CActor_FallingProp::UpdateAttackActor(int damage)
{
    const irr::core::aabbox3df* box = FallAttackBox();
    CActorBase* hero = GetStageHero();
    if (!box || !TargetTouches(hero, *box, ATTACKTER_TYPE_MECHANISM))
        return;
    ATTACK_PARAM hit = MakeHit(FALL_ATTACK_TYPE, damage);
    hero->BeAttacked(&hit);
}

void CActor_FallingProp::StartLandingSmoke()
{
    CSpecialFXManager* fx = GetEffects();
    // Stop dust that is still playing before coming here: the pointer is overwritten, and a looped
    // effect can be stopped from this class only through it.
    m_pSmoke = fx ? fx->GetJumpSmokeParticle() : nullptr;
    if (!m_pSmoke)
        return;
    m_pSmoke->SetType(FALL_SMOKE_TYPE);
    m_pSmoke->Play(vector3df(m_vPos.X, m_vPos.Y + FALL_SMOKE_RISE, m_vPos.Z - FALL_SMOKE_BACK), vector3df(0, 0, 0),
                   true);
}

void CActor_FallingProp::StopLandingSmoke()
{
    if (m_pSmoke)
        m_pSmoke->Stop();
    m_pSmoke = nullptr;
}

void CActor_FallingProp::FindDummy()
{
    m_pDummy1 = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(FALL_DUMMY) : nullptr;
    // A prop without a scene node returns silently; the warning is for a loaded model that lacks
    // the node.
    if (m_pDummy1 || !m_pSceneNode)
        return;
    char line[96];
    std::snprintf(line, sizeof line, "prop %d: no \"%s\" in its model; its box keeps to its position", m_nType,
                  FALL_DUMMY);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

void CActor_FallingProp::PlaceGeomAtDummy(float rise)
{
    if (!m_pPhysicsGeom)
        return;
    vector3df at = m_vPos;
    if (m_pDummy1 && m_pSceneNode)
    {
        // Only the nodes from the model's root down to the dummy: the rest of the tree is not needed here.
        irr::scene::ISceneNode* path[16];
        // The walk stores the dummy first and the root last, then updates backwards, because an
        // absolute position is built from the parent's. For dummy, bone, root the slots are 0, 1,
        // 2 and the updates run 2, 1, 0. Beyond 16 nodes the upper ones are not refreshed.
        int depth = 0;
        for (irr::scene::ISceneNode* n = m_pDummy1; n && depth < 16; n = n->getParent())
        {
            path[depth++] = n;
            if (n == m_pSceneNode)
                break;
        }
        while (depth > 0)
            path[--depth]->updateAbsolutePosition(false);
        at = m_pDummy1->getAbsolutePosition();
    }
    m_pPhysicsGeom->m_vPosition = at + vector3df(0, rise, 0);
    m_pPhysicsGeom->UpdateAABB();
}

bool CActor_FallingProp::StartFallUpdate()
{
    UpdateForCameraClip();
    if (!IsVisiable())
        return false;
    UpdateRotateAndPosition();
    CActorBase::Update();
    return true;
}

void CActor_FallingProp::SaveFallBlock(void* buffer, int* size, int state)
{
    if (BlockSize(buffer, size, FALL_BLOCK_SIZE))
        PutStateBlock(buffer, state, m_vPos);
}

bool CActor_FallingProp::RestoreHanging(void* buffer, int* size, int lastState)
{
    if (!BlockSize(buffer, size, FALL_BLOCK_SIZE))
        return false;
    const int saved = GetInt(buffer, 4);
    if (saved < 0 || saved > lastState)
    {
        char line[96];
        std::snprintf(line, sizeof line, "prop %d: a saved state %d outside 0..%d changes nothing", m_nType, saved,
                      lastState);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return false;
    }
    // With lastState 3, a saved 0 goes on to restore, 2 is declined quietly here, and 4 was logged
    // above.
    if (saved != 0)
        return false;
    // The position has to be read before StartFall, which takes m_vPos as the fall's starting
    // point.
    GetPosition(buffer, 8, m_vPos);
    m_bInView = 0;
    SetVisiable(false);
    SetActive(true);
    StartFall();
    return true;
}
