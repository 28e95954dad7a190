// The leaping fish (level type 199): a water hazard that waits under the surface until the hero comes near, then
// leaps on a parabola from point to point of its way-point chain, spinning up and pitching nose-down on the way down,
// bites the hero it touches, splashes in, bobs upright and leaps again after its wait. It is no enemy: it has no hit
// points, cannot be hit and never dies, so it takes no part in the stage's count of enemies; it keeps its own state
// rows on the actor base.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/actors/CActorStateTable.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"

class CActor_EvilFish : public CActorBase
{
public:
    enum ACTOR_EVILFISH_STATE
    {
        STATE_WAIT = 0,
        STATE_LEAP = 1,
        STATE_IN_WATER = 2,
    };

    static constexpr const char* SCENE_FILE = "Actors/evilfish_anim.bdae";
    static constexpr float SCALE = 2.0f;
    static constexpr float GRAVITY = 0.00196f;
    //! The aim: a rise of height / 100 times the distance, the longer of the two flight times.
    static constexpr float AIM_HEIGHT = 100.0f;
    //! At most this many leap points: the way point of the second id and those following it.
    static constexpr int MAX_LEAP_POINTS = 4;
    //! The body geom (an upright cylinder) sits this far under the fish.
    static constexpr float GEOM_DROP = 20.0f;
    static constexpr float GEOM_WIDTH = 80.0f;
    static constexpr float GEOM_HEIGHT = 150.0f;
    //! Spin per update while not sinking (of 65536 a turn); the sink that counts as falling.
    static constexpr int SPIN_STEP = 5000;
    static constexpr float SINKING = 4.0f;
    //! Pitch steps per update: nose-down on the way down, upright again in the water, bobbing by BOB each update.
    static constexpr float PITCH_DOWN_STEP = 0.2617994f;
    static constexpr float PITCH_UP_STEP = 0.174533f;
    static constexpr float BOB = 50.0f;
    static constexpr int SPLASH_SOUND = 383;
    static constexpr float SPLASH_SOUND_RANGE = 3000.0f;
    static constexpr int BITE_DAMAGE = 10;

    CActor_EvilFish();
    //! The geom leaves the collision world.
    ~CActor_EvilFish() override;

    void Initialize() override;
    //! The camera test; when visible the clip, the state's step, then node and geom.
    void Update() override;
    //! The node turned by the spin and the pitch; the geom follows under the fish.
    void UpdateRotateAndPosition() override;
    //! The geom's box, each axis ordered; null without a geom.
    irr::core::aabbox3df* GetAttackBox() override;

    //! Writes the state and clears its clock, then runs the row's entry.
    void EnterState(int state);
    void UpdateState();
    //! The bite: the hero, if he takes hazard hits and touches the fish, takes a blow of 10.
    void CheckAttack();

    irr::core::aabbox3df m_AttackBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    int m_eFishState = STATE_WAIT;
    CActor_AIParabolaMove m_Motion{GRAVITY};
    int m_nWaitTime = 0;
    int m_nTriggerDistance = 0;
    float m_fLeapHeight = 0.0f;
    irr::core::vector3df m_vLeapPoints[MAX_LEAP_POINTS];
    int m_nWaitClock = 0;
    int m_nFromIndex = 0;
    int m_nToIndex = 1;
    int m_nPointCount = 0;
    //! Radians: 0 upright, pi nose-down.
    float m_fPitch = 0.0f;
    bool m_bPitchDone = false;

    // The rows' entries and steps.
    void StepWait();
    void EnterLeap();
    void StepLeap();
    void EnterInWater();
    void StepInWater();

private:
    void Spray();
    CActorStateTable m_States;
};
