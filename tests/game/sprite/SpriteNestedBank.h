// A bank whose frames nest frames: frame k (k < levels) places frame k + 1 fanOut times, the last frame places module
// 0 (a 4 x 4 image module) fanOut times, so one frame module of frame 0 asks for fanOut^levels draws.
#pragma once

#include "tools/content/CBspriteWriter.h"

#include <cstdint>
#include <vector>

namespace spritetest
{

inline std::vector<uint8_t> nestedBankBytes(int fanOut, int levels)
{
    content::SBspriteModule square;
    square.Width = square.Height = 4;
    content::SBspriteBank bank;
    bank.Modules = {square};
    for (int k = 0; k <= levels; ++k)
    {
        content::SBspriteFrame frame;
        frame.ModuleCount = static_cast<uint16_t>(fanOut);
        frame.FirstModule = static_cast<uint16_t>(bank.FModules.size());
        bank.Frames.push_back(frame);
        content::SBspriteFModule fm;
        if (k < levels)
        {
            fm.Index = static_cast<uint16_t>(k + 1);
            fm.Flags = 0x10;
        }
        bank.FModules.insert(bank.FModules.end(), static_cast<size_t>(fanOut), fm);
    }
    return content::CBspriteWriter::write(bank);
}

} // namespace spritetest
