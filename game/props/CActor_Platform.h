// The way-point platform: it waits for the hero (or runs from the start), then carries him back and forth along a
// chain of way points, waiting at each end for that end's wait.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/PlatformTables.h"

class CActor_Platform : public CActor_Prop
{
public:
    enum PLATFORM_STATE
    {
        STATE_IDLE = 0,
        STATE_FORWARD = 1,
        STATE_BACKWARD = 2,
        STATE_WAIT = 3,
    };

    //! The checkpoint block: a word never written, the state and the position.
    struct SSaveRecord
    {
        int nZero = 0;
        int nState = 0;
        float fPos[3] = {};
    };

    CActor_Platform() = default;
    ~CActor_Platform() override = default;

    //! Puts the platform on its current way point (when it has any), its node and its box there.
    void InitiRotateAndPosition();
    //! One update of the run: boarding, waiting, the leg towards the next way point.
    void UpdatePosition();
    //! Moves the platform, its node and its box by d, then takes the passenger along.
    void MoveBySpeed(const irr::core::vector3df& d);
    //! The shadow on the ground below the deck, at scale 3, tilted to the ground.
    void UpdateShadow();
    //! The view test from the hero's route nodes: the platform is in view whenever he is.
    void UpdateForCameraClip();
    //! The box under the deck, its bounds refreshed: the one place every move puts it.
    void PlaceBox();

    // CActorBase.
    //! 1 sends a platform that waits for the hero back to way point 0, idle; nothing else does anything.
    void METHOD_ACTIVATE(int on) override;
    void Render() override {}
    void Update() override;
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    //! 20 bytes, or none for a platform that runs from the start.
    void Save(void* buffer, int* size) override;
    //! A saved state 0 sends it back to way point 0; any other keeps its state and place.
    void Load(void* buffer, int* size) override;

    SSaveRecord m_SaveRecord;
    irr::core::vector3df m_vWayPoint[platform_tables::PLATFORM_MAX_WAY_POINTS];
    int m_nWayPointWait[platform_tables::PLATFORM_MAX_WAY_POINTS] = {};
    int m_nLastWayPoint = -1;
    int m_nCurWayPoint = 0;
    int m_eState = STATE_IDLE;
    int m_ePrevState = STATE_IDLE;
    //! 1 once the platform runs. Its own flag, apart from the actor's (CActorBase::m_bActive), which keeps the
    //! waiting platform in play and its box under the hero's feet.
    int m_bActive = 0;
    int m_bAutoStart = 0;
    int m_nWaitTime = 0;
    CActor_Hero* m_pPassenger = nullptr;

private:
    //! Stores the state (the previous one too unless kept) and plays the platform's clip.
    void EnterState(int state, bool keepPrevious = false);
    //! One step of a leg towards way point target; true when it arrived.
    bool StepTowards(int target, float step);
    //! Whether the platform can run: a chain of 2 way points or more and a speed above 0 (one log line when not).
    bool CanRun(int speed);

    bool m_bStuckLogged = false;
};
