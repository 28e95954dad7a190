// The software mixer: every voice into a 32-bit stereo accumulator, saturated to 16-bit output.
#include "sound/DriverCallbackInterface.h"

#include "sound/DriverCallbackSourceInterface.h"
#include "sound/VazAlloc.h"

#include <algorithm>
#include <cstring>

namespace vaz
{

// Mixes the listed voices into 16-bit stereo. A mix runs in _FillBuffer under m_mixLock: it clears
// the 32-bit accumulator, publishes the listener and 3D settings in the statics, lets each listed
// voice add its samples, then saturates the sums. The setters write the members under the same
// lock, so a change takes effect with the next mix and not halfway through one. Voices enter the
// list through registerVoice and leave it through destroyVoice.
int DriverCallbackInterface::s_driverSampleRate = 32000;
float DriverCallbackInterface::s_listenerParameters[12] = {};
int DriverCallbackInterface::s_distanceModel = 2;
float DriverCallbackInterface::s_dopplerFactor = 1.0f;
float DriverCallbackInterface::s_alteredSpeedOfSound = 343.3f;
int DriverCallbackInterface::m_sWorkBufferCapacity = 0;
unsigned char* DriverCallbackInterface::m_sWorkBuffer = nullptr;
int DriverCallbackInterface::m_sMixingBufferCapacity = 0;
int32_t* DriverCallbackInterface::m_sMixingBuffer = nullptr;

DriverCallbackInterface::~DriverCallbackInterface()
{
    std::lock_guard<std::mutex> lock(m_mixLock);
    VazFree(m_sMixingBuffer);
    m_sMixingBuffer = nullptr;
    // Capacity goes to 0 with the pointer, because the growth tests look at the capacity alone.
    m_sMixingBufferCapacity = 0;
    VazFree(m_sWorkBuffer);
    m_sWorkBuffer = nullptr;
    m_sWorkBufferCapacity = 0;
    m_voices.clear();
}

bool DriverCallbackInterface::Init(void*)
{
    std::lock_guard<std::mutex> lock(m_mixLock);
    VazFree(m_sMixingBuffer);
    VazFree(m_sWorkBuffer);
    m_sMixingBuffer = nullptr;
    m_sMixingBufferCapacity = 0;
    m_sWorkBuffer = nullptr;
    m_sWorkBufferCapacity = 0;
    return true;
}

bool DriverCallbackInterface::GrowWorkBuffer(int bytes)
{
    if (bytes <= m_sWorkBufferCapacity)
        return true;
    // The old contents are dropped, not copied, so ask for the whole size before writing to the
    // area. A failed allocation leaves capacity 0, and the next call tries again.
    VazFree(m_sWorkBuffer);
    m_sWorkBuffer = static_cast<unsigned char*>(VazAlloc(static_cast<size_t>(bytes)));
    m_sWorkBufferCapacity = m_sWorkBuffer ? bytes : 0;
    return m_sWorkBuffer != nullptr;
}

void DriverCallbackInterface::Set3DParameter(int type, const void* value)
{
    if (!IsInitialized() || !value)
        return;
    // Type 2 is read as an int, the others as floats: one for types 0 and 1, three for 3 and 4,
    // six for 5 (forward, then up). An unknown type changes nothing.
    const auto* f = static_cast<const float*>(value);
    std::lock_guard<std::mutex> lock(m_mixLock);
    switch (type)
    {
    case 0:
        m_dopplerFactor = *f;
        break;
    case 1:
        m_speedOfSound = *f;
        break;
    case 2:
        m_distanceModel = *static_cast<const int*>(value);
        break;
    case 3:
        std::copy(f, f + 3, m_listenerPosition);
        break;
    case 4:
        std::copy(f, f + 3, m_listenerVelocity);
        break;
    case 5:
        std::copy(f, f + 3, m_listenerForward);
        std::copy(f + 3, f + 6, m_listenerUp);
        break;
    default:
        break;
    }
}

void DriverCallbackInterface::SetDefaultParameter()
{
    if (!IsInitialized())
        return;
    std::lock_guard<std::mutex> lock(m_mixLock);
    m_dopplerFactor = 1.0f;
    m_speedOfSound = 343.3f;
    m_distanceModel = 2;
    std::fill(m_listenerPosition, m_listenerPosition + 3, 0.0f);
    std::fill(m_listenerVelocity, m_listenerVelocity + 3, 0.0f);
    // Facing -Z with +Y up puts the listener's right, forward cross up, at +X.
    const float forward[3] = {0, 0, -1};
    const float up[3] = {0, 1, 0};
    std::copy(forward, forward + 3, m_listenerForward);
    std::copy(up, up + 3, m_listenerUp);
}

void DriverCallbackInterface::addVoice(DriverCallbackSourceInterface* voice)
{
    std::list<DriverCallbackSourceInterface*> node(1, voice); // the list node is made before the lock
    std::lock_guard<std::mutex> lock(m_mixLock);
    m_voices.splice(m_voices.end(), node);
}

bool DriverCallbackInterface::removeVoice(DriverCallbackSourceInterface* voice)
{
    std::list<DriverCallbackSourceInterface*> removed; // freed after the lock
    // Declared after the list, so it is destroyed first: the lock opens before the node is freed.
    std::lock_guard<std::mutex> lock(m_mixLock);
    auto it = std::find(m_voices.begin(), m_voices.end(), voice);
    if (it == m_voices.end())
        return false;
    removed.splice(removed.end(), m_voices, it);
    return true;
}

DriverSourceInterface* DriverCallbackInterface::registerVoice(DriverCallbackSourceInterface* voice)
{
    if (!voice)
        return nullptr;
    // A voice that got no buffer is listed all the same; its error state keeps FillBuffer from
    // mixing it.
    voice->Init();
    addVoice(voice);
    ++m_nextVoiceId;
    return voice;
}

void DriverCallbackInterface::destroyVoice(DriverSourceInterface* voice)
{
    if (!voice)
        return;
    // Unlist before freeing: once removeVoice has held the lock, the mix can no longer reach the
    // voice.
    removeVoice(static_cast<DriverCallbackSourceInterface*>(voice));
    VazDelete(voice);
}

int DriverCallbackInterface::GetVoiceCount()
{
    std::lock_guard<std::mutex> lock(m_mixLock);
    return static_cast<int>(m_voices.size());
}

void DriverCallbackInterface::_FillBuffer(short* dst, int frames)
{
    if (!dst || frames <= 0)
        return;
    // The audio thread grows the shared mixing buffer while Init or the destructor may free it on another thread:
    // the whole fill runs under the mixing lock, as they do.
    std::lock_guard<std::mutex> lock(m_mixLock);
    if (frames > m_sMixingBufferCapacity)
    {
        VazFree(m_sMixingBuffer);
        m_sMixingBuffer = static_cast<int32_t*>(VazAlloc(static_cast<size_t>(frames) * 8));
        m_sMixingBufferCapacity = m_sMixingBuffer ? frames : 0;
        if (!m_sMixingBuffer)
        {
            std::memset(dst, 0, static_cast<size_t>(frames) * 4); // silence rather than stale output
            return;
        }
    }
    int32_t* acc = m_sMixingBuffer;
    std::memset(acc, 0, static_cast<size_t>(frames) * 8);
    std::copy(m_listenerPosition, m_listenerPosition + 3, s_listenerParameters);
    std::copy(m_listenerVelocity, m_listenerVelocity + 3, s_listenerParameters + 3);
    std::copy(m_listenerForward, m_listenerForward + 3, s_listenerParameters + 6);
    std::copy(m_listenerUp, m_listenerUp + 3, s_listenerParameters + 9);
    s_distanceModel = m_distanceModel;
    s_dopplerFactor = m_dopplerFactor;
    // Dividing here spares the voices the factor: 2.0 turns 343.3 into 171.65, so a given velocity
    // counts twice as much. At 0 the plain speed avoids a division by zero, and the voices skip
    // the doppler step.
    s_alteredSpeedOfSound = m_dopplerFactor > 0.0f ? m_speedOfSound / m_dopplerFactor : m_speedOfSound;
    if (IsInitialized())
        for (DriverCallbackSourceInterface* voice : m_voices)
            voice->FillBuffer(acc, frames);
    // Two full-scale voices can sum to 65534, which a plain cast would wrap to -2; clamping gives
    // 32767.
    for (int i = 0; i < 2 * frames; ++i)
        dst[i] = static_cast<short>(std::clamp<int32_t>(acc[i], -32768, 32767));
}

} // namespace vaz
