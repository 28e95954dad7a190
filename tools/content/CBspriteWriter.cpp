// The ".bsprite" writer.
#include "tools/content/CBspriteWriter.h"

#include "tools/content/FileBytes.h"

#include <cstddef>

namespace content
{
namespace
{
void put8(std::vector<uint8_t>& out, int v)
{
    out.push_back(static_cast<uint8_t>(v));
}

void put16(std::vector<uint8_t>& out, int v)
{
    appendU16(out, static_cast<uint32_t>(v));
}

void zeros(std::vector<uint8_t>& out, int n)
{
    out.insert(out.end(), static_cast<std::size_t>(n), 0);
}

void writeModule(std::vector<uint8_t>& out, const SBspriteModule& m, uint32_t flags)
{
    const bool wide = (flags & 0x10) != 0;
    put8(out, m.Kind);
    switch (m.Kind)
    {
    case 0x00:
        if (flags & 0x4)
            put8(out, m.Image);
        if (flags & 0x20)
        {
            put16(out, m.X);
            put16(out, m.Y);
        }
        else if (flags & 0x2)
        {
            put8(out, m.X);
            put8(out, m.Y);
        }
        if (wide)
        {
            put16(out, m.Width);
            put16(out, m.Height);
        }
        else
        {
            put8(out, m.Width);
            put8(out, m.Height);
        }
        break;
    case 0xFE:
        if (wide)
        {
            appendU32(out, m.Colour & 0xFFFFFF);
            put16(out, m.Width);
            put16(out, m.Height);
        }
        else
            zeros(out, 6);
        break;
    case 0xFF:
        zeros(out, wide ? 8 : 6);
        break;
    case 0xFD:
        zeros(out, wide ? 4 : 2);
        break;
    case 0xFC:
    case 0xFB:
        zeros(out, wide ? 12 : 10);
        break;
    case 0xFA:
    case 0xF9:
        zeros(out, 12);
        break;
    default:
        break;
    }
}
} // namespace

std::vector<uint8_t> CBspriteWriter::write(const SBspriteBank& bank)
{
    std::vector<uint8_t> out;
    const uint32_t f = bank.Flags;
    put16(out, bank.Version);
    appendU32(out, f);
    if (bank.Version == 0x04DF)
        appendU32(out, bank.Flags2);
    const bool extended = bank.Version == 0x04DF && (bank.Flags2 & 0x1);

    if (f & 0x1)
    {
        put16(out, static_cast<int>(bank.Modules.size()));
        for (const SBspriteModule& m : bank.Modules)
            writeModule(out, m, f);
    }
    if (f & 0x100)
    {
        put16(out, static_cast<int>(bank.FModules.size()));
        for (const SBspriteFModule& fm : bank.FModules)
        {
            const int flags = (fm.Flags & 0x3F) | ((fm.Index >> 2) & 0xC0);
            put8(out, fm.Index);
            if (f & 0x400)
            {
                put16(out, fm.X);
                put16(out, fm.Y);
            }
            else
            {
                put8(out, fm.X);
                put8(out, fm.Y);
            }
            put8(out, flags);
            if (extended)
            {
                put16(out, fm.Unused);
                put16(out, fm.ScaleX);
                put16(out, fm.ScaleY);
            }
        }
        put16(out, static_cast<int>(bank.Frames.size()));
        for (const SBspriteFrame& frame : bank.Frames)
        {
            if (f & 0x800)
                put8(out, frame.ModuleCount);
            else
                put16(out, frame.ModuleCount);
            put16(out, frame.FirstModule);
            if (f & 0x8000)
                put8(out, 0);
        }
        const std::size_t rectSize = (f & 0x400) ? 8 : 4;
        if (!(f & 0x1000))
            for (const SBspriteFrame& frame : bank.Frames)
                out.insert(out.end(), frame.Rect, frame.Rect + rectSize);
        if (f & 0x2000)
            for (const SBspriteFrame& frame : bank.Frames)
                out.insert(out.end(), frame.Rect2, frame.Rect2 + rectSize);
    }
    if (f & 0x10000)
    {
        put16(out, static_cast<int>(bank.AFrames.size()));
        for (const SBspriteAFrame& af : bank.AFrames)
        {
            put8(out, af.Frame);
            put8(out, af.Time);
            put8(out, af.X);
            put8(out, af.Y);
            put8(out, (af.Flags & 0x3F) | ((af.Frame >> 2) & 0xC0));
            if (f & 0x40000)
                put16(out, af.Extra);
        }
        put16(out, static_cast<int>(bank.Anims.size()));
        for (const SBspriteAnim& anim : bank.Anims)
        {
            if (f & 0x80000)
                put8(out, anim.FrameCount);
            else
                put16(out, anim.FrameCount);
            put16(out, anim.FirstFrame);
        }
    }
    return out;
}

SBspriteBank CBspriteWriter::moduleBank(const std::vector<SBspriteModule>& modules)
{
    SBspriteBank bank;
    bank.Modules = modules;
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        SBspriteFModule fm;
        fm.Index = static_cast<uint16_t>(i);
        bank.FModules.push_back(fm);
        SBspriteFrame frame;
        frame.ModuleCount = 1;
        frame.FirstModule = static_cast<uint16_t>(i);
        // The frame's rectangle is its module's: x and y 0, then width and height (16-bit, little-endian).
        frame.Rect[4] = static_cast<uint8_t>(modules[i].Width & 0xFF);
        frame.Rect[5] = static_cast<uint8_t>((modules[i].Width >> 8) & 0xFF);
        frame.Rect[6] = static_cast<uint8_t>(modules[i].Height & 0xFF);
        frame.Rect[7] = static_cast<uint8_t>((modules[i].Height >> 8) & 0xFF);
        bank.Frames.push_back(frame);
    }
    return bank;
}

SBspriteBank CBspriteWriter::glyphBank(const std::vector<SBspriteModule>& glyphs, int16_t offsetX)
{
    SBspriteBank bank;
    bank.Modules = glyphs;
    SBspriteFrame frame;
    frame.ModuleCount = static_cast<uint16_t>(glyphs.size());
    bank.Frames = {frame};
    for (std::size_t g = 0; g < glyphs.size(); ++g)
    {
        SBspriteFModule fm;
        fm.Index = static_cast<uint16_t>(g);
        fm.X = offsetX;
        bank.FModules.push_back(fm);
    }
    return bank;
}

} // namespace content
