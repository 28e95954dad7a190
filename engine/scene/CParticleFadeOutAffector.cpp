#include "engine/scene/CParticleFadeOutAffector.h"

#include "engine/scene/ParticleAttributeReader.h"

namespace irr
{
namespace scene
{

CParticleFadeOutAffector::CParticleFadeOutAffector(video::SColor targetColor, u32 fadeOutTime)
    : m_targetColor(targetColor), m_fadeOutTime(fadeOutTime ? fadeOutTime : 1)
{
}

void CParticleFadeOutAffector::affect(u32 now, SParticle* particles, u32 count)
{
    if (!Enabled)
        return;
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = particles[i];
        const u32 left = p.endTime > now ? p.endTime - now : 0;
        if (left >= m_fadeOutTime)
            continue;
        // left / fade is the share of the start colour that remains.
        const f32 d = static_cast<f32>(left) / static_cast<f32>(m_fadeOutTime);
        u32 word = 0;
        for (u32 byte = 0; byte < 4; ++byte)
        {
            const f32 start = static_cast<f32>(p.startColor.getByte(byte));
            const f32 target = static_cast<f32>(m_targetColor.getByte(byte));
            f32 c = target + (start - target) * d;
            c = c < 0.0f ? 0.0f : (c > 255.0f ? 255.0f : c);
            word |= static_cast<u32>(c) << (byte * 8);
        }
        p.color = video::SColor(word);
    }
}

void CParticleFadeOutAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    out->addColor("TargetColor", m_targetColor);
    out->addInt("FadeOutTime", static_cast<s32>(m_fadeOutTime));
}

s32 CParticleFadeOutAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                                    io::SAttributeReadWriteOptions* options)
{
    (void)options;
    CParticleAttributeReader reader(in, startIndex);
    reader.readColor("TargetColor", m_targetColor) && reader.readCount("FadeOutTime", m_fadeOutTime);
    if (m_fadeOutTime == 0)
        m_fadeOutTime = 1;
    return reader.index();
}

} // namespace scene
} // namespace irr
