/*
 * Animates the texture transform and colour of particles from two optional key tracks. At birth a
 * particle gets its own animation offset and length, varied by random draws. At each step these
 * and its age give an animation time in whole milliseconds, at which both tracks are sampled.
 * Texture keys are held until the next key, while colour keys can be blended. With neither track
 * set, nothing is drawn or changed.
 */
#include "engine/ps/PColorModel.h"

#include "engine/collada/SAnimationView.h"
#include "engine/ps/PSRandom.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace ps
{

PColorModel::PColorModel()
{
    registerPParameter(TextureTransformTrack, "TextureTransformTrack");
    registerPParameter(DiffuseColorTrack, "DiffuseColorTrack");
    registerPParameter(AnimKeyMappingType, "AnimKeyMappingType");
    registerPParameter(AnimOffset, "AnimOffset");
    registerPParameter(AnimOffsetVariation, "AnimOffsetVariation");
    registerPParameter(AnimLength, "AnimLength");
    registerPParameter(AnimLengthVariation, "AnimLengthVariation");
    registerPParameter(AnimScaleMultiplier, "AnimScaleMultiplier");
    registerPParameter(AnimScaleMultiplierVariation, "AnimScaleMultiplierVariation");
}

void PColorModel::initPColor(u32 first, u32 last)
{
    if (!TextureTransformTrack && !DiffuseColorTrack)
        return;
    PSRandom& random = getPRand();
    // The variation is relative to the value: offset 2 with variation 0.5 gives a spread of 1, so
    // draws from 0 to 1 place the result between 1.5 and 2.5.
    const f32 o = AnimOffset * AnimOffsetVariation;
    const f32 l = AnimLength * AnimLengthVariation;
    for (u32 i = first; i < last; ++i)
    {
        // A zero spread takes no draw, so these settings also decide which numbers later users of
        // the shared random source receive.
        const f32 d1 = o != 0.0f ? -o / 2.0f + o * random.draw() : 0.0f;
        const f32 d2 = l != 0.0f ? -l / 2.0f + l * random.draw() : 0.0f;
        Particles[i].AnimOffset = AnimOffset + d1;
        Particles[i].AnimLength = AnimLength + d2;
    }
}

s32 PColorModel::findStepKey(const s32* times, s32 count, s32 time)
{
    // Also covers an empty channel, and makes sure that the key at low is not after time when the
    // search starts.
    if (count < 2 || time < times[1])
        return 0;
    s32 low = 1;
    s32 high = count - 1;
    while (low < high)
    {
        // Rounding up is needed to end the loop: with high one above low, rounding down would pick
        // low again and never advance. For times 0, 10, 20, 30 and time 25, mid is 2 (20 fits),
        // then 3 (30 does not), and the answer is 2.
        const s32 mid = (low + high + 1) / 2;
        if (times[mid] <= time)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

void PColorModel::applyTextureTransform(SParticle& p, s32 time) const
{
    const collada::SAnimationView& view = *TextureTransformTrack;
    // offset u, offset v, rotation, scale u, scale v
    f32 value[5] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
    // Reads five floats, so the default value must hold all of them; components without a usable
    // channel keep these values.
    if (view.DefaultValue)
        std::memcpy(value, view.DefaultValue, sizeof(value));
    for (const collada::SAnimationChannel& channel : view.Channels)
    {
        // The low byte of the type picks the component, counted from 1; other channels are
        // skipped.
        const s32 component = channel.Type & 0xFF;
        if (channel.KeyCount < 1 || component < 1 || component > 5)
            continue;
        const s32 key = findStepKey(channel.Times, channel.KeyCount, time);
        std::memcpy(&value[component - 1], channel.Keys + static_cast<size_t>(key) * 4, 4);
    }
    // Two rows of three: each row is scaled by its own factor, rotated, and ends in its offset.
    // Without rotation and with scale 1 this is the identity plus the offsets.
    const f32 c = std::cos(value[2]);
    const f32 s = std::sin(value[2]);
    p.TexMatrix[0] = value[3] * c;
    p.TexMatrix[1] = -s * value[3];
    p.TexMatrix[2] = value[0];
    p.TexMatrix[3] = value[4] * s;
    p.TexMatrix[4] = value[4] * c;
    p.TexMatrix[5] = value[1];
}

void PColorModel::applyColour(SParticle& p, s32 time) const
{
    const collada::SAnimationChannel& channel = DiffuseColorTrack->main();
    const bool alphaOnly = channel.Type == collada::ECT_DIFFUSE_ALPHA;
    const u32 bytes = alphaOnly ? 1u : 4u;
    if (channel.KeyCount < 1)
        return;
    const s32 last = channel.KeyCount - 1;
    u8 out[4];
    // Times outside the keys hold the first or last colour, so the branch below always has a key
    // after the one it finds.
    if (time <= channel.Times[0] || last == 0)
        std::memcpy(out, channel.Keys, bytes);
    else if (time >= channel.Times[last])
        std::memcpy(out, channel.Keys + static_cast<size_t>(last) * bytes, bytes);
    else
    {
        const s32 key = findStepKey(channel.Times, channel.KeyCount, time);
        const u8* a = channel.Keys + static_cast<size_t>(key) * bytes;
        const u8* b = a + bytes;
        const s32 span = channel.Times[key + 1] - channel.Times[key];
        // Without interpolation, or between keys at equal times, t stays 0 and the earlier key
        // holds. For keys of 100 at 0 and 200 at 1000, time 250 gives t 0.25 and the value 125.
        const f32 t = channel.Interpolation != 0 && span > 0
                          ? static_cast<f32>(time - channel.Times[key]) / static_cast<f32>(span)
                          : 0.0f;
        for (u32 i = 0; i < bytes; ++i)
            out[i] = static_cast<u8>(static_cast<f32>(a[i]) + (static_cast<f32>(b[i]) - static_cast<f32>(a[i])) * t);
    }
    // An alpha track leaves red, green and blue as they were; a full key stores alpha last,
    // whereas SColor takes it first.
    if (alphaOnly)
        p.Color.setAlpha(out[0]);
    else
        p.Color = video::SColor(out[3], out[0], out[1], out[2]);
}

void PColorModel::applyPColor(u32 first, u32 last)
{
    if (!TextureTransformTrack && !DiffuseColorTrack)
        return;
    for (u32 i = first; i < last; ++i)
    {
        SParticle& p = Particles[i];
        f32 k;
        // A particle with no lifetime under the life-fraction mapping plays its offset alone.
        if (AnimKeyMappingType == 1)
            k = (p.LifeTime != 0.0f ? p.Age * p.AnimLength / p.LifeTime * AnimScaleMultiplier : 0.0f) + p.AnimOffset;
        else
            k = p.AnimOffset + p.Age;
        k *= 1000.0f;
        // Only NaN differs from itself. It and values beyond the s32 range must be caught before
        // the cast, whose result would be undefined.
        if (!(k == k))
            k = 0.0f;
        const s32 time = k >= 2147483647.0f ? 2147483647 : (k <= -2147483647.0f ? -2147483647 : static_cast<s32>(k));
        if (TextureTransformTrack)
            applyTextureTransform(p, time);
        if (DiffuseColorTrack)
            applyColour(p, time);
    }
}

} // namespace ps
} // namespace irr
