// The laser's tests share a way to reach the ring's nodes and to run one beam frame set up by hand on the dragon's
// small test stage.
#pragma once

#include "tests/game/bosses/dragon/DragonTestStage.h"

#include "game/bosses/CDragonLaser.h"

namespace laser_frame
{

using irr::core::vector3df;

//! Ring node i (0 the dragon's first way point, at angle 0), walking next links.
inline SDragonRingNode* LaserNode(const CBoss_Dragon* d, int i)
{
    SDragonRingNode* n = d->m_pRing;
    for (int k = 0; n && k < ((i % 6) + 6) % 6; ++k)
        n = n->pNext;
    return n;
}

//! One beam frame set up by hand, of the stage's frame time: the dragon in the laser state's beam, side 1, sweeping
//! from node 2 toward node 3 (the hero's segment (4, 5) puts the sweep's ends at nodes 2 and 1), the track at node 2,
//! the last origin the head, the sway given. Answers the track point after the step (node 2 + 200 f toward node 3).
inline vector3df LaserBeamFrame(dragon_test::SDragonStage& s, float swayOffset, float swaySpeed, float step)
{
    CBoss_Dragon* d = s.dragon;
    CDragonLaser* laser = d->m_pLaser;
    d->m_fFrameTime = static_cast<float>(s.FrameMs());
    d->SetState(CBoss_Dragon::FlyLaser);
    d->m_nSide = 1;
    d->m_nSubState = 1;
    d->m_pHeroSegStart = LaserNode(d, 4);
    d->m_pHeroSegEnd = LaserNode(d, 5);
    SDragonRingNode* c = LaserNode(d, 2);
    SDragonRingNode* n = LaserNode(d, 3);
    laser->m_pCurNode = c;
    laser->m_vTrack = c->vPos;
    laser->m_vOrigin = d->HeadPosition();
    laser->m_fSwayOffset = swayOffset;
    laser->m_fSwaySpeed = swaySpeed;
    vector3df along = n->vPos - c->vPos;
    along.normalize();
    laser->Step();
    return c->vPos + along * step;
}

} // namespace laser_frame
