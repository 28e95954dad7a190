// The fire pig's running trail: five flames lit one after another at a point that runs once along a way-point route,
// each burning the hero it reaches. A plain object the pig owns, not an actor.
#pragma once

#include "engine/core/vector3d.h"

class CActorBase;
class CGame;
class CSFX_FireTailParticle;
class IActor_AI;

class CObject_FireTrace
{
public:
    static constexpr int FLAMES = 5;
    //! The running point's speed (units per 500 ms along the route's spline) and the trace's mode (the spline once).
    static constexpr float TRACE_SPEED = 2000.0f;
    static constexpr int TRACE_MODE = 0;
    //! A flame's burn.
    static constexpr int FIRE_DAMAGE = 50;

    //! The trace component and the five flames, given the game and loaded. owner: the actor whose stage gives the
    //! way points and the hero (not owned).
    CObject_FireTrace(CGame* game, const CActorBase* owner);
    //! The trace component goes; the flames are unloaded and deleted.
    ~CObject_FireTrace();
    CObject_FireTrace(const CObject_FireTrace&) = delete;
    CObject_FireTrace& operator=(const CObject_FireTrace&) = delete;

    //! Keeps the route's first way point and n, loads the route, the first flame next.
    void Init(int wayPointId, int n);
    //! Nothing for a negative id; else the route from that way point, running.
    void LoadTrace(int wayPointId);
    //! The route from its start again.
    void Reset();
    bool IsActive() const { return !m_bFinished; }
    //! One update: the point runs; at the route's end every flame goes out and the trace is finished; otherwise the
    //! next flame in turn is lit again at the point, then every burning flame that reaches the hero burns him.
    void Update(int ms);

    CSFX_FireTailParticle* m_apFlames[FLAMES] = {};
    int m_nNextFlame = 0;
    IActor_AI* m_pTrace = nullptr;
    CGame* m_pGame = nullptr;
    int m_nWayPoint = -1;
    int m_nKept = 0;
    //! Nothing runs until a route is loaded.
    bool m_bFinished = true;

private:
    const CActorBase* m_pOwner = nullptr;
};
