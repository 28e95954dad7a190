/*
 * Turns animation keys into transform values and blends several such values into one. Key calls
 * read one key, or interpolate between two, and write a 3-float vector or a quaternion; blend
 * calls take an array of those values with one weight each and reduce it by running averages.
 * Forms with a trailing weight then move what the destination already holds towards that result,
 * so the destination must be initialised first. The track objects carry no playback state, which
 * lets one instance serve every animation of its kind.
 */
#include "engine/collada/CTransformTrackEx.h"

#include "engine/core/quaternion.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace collada
{

const CPositionEx CPositionEx::s_Instance;
const CPositionXEx CPositionXEx::s_Instance;
const CPositionYEx CPositionYEx::s_Instance;
const CPositionZEx CPositionZEx::s_Instance;
const CVector3dEx CVector3dEx::s_Instance;
const CQuaternionEx CQuaternionEx::s_Instance;
const CQuaternionAngleEx CQuaternionAngleEx::s_Instance;

namespace
{

inline const f32* floatKey(const SAnimationView& anim, s32 key, s32 width)
{
    // Keys lie packed without padding: key 2 of width 3 starts at float 6.
    return anim.keys<f32>() + key * width;
}

core::quaternion load(const f32* q)
{
    return core::quaternion(q[0], q[1], q[2], q[3]);
}

void store(const core::quaternion& q, f32* out)
{
    out[0] = q.X;
    out[1] = q.Y;
    out[2] = q.Z;
    out[3] = q.W;
}

core::quaternion slerp(const core::quaternion& a, const core::quaternion& b, f32 s)
{
    core::quaternion r;
    r.slerp(a, b, s);
    return r;
}

// out = (1 - w) * out + w * v, per component.
void mix(f32* out, const f32* v, u32 n, f32 w)
{
    for (u32 i = 0; i < n; ++i)
        out[i] = (1.0f - w) * out[i] + w * v[i];
}

// The vector blend of both families; zero weights skipped only where skipZero. A running weight sum of 0 would
// divide by zero: that step is skipped and the running value kept.
void blendVectors(const f32* v, const f32* w, s32 n, f32* out, bool skipZero)
{
    if (n <= 0)
        return;
    if (n == 1)
    {
        std::memcpy(out, v, 12);
        return;
    }
    if (n == 2)
    {
        // Weights need not add up to 1: weights 1 and 3 give s = 3 / 4, three quarters of the way
        // to the second value.
        const f32 sum = w[0] + w[1];
        f32 s;
        if (skipZero && w[0] == 0.0f)
            s = 1.0f;
        else if ((skipZero && w[1] == 0.0f) || sum == 0.0f)
            s = 0.0f;
        else
            s = w[1] / sum;
        f32 r[3];
        for (u32 c = 0; c < 3; ++c)
            r[c] = CAnimationTrackEx::lerp(v[c], v[3 + c], s);
        std::memcpy(out, r, 12);
        return;
    }
    // A running weighted mean: each value pulls the result by its share of the weight so far.
    // Weights 1, 1, 2 give steps of 1/2 and 2/4, so the values count 1/4, 1/4 and 1/2. If w[0] is
    // 0, the first value that counts gets a step of 1 and replaces v[0]; if all weights are 0,
    // v[0] is the result.
    f32 acc[3] = {v[0], v[1], v[2]};
    f32 total = w[0];
    for (s32 i = 1; i < n; ++i)
    {
        if (skipZero && w[i] == 0.0f)
            continue;
        const f32 next = total + w[i];
        if (next == 0.0f)
            continue;
        total = next;
        const f32 s = w[i] / total;
        for (u32 c = 0; c < 3; ++c)
            acc[c] = acc[c] + s * (v[3 * i + c] - acc[c]);
    }
    std::memcpy(out, acc, 12);
}

} // namespace

void CPositionEx::blend(const f32* values, const f32* weights, s32 count, f32* out, bool skipZeroWeights)
{
    blendVectors(values, weights, count, out, skipZeroWeights);
}

void CPositionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    blend(static_cast<const f32*>(values), weights, count, static_cast<f32*>(out), true);
}

void CPositionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    // The blend writes nothing for a count of 0 or less; the zeros then stand in as its result,
    // and mix scales the destination by 1 - weight.
    f32 temporary[3] = {0.0f, 0.0f, 0.0f};
    blend(static_cast<const f32*>(values), weights, count, temporary, true);
    mix(static_cast<f32*>(out), temporary, 3, weight);
}

void CPositionEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    const f32* a = floatKey(anim, key0, 3);
    const f32* b = floatKey(anim, key1, 3);
    f32* o = static_cast<f32*>(out);
    for (u32 c = 0; c < 3; ++c)
        o[c] = lerp(a[c], b[c], t);
}

void CPositionEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    std::memcpy(out, floatKey(anim, key, 3), 12);
}

void CPositionEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out, f32 weight) const
{
    f32 v[3];
    // The qualified name bypasses virtual dispatch: an override that writes a single component
    // would leave the rest of v uninitialised.
    CPositionEx::getKeyBasedValue(anim, key0, key1, t, v);
    mix(static_cast<f32*>(out), v, 3, weight);
}

void CPositionEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out, f32 weight) const
{
    mix(static_cast<f32*>(out), floatKey(anim, key, 3), 3, weight);
}

void CPositionComponentEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    // Writes one float of the vector. The inherited blends still read 3 floats per value, so the
    // other two components must be filled before values of this track are blended.
    static_cast<f32*>(out)[m_component] = lerp(*floatKey(anim, key0, 1), *floatKey(anim, key1, 1), t);
}

void CPositionComponentEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    static_cast<f32*>(out)[m_component] = *floatKey(anim, key, 1);
}

void CPositionComponentEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out,
                                            f32 weight) const
{
    const f32 v = lerp(*floatKey(anim, key0, 1), *floatKey(anim, key1, 1), t);
    mix(static_cast<f32*>(out) + m_component, &v, 1, weight);
}

void CPositionComponentEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out, f32 weight) const
{
    mix(static_cast<f32*>(out) + m_component, floatKey(anim, key, 1), 1, weight);
}

void CVector3dEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // Differs from CPositionEx when two values both have weight 0: the interpolation factor is 0
    // here, at the first value, and 1 there, at the second.
    blend(static_cast<const f32*>(values), weights, count, static_cast<f32*>(out), false);
}

void CVector3dEx::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    f32 temporary[3] = {0.0f, 0.0f, 0.0f};
    blend(static_cast<const f32*>(values), weights, count, temporary, false);
    mix(static_cast<f32*>(out), temporary, 3, weight);
}

void CQuaternionEx::blend(const f32* v, const f32* w, s32 n, f32* out)
{
    if (n <= 0)
        return;
    if (n == 1)
    {
        std::memcpy(out, v, 16);
        return;
    }
    if (n == 2)
    {
        const f32 sum = w[0] + w[1];
        // With weights that add up to 1, a second weight of 0 or 1 selects a single value, which
        // is copied bit for bit. Otherwise 0.25 and 0.75 slerp three quarters of the way to the
        // second.
        if (w[1] == 0.0f || sum == 0.0f)
            std::memcpy(out, v, 16);
        else if (w[1] == 1.0f)
            std::memcpy(out, v + 4, 16);
        else
            store(slerp(load(v), load(v + 4), w[1] / sum), out);
        return;
    }
    // Leading zero weights are passed over so that the accumulation starts from a rotation that
    // counts. With no such weight the result is the default quaternion, and nothing is loaded past
    // the end of the array.
    s32 i = 0;
    while (i < n && w[i] == 0.0f)
        ++i;
    if (i == n)
    {
        store(core::quaternion(), out);
        return;
    }
    core::quaternion acc = load(v + 4 * i);
    f32 total = w[i];
    // A first non-zero weight of 1 is taken as the whole blend and later values are not read; this
    // relies on weights that are not negative and add up to 1.
    if (total != 1.0f)
        for (s32 j = i + 1; j < n; ++j)
        {
            if (w[j] == 0.0f || total + w[j] == 0.0f)
                continue;
            total += w[j];
            // Weights 0.5, 0.25, 0.25 give slerp steps of 1/3 and 1/4. Chained slerps depend on
            // order, so rearranging three or more values can change the result.
            acc = slerp(acc, load(v + 4 * j), w[j] / total);
        }
    store(acc, out);
}

void CQuaternionEx::blendWeighted(const f32* values, const f32* weights, s32 count, f32* out, f32 weight)
{
    // Starts as the identity because blend leaves it untouched for a count of 0 or less; the
    // destination is then turned towards no rotation.
    f32 temporary[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    blend(values, weights, count, temporary);
    store(slerp(load(out), load(temporary), weight), out);
}

void CQuaternionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    blend(static_cast<const f32*>(values), weights, count, static_cast<f32*>(out));
}

void CQuaternionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    blendWeighted(static_cast<const f32*>(values), weights, count, static_cast<f32*>(out), weight);
}

void CQuaternionEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    store(slerp(load(floatKey(anim, key0, 4)), load(floatKey(anim, key1, 4)), t), static_cast<f32*>(out));
}

void CQuaternionEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    std::memcpy(out, floatKey(anim, key, 4), 16);
}

void CQuaternionEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out, f32 weight) const
{
    const core::quaternion q = slerp(load(floatKey(anim, key0, 4)), load(floatKey(anim, key1, 4)), t);
    f32* o = static_cast<f32*>(out);
    store(slerp(load(o), q, weight), o);
}

void CQuaternionEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out, f32 weight) const
{
    f32* o = static_cast<f32*>(out);
    store(slerp(load(o), load(floatKey(anim, key, 4)), weight), o);
}

void CQuaternionAngleEx::setAngle(f32 angle, f32* out)
{
    // The destination is input as well as output: x, y and z of a rotation quaternion point along
    // its axis, scaled by the sine of half the angle, so normalising them recovers the axis.
    f32 axis[3] = {out[0], out[1], out[2]};
    const f32 length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // A length near 0 gives no direction and would divide by almost nothing; a w beyond 1 or -1
    // cannot belong to a unit quaternion. Both cases use the y axis.
    if (length <= 0.000001f || out[3] > 1.0f || out[3] < -1.0f)
    {
        axis[0] = 0.0f;
        axis[1] = 1.0f;
        axis[2] = 0.0f;
    }
    else
        for (f32& a : axis)
            a /= length;
    // Quaternions hold the half angle: a quarter turn about y gives about (0, 0.707, 0, 0.707).
    const f32 s = std::sin(angle / 2.0f);
    out[0] = axis[0] * s;
    out[1] = axis[1] * s;
    out[2] = axis[2] * s;
    out[3] = std::cos(angle / 2.0f);
}

void CQuaternionAngleEx::blendAngle(f32 angle, f32* out, f32 weight)
{
    const core::quaternion q(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f));
    store(slerp(load(out), q, weight), out);
}

void CQuaternionAngleEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // By this point the values are full quaternions written by the key calls below, not angles, so
    // the quaternion blend applies.
    CQuaternionEx::blend(static_cast<const f32*>(values), weights, count, static_cast<f32*>(out));
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimationView& anim, s32 key0, s32 key1, f32 t, void* out) const
{
    // The angle is interpolated before the quaternion is built, so large turns keep their
    // direction: halfway from 0 to 3π/2 is 3π/4, where a slerp of the two rotations would take the
    // shorter way round.
    setAngle(lerp(*floatKey(anim, key0, 1), *floatKey(anim, key1, 1), t), static_cast<f32*>(out));
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimationView& anim, s32 key, void* out) const
{
    setAngle(*floatKey(anim, key, 1), static_cast<f32*>(out));
}

} // namespace collada
} // namespace irr
