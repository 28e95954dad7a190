/*
 * Shows one mouth model at a point, restarts its clip 0 and orients it by the given direction;
 * stopping moves the clip to its end and hides the model. Load sets up the model that the other
 * calls use.
 */
#include "game/sfx/CSfxRoarEffect2.h"

#include "game/camera/CGameCamera.h"

using irr::core::vector3df;

void CSfxRoarEffect2::Load()
{
    m_Mouth.Load("Actors/mouth_effect.bdae", &SSfx3DSprite::AnimFinished, true);
    m_Mouth.SetScale(vector3df(1.5f, 1.5f, 1.5f));
}

void CSfxRoarEffect2::Play(const vector3df& position, const vector3df& direction, bool /*flag*/)
{
    m_Mouth.SetVisible(true);
    m_Mouth.SetPosition(position);
    if (m_Mouth.m_pTimeline)
        m_Mouth.m_pTimeline->setClip(0);
    // Normalised on a copy, so the length of the direction has no effect on the rotation.
    vector3df d = direction;
    d.normalize();
    m_Mouth.SetRotation(CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, 1.0f), d));
}

void CSfxRoarEffect2::Stop()
{
    if (m_Mouth.m_pTimeline)
        m_Mouth.m_pTimeline->jumpTo(m_Mouth.m_pTimeline->getClipEnd(0));
    m_Mouth.SetVisible(false);
}
