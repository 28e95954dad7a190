/*
 * Runs a falling stone as a small state machine: resting, falling, landed, gone. Creation prepares
 * the model, geom, fall and shadow, and InitForCreate then sets the start point and lets it drop.
 * Each update advances the fall, tests the hero against the attack box, looks for ground and
 * finally places node and box at the new position. InitForCreate needs the set-up to have run
 * first, since without the fall object the stone stays in the air.
 */
#include "game/props/CActor_DropStone.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/common/CRandom.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/FallTables.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;
using namespace fall_tables;

CActor_DropStone::~CActor_DropStone()
{
    delete m_pFallAI;
}

CActor_DropStone* CActor_DropStone::CreateTempDropStone(CAIManager* ai)
{
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    // The cast also yields null when the manager's actor is of another type, so callers have a
    // single null test to make.
    return actors ? dynamic_cast<CActor_DropStone*>(actors->CreateTempActor(DROP_STONE_SPAWN_ID)) : nullptr;
}

void CActor_DropStone::InitForTemp()
{
    InitData();
    SetActive(true);
}

void CActor_DropStone::Initialize()
{
    CActorBase::Initialize();
    InitData();
}

void CActor_DropStone::InitData()
{
    if (LoadPropModel(DROP_STONE_MODEL))
        m_pSceneNode->setScale(vector3df(DROP_STONE_NODE_SCALE[0], DROP_STONE_NODE_SCALE[1], DROP_STONE_NODE_SCALE[2]));
    CActorBase::AddNodeToScene();
    // Shown from the start: a run-time stone has no camera-route nodes to be shown by.
    SetVisiable(true);
    // This guard and the one on the fall let the set-up run again without adding a second geom or
    // leaking the first fall object.
    if (!m_pPhysicsGeom)
        m_pPhysicsGeom = AddOwnedGeom(m_vPos + vector3df(DROP_STONE_BOX_FIRST_OFFSET[0], DROP_STONE_BOX_FIRST_OFFSET[1],
                                                         DROP_STONE_BOX_FIRST_OFFSET[2]),
                                      DROP_STONE_BOX[0], DROP_STONE_BOX[1], DROP_STONE_BOX[2], 3, DROP_STONE_BOX_FLAG);
    if (!m_pFallAI)
        m_pFallAI = new CActor_AIParabolaMove(DROP_STONE_GRAVITY);
    LoadGroundShadow();
    UpdateRotateAndPosition();
    EnterState(STATE_IDLE);
}

void CActor_DropStone::InitForCreate(vector3df& position, int noGround)
{
    // The previous position is moved along with the current one, so the jump to the start does not
    // look like movement.
    m_vPos = m_vPrevPos = position;
    m_nAngleY = CRandom::Random(DROP_STONE_FACING_MIN, DROP_STONE_FACING_MAX);
    if (m_pFallAI)
    {
        SAIParabolaMoveParam fall;
        fall.vStart = position;
        fall.vDirection.set(0.0f, -1.0f, 0.0f);
        fall.fFactor = 0.0f;
        m_pFallAI->Initialize(&fall);
    }
    // Kept because a bottomless stone measures its drop from here.
    m_vStart = position;
    m_bNoGround = noGround != 0;
    // The node and box go to the start at once, so the first update's hit test is not made where the box was.
    UpdateRotateAndPosition();
    EnterState(STATE_FALLING);
}

void CActor_DropStone::EnterState(ACTOR_STATE state)
{
    m_nState = state;
    switch (state)
    {
    case STATE_IDLE:
        SetCurrentAnimation(DROP_STONE_CLIP_REST, true);
        break;
    case STATE_FALLING:
        m_fShadowScale = DROP_STONE_SHADOW_START;
        ShowShadow(true);
        if (m_pShadowNode)
            m_pShadowNode->setScale(vector3df(m_fShadowScale, m_fShadowScale, m_fShadowScale));
        break;
    case STATE_LANDED:
        ShowShadow(false);
        SetCurrentAnimation(DROP_STONE_CLIP_LAND, false);
        // The smoke comes from the effects manager and is only borrowed: the stone stops it and
        // forgets the pointer but does not delete it. With no effects manager the landing simply
        // has no puff.
        if (CSpecialFXManager* fx = GetEffects())
            m_pSmoke = fx->GetJumpSmokeParticle();
        if (m_pSmoke)
        {
            m_pSmoke->SetType(DROP_STONE_SMOKE_TYPE);
            m_pSmoke->Play(m_vPos, vector3df(0.0f, 0.0f, 0.0f), true);
        }
        break;
    case STATE_GONE:
        SetCurrentAnimation(DROP_STONE_CLIP_GONE, false);
        if (m_pSmoke)
            m_pSmoke->Stop();
        m_pSmoke = nullptr;
        RemoveBodyGeom();
        // The node is hidden while the pointer is still good; RemoveSceneNode has to come after
        // this.
        if (m_pSceneNode)
            m_pSceneNode->setVisible(false);
        ShowShadow(false);
        SetActive(false);
        RemoveSceneNode();
        break;
    }
}

void CActor_DropStone::Update()
{
    CActorBase::Update();
    UpdateState();
    CActorBase::UpdateForCameraClip();
    UpdateRotateAndPosition();
}

void CActor_DropStone::UpdateState()
{
    if (m_nState == STATE_LANDED)
    {
        // Without a clip (no model) there is nothing to wait for.
        if (!m_pTimeline || IsAnimationEnd())
            EnterState(STATE_GONE);
        return;
    }
    if (m_nState != STATE_FALLING || !m_pFallAI)
        return;
    // The cast drops the fraction of the frame time, so 16.7 is passed on as 16.
    m_pFallAI->Update(static_cast<int>(m_fFrameTime));
    IAIStateData state;
    m_pFallAI->GetAIStateData(&state);
    vector3df p = state.vPos;
    // The attack box still lies where the last placement put it, since m_vPos takes the new point
    // further down and the box follows only at the end of Update. The blow is therefore tested one
    // step behind the fall.
    UpdateAttackActor();
    float ground = 0.0f;
    if (!m_bNoGround)
    {
        const bool found = m_pBackGround && m_pBackGround->GetHeight(p.X, p.Z, DROP_STONE_PROBE_TOP, &ground, this,
                                                                     nullptr, nullptr, 0, nullptr);
        if (!found)
        {
            // Nothing below: it lands where it is rather than at a height nothing measured.
            m_vPos = p;
            UpdateAttackActor();
            EnterState(STATE_LANDED);
            return;
        }
        // One long step may carry the stone below the surface, so reaching or passing the rest
        // height counts as landing and Y is set back to exactly that height. With ground at 100
        // and a step ending at 60, it rests at 100 plus DROP_STONE_REST_ABOVE.
        if (p.Y <= ground + DROP_STONE_REST_ABOVE)
        {
            m_vPos.Y = ground + DROP_STONE_REST_ABOVE;
            UpdateAttackActor();
            EnterState(STATE_LANDED);
            return;
        }
    }
    else if (m_vStart.Y - p.Y > DROP_STONE_BOTTOMLESS_DROP)
    {
        EnterState(STATE_GONE);
        return;
    }
    m_vPos = p;
    // The growth is added once per falling update, whatever the frame time.
    m_fShadowScale += DROP_STONE_SHADOW_GROWTH;
    if (m_pShadowNode)
    {
        m_pShadowNode->setScale(vector3df(m_fShadowScale, m_fShadowScale, m_fShadowScale));
        m_pShadowNode->setPosition(vector3df(p.X, ground + DROP_STONE_REST_ABOVE, p.Z));
    }
}

bool CActor_DropStone::UpdateAttackActor()
{
    CActorBase* hero = GetStageHero();
    if (!TargetTouches(hero, m_AttackBox, ATTACKTER_TYPE_MECHANISM))
        return false;
    HitTarget(hero, DROP_STONE_HIT_TYPE, DROP_STONE_DAMAGE);
    return true;
}

void CActor_DropStone::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, 0.0f);
    // The box is copied after the geom has been placed, so it matches this position; without a
    // geom it keeps its last value.
    if (m_pPhysicsGeom)
        m_AttackBox = m_pPhysicsGeom->m_Box;
}
