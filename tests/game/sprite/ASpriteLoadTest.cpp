// Sprite bank parsing: every version, flag and record size written by the content builder and read back, and
// damaged banks that must load empty.
#include "game/sprite/ASprite.h"
#include "tools/content/CBspriteWriter.h"

#include <gtest/gtest.h>

#include <string>

using content::CBspriteWriter;
using content::SBspriteBank;

namespace
{
//! A bank with one of each module kind, two frames (one nested), and an animation of two frames.
SBspriteBank sampleBank(int16_t version, uint32_t flags, uint32_t flags2)
{
    SBspriteBank bank;
    bank.Version = version;
    bank.Flags = flags;
    bank.Flags2 = flags2;
    const bool wide = (flags & 0x10) != 0;
    content::SBspriteModule image;
    image.Image = 1;
    image.X = 17;
    image.Y = 33;
    image.Width = 40;
    image.Height = 20;
    content::SBspriteModule rect;
    rect.Kind = 0xFE;
    rect.Colour = 0x00302010;
    rect.Width = 5;
    rect.Height = 6;
    content::SBspriteModule skipped;
    skipped.Kind = 0xFC;
    content::SBspriteModule unknown;
    unknown.Kind = 0x42;
    content::SBspriteModule last = image;
    last.Width = wide ? 300 : 200;
    bank.Modules = {image, rect, skipped, unknown, last};

    content::SBspriteFModule fm0;
    fm0.Index = 4;
    fm0.X = -7;
    fm0.Y = 9;
    fm0.Flags = 0x1;
    fm0.ScaleX = 150;
    fm0.ScaleY = 50;
    content::SBspriteFModule nested;
    nested.Index = 0;
    nested.Flags = 0x10;
    bank.FModules = {fm0, nested};
    content::SBspriteFrame frame0;
    frame0.ModuleCount = 1;
    frame0.FirstModule = 0;
    frame0.Rect[0] = 0xAB;
    content::SBspriteFrame frame1;
    frame1.ModuleCount = 1;
    frame1.FirstModule = 1;
    bank.Frames = {frame0, frame1};

    content::SBspriteAFrame af0;
    af0.Frame = 1;
    af0.Time = 3;
    af0.X = -2;
    af0.Y = 4;
    af0.Flags = 2;
    content::SBspriteAFrame af1 = af0;
    af1.Frame = 0;
    af1.Time = 7;
    bank.AFrames = {af0, af1};
    content::SBspriteAnim anim;
    anim.FrameCount = 2;
    bank.Anims = {anim};
    return bank;
}

struct SLayoutCase
{
    int16_t version;
    uint32_t flags;
    uint32_t flags2;
    long expectedSize; // bytes of the sample bank in this layout
};

const uint32_t ALL = 0x1 | 0x100 | 0x10000;
// Sizes: head, then per block count + records; the sample's five modules are an image module, a 0xFE rectangle, a
// skipped 0xFC record, an unknown kind (one byte) and a second image module.
const SLayoutCase LAYOUTS[] = {
    // short positions and sizes (modules 10 + 9 + 13 + 1 + 10), 6-byte frame modules, 2-byte counts, 8-byte rects
    {0x05DF, ALL | 0x4 | 0x10 | 0x20 | 0x400, 0, 6 + 2 + 43 + 2 + 12 + 2 + 8 + 16 + 2 + 10 + 2 + 4},
    // 0x20 takes precedence over 0x2
    {0x05DF, ALL | 0x4 | 0x10 | 0x20 | 0x2 | 0x400, 0, 6 + 2 + 43 + 2 + 12 + 2 + 8 + 16 + 2 + 10 + 2 + 4},
    // extended 12-byte frame modules after a 10-byte head
    {0x04DF, ALL | 0x4 | 0x10 | 0x20 | 0x400, 1, 10 + 2 + 43 + 2 + 24 + 2 + 8 + 16 + 2 + 10 + 2 + 4},
    // byte positions and sizes (6 + 7 + 11 + 1 + 6), 4-byte frame modules, one-byte counts, the extra frame byte,
    // 4-byte rects
    {0x03DF, ALL | 0x4 | 0x2 | 0x800 | 0x8000 | 0x80000, 0, 6 + 2 + 31 + 2 + 8 + 2 + 8 + 8 + 2 + 10 + 2 + 3},
    // no image byte, no position (5 + 9 + 13 + 1 + 5); second rectangles; 7-byte animation frames
    {0x05DF, ALL | 0x10 | 0x2000 | 0x400 | 0x40000, 0, 6 + 2 + 33 + 2 + 12 + 2 + 8 + 16 + 16 + 2 + 14 + 2 + 4},
    // no frame rectangles (8 + 7 + 11 + 1 + 8); 4-byte extended records (10 bytes)
    {0x04DF, ALL | 0x4 | 0x20 | 0x1000, 1, 10 + 2 + 35 + 2 + 20 + 2 + 8 + 2 + 10 + 2 + 4},
};

ASprite* load(const std::vector<uint8_t>& bytes)
{
    ASprite* sprite = new ASprite();
    sprite->Load(bytes.data(), static_cast<long>(bytes.size()));
    return sprite;
}
} // namespace

TEST(ASpriteLoadTest, EveryLayoutReadsBackWhatWasWritten)
{
    for (const SLayoutCase& c : LAYOUTS)
    {
        SCOPED_TRACE(std::to_string(c.version) + " flags " + std::to_string(c.flags));
        const std::vector<uint8_t> bytes = CBspriteWriter::write(sampleBank(c.version, c.flags, c.flags2));
        EXPECT_EQ(static_cast<long>(bytes.size()), c.expectedSize);
        ASprite* s = load(bytes);
        ASSERT_EQ(s->GetModuleCount(), 5);
        EXPECT_EQ(s->GetFrameCount(), 2);
        EXPECT_EQ(s->GetAnimCount(), 1);
        EXPECT_EQ(s->GetFModuleRecordCount(), 2);
        EXPECT_EQ(s->GetAFrameRecordCount(), 2);
        const bool wide = (c.flags & 0x10) != 0;
        const bool hasPos = (c.flags & 0x22) != 0;
        EXPECT_EQ(s->GetModuleKind(0), ASprite::MODULE_IMAGE);
        EXPECT_EQ(s->GetModuleImage(0), (c.flags & 0x4) ? 1 : 0);
        EXPECT_EQ(s->GetModuleX(0), hasPos ? 17 : 0);
        EXPECT_EQ(s->GetModuleY(0), hasPos ? 33 : 0);
        EXPECT_EQ(s->GetModuleWidth(0), 40);
        EXPECT_EQ(s->GetModuleHeight(0), 20);
        EXPECT_EQ(s->GetModuleKind(1), ASprite::MODULE_RECT);
        EXPECT_EQ(s->GetModuleColor(1), wide ? 0x00302010u : 0u);
        EXPECT_EQ(s->GetModuleWidth(1), wide ? 5 : 0);
        EXPECT_EQ(s->GetModuleKind(2), ASprite::MODULE_IMAGE);
        EXPECT_EQ(s->GetModuleWidth(2), 0);
        EXPECT_EQ(s->GetModuleWidth(4), wide ? 300 : 200);

        ASprite::SFModule fm{};
        ASSERT_TRUE(s->GetFModule(0, 0, fm));
        EXPECT_EQ(fm.index, 4);
        EXPECT_EQ(fm.ox, -7);
        EXPECT_EQ(fm.oy, 9);
        EXPECT_EQ(fm.flags, 1);
        const bool extended = c.version == 0x04DF && c.flags2 == 1;
        EXPECT_EQ(fm.scaleX, extended ? 150 : 100);
        EXPECT_EQ(fm.scaleY, extended ? 50 : 100);
        ASSERT_TRUE(s->GetFModule(1, 0, fm));
        EXPECT_EQ(fm.flags, 0x10);
        EXPECT_FALSE(s->GetFModule(1, 1, fm)); // past the records

        ASprite::SAFrame af{};
        ASSERT_TRUE(s->GetAFrame(0, 1, af));
        EXPECT_EQ(af.frame, 0);
        EXPECT_EQ(af.time, 7);
        EXPECT_EQ(af.ox, -2);
        EXPECT_EQ(af.oy, 4);
        EXPECT_EQ(af.flags, 2);
        EXPECT_EQ(s->GetAFrames(0), 2);
        EXPECT_EQ(s->GetAFrameTime(0, 0), 3);
        EXPECT_FALSE(s->GetAFrame(0, 2, af));
        EXPECT_FALSE(s->GetAFrame(1, 0, af));
        s->drop();
    }
}

TEST(ASpriteLoadTest, HighIndexBitsTravelInTheFlagsByte)
{
    SBspriteBank bank = sampleBank(0x05DF, ALL | 0x4 | 0x10 | 0x20 | 0x400, 0);
    bank.FModules[0].Index = 0x2F3;
    bank.AFrames[0].Frame = 0x1C5;
    ASprite* s = load(CBspriteWriter::write(bank));
    ASprite::SFModule fm{};
    ASSERT_TRUE(s->GetFModule(0, 0, fm));
    EXPECT_EQ(fm.index, 0x2F3);
    EXPECT_EQ(fm.flags & 0xF, 1);
    ASprite::SAFrame af{};
    ASSERT_TRUE(s->GetAFrame(0, 0, af));
    EXPECT_EQ(af.frame, 0x1C5);
    s->drop();
}

TEST(ASpriteLoadTest, BanksWithoutBlocksHaveNoCounts)
{
    SBspriteBank bank = sampleBank(0x05DF, 0x1 | 0x10, 0);
    ASprite* s = load(CBspriteWriter::write(bank));
    EXPECT_EQ(s->GetModuleCount(), 5);
    EXPECT_EQ(s->GetFrameCount(), 0);
    EXPECT_EQ(s->GetAnimCount(), 0);
    EXPECT_EQ(s->GetFModules(0), 0);
    s->drop();
}

TEST(ASpriteLoadTest, DamagedBanksLoadEmpty)
{
    const std::vector<uint8_t> good = CBspriteWriter::write(sampleBank(0x05DF, ALL | 0x4 | 0x10 | 0x20 | 0x400, 0));
    // Every truncation ends inside a block.
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        ASprite* s = new ASprite();
        EXPECT_FALSE(s->Load(good.data(), static_cast<long>(cut))) << cut;
        EXPECT_EQ(s->GetModuleCount(), 0) << cut;
        EXPECT_EQ(s->GetFrameCount(), 0) << cut;
        EXPECT_EQ(s->GetAnimCount(), 0) << cut;
        s->PaintFrame(0, 0, 0); // nothing to draw, nothing read
        s->drop();
    }
    // Unknown versions are not parsed.
    for (int16_t version : {int16_t(0x02DF), int16_t(0x06DF), int16_t(-1)})
    {
        std::vector<uint8_t> bytes = good;
        bytes[0] = static_cast<uint8_t>(version);
        bytes[1] = static_cast<uint8_t>(version >> 8);
        ASprite* s = load(bytes);
        EXPECT_EQ(s->GetModuleCount(), 0);
        s->drop();
    }
    // A count far above what follows.
    std::vector<uint8_t> bytes = good;
    bytes[6] = 0xFF;
    bytes[7] = 0xFF;
    ASprite* s = load(bytes);
    EXPECT_EQ(s->GetModuleCount(), 0);
    s->drop();
}

TEST(ASpriteLoadTest, TextureNamesAndTheDoubleSizeRule)
{
    EXPECT_TRUE(ASprite::WantsDoubleTextures(1024, 768));
    EXPECT_FALSE(ASprite::WantsDoubleTextures(480, 320));
    EXPECT_FALSE(ASprite::WantsDoubleTextures(719, 539)); // 1.498 + 0.5 is not above 2
    EXPECT_TRUE(ASprite::WantsDoubleTextures(721, 300));
    char name[64];
    ASprite::DoubleName("./Sprites/HUD1.tga", name, sizeof(name));
    EXPECT_STREQ(name, "./Sprites/HUD1_x2.tga");
    ASprite::DoubleName("noext", name, sizeof(name));
    EXPECT_STREQ(name, "noext_x2");
}

TEST(ASpriteLoadTest, CharacterMaps)
{
    ASprite* s = new ASprite();
    s->LoadCharacterMap();
    ASSERT_NE(s->GetCharacterMap(), nullptr);
    EXPECT_EQ(s->GetCharacterMap()[31], 0);
    EXPECT_EQ(s->GetCharacterMap()[32], 32);
    EXPECT_EQ(s->GetCharacterMap()[255], 255);
    s->FreeMapChar(0); // Latin keeps its map
    EXPECT_NE(s->GetCharacterMap(), nullptr);
    s->FreeMapChar(6);
    EXPECT_EQ(s->GetCharacterMap(), nullptr);
    unsigned short borrowed[256] = {};
    s->SetCharacterMap(borrowed);
    s->FreeMapChar(5); // borrowed: not freed
    EXPECT_EQ(s->GetCharacterMap(), borrowed);
    s->drop();
}
