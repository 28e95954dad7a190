// The sound engine's internal object: the object store (data sources, emitters, factories), playback requests,
// the master and group gains, the 3D state and the update loop.
#pragma once

#include "sound/DecoderInterface.h"
#include "sound/Fader.h"
#include "sound/Handlable.h"
#include "sound/Handle.h"

#include <cstdint>
#include <vector>

namespace vaz
{

class StreamInterface;
class DecoderInterface;
class DriverInterface;
class PriorityBankManager;
class DataObj;
class EmitterObj;

//! The integer a data source can carry.
struct DataHandleUserData
{
    // Stays -1 until a value is given.
    int32_t value = -1;
};

// Owns the sources, emitters, bank manager and driver. Handles carry ids that are looked up on
// each call, so a handle to a released object leads to an empty or default answer instead of a
// dangling pointer.
class VazEngineInternal
{
public:
    using StreamFactory = StreamInterface* (*)(void*);
    using DecoderFactory = DecoderInterface* (*)(void*);
    // Registration stops at 31, leaving the last slot empty.
    static const int kFactorySlots = 32;
    // Matches the 32 bits of a group mask, one bit per group; raising it would break the shifts
    // that test those masks.
    static const int kGroups = 32;

    VazEngineInternal();
    virtual ~VazEngineInternal();
    // Copying is ruled out because the destructor deletes the driver and the bank manager, which
    // two copies would both try to do.
    VazEngineInternal(const VazEngineInternal&) = delete;
    VazEngineInternal& operator=(const VazEngineInternal&) = delete;

    //! The instance, created on first use.
    static VazEngineInternal* GetVazEngineInternal();
    static VazEngineInternal* s_vazEngineInternal;

    //! The output driver when there is none, the file system instance.
    void Initialize();
    //! The new index, or -1 when 31 types are registered.
    int RegisterStreamType(StreamFactory factory);
    // Follows the same numbering and limit as stream types, but counts separately, so both tables
    // start at index 0.
    int RegisterDecoderType(DecoderFactory factory);

    DataHandle LoadDataSource(int streamType, void* streamParams, int decoderType, void* decoderParams, int group);
    EmitterHandle CreateEmitter(const DataHandle& data, int priority, void* outputParams);
    void KillEmitter(const EmitterHandle& emitter);
    // Expects an emitter already unlinked from the container, and deletes it. Virtual so that a
    // derived engine can take part in every kill.
    virtual void KillEmitter(EmitterObj* emitter);
    void ReleaseDatasource(unsigned groupMask);
    // Kills the source's emitters, then deletes the source, which must already be unlinked from
    // the container.
    void ReleaseDatasource(DataObj* data);
    bool IsValid(const DataHandle& data);
    void SetUserData(const DataHandle& data, const DataHandleUserData& userData);
    int GetEmitterHandles(const DataHandle& data, EmitterHandle* handles, int capacity);
    DataHandle ConvertToRamBufferSource(const DataHandle& data);
    DataHandle ConvertToRawSource(const DataHandle& data);

    virtual void UpdateSources();
    virtual void UpdateEmitters(float step);

    void Play(const EmitterHandle& emitter, bool loop, float fadeTime);
    // The handle form ends here; a null emitter, as from a stale handle, is ignored.
    void Play(EmitterObj* emitter, bool loop, float fadeTime);
    void Pause(const EmitterHandle& emitter, float fadeTime);
    void Resume(const EmitterHandle& emitter, float fadeTime);
    void Stop(const EmitterHandle& emitter, float fadeTime);
    void PauseAllEmitters(unsigned groupMask, float fadeTime);
    void ResumeAllEmitters(unsigned groupMask, float fadeTime);
    void StopAllEmitters(unsigned groupMask, float fadeTime);
    void SetGroup(const EmitterHandle& emitter, int group);
    void SetPlayCursor(const EmitterHandle& emitter, float seconds);
    void SetAutoKillAfterDone(const EmitterHandle& emitter, bool autoKill);
    bool IsDone(const EmitterHandle& emitter);
    bool IsPlaying(const EmitterHandle& emitter);
    bool IsValid(const EmitterHandle& emitter);
    virtual void SetMasterGain(float gain, float time);
    virtual void SetGroupGain(unsigned groupMask, float gain, float time);
    // The target of the fade, which the audible gain may not have reached yet.
    float GetMasterGain() const { return m_masterFader.target; }
    float GetGroupGain(int group) const;
    void Set3DGeneralParameterf(int parameter, float value);
    void Set3DGeneralParameteri(int parameter, int value);
    void Update3D();

    // Null when the id is not stored.
    DataObj* FindData(uint64_t id);
    EmitterObj* FindEmitter(uint64_t id);
    HandlableContainer& GetEmitters() { return m_emitters; }
    HandlableContainer& GetDataObjects() { return m_dataObjects; }
    DriverInterface* GetDriver() const { return m_driver; }
    Fader& GetMasterFader() { return m_masterFader; }
    // Master times group as of the last UpdateEmitters, so a gain set since then does not show
    // yet.
    float GetEffectiveGain(int group) const;
    PriorityBankManager* GetPriorityBankManager() const { return m_bankManager; }

protected:
    //! Creates the instance on first use through make (so a platform layer can make its own kind).
    static VazEngineInternal* getOrCreate(VazEngineInternal* (*make)());
    void resumeOne(EmitterObj* emitter, float fadeTime);
    void pauseOne(EmitterObj* emitter, float fadeTime);
    void stopOne(EmitterObj* emitter, float fadeTime);
    //! Unlinks an emitter and kills it through the virtual form.
    void unlinkAndKill(EmitterObj* emitter);

    HandlableContainer m_dataObjects;
    // Ids start at 1, only grow and are not reused, so an old handle cannot come to mean a newer
    // object.
    uint64_t m_nextDataId = 1;
    Mutex m_dataMutex;
    HandlableContainer m_emitters;
    uint64_t m_nextEmitterId = 1;
    Mutex m_emitterMutex;
    // Created in the constructor and deleted in the destructor, before the remaining emitters are
    // cleared.
    PriorityBankManager* m_bankManager;
    Fader m_masterFader;
    Fader m_groupFaders[kGroups];
    // Recomputed on each UpdateEmitters; emitters read from here rather than from the faders.
    float m_effectiveGains[kGroups];
    Mutex m_gainMutex;
    float m_listenerPosition[3] = {0, 0, 0};
    float m_listenerVelocity[3] = {0, 0, 0};
    float m_listenerOrientation[6] = {0, 0, 0, 0, 0, 0};
    float m_dopplerFactor = 1.0f;
    float m_speedOfSound = 343.3f;
    int m_distanceModel = 2;
    // One flag per 3D parameter, set when a value changes and cleared by Update3D, so unchanged
    // values are not sent again.
    bool m_dirty3D[6] = {false, false, false, false, false, false};
    std::vector<int> m_busRoutingChanges;
    // Indexed by the number RegisterStreamType returned; entries at or beyond the count are null.
    StreamFactory m_streamFactories[kFactorySlots] = {};
    int m_streamFactoryCount = 0;
    DecoderFactory m_decoderFactories[kFactorySlots] = {};
    int m_decoderFactoryCount = 0;
    // Null until Initialize, and until then CreateEmitter returns empty handles although sources
    // can already be loaded.
    DriverInterface* m_driver = nullptr;
};

} // namespace vaz
