// A pillar of the dragon's arena (level type 233): a solid cylinder that the laser and the fireballs wear down, cracked
// at the first hit and broken when its hit points are spent. A broken pillar keeps its geom and stays in place.
#pragma once

#include "game/actors/CActorBase.h"

enum DRAGON_PILLAR_STATE
{
    DRAGON_PILLAR_WHOLE = 0,
    DRAGON_PILLAR_CRACKED = 1,
    DRAGON_PILLAR_BROKEN = 2,
};

class CActor_DragonPillar : public CActorBase
{
public:
    static constexpr int FULL_HP = 100;
    //! Frames of mode 0 between two hits that count (doubled in mode 1: 0.9 s either way).
    static constexpr int HURT_COOLDOWN_FRAMES = 15;
    //! Clips of the pillar's model, none looped.
    static constexpr int CLIP_CRACKED = 0;
    static constexpr int CLIP_BREAKING = 1;
    static constexpr int CLIP_WHOLE = 2;
    //! The collision cylinder's sizes.
    static constexpr float GEOM_WIDTH = 400.0f;
    static constexpr float GEOM_HEIGHT = 4000.0f;
    static constexpr float GEOM_DEPTH = 400.0f;

    CActor_DragonPillar() = default;
    //! Its geom leaves the collision world: nothing may find a pillar that is gone.
    ~CActor_DragonPillar() override;

    //! 4 bytes: the hit points (the size is reported also when nothing is written).
    void Save(void* buffer, int* size) override;
    //! Consumes 4 bytes; with a record the pillar is whole again whatever was saved.
    void Load(void* buffer, int* size) override;
    void Render() override {}
    //! The cooldown runs down; the first update shows the pillar; then the base update.
    void Update() override;
    //! The model, the cylinder geom, whole with full hit points.
    void Initialize() override;

    //! Wears the pillar down unless a hit counted less than the cooldown ago.
    void Hurt(int damage);
    //! Back to whole: full hit points, no cooldown, the whole clip.
    void MakeWhole();
    int GetPillarState() const { return m_nPillarState; }
    bool IsBroken() const { return m_nPillarState == DRAGON_PILLAR_BROKEN; }

    int m_nHurtCooldown = 0;
    int m_nPillarState = DRAGON_PILLAR_WHOLE;

private:
    int FramesOfMode(int frames) const;
    unsigned char m_bUpdated = 0;
};
