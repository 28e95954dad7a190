// The flying chain: a chain whose points follow a thrown parabola, recomputed from the throw's start every time the
// owner asks for the chain at a new flight time.
#pragma once

#include "game/actors/CObjectChain.h"

class CActor_AIParabolaMove;

class CObjectDynamicChain : public CObjectChain
{
public:
    //! A step of the flight between two points, in ms.
    static constexpr int STEP_MS = 20;

    CObjectDynamicChain();
    ~CObjectDynamicChain() override;

    //! Rebuilds the chain thrown from `from` at `to` (aimed as a throw, with its spread) after `time` ms and returns
    //! the chain's tip. Step i of time / STEP_MS + 1 steps advances the flight by i x STEP_MS ms, so point i lies at
    //! 10 x i x (i + 1) ms of flight. The tip keeps following the flight once the chain holds its 32 points; `unused`
    //! is not read.
    irr::core::vector3df SetDynamicParam(const irr::core::vector3df& from, const irr::core::vector3df& to, int time,
                                         float unused);

    CActor_AIParabolaMove* m_pParabola;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vEnd;
};
