// The software mixer against SDL_mixer 2 mixing the same voices (32: 16 mono, 16 stereo, 16-bit at 32 kHz, varied
// gains, looping) into 512-frame buffers of 16-bit stereo at 32 kHz. SDL_mixer mixes only in its device callback:
// SDL_OpenAudioDevice is interposed here, so its callback is taken and called from the benchmark thread like ours.
// Prints each side's CPU milliseconds per second of output and, last, "mixer ratio R" (ours / SDL_mixer's).
#include "sound/DriverCallbackSourceInterface.h"
#include "sound/DriverOffline.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace
{

const int kOutputRate = 32000;
const int kFrames = 512;

SDL_AudioCallback g_takenCallback = nullptr;
void* g_takenUserData = nullptr;
bool g_interpose = false;

double threadCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

struct SVoiceSpec
{
    int channels;
    float gain;
    std::vector<int16_t> samples; // a quarter second, looped
};

std::vector<SVoiceSpec> makeVoices(int count, int rate)
{
    std::vector<SVoiceSpec> voices;
    uint32_t x = 12345;
    for (int v = 0; v < count; ++v)
    {
        SVoiceSpec wanted;
        wanted.channels = v % 2 ? 2 : 1;
        wanted.gain = 0.25f + 0.7f * static_cast<float>(v) / static_cast<float>(count);
        wanted.samples.resize(static_cast<size_t>(rate / 4 * wanted.channels));
        for (int16_t& s : wanted.samples)
        {
            x = x * 1664525u + 1013904223u;
            s = static_cast<int16_t>((x >> 16) % 20000 - 10000);
        }
        voices.push_back(std::move(wanted));
    }
    return voices;
}

//! Our side: an offline driver whose voices are refilled outside the timed mix.
class COurMix
{
public:
    explicit COurMix(const std::vector<SVoiceSpec>& specs, int rate) : m_specs(specs)
    {
        for (const SVoiceSpec& wanted : specs)
        {
            vaz::DriverCallbackSourceInterface* voice = m_driver.CreateVoice(wanted.channels, rate, 16);
            voice->SetGain(wanted.gain);
            m_voices.push_back(voice);
            refill();
            voice->Play();
        }
    }
    void refill()
    {
        for (size_t i = 0; i < m_voices.size(); ++i)
            while (m_voices[i]->NeedData())
                m_voices[i]->UploadData(m_specs[i].samples.data(), static_cast<int>(m_specs[i].samples.size() * 2));
    }
    //! CPU ms spent mixing `seconds` of output.
    double run(double seconds)
    {
        const int calls = static_cast<int>(seconds * kOutputRate / kFrames);
        double spent = 0.0;
        for (int i = 0; i < calls; ++i)
        {
            const double t0 = threadCpuMs();
            m_driver.FillBuffer(m_out, kFrames);
            spent += threadCpuMs() - t0;
            refill();
        }
        return spent;
    }

private:
    const std::vector<SVoiceSpec>& m_specs;
    vaz::DriverOffline m_driver;
    std::vector<vaz::DriverCallbackSourceInterface*> m_voices;
    short m_out[kFrames * 2];
};

//! SDL_mixer's side: the same samples as device-format chunks (mono duplicated to stereo), looping forever.
class CSdlMix
{
public:
    explicit CSdlMix(const std::vector<SVoiceSpec>& specs)
    {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        g_interpose = true;
        m_open = Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 2, kFrames, nullptr, 0) == 0;
        g_interpose = false;
        if (!m_open || !g_takenCallback)
            return;
        Mix_AllocateChannels(static_cast<int>(specs.size()));
        for (size_t i = 0; i < specs.size(); ++i)
        {
            const SVoiceSpec& wanted = specs[i];
            std::vector<int16_t> stereo;
            if (wanted.channels == 2)
                stereo = wanted.samples;
            else
                for (int16_t s : wanted.samples)
                {
                    // The centred pan of our mono voices: both sides at 11585 / 16384.
                    const int16_t panned = static_cast<int16_t>((11585 * s) >> 14);
                    stereo.push_back(panned);
                    stereo.push_back(panned);
                }
            m_data.push_back(stereo);
            Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(m_data.back().data()),
                                                 static_cast<Uint32>(m_data.back().size() * 2));
            m_chunks.push_back(chunk);
            Mix_Volume(static_cast<int>(i), static_cast<int>(wanted.gain * MIX_MAX_VOLUME));
            Mix_PlayChannel(static_cast<int>(i), chunk, -1);
        }
    }
    ~CSdlMix()
    {
        if (!m_open)
            return;
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : m_chunks)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    bool ready() const { return m_open && g_takenCallback; }
    double run(double seconds)
    {
        const int calls = static_cast<int>(seconds * kOutputRate / kFrames);
        double spent = 0.0;
        for (int i = 0; i < calls; ++i)
        {
            const double t0 = threadCpuMs();
            g_takenCallback(g_takenUserData, m_out, kFrames * 4);
            spent += threadCpuMs() - t0;
        }
        return spent;
    }

private:
    bool m_open = false;
    std::vector<std::vector<int16_t>> m_data;
    std::vector<Mix_Chunk*> m_chunks;
    Uint8 m_out[kFrames * 4];
};

//! CPU ms per second of output, the best of several runs.
template <class Mix> double msPerSecond(Mix& mix, double seconds = 4.0, int runs = 5)
{
    double best = 1e30;
    for (int r = 0; r < runs; ++r)
        best = std::min(best, mix.run(seconds) / seconds);
    return best;
}

std::vector<SVoiceSpec>& mainVoices()
{
    static std::vector<SVoiceSpec> voices = makeVoices(32, kOutputRate);
    return voices;
}

void BM_OurMixer32Voices(benchmark::State& state)
{
    COurMix mix(mainVoices(), kOutputRate);
    for (auto _ : state)
        state.SetIterationTime(mix.run(kFrames / static_cast<double>(kOutputRate)) / 1000.0);
}
BENCHMARK(BM_OurMixer32Voices)->UseManualTime();

void BM_SdlMixer32Voices(benchmark::State& state)
{
    CSdlMix mix(mainVoices());
    if (!mix.ready())
    {
        state.SkipWithError("SDL_mixer could not be opened");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(mix.run(kFrames / static_cast<double>(kOutputRate)) / 1000.0);
}
BENCHMARK(BM_SdlMixer32Voices)->UseManualTime();

} // namespace

//! Takes SDL_mixer's device callback instead of opening a device; other callers get the real device.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed_changes)
{
    if (g_interpose)
    {
        g_takenCallback = desired->callback;
        g_takenUserData = desired->userdata;
        if (obtained)
        {
            *obtained = *desired;
            obtained->size = static_cast<Uint32>(desired->samples) * 4;
        }
        return 1000; // an id no real device has; SDL ignores calls on it
    }
    using Real = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    return real ? real(device, iscapture, desired, obtained, allowed_changes) : 0;
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    COurMix ours(mainVoices(), kOutputRate);
    const double oursMs = msPerSecond(ours);
    double theirsMs = 0.0;
    {
        CSdlMix theirs(mainVoices());
        if (!theirs.ready())
        {
            std::printf("SDL_mixer could not be opened\n");
            return 1;
        }
        theirsMs = msPerSecond(theirs);
    }
    const std::vector<SVoiceSpec> small = makeVoices(8, 22050);
    COurMix oursSmall(small, 22050);
    const double smallMs = msPerSecond(oursSmall);
    std::printf("ours, 32 voices at 32000 Hz: %.3f ms CPU per second of output\n", oursMs);
    std::printf("SDL_mixer, 32 voices at 32000 Hz: %.3f ms CPU per second of output\n", theirsMs);
    std::printf("ours, 8 voices at 22050 Hz (resampled): %.3f ms CPU per second of output\n", smallMs);
    std::printf("mixer ratio %.3f\n", theirsMs > 0.0 ? oursMs / theirsMs : 0.0);
    benchmark::Shutdown();
    return 0;
}
