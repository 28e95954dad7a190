// The carts (forest cart, melon cart, fruit cart): broken by the hero's blows, they vanish in a burst of their load
// and scatter their awards.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_Cart : public CActor_DestoryAble
{
public:
    CActor_Cart() = default;
    ~CActor_Cart() override = default;

    //! 4 bytes: 1 while the cart is not destroyed.
    void Save(void* buffer, int* size) override;
    //! A cart broken in the block goes out of play (its geom stays); a broken cart intact in the block comes back
    //! with its geom, its hit points as they are.
    void Load(void* buffer, int* size) override;
    //! The model (the destroy state kept), its geom, clip 0 looped.
    void Initialize() override;
    //! The camera test, then while seen the shake.
    void Update() override;
    //! The node as the framework places it; the geom at the position (the melon cart's 100 along -x), turned to the
    //! facing.
    void UpdateRotateAndPosition() override;

    //! The chips at (x, y + 250, z + 100) for every cart.
    void AddAttackEffect(ATTACK_PARAM* hit) override;
    //! The burst of the cart's load (melon, fruit, or the destroy sprite), not turned to the camera.
    void AddDestoryEffect() override;
    //! The base's; breaking also plays the breaking wood.
    void SetDestoryState(DESTROY_ACTOR_STATE state) override;
    void ResetPhysics() override { AddKindGeom(); }
};
