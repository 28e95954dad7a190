// The dancing game's hero.
#include "game/minigame/CMiniGame_Actor_Garvo.h"

#include "engine/scene/ISceneNode.h"

namespace
{
const float DANCER_SCALE = 0.2f;
//! 270 degrees about the vertical axis, in 16-bit angle units.
const int DANCER_FACE = 49152;
} // namespace

void CMiniGame_Actor_Garvo::Initialize()
{
    // Without a model there is no node to scale, so everything below, the idle clip included, is
    // left out.
    if (!LoadModel(MODEL_FILE))
        return;
    m_pNode->setScale(irr::core::vector3df(DANCER_SCALE, DANCER_SCALE, DANCER_SCALE));
    m_nFace = DANCER_FACE;
    m_vPos = irr::core::vector3df(-100.0f, 50.0f, 0.0f);
    UpdateRotateAndPosition();
    m_nDance = 0;
    SetCurrentAnimation(0, true);
}

void CMiniGame_Actor_Garvo::Update(float dt)
{
    CMiniGame_Actor_Base::Update(dt);
    UpdateControlInfo();
    // No case in DanceOfSound matches -1, so a finished dance falls to 0 and the idle clip starts
    // looping.
    if (IsAnimationEnd())
        EnterState(-1);
}

int CMiniGame_Actor_Garvo::DanceOfSound(int soundId)
{
    switch (soundId)
    {
    case 313:
    case 314:
        return 1;
    case 315:
        return 2;
    case 318:
        return 3;
    case 316:
    case 317:
        return 4;
    default:
        return 0;
    }
}

void CMiniGame_Actor_Garvo::EnterState(int soundId)
{
    // Comparing dances rather than sound ids means that 314 heard during the dance of 313 changes
    // nothing.
    const int dance = DanceOfSound(soundId);
    if (dance == m_nDance)
        return;
    m_nDance = dance;
    // The dance number is also the clip number. Dances run once, so that Update can see them end.
    SetCurrentAnimation(dance, dance == 0);
}
