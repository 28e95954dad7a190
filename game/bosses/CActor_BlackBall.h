// The black ball (spawn id 10003): dropped from high above a point, it lands above the ground, grows, and rolls after
// the hero, shrinking as it goes; touching him it hurts him, knocks him away and shrinks out. The bomb ball, dropped
// on the final boss by the level script, falls slowly, burns the boss's skin where it lands and bursts. Normal balls
// stand still while a level cinematic runs; the bomb goes on.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_BlackBall : public CActor_Projectile
{
public:
    enum ACTOR_BLACKBALL_STATE
    {
        BLACKBALL_FALL = 0,
        BLACKBALL_GROW = 1,
        BLACKBALL_ROLL = 2,
        BLACKBALL_PAUSE = 3,
        BLACKBALL_HIT = 4,
        //! Hidden, out of the collision world and inactive, for good.
        BLACKBALL_GONE = 5,
    };

    CActor_BlackBall();

    // CActorBase.
    //! The distance to the hero and the base step; the state's step unless a cinematic holds a normal ball; the node
    //! facing the camera and the body.
    void Update() override;
    //! The node placed and turned to face the camera; the body centred on the place.
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    void InitForTemp() override;

    //! The model (hidden), the body cylinder and the node's place, once.
    void InitForAll();
    //! Drops the ball 1600 above p (the float plays no part): shown, facing the camera, its clip looping, at its start
    //! scale; the bomb flag kept. p itself stands for the ground where none is found below the ball.
    void InitForCreate(const irr::core::vector3df& p, float unused, bool bomb);
    //! The state timer grows first; then the state's step.
    void UpdateState() override;
    //! The state timer restarts; then the state's entry.
    void EnterState(int state) override;
    //! The blow on a hero whose hit box the ball's body meets and who takes ordinary hits: hurt for 10 and, outside a
    //! cinematic, knocked away from the ball. 1 on a hit, else 0.
    int CheckAttack();

    // The state rows' entries and steps.
    void EnterGone();
    void StepFall();
    void StepGrow();
    void StepRoll();
    void StepPause();
    void StepHit();

    //! The bomb's landing: the boss's skin burnt and the lava-bomb burst shown between the ball and the camera.
    void BurstBomb();
    //! The scale onto the node and the body (its size the full body's times scale / limit).
    void ApplyScale(float limit);
    //! The body's bounds, sorted per axis: the registered cylinder's box, or the same cylinder about the place when
    //! there is no collision world.
    irr::core::aabbox3df BodyBounds() const;
    //! Whether a level cinematic runs now.
    bool CinematicRuns() const;

    float m_fStateTimer = 0.0f;
    float m_fScale = 0.0f;
    float m_fSpeed = 0.0f;
    unsigned char m_bBomb = 0;
    //! The point the ball was dropped over: its ground where none is found below it.
    irr::core::vector3df m_vDropPoint;
    //! The body's half size at the current scale (kept for the bounds without a collision world).
    float m_fBodySize = 0.0f;
};
