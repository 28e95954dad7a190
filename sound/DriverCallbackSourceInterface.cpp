// The software mixer's voice: buffer ring hand-over, gain ramp, resampling and the 3D gains of mono voices.
#include "sound/DriverCallbackSourceInterface.h"

#include "sound/DriverCallbackInterface.h"
#include "sound/VazAlloc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vaz
{
namespace
{

// Adds one voice's 16-bit samples to the stereo accumulator, scaled by its gains. The feeding
// thread asks NeedData and copies a block in with UploadData; the mix drains the blocks in
// FillBuffer, and each block's free flag says which side may touch it. FillBuffer folds
// resampling, pitch and (for mono) doppler into one rate, then mixes directly at rate 1.0 or
// through the shared work area otherwise. Gains, rates and positions are fixed point with 14
// fraction bits, so 16384 is 1.0. Init must run first, and FillBuffer relies on its caller holding
// the mix lock.
const int kOne = 16384;
const int kRampFrames = 128;

float length3(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

float dot3(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

int toQ14Capped(double gain)
{
    // NaN and negatives give silence; the cap keeps gain products within 32 bits.
    if (!(gain > 0.0))
        return 0;
    const double q = gain * kOne;
    // A gain of 1.5 gives 24576. The cap is just under 4.0, and its product with a 16-bit sample,
    // at most 2147450880 in size, still fits an int.
    return q >= 65535.0 ? 65535 : static_cast<int>(q);
}

} // namespace

//! The gain ramp of one call: after each of the first 128 frames mixed, current moves by step; the last step
//! lands on the target, so a ramp always ends at the gain asked for.
struct DriverCallbackSourceInterface::SRamp
{
    int current[2];
    int target[2];
    int step[2];
    int framesLeft;

    SRamp(int currentLeft, int currentRight, int targetLeft, int targetRight)
        : current{currentLeft, currentRight}, target{targetLeft, targetRight},
          step{(targetLeft - currentLeft) / kRampFrames, (targetRight - currentRight) / kRampFrames},
          framesLeft(step[0] || step[1] ? kRampFrames : 0)
    {
    }
    // A fade-in starts with both gains at 0, so the frames left count as well; testing the gains
    // alone would keep such a ramp from ever advancing in mixInterpolated.
    bool audible() const { return framesLeft > 0 || current[0] != 0 || current[1] != 0; }
    void advance()
    {
        if (framesLeft <= 0)
            return;
        current[0] += step[0];
        current[1] += step[1];
        if (--framesLeft == 0)
        {
            // The integer division drops a remainder: going from 0 to 1000 moves by 7 and stands
            // at 896 after 128 steps, so the last step puts the target itself in place.
            if (step[0])
                current[0] = target[0];
            if (step[1])
                current[1] = target[1];
        }
    }
};

DriverCallbackSourceInterface::DriverCallbackSourceInterface(const TrackParams* format, const int* bufferCount, int id,
                                                             std::mutex* mixLock)
    : m_mixLock(mixLock), m_requestedBuffers(bufferCount ? *bufferCount : 3), m_id(id)
{
    if (format)
        m_trackParams = *format;
}

DriverCallbackSourceInterface::~DriverCallbackSourceInterface()
{
    Cleanup();
}

bool DriverCallbackSourceInterface::Init()
{
    m_gain = kOne;
    m_pitch = kOne;
    const int outputRate =
        DriverCallbackInterface::s_driverSampleRate > 0 ? DriverCallbackInterface::s_driverSampleRate : 32000;
    // Source frames per output frame: 48000 Hz into 32000 gives 24576, or 1.5. The shift is done
    // in 64 bits because 192000 << 14 no longer fits an int.
    m_resampleStep = static_cast<int>((static_cast<int64_t>(m_trackParams.sampleRate) << 14) / outputRate);
    m_3d.Reset();
    m_dopplerPitch = kOne;
    m_writeIndex = 0;
    m_readIndex = 0;
    m_byteOffset = 0;

    Cleanup();
    const int64_t frameBytes = static_cast<int64_t>(m_trackParams.channels) * (m_trackParams.bitsPerSample / 8);
    // 250 ms of samples, then cut to whole frames: 22050 Hz stereo gives 22050 bytes, and the
    // remainder of 2 is taken off to leave 22048, so no block ends in half a frame.
    int64_t bytes = static_cast<int64_t>(m_trackParams.bitsPerSample / 8) *
                    (static_cast<int64_t>(m_trackParams.sampleRate) * m_trackParams.channels * 250 / 1000);
    if (frameBytes > 0)
        bytes -= bytes % frameBytes;
    const int requested = std::max(0, m_requestedBuffers);
    m_buffers.reset(requested > 0 ? new (std::nothrow) DriverBuffer[requested] : nullptr);
    m_bufferCount = 0;
    for (int i = 0; m_buffers && i < requested && bytes > 0 && bytes <= 0x7fffffff; ++i)
    {
        auto* data = static_cast<unsigned char*>(VazAlloc(static_cast<size_t>(bytes)));
        if (!data)
            continue; // left out of the ring
        DriverBuffer& b = m_buffers[m_bufferCount++];
        b.data = data;
        b.capacity = static_cast<int>(bytes);
        b.used = 0;
        b.position = 0;
        b.free.store(true, std::memory_order_relaxed);
    }
    if (m_bufferCount == 0)
        m_state = VOICE_ERROR;
    return m_bufferCount > 0;
}

void DriverCallbackSourceInterface::Cleanup()
{
    for (int i = 0; i < m_bufferCount; ++i)
    {
        VazFree(m_buffers[i].data);
        m_buffers[i].data = nullptr;
    }
    m_bufferCount = 0;
}

void DriverCallbackSourceInterface::emptyRing()
{
    for (int i = 0; i < m_bufferCount; ++i)
    {
        m_buffers[i].used = 0;
        m_buffers[i].position = 0;
        m_buffers[i].free.store(true, std::memory_order_release);
    }
    m_writeIndex = 0;
    m_readIndex = 0;
    m_byteOffset = 0;
}

void DriverCallbackSourceInterface::Play()
{
    std::lock_guard<std::mutex> lock(*m_mixLock);
    if (m_state != VOICE_ERROR)
        m_state = VOICE_PLAYING;
}

void DriverCallbackSourceInterface::Pause()
{
    std::lock_guard<std::mutex> lock(*m_mixLock);
    if (m_state == VOICE_PLAYING)
        m_state = VOICE_PAUSED;
}

void DriverCallbackSourceInterface::Stop()
{
    std::lock_guard<std::mutex> lock(*m_mixLock);
    if (m_state == VOICE_ERROR)
        return;
    m_state = VOICE_STOPPED;
    emptyRing();
}

void DriverCallbackSourceInterface::Reset()
{
    std::lock_guard<std::mutex> lock(*m_mixLock);
    if (m_bufferCount == 0)
        return;
    m_state = VOICE_IDLE;
    emptyRing();
}

int DriverCallbackSourceInterface::GetState()
{
    std::lock_guard<std::mutex> lock(*m_mixLock);
    // m_state itself stays VOICE_PLAYING, so the next upload is heard without another Play.
    if (m_state == VOICE_PLAYING && m_bufferCount > 0 && m_buffers[m_readIndex].free.load(std::memory_order_acquire))
        return VOICE_STOPPED; // run dry
    return m_state;
}

bool DriverCallbackSourceInterface::NeedData()
{
    if (m_state == VOICE_ERROR || m_bufferCount == 0)
        return false;
    // Looks one past the write block, so a caller that asks first leaves a block unfilled: with
    // three, NeedData is true for two uploads, then false until the mix hands a block back.
    return m_buffers[(m_writeIndex + 1) % m_bufferCount].free.load(std::memory_order_acquire);
}

void DriverCallbackSourceInterface::UploadData(const void* src, int bytes)
{
    if (m_state == VOICE_ERROR || m_bufferCount == 0 || !src || bytes <= 0)
        return;
    DriverBuffer& b = m_buffers[m_writeIndex];
    if (!b.free.load(std::memory_order_acquire))
        return;
    const int count = std::min(bytes, b.capacity);
    std::memcpy(b.data, src, static_cast<size_t>(count));
    b.used = count;
    b.position = 0;
    // Must stay the last write to the block: the release store is what lets the mix see the
    // samples, used and position complete.
    b.free.store(false, std::memory_order_release);
    m_writeIndex = (m_writeIndex + 1) % m_bufferCount;
}

void DriverCallbackSourceInterface::SetGain(float gain)
{
    const int q = gain > 1.0f ? kOne : gain < 0.0f ? 0 : static_cast<int>(gain * kOne);
    std::lock_guard<std::mutex> lock(*m_mixLock);
    m_gain = q;
}

void DriverCallbackSourceInterface::SetPitch(float pitch)
{
    const int q = pitch > 2.0f ? 2 * kOne : pitch <= 0.0f ? 1 : static_cast<int>(pitch * kOne);
    std::lock_guard<std::mutex> lock(*m_mixLock);
    m_pitch = q;
}

void DriverCallbackSourceInterface::Set3DParameter(int type, const void* value)
{
    if (!value)
        return;
    const auto* f = static_cast<const float*>(value);
    std::lock_guard<std::mutex> lock(*m_mixLock);
    switch (type)
    {
    case 0:
        m_3d.relative = *static_cast<const int*>(value);
        break;
    case 1:
        m_3d.maxDistance = *f;
        break;
    case 2:
        m_3d.referenceDistance = *f;
        break;
    case 3:
        m_3d.rolloffFactor = *f;
        break;
    case 4:
        m_3d.coneInnerAngle = *f;
        break;
    case 5:
        m_3d.coneOuterAngle = *f;
        break;
    case 6:
        m_3d.coneOuterGain = *f;
        break;
    case 8:
        std::copy(f, f + 3, m_3d.position);
        break;
    case 9:
        std::copy(f, f + 3, m_3d.velocity);
        break;
    case 10:
        std::copy(f, f + 3, m_3d.direction);
        break;
    default:
        break;
    }
}

// Pan runs from 0 (left) over 0.5 (centre) to 1 (right) and comes from the cosine between the
// direction to the voice and the listener's right: cosine 0 gives 0.5. A relative voice is already
// in listener axes, so x over length is that cosine. A voice at the listener's own position has no
// direction and stays centred.
void DriverCallbackSourceInterface::GetStereoPanning(int& left, int& right) const
{
    const float* listener = DriverCallbackInterface::s_listenerParameters;
    float pan = 0.5f;
    if (m_3d.relative)
    {
        const float len = length3(m_3d.position);
        if (len > 0.0f)
            pan = (m_3d.position[0] / len + 1.0f) * 0.5f;
    }
    else
    {
        const float v[3] = {m_3d.position[0] - listener[0], m_3d.position[1] - listener[1],
                            m_3d.position[2] - listener[2]};
        const float* fwd = listener + 6;
        const float* up = listener + 9;
        const float r[3] = {fwd[1] * up[2] - fwd[2] * up[1], fwd[2] * up[0] - fwd[0] * up[2],
                            fwd[0] * up[1] - fwd[1] * up[0]};
        const float lv = length3(v);
        const float lr = length3(r);
        if (lv > 0.0f && lr > 0.0f)
            pan = (dot3(v, r) / (lv * lr) + 1.0f) * 0.5f;
    }
    // Rounding can push the pan just outside 0..1, where the square roots would fail.
    pan = std::clamp(pan, 0.0f, 1.0f);
    if (pan != pan)
        pan = 0.5f;
    // Square roots keep the summed power constant: the centre gives 11585 on both sides, about
    // 0.707 each, where plain halves would sound weaker in the middle.
    left = static_cast<int>(std::sqrt(1.0f - pan) * kOne);
    right = static_cast<int>(std::sqrt(pan) * kOne);
}

// Odd models use the raw distance, and the even one after each the distance held between reference
// and maximum; 1 and 2 fall off inversely, 3 and 4 linearly, 5 and 6 by a power, and other numbers
// give full gain. With reference 1, maximum 10, rolloff 1 and distance 4, model 2 gives 1 / (1 +
// 3) = 0.25, or 4096.
int DriverCallbackSourceInterface::GetDistanceGain() const
{
    const float* listener = DriverCallbackInterface::s_listenerParameters;
    float d;
    if (m_3d.relative)
        d = length3(m_3d.position);
    else
    {
        const float v[3] = {m_3d.position[0] - listener[0], m_3d.position[1] - listener[1],
                            m_3d.position[2] - listener[2]};
        d = length3(v);
    }
    const double ref = m_3d.referenceDistance;
    const double max = m_3d.maxDistance;
    const double k = m_3d.rolloffFactor;
    const double dc = std::min(std::max(static_cast<double>(d), ref), max);
    double gain = 1.0;
    switch (DriverCallbackInterface::s_distanceModel)
    {
    case 1:
    case 2:
    {
        const double dist = DriverCallbackInterface::s_distanceModel == 1 ? d : dc;
        const double denominator = ref + k * (dist - ref);
        gain = denominator > 0.0 ? ref / denominator : 1.0;
        break;
    }
    case 3:
    case 4:
    {
        const double dist = DriverCallbackInterface::s_distanceModel == 3 ? d : dc;
        gain = max - ref > 0.0 ? std::max(0.0, 1.0 - k * (dist - ref) / (max - ref)) : 1.0;
        break;
    }
    case 5:
    case 6:
    {
        const double dist = DriverCallbackInterface::s_distanceModel == 5 ? d : dc;
        gain = k > 0.0 && ref > 0.0 ? std::pow(dist / ref, -k) : 1.0;
        break;
    }
    default:
        break;
    }
    return toQ14Capped(gain);
}

int DriverCallbackSourceInterface::GetConeGain() const
{
    if (m_3d.coneInnerAngle >= 360.0f ||
        (m_3d.direction[0] == 0.0f && m_3d.direction[1] == 0.0f && m_3d.direction[2] == 0.0f))
        return kOne;
    const float* listener = DriverCallbackInterface::s_listenerParameters;
    float v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = m_3d.relative ? -m_3d.position[i] : listener[i] - m_3d.position[i];
    const double dv = dot3(m_3d.direction, v);
    const double v2 = dot3(v, v);
    const double d2 = dot3(m_3d.direction, m_3d.direction);
    if (v2 <= 0.0 || d2 <= 0.0)
        return kOne;
    // Rounding can put the cosine above 1, where arccos gives NaN.
    const double cosine = std::min(1.0, std::sqrt(dv * dv / (v2 * d2)));
    double angle = std::acos(cosine) * 180.0 / M_PI;
    // Squaring the dot product lost its sign, so acos gave 0 to 90 degrees; a listener behind the
    // voice is mirrored, and 60 becomes 120.
    if (dv < 0.0)
        angle = 180.0 - angle;
    const double halfInner = m_3d.coneInnerAngle / 2.0;
    const double halfOuter = m_3d.coneOuterAngle / 2.0;
    double gain;
    if (angle <= halfInner)
        gain = 1.0;
    else if (angle >= halfOuter)
        gain = m_3d.coneOuterGain;
    else
    {
        const double divisor = halfOuter - halfInner;
        // Blends from 1.0 at the inner edge to the outer gain at the outer one: half angles 30 and
        // 90, outer gain 0.5 and angle 60 give (30 + 0.5 * 30) / 60 = 0.75.
        gain = divisor > 0.0 ? (halfOuter - angle + m_3d.coneOuterGain * (angle - halfInner)) / divisor : 1.0;
    }
    return toQ14Capped(gain);
}

// h and g are the voice's and the listener's speeds along the line from voice to listener, still
// multiplied by its length, as is c; the length cancels in the ratio, which equals (c - g) / (c -
// h). A voice approaching at a tenth of the speed of sound with the listener at rest gives 1 /
// 0.9, about 18204.
void DriverCallbackSourceInterface::UpdateDopplerPitch()
{
    if (!(DriverCallbackInterface::s_dopplerFactor > 0.0f))
        return;
    const float* listener = DriverCallbackInterface::s_listenerParameters;
    float v[3];
    double g;
    if (m_3d.relative)
    {
        for (int i = 0; i < 3; ++i)
            v[i] = -m_3d.position[i];
        g = 0.0;
    }
    else
    {
        for (int i = 0; i < 3; ++i)
            v[i] = listener[i] - m_3d.position[i];
        g = dot3(v, listener + 3);
    }
    const double h = dot3(v, m_3d.velocity);
    const double c = length3(v) * static_cast<double>(DriverCallbackInterface::s_alteredSpeedOfSound);
    // Not positive when the voice sits on the listener or approaches at the speed of sound or
    // faster; the ratio has no meaning there, and the pitch goes back to 1.0.
    if (c - h > 0.0)
    {
        const double ratio = (h - std::min(g, c)) / (c - h) + 1.0;
        m_dopplerPitch = ratio > 2.9 ? 47513 : ratio < 0.001 ? 16 : static_cast<int>(ratio * kOne);
    }
    else
        m_dopplerPitch = kOne;
}

// Hands the drained block back and moves on; true when the next one is filled. The old block must
// not be touched after the store, as the feeding thread may refill it at once.
bool DriverCallbackSourceInterface::advanceReadBuffer()
{
    m_buffers[m_readIndex].free.store(true, std::memory_order_release);
    m_readIndex = (m_readIndex + 1) % m_bufferCount;
    return !m_buffers[m_readIndex].free.load(std::memory_order_acquire);
}

void DriverCallbackSourceInterface::FillBuffer(int32_t* acc, int frames)
{
    if (m_state != VOICE_PLAYING || m_bufferCount == 0 || m_buffers[m_readIndex].free.load(std::memory_order_acquire))
        return;
    if (m_trackParams.bitsPerSample != 16 || (m_trackParams.channels != 1 && m_trackParams.channels != 2))
        return;
    const bool mono = m_trackParams.channels == 1;
    const int64_t base = (static_cast<int64_t>(m_resampleStep) * m_pitch) >> 14;
    int64_t rate = base;
    if (mono)
    {
        UpdateDopplerPitch();
        rate = (static_cast<int64_t>(m_dopplerPitch) * base) >> 14;
    }
    if (rate <= 0)
        return;
    SRamp ramp = mono ? monoRamp() : SRamp(m_currentGainLeft, m_currentGainLeft, m_gain, m_gain);
    if (rate == kOne)
        mixDirect(acc, frames, ramp);
    else
        mixInterpolated(acc, frames, rate, ramp);
    // Kept for the next call, so that its ramp starts from the gain reached here and not from the
    // target.
    m_currentGainLeft = ramp.current[0];
    m_currentGainRight = ramp.current[1];
}

void DriverCallbackSourceInterface::mixDirect(int32_t* acc, int frames, SRamp& ramp)
{
    // Mono sends its one sample to both sides with their own gains; stereo scales each side by the one gain (the
    // ramp's two halves stay equal).
    const int channels = m_trackParams.channels;
    const int last = channels - 1;
    DriverBuffer* b = &m_buffers[m_readIndex];
    // An interpolated mix may have left a fraction in the position; rounding up to the next whole
    // frame takes 24576 (frame 1.5) to 32768 (frame 2).
    if (b->position & 16383)
        b->position = (b->position | 16383) + 1;
    int mixed = 0;
    while (mixed < frames)
    {
        b = &m_buffers[m_readIndex];
        const int64_t inBuffer = b->used / (2 * channels);
        const int64_t pos = b->position >> 14;
        // The rounding above can put pos at the end of the block; the count is then 0 and the loop
        // moves on to the next one.
        const int count = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(frames - mixed, inBuffer - pos)));
        const auto* s = reinterpret_cast<const int16_t*>(b->data) + pos * channels;
        int32_t* out = acc + 2 * mixed;
        int i = 0;
        for (; i < count && ramp.framesLeft > 0; ++i)
        {
            out[2 * i] += (ramp.current[0] * s[channels * i]) >> 14;
            out[2 * i + 1] += (ramp.current[1] * s[channels * i + last]) >> 14;
            ramp.advance();
        }
        // Past the ramp the gains are constant: a plain loop the compiler can vectorise.
        const int left = ramp.current[0];
        const int right = ramp.current[1];
        if (left != 0 || right != 0)
        {
            if (channels == 1)
                for (; i < count; ++i)
                {
                    out[2 * i] += (left * s[i]) >> 14;
                    out[2 * i + 1] += (right * s[i]) >> 14;
                }
            else
                for (int k = 2 * i; k < 2 * count; ++k)
                    out[k] += (left * s[k]) >> 14; // both halves of a stereo ramp are equal
        }
        mixed += count;
        // A block used up exactly goes back now, not at the next mix. With no filled block to
        // follow, the rest of the accumulator is left as it was, which is silence from this voice.
        if (pos + count >= inBuffer)
        {
            if (!advanceReadBuffer())
                break;
        }
        else
            b->position += static_cast<int64_t>(count) << 14;
    }
}

// Copies consecutive frames from the ring into dst and moves the read position by advance. That is
// not the number of frames copied, because the interpolation also looks at frames beyond its last
// position. Returns the bytes written, fewer than wanted when the ring runs dry.
int DriverCallbackSourceInterface::GetWorkData(unsigned char* dst, int bytesWanted, int64_t advance)
{
    if (m_buffers[m_readIndex].free.load(std::memory_order_acquire))
        return 0;
    const int frameBytes = m_trackParams.channels * (m_trackParams.bitsPerSample / 8);
    int copied = 0;
    while (true)
    {
        DriverBuffer& b = m_buffers[m_readIndex];
        const int64_t start = (b.position >> 14) * frameBytes;
        const int left = static_cast<int>(std::max<int64_t>(0, b.used - start));
        const int want = bytesWanted - copied;
        if (want < left)
        {
            std::memcpy(dst + copied, b.data + start, static_cast<size_t>(want));
            b.position += advance;
            return bytesWanted;
        }
        if (left > 0)
            std::memcpy(dst + copied, b.data + start, static_cast<size_t>(left));
        copied += left;
        b.position += advance;
        const int64_t lengthQ14 = (static_cast<int64_t>(b.used) << 14) / frameBytes;
        if (b.position < lengthQ14)
        {
            // The position stays in this buffer: one more frame for the interpolation, from the next buffer only
            // when that one is filled (else the audio thread would read a buffer the main thread may be writing).
            if (copied < bytesWanted)
            {
                const DriverBuffer& next = m_buffers[(m_readIndex + 1) % m_bufferCount];
                if (&next != &b && !next.free.load(std::memory_order_acquire) && next.used >= frameBytes)
                    std::memcpy(dst + copied, next.data, static_cast<size_t>(frameBytes));
                else if (copied >= frameBytes)
                    std::memmove(dst + copied, dst + copied - frameBytes, static_cast<size_t>(frameBytes));
                else
                    std::memset(dst + copied, 0, static_cast<size_t>(frameBytes));
                copied += frameBytes;
            }
            return copied;
        }
        // The part of the step beyond this block's end carries over: at frame 90 of 100 with 25 to
        // go, the next block starts 15 frames in.
        advance = lengthQ14 > 0 ? b.position % lengthQ14 : 0;
        if (!advanceReadBuffer() || copied >= bytesWanted)
            return copied;
    }
}

int64_t DriverCallbackSourceInterface::fetchForInterpolation(int frames, int64_t rate, int frameBytes,
                                                             int64_t& fraction)
{
    // Two extra frames: one because the start may lie between frames, one as right-hand neighbour
    // of the last output. 256 frames at rate 24576 need 384 + 2 = 386.
    const int64_t need = ((static_cast<int64_t>(frames) * rate) >> 14) + 2;
    // The work area is sized for stereo frames whatever the voice (4 bytes a frame).
    if (need * 4 > 0x7fffffff || !DriverCallbackInterface::GrowWorkBuffer(static_cast<int>(need * 4)))
        return 0;
    // Taken before GetWorkData, which moves the position.
    fraction = m_buffers[m_readIndex].position & 16383;
    const int got = GetWorkData(DriverCallbackInterface::m_sWorkBuffer, static_cast<int>(need * frameBytes),
                                static_cast<int64_t>(frames) * rate);
    const int64_t fetched = got / frameBytes;
    int64_t produce = (fetched << 14) / rate;
    produce = produce < frames ? std::max<int64_t>(0, produce - 1) : frames;
    // Never read past the frames fetched.
    const int64_t room = (fetched - 1) * 16384 - 1 - fraction;
    return std::min(produce, room >= 0 ? room / rate + 1 : 0);
}

DriverCallbackSourceInterface::SRamp DriverCallbackSourceInterface::monoRamp() const
{
    // Gain 16384, distance 8192 and cone 16384 give 8192; with a centred pan each side then aims
    // at 5792. The products are taken in 64 bits because two factors near the 65535 cap would
    // overflow an int.
    const int mixGain = static_cast<int>(
        ((static_cast<int64_t>((static_cast<int64_t>(m_gain) * GetDistanceGain()) >> 14)) * GetConeGain()) >> 14);
    int panLeft, panRight;
    GetStereoPanning(panLeft, panRight);
    return SRamp(m_currentGainLeft, m_currentGainRight,
                 static_cast<int>((static_cast<int64_t>(mixGain) * panLeft) >> 14),
                 static_cast<int>((static_cast<int64_t>(mixGain) * panRight) >> 14));
}

void DriverCallbackSourceInterface::mixInterpolated(int32_t* acc, int frames, int64_t rate, SRamp& ramp)
{
    const int channels = m_trackParams.channels;
    const int last = channels - 1;
    int64_t fraction = 0;
    const int64_t produce = fetchForInterpolation(frames, rate, 2 * channels, fraction);
    // Read after the fetch, which may have replaced the work area.
    const auto* work = reinterpret_cast<const int16_t*>(DriverCallbackInterface::m_sWorkBuffer);
    for (int64_t i = 0; i < produce; ++i)
    {
        const int64_t index = (fraction >> 14) * channels;
        const int64_t f = fraction & 16383;
        // Position 24576 is frame 1 with f = 8192, halfway: samples 100 and 200 give 150. For
        // mono, last is 0 and both sides read the same sample.
        const int l = work[index] + static_cast<int>((f * (work[index + channels] - work[index])) >> 14);
        const int r =
            work[index + last] + static_cast<int>((f * (work[index + channels + last] - work[index + last])) >> 14);
        if (ramp.audible())
        {
            acc[2 * i] += (ramp.current[0] * l) >> 14;
            acc[2 * i + 1] += (ramp.current[1] * r) >> 14;
            ramp.advance();
        }
        fraction += rate;
    }
}

} // namespace vaz
