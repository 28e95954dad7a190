// The flash circle (spawn id 10002): two rings of sixteen lightning bolts round a centre, fired ring by ring, each
// firing farther out than the last, so that a wall of lightning sweeps outward until the inner ring has fired five
// times. A marker shows where a circle is coming.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"
#include "game/bosses/projectiles/tables/FlashEleTables.h"

class CActor_FlashEle;

class CActor_EleCircle : public CActor_Projectile
{
public:
    enum
    {
        CIRCLE_IDLE = 0,
        CIRCLE_FIRING = 1,
        CIRCLE_DEACTIVATED = 2,
    };

    CActor_EleCircle();
    //! The bolts are the actor manager's: only the marker goes with the circle.
    ~CActor_EleCircle() override;

    // CActorBase.
    //! The distance to the hero and the base step, then, while firing, each ring fired again once its last bolt is
    //! ready.
    void Update() override;
    void UpdateRotateAndPosition() override {}
    void Initialize() override;
    //! Its 32 bolts from the actor manager (a bolt that cannot be made is skipped, one log line), the marker, active.
    void InitForTemp() override;

    //! The marker "Actors/chest_hint.bdae", hidden under the root, its clip 0 looping.
    void InitHintEffect();
    //! The marker shown at position.
    void StartEffect(irr::core::vector3df position);
    //! Stands both rings round centre, r and r + 500 out, ready to fire, and starts firing. A circle missing a
    //! ring's bolts (never made, or deactivated) does nothing.
    void Active_Init(const irr::core::vector3df& centre, float r);
    //! Every bolt out for good and forgotten (the actor manager deletes them); the circle inactive.
    void DeActive_Actor();

    CActor_FlashEle* m_pInner[flash_ele_tables::CIRCLE_RING_BOLTS] = {};
    CActor_FlashEle* m_pOuter[flash_ele_tables::CIRCLE_RING_BOLTS] = {};
    irr::scene::ISceneNode* m_pMarker = nullptr;
    irr::core::vector3df m_vCentre;
    float m_fRadius = 0.0f;
    int m_nFireCount = 0;

private:
    //! The ring's bolt that tells when the ring is ready: its last (bolt 15 when all were made); null for none.
    static CActor_FlashEle* Watched(CActor_FlashEle* const (&ring)[flash_ele_tables::CIRCLE_RING_BOLTS]);
    //! Fires a ring 400 beyond the last firing.
    void FireRing(CActor_FlashEle* const (&ring)[flash_ele_tables::CIRCLE_RING_BOLTS]);
    void PlaySounds(int times);
};
