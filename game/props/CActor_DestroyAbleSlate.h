// The stone slab: broken by the hero's blows, it falls apart (clip 0) and lies where it stood without a geom.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_DestroyAbleSlate : public CActor_DestoryAble
{
public:
    CActor_DestroyAbleSlate() = default;
    ~CActor_DestroyAbleSlate() override = default;

    //! No block: a restore leaves it as it is.
    void Save(void* buffer, int* size) override { BlockSize(buffer, size, 0); }
    void Load(void* buffer, int* size) override { BlockSize(buffer, size, 0); }
    //! The model, its geom, clip 2 once.
    void Initialize() override;
    //! The camera test; while seen the shake.
    void Update() override;
    //! The node as the framework places it; the geom at the position, turned to the facing.
    void UpdateRotateAndPosition() override;

    //! The chips at (x, y + 250, z + 100).
    void AddAttackEffect(ATTACK_PARAM* hit) override;
    void AddDestoryEffect() override {}
    void AddAwardBonus() override {}
    //! Broken: clip 0 once, no geom; it stays in play.
    void SetDestoryState(DESTROY_ACTOR_STATE state) override;
    void ResetPhysics() override { AddKindGeom(); }
};
