// The online client's sprite banks.
#include "tools/content/COnlineSpriteWriter.h"

namespace content
{
namespace
{
void put16(std::vector<uint8_t>& out, int v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
} // namespace

int COnlineSpriteWriter::addModule(int x, int y, int w, int h)
{
    m_modules.push_back({x, y, w, h});
    return static_cast<int>(m_modules.size()) - 1;
}

int COnlineSpriteWriter::addFModule(int module, int x, int y, int flags)
{
    m_fmodules.push_back({module, x, y, flags});
    return static_cast<int>(m_fmodules.size()) - 1;
}

int COnlineSpriteWriter::addFrame(int x, int y, int w, int h)
{
    const int count = static_cast<int>(m_fmodules.size()) - m_nextFrameStart;
    m_frames.push_back({m_nextFrameStart, count, {x, y, w, h}});
    m_nextFrameStart = static_cast<int>(m_fmodules.size());
    return static_cast<int>(m_frames.size()) - 1;
}

std::vector<uint8_t> COnlineSpriteWriter::build() const
{
    std::vector<uint8_t> out;
    put16(out, m_compact ? 0x03DF : 0x01DF);
    const uint32_t flags = 0x10 | 0x20 | 0x400;
    put16(out, static_cast<int>(flags & 0xFFFF));
    put16(out, static_cast<int>(flags >> 16));
    put16(out, static_cast<int>(m_modules.size()));
    for (const SModule& m : m_modules)
    {
        if (!m_compact)
            out.push_back(0);
        put16(out, m.x);
        put16(out, m.y);
        put16(out, m.w);
        put16(out, m.h);
    }
    put16(out, static_cast<int>(m_fmodules.size()));
    for (const SFModule& f : m_fmodules)
    {
        out.push_back(static_cast<uint8_t>(f.module & 0xFF));
        put16(out, f.x);
        put16(out, f.y);
        out.push_back(static_cast<uint8_t>((f.flags & 0x0F) | (((f.module >> 8) & 3) << 6)));
    }
    put16(out, static_cast<int>(m_frames.size()));
    for (const SFrame& f : m_frames)
    {
        out.push_back(static_cast<uint8_t>(f.moduleCount));
        out.push_back(0);
        put16(out, f.firstModule);
    }
    for (const SFrame& f : m_frames)
        for (int v : f.rect)
        {
            if (m_compact)
                out.push_back(static_cast<uint8_t>(v));
            else
                put16(out, v);
        }
    put16(out, 0); // animation frames
    put16(out, 0); // animations
    return out;
}

} // namespace content
