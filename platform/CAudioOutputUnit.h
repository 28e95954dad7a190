// The audio output unit: pulls interleaved signed 16-bit stereo frames from a render callback on SDL's audio
// thread. SDL_AUDIODRIVER is honoured; without a usable device the unit runs on SDL's "dummy" driver.
// The device buffer and the render block are separate sizes: the device buffer must ride out the audio thread being
// scheduled late on a loaded machine, while the mixer keeps rendering in its own small blocks.
// Sounds outside the engine (the user's music, a movie's track) attach as mix sources: each block the callback
// rendered gets them added on top, so they are heard whatever the engine's gains and pauses do.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace platform
{

class IAudioMixSource;

class CAudioOutputUnit
{
public:
    //! Called on the audio thread for every buffer the device wants.
    using RenderCallback = void (*)(void* user, int16_t* frames, int frameCount);

    CAudioOutputUnit() = default;
    ~CAudioOutputUnit();
    CAudioOutputUnit(const CAudioOutputUnit&) = delete;
    CAudioOutputUnit& operator=(const CAudioOutputUnit&) = delete;

    //! Opens the device stopped, in exactly this format (SDL converts for the hardware), with a device buffer of
    //! bufferFrames; each device buffer is rendered by calls of at most renderFrames frames, in order. When the
    //! chosen driver has no device, logs one line and opens SDL's "dummy" driver instead; false when even that fails.
    bool open(int sampleRate, int bufferFrames, int renderFrames, RenderCallback callback, void* user);
    //! Starts or stops pulling buffers; both do nothing while closed.
    void start();
    void stop();
    //! Stops and closes; after it returns the callback is not called again.
    void close();

    bool isOpen() const { return m_device != 0; }
    bool isRunning() const { return m_running; }
    //! The SDL driver in use ("disk", "dummy", "pulseaudio", ...), empty while closed.
    const std::string& driverName() const { return m_driver; }
    //! The device buffer SDL granted, in frames (0 while closed).
    int bufferFrames() const { return m_bufferFrames; }
    //! The largest block one render call is asked for.
    int renderFrames() const { return m_renderFrames; }

    //! Adds source to every open unit's output, after the render callback's block, in the order attached.
    //! Attaching twice does nothing. Safe from any thread.
    static void attachMixSource(IAudioMixSource* source);
    //! Removes source; once this returns, no unit calls it again.
    static void detachMixSource(IAudioMixSource* source);

private:
    bool openDevice(int sampleRate, int bufferFrames);
    void render(int16_t* frames, int frameCount);
    void releasePacer();

    uint32_t m_device = 0;
    bool m_running = false;
    std::string m_driver;
    int m_bufferFrames = 0;
    int m_sampleRate = 0;
    //! Set while a started capture device keeps pace with the clock; read by the audio thread only while it runs.
    std::atomic<bool> m_paced{false};
    int m_renderFrames = 0;
    RenderCallback m_callback = nullptr;
    void* m_user = nullptr;
};

} // namespace platform
