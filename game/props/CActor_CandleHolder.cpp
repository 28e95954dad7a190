/*
 * Runs a standing obstacle that loops clip 1 and plays clip 0 once when the hero touches its head.
 * The head's box is measured once in Initialize, and the updates only compare the hero with it.
 */
#include "game/props/CActor_CandleHolder.h"

#include "game/props/tables/SwingTables.h"

using irr::core::vector3df;
using namespace swing_tables;

void CActor_CandleHolder::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(MODEL_CANDLE);
    // Read before the model is first placed: the node's place inside the model.
    m_AttackBox = BoxAroundModelNode(BOX_NODE, CANDLE_BOX);
    AddNodeToScene();
    AddBodyGeom(CANDLE_GEOM_SIZE[0], CANDLE_GEOM_SIZE[1], CANDLE_GEOM_SIZE[2], 3, CANDLE_GEOM_FLAG);
    UpdateRotateAndPosition();
    m_bHit = 0;
    SetCurrentAnimation(1, true);
}

void CActor_CandleHolder::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos + vector3df(0.0f, CANDLE_GEOM_RISE, 0.0f), FacingDegrees(m_nAngleY));
}

void CActor_CandleHolder::Update()
{
    UpdateForCameraClip();
    // While the camera does not show it, it neither hits the hero nor returns from its hit clip.
    if (!m_bVisible)
        return;
    UpdateRotateAndPosition();
    CActorBase::Update();
    UpdateAttackActor();
    if (m_bHit == 1 && IsAnimationEnd())
    {
        m_bHit = 0;
        SetCurrentAnimation(1, true);
    }
}

void CActor_CandleHolder::UpdateAttackActor()
{
    CActorBase* hero = GetStageHero();
    if (!TargetTouches(hero, m_AttackBox, ATTACKTER_TYPE_MECHANISM))
        return;
    HitTarget(hero, CANDLE_HIT_TYPE, CANDLE_HIT_DAMAGE);
    // The flag tells Update to go back to the looping clip once this one has ended.
    m_bHit = 1;
    SetCurrentAnimation(0, false);
}
