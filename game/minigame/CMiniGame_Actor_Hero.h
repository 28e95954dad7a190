// The rodeo's rider: sits on the rocking horse's top, slides along its back as the rocking pushes and the player
// steers, and falls off past either end of the seat.
#pragma once

#include "game/minigame/CMiniGame_Actor_Base.h"

class CMiniGame_Cowboy;

//! Rider states.
enum MINIGAME_HERO_STATE
{
    HERO_STATE_WAIT = 0,
    HERO_STATE_RIDE = 1,
    HERO_STATE_FALL_POSITIVE = 2,
    HERO_STATE_FALL_NEGATIVE = 3,
    HERO_STATE_DOWN = 4,
    HERO_STATE_LEVEL_UP = 5,
};

class CMiniGame_Actor_Hero : public CMiniGame_Actor_Base
{
public:
    static constexpr const char* MODEL_FILE = "Actors/garvo_anim.bdae";
    //! The seat's ends: a rider beyond them falls off.
    static constexpr float SIDE_MAX = 107.0f;
    static constexpr float SIDE_MIN = -82.0f;
    //! The seat's height in the horse top's space.
    static constexpr float SEAT_HEIGHT = 150.0f;
    //! Clips of the rider's file.
    enum
    {
        CLIP_RIDE = 93,
        CLIP_LEAN_NEGATIVE = 94,
        CLIP_LEAN_POSITIVE = 95,
        CLIP_FALL_NEGATIVE = 96,
        CLIP_FALL_POSITIVE = 97,
        CLIP_BACK_FROM_94 = 102,
        CLIP_BACK_FROM_95 = 103,
        CLIP_HOLD_ON = 199,
    };

    CMiniGame_Actor_Hero() = default;

    //! The model under the scene root, scale 0.2, turned half a turn, riding; in the middle of the seat, waiting.
    void Initialize() override;
    void Update(float dt) override;
    void Render() override {}

    //! The sideways tilt the rider steers by (the device's accelerometer reading in g).
    double GetTilt() const;

    int m_nState = HERO_STATE_WAIT;
    CMiniGame_Cowboy* m_pOwner = nullptr;
    int m_bHoldOn = 0;
    float m_fHorseAngle = 0.0f;
    float m_fSide = 0.0f;
    float m_fLean = 0.0f;

private:
    void Steer();
    //! Past an end of the seat: the fall clip plays and the rider leaves the horse for the scene root.
    bool FallOff();
    void ChooseClip();
};
