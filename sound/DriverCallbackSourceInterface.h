// A voice of the software mixer: a ring of quarter-second PCM buffers that the main thread fills and the audio
// thread drains, mixed with Q14 gain, pitch, pan, distance, cone and Doppler.
#pragma once

#include "sound/DecoderInterface.h"
#include "sound/DriverInterface.h"
#include "sound/Source3DParameters.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace vaz
{

//! One buffer of a voice's ring. The free flag hands it over: set = empty (the main thread may write it),
//! clear = filled (the audio thread may read it). It is stored with release after the contents and loaded with
//! acquire before them.
struct DriverBuffer
{
    unsigned char* data = nullptr;
    int used = 0;
    int capacity = 0;
    //! Read position in Q14 frames.
    int64_t position = 0;
    std::atomic<bool> free{true};
};

class DriverCallbackSourceInterface : public DriverSourceInterface
{
public:
    //! mixLock is the driver's lock that the mix holds while it walks the voices.
    DriverCallbackSourceInterface(const TrackParams* format, const int* bufferCount, int id, std::mutex* mixLock);
    ~DriverCallbackSourceInterface() override;

    void Play() override;
    void Stop() override;
    void Pause() override;
    void Reset() override;
    int GetState() override;
    int GetByteOffset() override { return m_byteOffset; }
    void SetByteOffset(int offset) override { m_byteOffset = offset; }
    bool NeedData() override;
    void UploadData(const void* src, int bytes) override;
    void SetGain(float gain) override;
    void SetPitch(float pitch) override;
    float GetGain() override { return m_gain / 16384.0f; }
    float GetPitch() override { return m_pitch / 16384.0f; }
    void Set3DParameter(int type, const void* value) override;
    bool Init() override;
    void Cleanup() override;

    //! Adds this voice's contribution to n stereo frames of the accumulator (audio thread, mix lock held).
    void FillBuffer(int32_t* accumulator, int frames);

    int GetId() const { return m_id; }
    int GetBufferCount() const { return m_bufferCount; }
    int GetGainQ14() const { return m_gain; }
    int GetPitchQ14() const { return m_pitch; }
    int GetResampleStep() const { return m_resampleStep; }
    int GetCurrentGainLeft() const { return m_currentGainLeft; }
    int GetCurrentGainRight() const { return m_currentGainRight; }

    //! Constant-power weights (Q14) of this mono voice after the listener.
    void GetStereoPanning(int& left, int& right) const;
    //! Distance gain (Q14, at most 65535) after the listener and the distance model.
    int GetDistanceGain() const;
    //! Cone gain (Q14).
    int GetConeGain() const;
    //! Refreshes the Doppler pitch (Q14) after the listener.
    void UpdateDopplerPitch();
    int GetDopplerPitch() const { return m_dopplerPitch; }

private:
    struct SRamp;
    //! The voice at the output rate, frame for frame.
    void mixDirect(int32_t* acc, int frames, SRamp& ramp);
    //! The voice resampled by linear interpolation at rate (Q14 source frames per output frame).
    void mixInterpolated(int32_t* acc, int frames, int64_t rate, SRamp& ramp);
    int GetWorkData(unsigned char* dst, int bytesWanted, int64_t advance);
    //! Fetches the source frames of one interpolated call into the work area; the frames to produce.
    int64_t fetchForInterpolation(int frames, int64_t rate, int frameBytes, int64_t& fraction);
    //! The ramp of a mono voice towards its gain with distance, cone and pan.
    SRamp monoRamp() const;
    //! Marks the current read buffer free and moves on; true when the next one is filled.
    bool advanceReadBuffer();
    void emptyRing();

    std::mutex* m_mixLock;
    int m_resampleStep = 16384;
    TrackParams m_trackParams;
    int m_gain = 16384;
    int m_currentGainLeft = 0;
    int m_currentGainRight = 0;
    int m_pitch = 16384;
    int m_requestedBuffers = 3;
    int m_bufferCount = 0;
    int m_writeIndex = 0;
    int m_readIndex = 0;
    int m_state = VOICE_IDLE;
    int m_id;
    int m_byteOffset = 0;
    std::unique_ptr<DriverBuffer[]> m_buffers;
    Source3DParameters m_3d;
    int m_dopplerPitch = 16384;
};

} // namespace vaz
