// A plank of a hanging bridge: blows do not break it; level scripts drop it (its geom far below, so nothing stands on
// it) and put it back.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_BridgePiece : public CActor_DestoryAble
{
public:
    CActor_BridgePiece() = default;
    ~CActor_BridgePiece() override = default;

    //! 8 bytes: 1 while the plank is in place, the plank state.
    void Save(void* buffer, int* size) override;
    //! A plank in place in the block gets its geom back first; then the block's state, silently.
    void Load(void* buffer, int* size) override;
    //! Active while n > 0; 1 drops the plank, 2 puts it back.
    void METHOD_ACTIVATE(int n) override;
    //! The camera test; while seen the node at the position.
    void Update() override;
    //! The node turned from +z onto the record's facing (z negated) and placed; the geom at the position plus the
    //! turned offset, turned to the facing.
    void UpdateRotateAndPosition() override;
    //! Blows do nothing.
    int BeAttacked(ATTACK_PARAM* /*hit*/) override { return 0; }
    //! The model and its geom; in place.
    void Initialize() override;

    void AddAttackEffect(ATTACK_PARAM* /*hit*/) override {}
    void AddDestoryEffect() override {}
    void AddAwardBonus() override {}
    void ResetPhysics() override { AddKindGeom(); }

    //! 0 in place (clip 0 looped); 1 fallen (clip 1 once, the geom 10000 below, one of the two breaking sounds unless
    //! silent is 1).
    void SetState(int state, int silent);
    //! The plank's geom offset o turned by the conjugate of q: o + 2 q.w c + 2 (c x q.v) with c = o x q.v.
    static irr::core::vector3df TurnedGeomOffset(const irr::core::quaternion& q);

    int m_nPlankState = 0;
};
