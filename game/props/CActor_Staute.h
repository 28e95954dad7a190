// The statue: broken by the hero's blows, it crumbles (clip 2) and stays where it stood as rubble with a low geom.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_Staute : public CActor_DestoryAble
{
public:
    CActor_Staute() = default;
    ~CActor_Staute() override = default;

    //! 20 bytes: hit points, the word of the last block read (0 at first), position.
    void Save(void* buffer, int* size) override;
    //! Without hit points in the block: out of play; else hit points and position from it, a new full-height geom,
    //! intact and hidden until the camera shows it, clip 0 looped.
    void Load(void* buffer, int* size) override;
    //! The model, hit points at least 1, its geom, clip 0 looped.
    void Initialize() override;
    //! The camera test, then the shake.
    void Update() override;

    //! No chips: stone does not splinter.
    void AddAttackEffect(ATTACK_PARAM* /*hit*/) override {}
    //! The crumbling stone's sound.
    void AddDestoryEffect() override;
    //! Broken: the geom becomes the rubble's box and clip 2 plays once; the statue stays in play.
    void SetDestoryState(DESTROY_ACTOR_STATE state) override;
    void ResetPhysics() override { AddKindGeom(); }

    //! The last block written or read.
    int m_aBlock[5] = {};
};
