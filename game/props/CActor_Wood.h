// The wood pile: broken by the hero's blows, it vanishes in the destroy sprite and gives nothing.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_Wood : public CActor_DestoryAble
{
public:
    CActor_Wood() = default;
    ~CActor_Wood() override = default;

    //! 20 bytes: hit points, destroy state, position.
    void Save(void* buffer, int* size) override;
    //! Broken in the block (no hit points or state 2): out of play, its geom as it is; else hit points and position
    //! from the block, the geom back if it was gone, intact and hidden until the camera shows it.
    void Load(void* buffer, int* size) override;
    //! The model, hit points at least 1, its geom, clip 0 looped.
    void Initialize() override;
    //! The camera test, then the shake.
    void Update() override;
    //! The node as the framework places it; the geom at the position, turned just under half a turn past the
    //! facing.
    void UpdateRotateAndPosition() override;

    void AddAwardBonus() override {}
    //! Broken: inactive, hidden, without geom; the node stays in the scene.
    void SetDestoryState(DESTROY_ACTOR_STATE state) override;
    void ResetPhysics() override { AddKindGeom(); }

    //! The last block written or read: hit points, destroy state, x, y, z.
    int m_aBlock[5] = {};
};
