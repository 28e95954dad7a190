// The software mixer without an output device: started at once, the caller pulls the mix with FillBuffer (for
// tools, benchmarks and tests that mix on their own thread).
#pragma once

#include "sound/DriverCallbackInterface.h"

namespace vaz
{

class DriverCallbackSourceInterface;

class DriverOffline : public DriverCallbackInterface
{
public:
    //! Started at the output rate of 32000 Hz with the 3D defaults.
    DriverOffline();
    //! Destroys the voices still listed.
    ~DriverOffline() override;

    void Shutdown() override {}
    void Suspend() override {}
    void Resume() override {}
    void PrintDebug() override {}
    DriverSourceInterface* CreateDriverSource(const void* format, const void* params, int priority) override;
    void DestroyDriverSource(DriverSourceInterface* voice) override;

    //! A voice of the format (buffers: the ring size, null for 3).
    DriverCallbackSourceInterface* CreateVoice(int channels, int sampleRate, int bitsPerSample,
                                               const int* buffers = nullptr);
};

} // namespace vaz
