// The rising and falling staircase: a row of up to six boxes along the group's look direction that rise out of the
// ground one step after another into a staircase, then drop back and start over (or stay, without the loop flag).
// It stands still while the camera does not see it.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/PlatformTables.h"

class CActor_RiseAndFallPlat;

class CActor_RiseAndFallPlat_Group : public CActor_Prop
{
public:
    enum GROUP_STATE
    {
        STATE_STOPPED = 0,
        STATE_RUNNING = 1,
        STATE_CASCADE = 2,
        STATE_ALL_FALL = 3,
    };

    CActor_RiseAndFallPlat_Group() = default;
    //! Drops each box's node and box, then the box records.
    ~CActor_RiseAndFallPlat_Group() override;

    //! Shows or hides the group with its boxes when the camera's answer changes; then the distance to the hero.
    void UpdateForCameraClip();
    //! A box count from the record kept to 1 .. 6 (outside data), with one log line when it is not.
    static int ClampedBoxCount(int count);

    // CActorBase.
    void Initialize() override;
    void Update() override;
    //! Each box's collision box to its node's place.
    void UpdateRotateAndPosition() override;

    int m_nBoxCount = 0;
    int m_nStepHeight = 0;
    //! Units a second (0 for a negative one, outside data), the wait on each step (ms).
    int m_nSpeed = 0;
    int m_nWait = 0;
    int m_bLoop = 0;
    //! The height the boxes' places climb to: the group's own.
    int m_nTop = 0;
    int m_eGroupState = STATE_STOPPED;
    CActor_RiseAndFallPlat* m_pBox[platform_tables::STAIR_MAX_BOXES] = {};

private:
    //! Whether the boxes' nodes are shown, which the camera's answer leads.
    int m_bBoxesShown = 0;
};
