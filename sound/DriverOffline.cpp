// The mixer without an output device.
#include "sound/DriverOffline.h"

#include "sound/DecoderInterface.h"
#include "sound/DriverCallbackSourceInterface.h"
#include "sound/VazAlloc.h"

namespace vaz
{

// Sets up the mixer completely in the constructor, so voices can be created straight away.
// CreateVoice only packs its arguments into a TrackParams and goes through CreateDriverSource,
// which registers the voice with the shared mix lock.
DriverOffline::DriverOffline()
{
    Init(nullptr);
    s_driverSampleRate = 32000;
    setInitialized(true);
    SetDefaultParameter();
}

DriverOffline::~DriverOffline()
{
    // The loop walks a copy, so that destroying a voice may change m_voices without invalidating
    // the iteration.
    const std::list<DriverCallbackSourceInterface*> voices(m_voices);
    for (DriverCallbackSourceInterface* voice : voices)
        DestroyDriverSource(voice);
}

DriverSourceInterface* DriverOffline::CreateDriverSource(const void* format, const void* params, int)
{
    return registerVoice(VazNew<DriverCallbackSourceInterface>(
        static_cast<const TrackParams*>(format), static_cast<const int*>(params), m_nextVoiceId, &m_mixLock));
}

void DriverOffline::DestroyDriverSource(DriverSourceInterface* voice)
{
    destroyVoice(voice);
}

DriverCallbackSourceInterface* DriverOffline::CreateVoice(int channels, int sampleRate, int bitsPerSample,
                                                          const int* buffers)
{
    TrackParams format;
    format.channels = channels;
    format.sampleRate = sampleRate;
    format.bitsPerSample = bitsPerSample;
    // The nominal length is one second: at 22050 Hz the format states 22050 frames.
    format.frames = sampleRate;
    return static_cast<DriverCallbackSourceInterface*>(CreateDriverSource(&format, buffers, 0));
}

} // namespace vaz
