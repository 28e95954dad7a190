// The rotating wheel: a model spinning about its vertical axis with three arms the hero stands on; the arms carry
// him round the hub and turn him with them. It runs from its first update until the stage ends, never clipped by the
// camera.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/PlatformTables.h"

#include "engine/core/quaternion.h"

#include <memory>

class CActor_AISpinMove;

class CActor_Platform2 : public CActor_Prop
{
public:
    CActor_Platform2();
    //! Deletes the spin and the arms' boxes.
    ~CActor_Platform2() override;

    //! One update of the spin: the node's turn, the big wheel's waves, the arms' boxes and the passenger's turn.
    void UpdateState();
    //! The heading of the level record in degrees (0 without one): the record's position to its look-at point.
    float RecordHeading() const;
    //! The kind of the level type (the big wheel's for any type but 123).
    const platform_tables::SWheelKind& Kind() const;

    // CActorBase.
    void Initialize() override;
    void Update() override;
    void UpdateRotateAndPosition() override;

    CActor_Hero* m_pPassenger = nullptr;
    std::unique_ptr<CActor_AISpinMove> m_pSpin;
    //! The node's rotation after its first placement, which the spin turns further.
    irr::core::quaternion m_qInitial{0.0f, 0.0f, 0.0f, 1.0f};
    float m_fHeading = 0.0f;
    CM3DXPhysicsGeom* m_pArm[platform_tables::WHEEL_ARMS] = {};
    //! The spin's turned angle and this update's step (16-bit angles), as last read.
    int m_nAngle = 0;
    int m_nStepAngle = 0;
    int m_bRunning = 0;
    int m_nWaveTimer = 0;

private:
    //! The big wheel's yellow wave every 300 ms under its "Dummy01" node (the wheel's own place without it).
    void UpdateWaves();
    //! Each arm's box at its place round the hub, turned with the wheel.
    void PlaceArms();
    //! The passenger carried round the hub by the step and turned by it, in a carried stance.
    void TurnPassenger();

    bool m_bMissingNodeLogged = false;
};
