// One in-level cinematic: threads of keyed commands run side by side, one tick a game frame.
#pragma once

#include "engine/core/vector3d.h"

#include <vector>

class CActorBase;
class CCinematicManager;

enum CINEMATIC_THREAD_KIND
{
    CINEMATIC_THREAD_CAMERA = 0,
    CINEMATIC_THREAD_LEVEL = 1,
    CINEMATIC_THREAD_ACTOR = 2,
};

struct _CinematicCommandInfo
{
    int nCommand = 0;
    std::vector<int> args;
};

struct _CinematicKeyInfo
{
    int nTick = 0;
    std::vector<_CinematicCommandInfo> commands;
};

struct _CinematicThreadInfo
{
    int nKind = 0;
    int nTarget = 0;
    CActorBase* pActor = nullptr;
    std::vector<_CinematicKeyInfo> keys;
    //! Per-tick steps toward the next key, added each frame by the actor or the camera that holds the pointer:
    //! actor x, y, z, facing (four floats); camera position x, y, z, look-at x, y, z, roll (seven).
    float step[7] = {};
};

class CCinematic
{
public:
    //! Camera moves are timed in ticks of this many milliseconds.
    static constexpr float TICK_MS = 66.666664f;

    explicit CCinematic(CCinematicManager* manager) : m_pManager(manager) {}

    void Start();
    void Stop();
    void Pause();
    void Resume();
    //! Fast-forwards a skippable cinematic to its end; a looping one ends like any other.
    void Skip();
    //! One tick.
    void Update();
    void UpdateThread(_CinematicThreadInfo* thread, int tick);
    //! The ticks of a timed camera move: at least one, so that a move under one tick cannot divide by zero.
    static int TimedMoveTicks(int milliseconds);

    int m_nID = 0;
    int m_nLength = 0;
    std::vector<_CinematicThreadInfo> m_Threads;
    bool m_bRunning = false;
    bool m_bLoop = false;
    int m_nTick = 0;
    bool m_bSkippable = true;
    bool m_bSkipped = false;
    bool m_bPaused = false;
    //! Keys run so far, by thread (tests read it).
    std::vector<int> m_KeysRun;
    //! The per-tick steps of a timed camera move (camera commands 11 and 12).
    irr::core::vector3df m_vTimedPosStep;
    irr::core::vector3df m_vTimedTargetStep;

private:
    void RunCommands(_CinematicThreadInfo& thread, const _CinematicKeyInfo& key);
    void RunCameraCommand(const std::vector<int>& a, int command);
    void RunActorCommand(CActorBase* actor, const std::vector<int>& a, int command);
    //! Fills the thread's step record from the commands of the next key, D ticks ahead.
    void FillCameraSteps(_CinematicThreadInfo& thread, const _CinematicKeyInfo& next, int d);
    void FillActorSteps(_CinematicThreadInfo& thread, const _CinematicKeyInfo& next, int d);
    //! Flags or clears the actors' and the camera's pause.
    void SetThreadsPaused(bool paused);
    //! One tick of every thread, then the length test.
    void Step();
    //! The earliest key tick at or after the current tick over all threads, INT_MAX when none.
    int NextKeyTick() const;

    CCinematicManager* m_pManager;
    //! Set while Skip fast-forwards: the length ends even a looping cinematic.
    bool m_bFastForward = false;
};
