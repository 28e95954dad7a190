// The rodeo's rider.
#include "game/minigame/CMiniGame_Actor_Hero.h"

#include "game/flow/CGame.h"
#include "game/minigame/CMiniGame_Cowboy.h"
#include "game/system/CDevice.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

void CMiniGame_Actor_Hero::Initialize()
{
    if (LoadModel(MODEL_FILE))
        m_pNode->setScale(irr::core::vector3df(0.2f, 0.2f, 0.2f));
    m_nFace = 32768;
    m_vPos.set(0.0f, SEAT_HEIGHT, 0.0f);
    UpdateRotateAndPosition();
    SetCurrentAnimation(CLIP_RIDE, true);
    m_fSide = 0.0f;
    m_nState = HERO_STATE_WAIT;
}

double CMiniGame_Actor_Hero::GetTilt() const
{
    // With no game or device the tilt reads 0, which lies inside Steer's dead zone, so the keys
    // alone move the rider.
    CDevice* device = m_pGame ? m_pGame->GetDevice() : nullptr;
    return device ? device->GetGameY() : 0.0;
}

void CMiniGame_Actor_Hero::Update(float dt)
{
    CMiniGame_Actor_Base::Update(dt);
    // During a fall nothing but the clip runs. Its end moves the state on to HERO_STATE_DOWN,
    // where the next frames return early, so the owner is told of the game over once.
    if (m_nState == HERO_STATE_FALL_POSITIVE || m_nState == HERO_STATE_FALL_NEGATIVE)
    {
        if (IsAnimationEnd())
        {
            m_nState = HERO_STATE_DOWN;
            if (m_pOwner)
                m_pOwner->SetGameOver();
        }
        return;
    }
    if (m_nState == HERO_STATE_DOWN)
        return;
    if (m_pGame)
        UpdateControlInfo();
    if (m_nState == HERO_STATE_RIDE)
        Steer();
    // The fall test comes before ChooseClip and the new position: a riding clip would otherwise
    // replace the fall clip just started.
    if (FallOff())
        return;
    ChooseClip();
    m_vPos.set(0.0f, SEAT_HEIGHT, m_fSide);
    m_nFace = 32768;
    UpdateRotateAndPosition();
}

void CMiniGame_Actor_Hero::Steer()
{
    // The keys push by a fixed amount, against the horse's slope; the tilt by how far the device leans.
    if (m_nKeyHold & MINIGAME_KEY_11)
        m_fSide += 10.0f - 4.0f * m_fHorseAngle;
    else if (m_nKeyHold & MINIGAME_KEY_12)
        m_fSide -= 4.0f * m_fHorseAngle + 10.0f;
    // Tilt adds to the keys' push in the same frame, and readings from -0.2 to 0.2 count as level.
    // With a horse angle of 1, a tilt of -0.5 moves the rider by 10 - 2 = 8, and a tilt of 0.5 by
    // -(2 + 10) = -12.
    const double tilt = GetTilt();
    if (tilt < -0.2)
        m_fSide = static_cast<float>(m_fSide + 20.0 * std::fabs(tilt) - 2.0 * m_fHorseAngle);
    else if (tilt > 0.2)
        m_fSide = static_cast<float>(m_fSide - (2.0 * m_fHorseAngle + 20.0 * std::fabs(tilt)));
}

bool CMiniGame_Actor_Hero::FallOff()
{
    // Both comparisons are strict, so a rider exactly at 107 or -82 still sits.
    if (m_fSide > SIDE_MAX)
    {
        m_nState = HERO_STATE_FALL_POSITIVE;
        SetCurrentAnimation(CLIP_FALL_POSITIVE, false);
    }
    else if (m_fSide < SIDE_MIN)
    {
        m_nState = HERO_STATE_FALL_NEGATIVE;
        SetCurrentAnimation(CLIP_FALL_NEGATIVE, false);
    }
    else
        return false;
    // The rider keeps its place and leaves the rocking horse: it no longer rocks with it.
    if (m_pNode && m_pSceneMgr)
        m_pSceneMgr->getRootSceneNode()->addChild(m_pNode);
    return true;
}

// Picks the clip from m_bHoldOn and the sign of m_fLean. Holding on cuts in at once, while the
// other changes wait for the current clip to end.
void CMiniGame_Actor_Hero::ChooseClip()
{
    const int clip = GetCurrentAnimation();
    if (m_bHoldOn)
    {
        if (clip != CLIP_HOLD_ON)
            SetCurrentAnimation(CLIP_HOLD_ON, true);
        return;
    }
    if (!IsAnimationEnd())
        return;
    // A change of side passes through the return clip: leaning positive (95) with m_fLean now
    // below 0 plays 103 first, and 94 follows when that ends. A lean clip already on the right
    // side is left as it is.
    if (m_fLean < 0.0f)
    {
        if (clip == CLIP_LEAN_POSITIVE)
            SetCurrentAnimation(CLIP_BACK_FROM_95, false);
        else if (clip != CLIP_LEAN_NEGATIVE)
            SetCurrentAnimation(CLIP_LEAN_NEGATIVE, false);
    }
    else if (m_fLean > 0.0f)
    {
        if (clip == CLIP_LEAN_NEGATIVE)
            SetCurrentAnimation(CLIP_BACK_FROM_94, false);
        else if (clip != CLIP_LEAN_POSITIVE)
            SetCurrentAnimation(CLIP_LEAN_POSITIVE, false);
    }
    else if (clip == CLIP_LEAN_NEGATIVE)
        SetCurrentAnimation(CLIP_BACK_FROM_94, false);
    else if (clip == CLIP_LEAN_POSITIVE)
        SetCurrentAnimation(CLIP_BACK_FROM_95, false);
    else if (clip != CLIP_RIDE)
        SetCurrentAnimation(CLIP_RIDE, true);
}
