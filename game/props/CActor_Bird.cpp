/*
 * Shows a bird that rests until the hero comes near, takes off, and settles again once he is far
 * enough away. Update compares the squared distance with two limits, and EnterState sets the clip
 * and its speed.
 */
#include "game/props/CActor_Bird.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/tables/FallTables.h"

#include "engine/scene/ITimelineController.h"

using namespace fall_tables;

void CActor_Bird::Initialize()
{
    CActorBase::Initialize();
    const char* model = BIRD_KINDS[0].pModel;
    // A type id without a row keeps the first row's model.
    for (const SBirdKind& kind : BIRD_KINDS)
        if (kind.nType == m_nType)
            model = kind.pModel;
    LoadPropModel(model);
    CActorBase::AddNodeToScene();
    UpdateRotateAndPosition();
    EnterState(BIRD_RESTING);
}

void CActor_Bird::EnterState(ACTOR_BIRD_STATE state)
{
    m_nState = state;
    if (state == BIRD_RESTING)
    {
        if (m_pTimeline)
            m_pTimeline->setScale(1.0f);
        SetCurrentAnimation(BIRD_CLIP_REST, true);
        return;
    }
    if (m_pTimeline)
        m_pTimeline->setScale(BIRD_TAKE_OFF_SCALE);
    SetCurrentAnimation(BIRD_CLIP_TAKE_OFF, false);
    CActor_Hero* hero = GetHero();
    // The sound is left out while the hero is in a cinematic.
    if (!hero || !hero->m_bInCinematic)
        PlaySoundInRange(SOUND_BIRDS_TAKE_OFF, -1.0f, false);
}

void CActor_Bird::Update()
{
    CActorBase::UpdateForCameraClip();
    if (!IsVisiable())
        return;
    if (CActor_Hero* hero = GetHero())
    {
        // Squared, so the table limits are squares too: 300 units away compares as 90000.
        const float d2 = m_vPos.getDistanceFromSQ(hero->GetBodyPosition());
        if (m_nState == BIRD_RESTING && d2 <= BIRD_TAKE_OFF_D2)
            EnterState(BIRD_TAKING_OFF);
        else if (m_nState == BIRD_TAKING_OFF && (!m_pTimeline || IsAnimationEnd()) && d2 > BIRD_SETTLE_D2)
            EnterState(BIRD_RESTING);
    }
    UpdateRotateAndPosition();
}
