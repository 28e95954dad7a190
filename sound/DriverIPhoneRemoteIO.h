// The audio output driver: the software mixer on the platform's output unit (32000 Hz, stereo, signed 16-bit),
// making and destroying the emitters' voices.
#pragma once

#include "platform/CAudioOutputUnit.h"
#include "sound/DriverCallbackInterface.h"
#include "sound/DriverCallbackSourceInterface.h"

namespace vaz
{

class DriverIPhoneRemoteIOSource : public DriverCallbackSourceInterface
{
public:
    using DriverCallbackSourceInterface::DriverCallbackSourceInterface;
    void PrintDebug() override {}
};

class DriverIPhoneRemoteIO : public DriverCallbackInterface
{
public:
    static constexpr int kSampleRate = 32000;
    //! The mixer renders in blocks of the preferred hardware I/O duration (0.016 s).
    static constexpr int kRenderFrames = 512;
    //! The device buffer (64 ms): an audio thread scheduled late on a busy machine still finds queued sound.
    static constexpr int kDeviceBufferFrames = 2048;

    DriverIPhoneRemoteIO() = default;
    ~DriverIPhoneRemoteIO() override;

    //! Opens and starts the output; the driver is initialised (and its 3D defaults set) before the first
    //! buffer is pulled. Failure leaves it not initialised: no voices, silence.
    bool Init(void* params) override;
    void Shutdown() override;
    void Suspend() override;
    void Resume() override;
    void PrintDebug() override {}
    DriverSourceInterface* CreateDriverSource(const void* format, const void* params, int priority) override;
    void DestroyDriverSource(DriverSourceInterface* voice) override;
    //! The mix when initialised, else silence.
    void FillBuffer(short* dst, int frames) override;

    //! The render callback the output unit calls on its thread.
    static void playbackCallback(void* refCon, int16_t* frames, int frameCount);

    const platform::CAudioOutputUnit& GetOutputUnit() const { return m_unit; }

private:
    platform::CAudioOutputUnit m_unit;
};

//! Makes the driver and starts it; returns it whether or not the output started.
DriverInterface* CreateDriver();
//! The major system version: the first character of the system version text.
int GetMajorOSVersion();

} // namespace vaz
