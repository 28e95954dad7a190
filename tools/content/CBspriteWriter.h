// Writes ".bsprite" sprite banks in any of the three versions, with every optional field the flags select.
#pragma once

#include <cstdint>
#include <vector>

namespace content
{

//! One module record. Kind 0x00 is an image module, 0xFE a filled rectangle; the skipped kinds (0xFF, 0xFD, 0xFC,
//! 0xFB, 0xFA, 0xF9) and unknown ones are written with zero bytes of the size the flags give them.
struct SBspriteModule
{
    uint8_t Kind = 0x00;
    uint8_t Image = 0;
    int16_t X = 0, Y = 0;
    int16_t Width = 0, Height = 0;
    //! Filled rectangles: red, green, blue in the low three bytes (red lowest).
    uint32_t Colour = 0;
};

//! One frame-module record: a module (or, with flag 0x10, a nested frame) placed in a frame.
struct SBspriteFModule
{
    uint16_t Index = 0; //!< 10 bits; bits 8 and 9 go into flag bits 6 and 7
    int16_t X = 0, Y = 0;
    uint8_t Flags = 0; //!< drawing flags in bits 0..3, 0x10 nested frame
    int16_t Unused = 0;
    int16_t ScaleX = 100, ScaleY = 100; //!< extended records (flags 2 bit 0x1)
};

struct SBspriteFrame
{
    uint16_t ModuleCount = 0;
    uint16_t FirstModule = 0;
    uint8_t Rect[8] = {};  //!< 8 bytes with flag 0x400, else the first 4
    uint8_t Rect2[8] = {}; //!< the second rectangle with flag 0x2000
};

//! One animation-frame record; 7-byte records (flag 0x40000) carry Extra after the five common bytes.
struct SBspriteAFrame
{
    uint16_t Frame = 0;
    uint8_t Time = 1;
    int8_t X = 0, Y = 0;
    uint8_t Flags = 0;
    uint16_t Extra = 0;
};

struct SBspriteAnim
{
    uint16_t FrameCount = 0;
    uint16_t FirstFrame = 0;
};

struct SBspriteBank
{
    int16_t Version = 0x05DF; //!< 0x03DF, 0x04DF (with Flags2) or 0x05DF
    uint32_t Flags = 0x1 | 0x4 | 0x10 | 0x20 | 0x100 | 0x400 | 0x10000;
    uint32_t Flags2 = 0;
    std::vector<SBspriteModule> Modules;
    std::vector<SBspriteFModule> FModules;
    std::vector<SBspriteFrame> Frames;
    std::vector<SBspriteAFrame> AFrames;
    std::vector<SBspriteAnim> Anims;
};

class CBspriteWriter
{
public:
    //! The file's bytes; blocks whose flag is off are left out.
    static std::vector<uint8_t> write(const SBspriteBank& bank);
    //! A bank of image modules (all on texture 0) with one frame per module placing it at (0, 0), in the version
    //! and layout the game's banks use; the frame of a module i is i.
    static SBspriteBank moduleBank(const std::vector<SBspriteModule>& modules);
    //! A font's layout: frame 0 holds one frame module per module (glyph g is module g), each at x offset
    //! offsetX; frame module 0's offset is the font's spacing.
    static SBspriteBank glyphBank(const std::vector<SBspriteModule>& glyphs, int16_t offsetX);
};

} // namespace content
