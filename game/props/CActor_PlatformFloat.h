// The drifting board: it floats on water, waits for the hero, then drifts along its way points bobbing on the waves
// with him aboard, stirring a wave behind it, and at the end of the way sinks or floats on there. An emitter spawns
// boards of its own that drift and sink.
#pragma once

#include "game/props/CActor_Prop.h"

class CAIManager;
class IActor_AI;

class CActor_PlatformFloat : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_DRIFT = 1,
        STATE_SINK = 2,
        STATE_FLOAT = 3,
        STATE_GONE = 4,
    };

    //! Makes the buoyancy and trace components.
    CActor_PlatformFloat();
    ~CActor_PlatformFloat() override;

    //! Starts a floating prop's buoyancy at a place: the drift along direction at speed (units a ms), the bob's
    //! amplitude, period and a drawn start phase, up the vertical axis. The raft starts its own the same way.
    static void StartBuoyancy(IActor_AI* buoyancy, const irr::core::vector3df& at,
                              const irr::core::vector3df& direction, float speed);
    //! One update of a floating prop's sinking: 200 lower; true (the count back to 0) after the tenth.
    static bool SinkOneStep(float& y, int& count);
    //! A new board of the type from the run-time factory of the stage's actor manager; null when it makes none.
    static CActorBase* CreateTempPlatform(CAIManager* ai, int type);

    //! The model and box of the type (139 narrow, 140 wide), the node scaled, in the scene and shown.
    void InitForAll();
    //! A spawned board: at pos, drifting at once along the chain from wayPointId at speed, sinking at its end.
    void InitForCreate(irr::core::vector3df& pos, int wayPointId, int speed);
    void EnterState(int state);
    void UpdateState();

    // CActorBase.
    void Initialize() override;
    void InitForTemp() override;
    //! 1 brings the board back to its origin, waiting for the hero; a sunk board gets its box and node back.
    void METHOD_ACTIVATE(int on) override;
    void Update() override;
    //! The node, then the box at the position (the wide board's further along x) turned with the facing.
    void UpdateRotateAndPosition() override;

    int m_eState = STATE_WAIT;
    //! 0 sinks at the end of the way, 1 floats on there.
    int m_nEndMode = 0;
    IActor_AI* m_pBuoyancy = nullptr;
    IActor_AI* m_pTraceAI = nullptr;
    CActor_Hero* m_pPassenger = nullptr;
    irr::core::vector3df m_vOrigin;
    int m_nSpeed = 0;
    int m_nWaveTime = 0;
    int m_nSinkCount = 0;

private:
    //! Position and origin at the first way point, when the id finds one; whether it did.
    bool PlaceOnFirstWayPoint();
    //! Whether the buoyancy only bobs.
    bool IsBuoyancySettled() const;
    //! The passenger's hip attack landed on a settled board pushes it down.
    void PushOnHipAttack();
    //! The water wave behind the board while the hero is near.
    void StirWater();

    //! The drift's chain has a first way point: without one the trace stays at the origin.
    bool m_bHasWay = false;
};
