// The rotating shields: one or three blades on a hub that the level script starts; they turn in bursts (half or a
// quarter of a circle, speeding up, then a pause) while the hub follows its way points, each blade hurting the hero
// it sweeps through and dragging a blue trail.
#pragma once

#include "game/props/CActor_Prop.h"

#include "engine/core/line3d.h"

class CSfxTrailSceneNode;
class IActor_AI;

class CActor_RotateShield : public CActor_Prop
{
public:
    enum
    {
        STATE_WAIT = 0,
        STATE_START = 1,
        STATE_TURN = 2,
        STATE_PAUSE = 3,
    };
    static constexpr int MAX_BLADES = 3;

    CActor_RotateShield();
    //! Ends and unregisters the trails, releases the path, stops the loop.
    ~CActor_RotateShield() override;

    //! The properties, the path (with a way point) and the pause and turn sizes.
    void InitData();
    void UpdateState();
    //! Each blade crossing the hero's box hurts him.
    void CheckAttack();
    //! A trail for each blade; a set already held is ended and unregistered first.
    void AddFlyingEffect();
    //! Ends, unregisters and drops the held trails.
    void RemoveFlyingEffect();
    //! The camera test: shown with the trails running while seen, hidden with them paused while not.
    void UpdateForCameraClip();
    //! One turn step: degrees by the time spent turning, the excess past the target kept.
    void TurnStep();
    //! One step along the path (with a way point).
    void PathStep();
    //! Starts the clip-1 start: state 1, the trails.
    void Start();

    // CActorBase.
    //! 20 bytes: reserved 0, the state, the position.
    void Save(void* buffer, int* size) override;
    //! A started state starts the shields again from their start clip; the position is not restored.
    void Load(void* buffer, int* size) override;
    //! The script's start (the argument is not read).
    void METHOD_ACTIVATE(int n) override;
    irr::core::aabbox3df* GetAttackBox() override;
    void Render() override {}
    void Update() override;
    //! The geom follows; each blade's segment and trail point from its dummy.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    int m_eState = STATE_WAIT;
    bool m_bTurnPositive = false;
    int m_nBladeCount = 1;
    int m_nTurnSpeed = 0;
    irr::core::line3df m_Segments[MAX_BLADES];
    //! Per blade the trail point (90 % out along the blade) and the previous one.
    irr::core::vector3df m_TrailPoints[MAX_BLADES][2];
    irr::scene::ISceneNode* m_pDummy[MAX_BLADES] = {};
    irr::core::aabbox3df m_AttackBox;
    IActor_AI* m_pTraceMove = nullptr;
    bool m_bSoundOn = false;
    CSfxTrailSceneNode* m_pTrails[MAX_BLADES] = {};
    float m_fPause = 0.0f;
    int m_nTurnTarget = 0;
    float m_fTimer = 0.0f;
    int m_nTurned = 0;
    //! Whether the record's way point exists: the hub travels.
    bool m_bHasWayPoint = false;
};
