/*
 * An animation track whose keys are texture handles. Handles cannot be mixed, so the blending and
 * weighted overloads do nothing and the two-key overloads take the first key. getValue loops the
 * time over the track and writes a handle, while applyKeyBasedValue looks the handle up and sets
 * the texture on a CImage.
 */
#include "engine/collada/CAnimationTracks.h"

#include "engine/collada/CImage.h"
#include "engine/collada/CResFile.h"

namespace irr
{
namespace collada
{

// The period is the time of the last key. It is read from m_view because the argument has already
// been moved into the base.
CImageFileList::CImageFileList(SAnimationView view)
    : CAnimationTrack(static_cast<SAnimationView&&>(view), nullptr), m_period(m_view.time(m_view.main().KeyCount - 1))
{
}

// out is left unwritten, so a caller cannot count on a value from it.
void CImageFileList::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    (void)values, (void)weights, (void)count, (void)out;
}

void CImageFileList::applyBlendedValue(void* values, f32* weights, s32 count, void* target)
{
    (void)values, (void)weights, (void)count, (void)target;
}

void CImageFileList::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    (void)values, (void)weights, (void)count, (void)out, (void)weight;
}

void CImageFileList::getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const
{
    (void)key0, (void)key1, (void)t, (void)out, (void)weight;
}

void CImageFileList::getKeyBasedValue(s32 key, void* out, f32 weight) const
{
    (void)key, (void)out, (void)weight;
}

void CImageFileList::getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out) const
{
    (void)key1, (void)t;
    getKeyBasedValue(key0, out);
}

// Writes the u32 handle, not a texture pointer.
void CImageFileList::getKeyBasedValue(s32 key, void* out) const
{
    *static_cast<u32*>(out) = m_view.keys<u32>()[key];
}

void CImageFileList::applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target) const
{
    (void)key1, (void)t;
    applyKeyBasedValue(key0, target);
}

void CImageFileList::applyKeyBasedValue(s32 key, void* target) const
{
    // The key is the texture's index in the file's side table: the image gets the texture itself.
    const u32 handle = m_view.keys<u32>()[key];
    // Without a file the image gets a null texture, which replaces the one it had.
    video::ITexture* texture = m_view.File ? static_cast<video::ITexture*>(m_view.File->getObject(handle)) : nullptr;
    static_cast<CImage*>(target)->setTexture(texture);
}

void CImageFileList::getValue(s32 time, void* out) const
{
    s32 key = 0;
    getValue(time, out, key);
}

void CImageFileList::getValue(s32 time, void* out, s32& keyOut) const
{
    (void)keyOut;
    // A period of 0 (one key at time 0) takes the time as it is.
    const s32 t = m_period != 0 ? static_cast<s32>(static_cast<s64>(time) % m_period) : time;
    // With keys at 0, 100 and 300 the period is 300: time 700 is looked up as 100, and time 300 as
    // 0. A single key needs no search and gives key 0.
    const SAnimationChannel& c = m_view.main();
    const s32 k = c.KeyCount >= 2 ? CAnimationTrackEx::findKey(c.Times, c.KeyCount, t) : c.KeyCount - 1;
    getKeyBasedValue(k, out);
}

} // namespace collada
} // namespace irr
