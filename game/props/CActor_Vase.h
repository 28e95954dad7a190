// The vase: broken by the hero's blows, it shatters (clip 2), scatters its awards and is gone once the clip ends.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_Vase : public CActor_DestoryAble
{
public:
    CActor_Vase() = default;
    ~CActor_Vase() override = default;

    //! 20 bytes: hit points, the word of the last block read (0 at first), position.
    void Save(void* buffer, int* size) override;
    //! Without hit points in the block: out of play; else hit points and position from it, its geom if it had none,
    //! intact and hidden until the camera shows it, clip 0 looped.
    void Load(void* buffer, int* size) override;
    //! The model, hit points at least 1, its geom, clip 0 looped; the gifts it holds count as placed in the stage.
    void Initialize() override;
    //! The camera test; while seen the shake, and once broken and its clip ended, out of play.
    void Update() override;

    void AddAttackEffect(ATTACK_PARAM* /*hit*/) override {}
    //! The shattering pottery's sound.
    void AddDestoryEffect() override;
    //! Broken: no geom, clip 2 once; it stays shown until the clip ends.
    void SetDestoryState(DESTROY_ACTOR_STATE state) override;
    void ResetPhysics() override { AddKindGeom(); }

    //! The last block written or read.
    int m_aBlock[5] = {};
};
