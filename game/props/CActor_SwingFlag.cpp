/*
 * Alternates a flag between a looped waving clip and a knock clip. While it waves, each visible
 * update tests the hero against a box set once in Initialize; a touch spins him and starts the
 * knock. No touch counts during the knock, so a hero still inside the box is not spun again every
 * update.
 */
#include "game/props/CActor_SwingFlag.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/tables/SwingTables.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;
using namespace swing_tables;

void CActor_SwingFlag::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(MODEL_FLAG);
    // Read before the model is first placed (and scaled): the node's place inside the model.
    m_AttackBox = BoxAroundModelNode(BOX_NODE, FLAG_BOX);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(FLAG_SCALE[0], FLAG_SCALE[1], FLAG_SCALE[2]));
    AddNodeToScene();
    CActorBase::UpdateRotateAndPosition();
    m_eState = STATE_WAVE;
    SetCurrentAnimation(0, true);
}

void CActor_SwingFlag::Update()
{
    UpdateForCameraClip();
    if (!m_bVisible)
        return;
    CActorBase::Update();
    if (m_eState == STATE_WAVE)
    {
        if (CheckHitHeroActor())
        {
            m_eState = STATE_KNOCK;
            // Played once, not looped, because the return to waving waits for this clip to end.
            SetCurrentAnimation(1, false);
        }
    }
    else if (!m_pTimeline || IsAnimationEnd()) // a model without clips has no knock to wait for
    {
        m_eState = STATE_WAVE;
        SetCurrentAnimation(0, true);
    }
    UpdateRotateAndPosition();
}

bool CActor_SwingFlag::CheckHitHeroActor()
{
    CActor_Hero* hero = GetHero();
    if (!TargetTouches(hero, m_AttackBox, ATTACKTER_TYPE_MECHANISM))
        return false;
    hero->SetState(HERO_STATE_SPINUP, 0, 0);
    return true;
}
