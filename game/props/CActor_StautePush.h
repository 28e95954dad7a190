// The statue the hero pushes about: offered to him like a chest, it slides along the ground with collision; blows
// break it like any breakable prop.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_StautePush : public CActor_DestoryAble
{
public:
    CActor_StautePush() = default;
    ~CActor_StautePush() override = default;

    //! No block.
    void Save(void* buffer, int* size) override { BlockSize(buffer, size, 0); }
    void Load(void* buffer, int* size) override { BlockSize(buffer, size, 0); }
    //! The model, its geom, clip 0 looped; held by a push.
    void Initialize() override;
    //! The geom follows, the camera test, and the node is shown.
    void Update() override;
    //! The node as the framework places it; the geom at the position, turned to the facing.
    void UpdateRotateAndPosition() override;
    bool IsChestActor() const override { return true; }
    float GetChestSize() const override { return prop_tables::PUSHED_STATUE_REACH; }

    void AddAttackEffect(ATTACK_PARAM* /*hit*/) override {}
    void ResetPhysics() override { AddKindGeom(); }

    //! Slides the statue by step with collision from high above its place; x and z follow. Returns the movement
    //! made in x and z (y 0).
    irr::core::vector3df BePushMove(irr::core::vector3df step);
};
