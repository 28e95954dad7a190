// SDL2 audio behind the audio output unit.
#include "platform/CAudioOutputUnit.h"

#include "platform/CAudioPacer.h"
#include "platform/IAudioMixSource.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace platform
{

namespace
{
// The attached sources. The audio thread holds the lock while it mixes, so a detach waits for the block in progress.
struct SMixSources
{
    std::mutex lock;
    std::vector<IAudioMixSource*> list;
};

SMixSources& mixSources()
{
    static SMixSources sources;
    return sources;
}
} // namespace

void CAudioOutputUnit::attachMixSource(IAudioMixSource* source)
{
    if (!source)
        return;
    SMixSources& sources = mixSources();
    std::lock_guard<std::mutex> hold(sources.lock);
    if (std::find(sources.list.begin(), sources.list.end(), source) == sources.list.end())
        sources.list.push_back(source);
}

void CAudioOutputUnit::detachMixSource(IAudioMixSource* source)
{
    SMixSources& sources = mixSources();
    std::lock_guard<std::mutex> hold(sources.lock);
    sources.list.erase(std::remove(sources.list.begin(), sources.list.end(), source), sources.list.end());
}
CAudioOutputUnit::~CAudioOutputUnit()
{
    close();
}

bool CAudioOutputUnit::openDevice(int sampleRate, int bufferFrames)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.userdata = this;
    want.callback = [](void* user, Uint8* stream, int bytes)
    { static_cast<CAudioOutputUnit*>(user)->render(reinterpret_cast<int16_t*>(stream), bytes / 4); };
    SDL_AudioSpec have;
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    m_bufferFrames = have.samples;
    m_sampleRate = have.freq;
    return true;
}

void CAudioOutputUnit::render(int16_t* frames, int frameCount)
{
    if (m_paced)
        CAudioPacer::shared().beforeRender(frameCount);
    while (frameCount > 0)
    {
        const int block = m_renderFrames > 0 ? std::min(frameCount, m_renderFrames) : frameCount;
        m_callback(m_user, frames, block);
        {
            SMixSources& sources = mixSources();
            std::lock_guard<std::mutex> hold(sources.lock);
            for (IAudioMixSource* source : sources.list)
                source->mixInto(frames, block);
        }
        frames += 2 * block;
        frameCount -= block;
    }
}

bool CAudioOutputUnit::open(int sampleRate, int bufferFrames, int renderFrames, RenderCallback callback, void* user)
{
    close();
    if (!callback)
        return false;
    m_callback = callback;
    m_user = user;
    m_renderFrames = renderFrames;
    if (openDevice(sampleRate, bufferFrames))
        return true;
    std::fprintf(stderr, "garvo4: no audio output (%s); using the dummy audio driver\n", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = openDevice(sampleRate, bufferFrames);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

void CAudioOutputUnit::start()
{
    if (m_device == 0)
        return;
    // SDL's unpause takes the device's lock, which a running audio thread waiting for the clock holds: let it go on
    // first. A capture to disk then keeps pace with the program's virtual clock again, from where the clock is.
    releasePacer();
    SDL_PauseAudioDevice(m_device, 0);
    m_running = true;
    m_paced = m_driver == "disk";
    if (m_paced)
        CAudioPacer::shared().deviceStarted(m_sampleRate, m_bufferFrames);
}

void CAudioOutputUnit::stop()
{
    if (m_device == 0)
        return;
    // An audio thread waiting for the clock must go on before SDL's pause can take the device's lock.
    releasePacer();
    SDL_PauseAudioDevice(m_device, 1);
    m_running = false;
}

void CAudioOutputUnit::releasePacer()
{
    if (m_paced)
        CAudioPacer::shared().deviceStopped();
    m_paced = false;
}

void CAudioOutputUnit::close()
{
    if (m_device == 0)
        return;
    releasePacer();
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = 0;
    m_running = false;
    m_driver.clear();
    m_bufferFrames = 0;
}

} // namespace platform
