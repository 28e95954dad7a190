// The electric net (level type 259): lightning beams strung across the posts of a way-point chain. A charger (the
// flying witch) holds a bolt to it for half a second, then its beams burn the hero who touches them for at least ten
// seconds and as long as he stays near; the level script can switch it on for good, or off.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"
#include "game/bosses/projectiles/tables/EleNetTables.h"
#include "game/sfx/SSfx3DSprite.h"

class CActor_EleNet : public CActor_Projectile
{
public:
    enum ACTOR_STATE
    {
        STATE_NONE = 0,
        //! The bolt reaches up to the charger.
        STATE_CHARGE = 1,
        //! The beams burn.
        STATE_ACTIVE = 2,
        STATE_OFF = 3,
    };

    //! A beam runs from one post to another.
    struct SBeam
    {
        irr::core::vector3df From;
        irr::core::vector3df To{1.0f, 1.0f, 1.0f};
    };

    CActor_EleNet();
    ~CActor_EleNet() override;

    // CActorBase.
    //! The net's bolt under the root (hidden, clip 0 looping), exempt from the camera clip, active; its posts and
    //! beams; off.
    void Initialize() override;
    //! Above 0 the net burns for good; otherwise it goes off and stops burning for good.
    void METHOD_ACTIVATE(int value) override;
    //! The nodes are placed by the states.
    void UpdateRotateAndPosition() override {}

    //! Posts from the chain that the record's first way-point id starts (at most NET_POSTS_FITTING, one log line for
    //! a longer chain) and a beam for every ordered pair of posts that are neither the same nor neighbours round
    //! the ring.
    void InitEle();
    //! The charger holds a bolt to the net: the charge starts (again) with the charge point 1500 above it.
    void StartLight(CActorBase* charger);

    irr::core::vector3df m_aPosts[ele_net_tables::NET_CHAIN_POSTS];
    int m_nPostCount = 0;
    SSfx3DSprite m_aBeamSprites[ele_net_tables::NET_BEAMS];
    SBeam m_aBeams[ele_net_tables::NET_BEAMS];
    int m_nBeamCount = 0;
    int m_nTimer = 0;
    irr::core::vector3df m_vChargePoint;
    CActorBase* m_pCharger = nullptr;
    unsigned char m_bPermanent = 0;

    // The state rows' entries and steps.
    void EnterCharge();
    void StepCharge();
    void EnterActive();
    void StepActive();
    void EnterOff();
    //! The net's own bolt from its place up to the charge point, shown.
    void PlaceChargeBolt();
};
