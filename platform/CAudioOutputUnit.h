// The audio output unit: pulls interleaved signed 16-bit stereo frames from a render callback on SDL's audio
// thread. SDL_AUDIODRIVER is honoured; without a usable device the unit runs on SDL's "dummy" driver.
#pragma once

#include <cstdint>
#include <string>

namespace platform
{

class CAudioOutputUnit
{
public:
    //! Called on the audio thread for every buffer the device wants.
    using RenderCallback = void (*)(void* user, int16_t* frames, int frameCount);

    CAudioOutputUnit() = default;
    ~CAudioOutputUnit();
    CAudioOutputUnit(const CAudioOutputUnit&) = delete;
    CAudioOutputUnit& operator=(const CAudioOutputUnit&) = delete;

    //! Opens the device stopped, in exactly this format (SDL converts for the hardware). When the chosen driver
    //! has no device, logs one line and opens SDL's "dummy" driver instead; false when even that fails.
    bool open(int sampleRate, int bufferFrames, RenderCallback callback, void* user);
    //! Starts or stops pulling buffers; both do nothing while closed.
    void start();
    void stop();
    //! Stops and closes; after it returns the callback is not called again.
    void close();

    bool isOpen() const { return m_device != 0; }
    bool isRunning() const { return m_running; }
    //! The SDL driver in use ("disk", "dummy", "pulseaudio", ...), empty while closed.
    const std::string& driverName() const { return m_driver; }

private:
    bool openDevice(int sampleRate, int bufferFrames);

    uint32_t m_device = 0;
    bool m_running = false;
    std::string m_driver;
    RenderCallback m_callback = nullptr;
    void* m_user = nullptr;
};

} // namespace platform
