// The casting witch (spawn id 10005): one of the final boss's three, parked far above a way point out of view. Asked
// to cast, she drops to the point, plays her casting clip and, when asked to, casts one spell halfway into it (black
// balls, four bolts at the hero or the boss's electric ring), then climbs back out of view and waits again.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CEnemy_WitchStandMagic : public CActor_Projectile
{
public:
    enum ACTOR_WITCHMAGIC_STATE
    {
        WITCHMAGIC_WAIT = 0,
        WITCHMAGIC_DESCEND = 1,
        WITCHMAGIC_CAST = 2,
        WITCHMAGIC_ASCEND = 3,
        //! Hidden, out of the collision world and inactive, for good.
        WITCHMAGIC_OFF = 4,
    };
    enum
    {
        SPELL_BALLS = 0,
        SPELL_BOLTS = 1,
        SPELL_RING = 2,
    };

    CEnemy_WitchStandMagic();

    // CActorBase.
    //! The distance to the hero, the base step (the clip's clock), the state's step, the node and the body.
    void Update() override;
    //! The node from the place and facing; the body centred on the place.
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    void InitForTemp() override;

    //! The model (hidden), the body cylinder and the node's place, once.
    void InitForAll();
    //! Parks her 2100 above p, shown, hovering; exempt from the camera clip.
    void InitForCreate(const irr::core::vector3df& p);
    //! Stores the spell and starts the drop: kind (SPELL_*), the point it is cast at, the boss whose pool the bolts
    //! and the ring come from, the number of balls, how long she stays down (ms) and whether she casts at all.
    void ActiveMagic(int kind, irr::core::vector3df target, CActorBase* owner, int count, int castMs, bool cast);
    //! The state timer grows first, in every state; then the state's step.
    void UpdateState() override;
    //! The state timer restarts; then the state's entry.
    void EnterState(int state) override;

    // The state rows' entries and steps.
    void EnterDescend();
    void EnterCast();
    void EnterAscend();
    void EnterOff();
    void StepDescend();
    void StepCast();
    void StepAscend();

    //! The spell of the stored kind, now.
    void CastSpell();
    //! The balls, each dropped over the target point; one the actor table has no room for is skipped.
    void CastBalls();
    //! Bolts 0 to 3 of the owner's pool at the hero; missing ones skipped.
    void CastBolts();
    //! The owner's electric ring round the target point; nothing without it.
    void CastRing();
    //! The owner's pool member in slot, when the owner is the final boss and it is still there; else null.
    CActorBase* OwnerWeapon(int slot) const;

    float m_fDistance = 0.0f;
    float m_fStateTimer = 0.0f;
    float m_fCastTime = 0.0f;
    irr::core::vector3df m_vTarget;
    CActorBase* m_pOwner = nullptr;
    int m_nSpellKind = SPELL_BALLS;
    int m_nCount = 0;
    unsigned char m_bCast = 0;
};
