// The output driver and voice interfaces of the sound engine.
#pragma once

namespace vaz
{

class DriverSourceInterface;

class DriverInterface
{
public:
    virtual ~DriverInterface() = default;
    virtual bool Init(void* params) = 0;
    virtual void Shutdown() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual void Update(float) {}
    virtual void Set3DParameter(int type, const void* value) = 0;
    virtual void SetDSPParameter(int, void*) {}
    virtual void SetStaticBusRouting(char*) {}
    virtual void SetDynamicBusRouting(char*) {}
    virtual void SetSFXPresetActive(int, bool, float) {}
    virtual void PrintDebug() = 0;
    //! A voice for the format (a TrackParams), the output parameters (an int buffer count, or null) and priority.
    virtual DriverSourceInterface* CreateDriverSource(const void* format, const void* params, int priority) = 0;
    virtual void DestroyDriverSource(DriverSourceInterface* voice) = 0;
    //! Interleaved 16-bit stereo frames at the output rate.
    virtual void FillBuffer(short* dst, int frames) = 0;
};

//! Voice states.
enum VoiceState
{
    VOICE_ERROR = -1,
    VOICE_IDLE = 0,
    VOICE_PLAYING = 1,
    VOICE_PAUSED = 2,
    VOICE_STOPPED = 3
};

class DriverSourceInterface
{
public:
    virtual ~DriverSourceInterface() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Reset() = 0;
    virtual int GetState() = 0;
    virtual int GetByteOffset() = 0;
    virtual void SetByteOffset(int offset) = 0;
    virtual bool NeedData() = 0;
    virtual void UploadData(const void* src, int bytes) = 0;
    virtual void SetGain(float gain) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual float GetGain() = 0;
    virtual float GetPitch() = 0;
    virtual void Set3DParameter(int type, const void* value) = 0;
    virtual void SetDSPParameter(int, void*) {}
    virtual void Update(float) {}
    virtual bool AllowBufferReference() { return true; }
    virtual void PrintDebug() {}
    virtual bool Init() = 0;
    virtual void Cleanup() = 0;
};

} // namespace vaz
