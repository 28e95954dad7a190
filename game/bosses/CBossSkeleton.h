// What every boss fight shares, held by the boss: the dragon and the final boss are actors of their own, the heroine
// and the flying witch enemies, so the common part is a helper each of them owns rather than a base class.
//
// It keeps the boss's states and phases as data, the timers the state rows reset, the smoothed turn, the event keys
// the level script listens to, the defeat booking, the hits on the boss's body parts, the pools of run-time actors
// the boss makes, and the typed checkpoint records.
#pragma once

#include "game/actors/CActorStateTable.h"

#include "engine/core/aabbox3d.h"

#include <cstring>
#include <type_traits>
#include <vector>

class CActorBase;
class CActorsManager;
class CGameCamera;
class CM3DXPhysics;
class CM3DXPhysicsGeom;

//! One state of a boss. Entering it: the sounds in aStopSounds stop, nSound plays, the clip starts, the timers in
//! nResetTimers (bit i = timer i) and the frames-in-state count return to 0 unless the boss comes from its hurt state
//! and bKeepFromHurt is set, then pEnter runs. Each update in it runs pStep.
struct SBossStateRow
{
    int nState = 0;
    int nClip = -1;   //!< -1: the entry starts no clip
    bool bLoop = false;
    int nSound = -1;  //!< -1: none
    int aStopSounds[2] = {-1, -1};
    unsigned nResetTimers = 0;
    bool bKeepFromHurt = false;
    SActorStateRow::Handler pEnter = nullptr;
    SActorStateRow::Handler pStep = nullptr;
};

//! One phase of a fight: the property its hit points come from, the event key run when it ends, the camera mode
//! its set-up asks for and the phase that follows.
struct SBossPhaseRow
{
    int nPhase = 0;
    int nHpProperty = -1;   //!< -1: the phase does not set the hit points
    int nEventKey = -1;     //!< -1: none
    int nCameraMode = -1;   //!< -1: the phase leaves the camera alone
    int nNextPhase = -1;
};

//! A body part that blows are tested against: a cylinder geom kept on a bone, tested in the order of the table.
struct SBossPart
{
    const char* szBone = nullptr;
    float aSize[3] = {0.0f, 0.0f, 0.0f};
};

//! Run-time actors a boss makes and keeps pointers to. The actor manager deletes an inactive run-time actor one update
//! after it turned inactive, so a member is forgotten as soon as it is seen inactive (Sweep, every boss update) or
//! when the boss ends it (Release); a full actor table leaves a slot empty, and every use skips empty slots.
class CBossActorPool
{
public:
    //! Makes count actors of id through the boss's actor manager; slots the manager could not fill stay null (one
    //! log line). Answers how many were made.
    int Make(CActorBase* boss, int id, int count);
    //! The member in slot i, or null (empty, or out of range).
    CActorBase* Get(int i) const;
    int Size() const { return static_cast<int>(m_Members.size()); }
    //! Forgets the members that are no longer active.
    void Sweep();
    //! Deactivates and hides the member in slot i and forgets it.
    void Release(int i);
    //! Forgets every member (the boss is going away; the manager owns them).
    void Clear() { m_Members.clear(); }
    //! Puts an actor the boss made itself into slot i (growing the pool); null empties the slot.
    void Put(int i, CActorBase* actor);

private:
    std::vector<CActorBase*> m_Members;
};

class CBossSkeleton
{
public:
    static constexpr int MAX_TIMERS = 8;

    explicit CBossSkeleton(CActorBase* boss) : m_pBoss(boss) {}

    // --- states ----------------------------------------------------------------------------------------------------
    //! The boss's state rows; hurtState is the state whose exits may keep timers (-1: none).
    void SetStates(const SBossStateRow* rows, int count, int hurtState = -1);
    //! How a row's clip is started: by default the boss's SetCurrentAnimation(int, bool), dispatched as the boss
    //! overrides it. A boss whose override reads ids of its own gives a member that plays a clip directly.
    using ClipPlayer = void (CActorBase::*)(int, bool);
    void SetClipPlayer(ClipPlayer player) { m_pClipPlayer = player; }
    const SBossStateRow* Row(int state) const;
    //! Enters a state as its row says; a state without a row is still entered (the count and previous state kept),
    //! with one log line. Answers the row or null.
    const SBossStateRow* EnterState(int state);
    //! Runs the current state's step.
    void StepState();
    int GetState() const { return m_nState; }
    int GetPreviousState() const { return m_nPreviousState; }
    void SetStateDirect(int state) { m_nState = state; }

    // --- timers ----------------------------------------------------------------------------------------------------
    //! Counts one update: every timer grows by ms, the frames-in-state count by one.
    void Tick(float ms);
    float Timer(int i) const;
    void SetTimer(int i, float ms);
    int FramesInState() const { return m_nFramesInState; }
    void SetFramesInState(int n) { m_nFramesInState = n; }
    //! The real-time clock, ms.
    static unsigned RealTimeMs();
    //! Whether more than ms have passed on the real-time clock since stamp (unsigned difference).
    static bool RealTimePassed(unsigned stamp, unsigned ms);

    // --- phases ----------------------------------------------------------------------------------------------------
    void SetPhases(const SBossPhaseRow* rows, int count);
    const SBossPhaseRow* Phase(int phase) const;

    // --- the stage's services --------------------------------------------------------------------------------------
    //! The boss's actor manager: the level driver's, else the background's; null without either.
    static CActorsManager* ActorsOf(const CActorBase* boss);
    //! The game camera: the level driver's, else the background's; null without either.
    static CGameCamera* CameraOf(const CActorBase* boss);

    // --- turning, event keys, defeat -------------------------------------------------------------------------------
    //! The smoothed turn: facing moves toward target by (int)(f x rate), or becomes target within one step; 16 bits.
    static int Turn(int facing, int target, float f, int rate);
    //! A count given in frames of frame mode 0, doubled in frame mode 1.
    int FramesOfMode(int frames) const;
    //! Runs the boss's level-script event of kind 0 with key (nothing when the record names none).
    void RunEventKey(int key) const;
    //! Books the boss's defeat as an enemy's: achievement, the stage's mission count, the stage's defeat counter.
    void BookDefeat() const;
    //! Plays a sound effect from its start (nothing without a sound manager).
    static void PlaySound(int sound, bool loop = false);
    //! Stops a sound effect if it plays.
    static void StopSound(int sound);

    // --- body parts ------------------------------------------------------------------------------------------------
    //! Registers one cylinder geom per part (kind 4, mask 0x43, owned by the boss) at the boss's position.
    void AddParts(CM3DXPhysics* physics, const SBossPart* parts, int count);
    int PartCount() const { return static_cast<int>(m_Parts.size()); }
    CM3DXPhysicsGeom* PartGeom(int i) const;
    //! Moves part i's geom to a point and refreshes its box.
    void PlacePart(int i, const irr::core::vector3df& at);
    //! The first part whose geom's box meets box (closed intervals), in table order; -1 when none.
    int HitPart(const irr::core::aabbox3df& box) const;
    //! Unregisters and deletes the part geoms.
    void RemoveParts();

    // --- checkpoint records ----------------------------------------------------------------------------------------
    //! Save side of a record: reports its size; with a buffer, writes it and answers true.
    template <class T>
    static bool WriteRecord(void* buffer, int* size, const T& record)
    {
        static_assert(std::is_trivially_copyable<T>::value, "a checkpoint record is plain bytes");
        if (size)
            *size = static_cast<int>(sizeof(T));
        if (!buffer)
            return false;
        std::memcpy(buffer, &record, sizeof(T));
        return true;
    }
    //! Load side: reports the size; with a buffer, reads the record and answers true.
    template <class T>
    static bool ReadRecord(const void* buffer, int* size, T& record)
    {
        static_assert(std::is_trivially_copyable<T>::value, "a checkpoint record is plain bytes");
        if (size)
            *size = static_cast<int>(sizeof(T));
        if (!buffer)
            return false;
        std::memcpy(&record, buffer, sizeof(T));
        return true;
    }

private:
    CActorBase* m_pBoss;
    const SBossStateRow* m_pRows = nullptr;
    int m_nRowCount = 0;
    int m_nHurtState = -1;
    ClipPlayer m_pClipPlayer = nullptr;
    int m_nState = -1;
    int m_nPreviousState = -1;
    int m_nFramesInState = 0;
    float m_aTimers[MAX_TIMERS] = {};
    const SBossPhaseRow* m_pPhases = nullptr;
    int m_nPhaseCount = 0;
    CM3DXPhysics* m_pPhysics = nullptr;
    std::vector<CM3DXPhysicsGeom*> m_Parts;
};
