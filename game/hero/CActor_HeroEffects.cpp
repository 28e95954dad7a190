// The effects that follow the hero: the weapon trails' slots and times and the key effect. The trail ribbons come
// from the effects manager, which hands out none yet; the slots and their times run all the same.
#include "game/hero/CActor_Hero.h"

#include "engine/scene/ISceneNode.h"

int CActor_Hero::StartTrailEffect(int /*which*/)
{
    // The effects manager has no trail nodes to hand out yet.
    return -1;
}

void CActor_Hero::EndTrailEffect(int /*which*/)
{
}

void CActor_Hero::RemoveTrailEffectSoever()
{
    for (int i = 0; i < 2; ++i)
        if (m_nTrailEffect[i] >= 0)
        {
            EndTrailEffect(i);
            m_nTrailEffect[i] = -1;
        }
    for (int& s : m_nTrailSlot)
        s = -1;
}

namespace
{
//! Starts trail which, ending one still running there first so that none is left hanging in the air.
void StartTrail(CActor_Hero& hero, int which)
{
    if (hero.m_nTrailEffect[which] >= 0)
        hero.EndTrailEffect(which);
    hero.m_nTrailEffect[which] = hero.StartTrailEffect(which);
}

void EndTrail(CActor_Hero& hero, int which)
{
    hero.EndTrailEffect(which);
    hero.m_nTrailEffect[which] = -1;
}
} // namespace

void CActor_Hero::UpdateTrailEffect()
{
    // Slots 0 to 2: the punches (trail, start and end times in ms of the punch's clip).
    static const int kPunch[3][3] = {{0, 0, 400}, {1, 0, 400}, {0, 244, 480}};
    for (int slot = 0; slot < 3; ++slot)
    {
        if (m_nTrailSlot[slot] < 0)
            continue;
        const int which = kPunch[slot][0];
        if (IsCurrentAnimPlayToTime(kPunch[slot][1]))
            StartTrail(*this, which);
        if (IsCurrentAnimPlayToTime(kPunch[slot][2]) && m_nTrailEffect[which] >= 0)
        {
            EndTrail(*this, which);
            m_nTrailSlot[slot] = -1;
        }
    }
    // Slots 3 to 5 belong to the spin and the aerial spin, whose states are not available; they never open here.
    switch (m_nState)
    {
    case HERO_STATE_WAIT:
    case HERO_STATE_RUN:
    case HERO_STATE_TURN:
    case HERO_STATE_JUMP:
    case HERO_STATE_STOP:
    case HERO_STATE_DASHBRAKE:
    case HERO_STATE_DASH:
    case HERO_STATE_ROAR:
    case HERO_STATE_SLIDE:
    case HERO_STATE_DIE:
    case HERO_STATE_HURT:
    case HERO_STATE_STAGGER:
    case HERO_STATE_HOLDCHEST:
    case HERO_STATE_RECOIL:
        RemoveTrailEffectSoever();
        break;
    default:
        break;
    }
}

void CActor_Hero::UpdateEffect()
{
    if (m_nKeyEffectTime > 0)
    {
        m_nKeyEffectTime = static_cast<int>(static_cast<float>(m_nKeyEffectTime) + m_fFrameTime);
        if (m_nKeyEffectTime > 1000)
        {
            m_nKeyEffectTime = 0;
            if (m_pKeyEffectNode)
                m_pKeyEffectNode->setVisible(false);
        }
    }
}

void CActor_Hero::StartKeyEffect()
{
    if (m_nKeyEffectTime != 0)
        return;
    m_nKeyEffectTime = 1;
    if (m_pKeyEffectNode)
    {
        m_pKeyEffectNode->setVisible(true);
        m_pKeyEffectNode->setPosition(m_vPos);
    }
}
