// The rope: a textured rope between a way point and the one linked to it (both raised by 1000) that the hero climbs
// along; it sags and waves under him and is drawn by the game itself as two crossed ribbons.
#pragma once

#include "game/props/CActor_Prop.h"

#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

class CGameObject_WayPoint;

enum ACTOR_ROPE_STATE
{
    ACTOR_ROPE_FREE = 0,
    ACTOR_ROPE_HELD = 1,
};

class CActor_Rope : public CActor_Prop
{
public:
    //! Takes the texture out of the driver's cache; the material then drops its own reference.
    ~CActor_Rope() override;

    bool IsSwingActor() const override { return true; }
    bool IsRopeSwingActor() const override { return true; }
    float GetSwingSize() const override;
    void Initialize() override;
    void Update() override;
    //! The rope is drawn in world space: nothing to place.
    void UpdateRotateAndPosition() override {}
    void Render() override;

    //! The wave's centre (0 free, 160 held), half range 40 and the mode's step.
    void EnterState(ACTOR_ROPE_STATE s);
    //! The hero shakes the rope: a new centre and half range, the step from the half range within the mode's limits.
    void AddWave(int base, int amplitude);
    //! True unless the grab point lies within the rope's length of both ends.
    bool IsGrabPositionOutOfRope() const;
    //! One update of the wave towards its bound, turning and dying away at each bound.
    void UpdateWave();
    //! The two ribbons' six vertices each (the first upright, the second across), as drawn.
    void BuildRibbons(irr::video::S3DVertex out[12]) const;

    irr::video::SMaterial m_Material;
    irr::video::ITexture* m_pTexture = nullptr;
    int m_bWaveDown = 0;
    float m_fWaveStep = 0.0f;
    float m_fWave = 0.0f;
    float m_fWaveBase = 0.0f;
    float m_fWaveAmplitude = 0.0f;
    irr::core::vector3df m_vGrabPos;
    irr::core::vector3df m_vTop;
    irr::core::vector3df m_vBottom;
    CGameObject_WayPoint* m_pTopWayPoint = nullptr;
    CGameObject_WayPoint* m_pBottomWayPoint = nullptr;
    ACTOR_ROPE_STATE m_eState = ACTOR_ROPE_FREE;

private:
    //! 1 with 30 ms updates, 0 with 60 ms updates.
    int FrameMode() const;
    //! Whether the hero is on a rope holding this one.
    bool HeroHolds() const;
    //! The wave's step after a turn, from the half range.
    void TurnStep();

    bool m_bShown = false;
};
