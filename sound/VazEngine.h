// The sound engine's public face: a process-wide singleton that forwards every operation to the internal object,
// and answers a fixed default while there is none.
#pragma once

#include "sound/Handle.h"
#include "sound/VazEngineInternal.h"

namespace vaz
{

class Mutex;

//! How a loaded source is kept.
enum VazSouceLoadingFlags
{
    VAZ_LOAD_AS_IS = 0,
    VAZ_LOAD_RAM_BUFFER = 1,
    VAZ_LOAD_RAW = 2
};

class VazEngine
{
public:
    //! The singleton; a plain engine with its internal object on first use.
    static VazEngine* GetVazEngine();
    //! Releases every data source, destroys the internal object and the mutex.
    virtual ~VazEngine();

    //! Starts the output driver and registers the stream types (0 memory, 1 C file) and the decoder table.
    virtual void Initialize();
    virtual void Shutdown() {}
    void Update(float step);

    DataHandle LoadDataSource(int streamType, void* streamParams, int decoderType, void* decoderParams, int group);
    DataHandle ConvertToRamBufferSource(const DataHandle& data);
    DataHandle ConvertToRawSource(const DataHandle& data);
    void ReleaseDatasource(unsigned groupMask);
    bool IsValid(const DataHandle& data);
    void SetUserData(const DataHandle& data, const DataHandleUserData& userData);
    int GetEmitterHandles(const DataHandle& data, EmitterHandle* handles, int capacity);

    EmitterHandle CreateEmitter(const DataHandle& data, int priority, void* outputParams);
    void KillEmitter(const EmitterHandle& emitter);
    void Play(const EmitterHandle& emitter, bool loop, float fadeTime);
    void Stop(const EmitterHandle& emitter, float fadeTime);
    void Pause(const EmitterHandle& emitter, float fadeTime);
    void Resume(const EmitterHandle& emitter, float fadeTime);
    void StopAllEmitters(unsigned groupMask, float fadeTime);
    void PauseAllEmitters(unsigned groupMask, float fadeTime);
    void ResumeAllEmitters(unsigned groupMask, float fadeTime);
    void SetGroup(const EmitterHandle& emitter, int group);
    void SetPlayCursor(const EmitterHandle& emitter, float seconds);
    void SetAutoKillAfterDone(const EmitterHandle& emitter, bool autoKill);
    bool IsDone(const EmitterHandle& emitter);
    bool IsPlaying(const EmitterHandle& emitter);
    bool IsValid(const EmitterHandle& emitter);

    void SetMasterGain(float gain, float time);
    float GetMasterGain();
    void SetGroupGain(unsigned groupMask, float gain, float time);
    float GetGroupGain(int group);
    void Set3DGeneralParameterf(int parameter, float value);
    void Set3DGeneralParameteri(int parameter, int value);

    static VazEngine* s_vazEngine;
    static VazEngineInternal* m_internal;

    //! Use GetVazEngine; public only so the allocation hook can construct it.
    VazEngine();

private:
    Mutex* m_mutex;
};

class VazUtils
{
public:
    //! The game's loader: the bytes of a whole file as a memory source decoded as RIFF WAVE.
    static DataHandle LoadDataSourceFromStreamBufferAutoDetectDecoderEx(const char* buffer, int size, int group,
                                                                        VazSouceLoadingFlags flags,
                                                                        DataHandleUserData* userData);
};

} // namespace vaz
