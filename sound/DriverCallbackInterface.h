// The software mixer's driver: the voice list, the listener and the mix of every voice into 16-bit stereo.
#pragma once

#include "sound/DriverInterface.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>

namespace vaz
{

class DriverCallbackSourceInterface;

class DriverCallbackInterface : public DriverInterface
{
public:
    DriverCallbackInterface() = default;
    ~DriverCallbackInterface() override;

    //! Zeroes the mixer's buffer statics.
    bool Init(void* params) override;
    void Set3DParameter(int type, const void* value) override;
    //! The mix (audio thread).
    void FillBuffer(short* dst, int frames) override { _FillBuffer(dst, frames); }
    void _FillBuffer(short* dst, int frames);
    //! The listener and 3D defaults, once started.
    void SetDefaultParameter();

    bool IsInitialized() const { return m_initialized.load(std::memory_order_acquire); }
    int GetVoiceCount();

    // Mixer state shared by the driver and its voices (refreshed at the start of every mix).
    static int s_driverSampleRate;
    static float s_listenerParameters[12];
    static int s_distanceModel;
    static float s_dopplerFactor;
    static float s_alteredSpeedOfSound;
    static int m_sWorkBufferCapacity;
    static unsigned char* m_sWorkBuffer;
    static int m_sMixingBufferCapacity;
    static int32_t* m_sMixingBuffer;

    //! Makes sure the resampling work area holds bytes; false (capacity 0) when it cannot be grown.
    static bool GrowWorkBuffer(int bytes);

protected:
    //! Appends a voice made and initialised outside the lock (no allocation while the lock is held).
    void addVoice(DriverCallbackSourceInterface* voice);
    //! Takes a voice off the list; true when it was there.
    bool removeVoice(DriverCallbackSourceInterface* voice);
    //! Initialises a voice made by a platform driver (its ring allocated before the mix can see it), lists it and
    //! advances the voice id; null stays null.
    DriverSourceInterface* registerVoice(DriverCallbackSourceInterface* voice);
    //! Takes a voice off the list and frees it; null is ignored.
    void destroyVoice(DriverSourceInterface* voice);
    void setInitialized(bool on) { m_initialized.store(on, std::memory_order_release); }

    //! Held by the mix, around voice list changes and by the voices' state and parameter setters.
    std::mutex m_mixLock;
    std::atomic<bool> m_initialized{false};
    int m_nextVoiceId = 1;
    std::list<DriverCallbackSourceInterface*> m_voices;
    float m_dopplerFactor = 1.0f;
    float m_speedOfSound = 343.3f;
    int m_distanceModel = 2;
    float m_listenerPosition[3] = {0, 0, 0};
    float m_listenerVelocity[3] = {0, 0, 0};
    float m_listenerForward[3] = {0, 0, -1};
    float m_listenerUp[3] = {0, 1, 0};
};

} // namespace vaz
