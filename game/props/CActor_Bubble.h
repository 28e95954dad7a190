// The light ball: a glowing ball in an upright cylinder that hurts the hero on contact until a script bursts it.
// After its burst it is inactive, hidden and without collision until a restore of a whole ball brings it back.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/PadTables.h"

#include "engine/core/aabbox3d.h"

enum ACTOR_BUBBLE_STATE
{
    ACTOR_BUBBLE_WHOLE = 0,
    ACTOR_BUBBLE_BURSTING = 1,
};

class CActor_Bubble : public CActor_Prop
{
public:
    CActor_Bubble() = default;
    ~CActor_Bubble() override = default;

    //! The checkpoint block: hit points, state and three reserved words (always 0).
    struct SSaveRecord
    {
        int nHP = 0;
        int nState = 0;
        int nReserved[3] = {};
    };

    // CActorBase.
    void Render() override {}
    //! While seen: the base's, the touch while whole, the end of the burst; then the camera test.
    void Update() override;
    //! The node as the base places it, the cylinder at the position turned to the facing.
    void UpdateRotateAndPosition() override;
    //! The model scaled by property 1 in hundredths (0 or less counts as 100), lifted by 340 x scale, the cylinder.
    void Initialize() override;
    //! The cylinder's bounds (null once it is gone).
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! 0 bursts the ball; other values do nothing.
    void METHOD_ACTIVATE(int on) override;
    //! 20 bytes: hit points, state, three zeroes.
    void Save(void* buffer, int* size) override;
    //! 20 bytes; a ball saved whole is made whole again (its cylinder back if it was gone), hidden until the camera
    //! shows it; a ball saved bursting changes nothing.
    void Load(void* buffer, int* size) override;

    //! The hero touching the whole ball takes its blow when he can be hurt.
    void CheckHit();

    SSaveRecord m_SaveRecord;
    irr::core::aabbox3df m_Box;
    ACTOR_BUBBLE_STATE m_eState = ACTOR_BUBBLE_WHOLE;
    float m_fScale = prop_tables::BUBBLE_UNSET_SCALE;

private:
    void AddCylinder();
};
