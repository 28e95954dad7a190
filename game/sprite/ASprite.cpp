// Sprite banks: the ".bsprite" reader, the bank's textures and materials, and 2D drawing of modules, frame modules
// and animation frames.
#include "game/sprite/ASprite.h"

#include "engine/core/CMatrix4.h"
#include "engine/os/Printer.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "game/flow/CGame.h"
#include "game/system/CIrrDevice.h"
#include "game/system/CNDSFile.h"

#include <cmath>
#include <cstring>
#include <string>

// Decodes a packed sprite bank into module arrays plus raw frame and animation records, loads the
// bank's textures, and draws the pieces in 2D or as quads in the 3D scene. A bank has to be loaded
// before painting shows anything, because paint calls check their indices against the counts that
// Load sets. Drawing descends from animation frame to frame, to frame module, to module: the
// PaintFModuleAt and PaintFModule3DAt recursions follow nested frames, and PaintModule or
// PaintModule3D submits the final quad. The layout scale is static, so loading any sprite by table
// index refreshes it for all sprites.
float ASprite::m_minScreenScale = 1.0f;
int ASprite::_index1 = -1;
int ASprite::_index2 = -1;
int ASprite::_text_w = 0;
int ASprite::_text_h = 0;

namespace
{
// The row number is the sprite index passed to LoadSprite. textureName picks the file extension
// from the row number too, so inserting or moving rows up to 32 also means adjusting its range.
const char* const SPRITES_NAMES[ASprite::SPRITE_TABLE_SIZE] = {
    "./Sprites/hint.bsprite",
    "./Sprites/menu1.bsprite",
    "./Sprites/qte.bsprite",
    "./Sprites/curtain.bsprite",
    "./Sprites/HUD1.bsprite",
    "./Sprites/HUD2.bsprite",
    "./Sprites/language.bsprite",
    "./Sprites/minigame.bsprite",
    "./Sprites/achievement.bsprite",
    "./Sprites/moregame.bsprite",
    "./Sprites/helix.bsprite",
    "./Sprites/g4_title.bsprite",
    "./Sprites/font_garvo.bsprite",
    "./Sprites/font_brown_game.bsprite",
    "./Sprites/font_white_game.bsprite",
    "./Sprites/font_green_game.bsprite",
    "./Sprites/font_garvo_black.bsprite",
    "./Sprites/font_garvo_yellow.bsprite",
    "./Sprites/font_garvo_shine.bsprite",
    "./Sprites/font_garvo_black_small.bsprite",
    "./Sprites/font_garvo_black_small_shine.bsprite",
    "./Sprites/font_garvo_loading.bsprite",
    "./Sprites/font_garvo_result.bsprite",
    "./Sprites/font_garvo_red.bsprite",
    "./Sprites/JP_font_garvo.bsprite",
    "./Sprites/JP_font_garvo_black.bsprite",
    "./Sprites/JP_font_garvo_loading.bsprite",
    "./Sprites/KR_font_garvo.bsprite",
    "./Sprites/KR_font_garvo_black.bsprite",
    "./Sprites/KR_font_garvo_loading.bsprite",
    "./Sprites/SR_font_garvo.bsprite",
    "./Sprites/SR_font_garvo_black.bsprite",
    "./Sprites/SR_font_garvo_loading.bsprite",
    "./Sprites/level1_2.bsprite",
    "./Sprites/level2_3.bsprite",
    "./Sprites/level3_4.bsprite",
    "./Sprites/level4_5.bsprite",
    "./Sprites/level5_6.bsprite",
    "./Sprites/level6_7.bsprite",
    "./Sprites/level7_8.bsprite",
    "./Sprites/level8_9.bsprite",
    "./Sprites/level9_10.bsprite",
    "./Sprites/level10_11.bsprite",
    "./Sprites/level11_12.bsprite",
    "./Sprites/splash01.bsprite",
    "./Sprites/splash02.bsprite",
};

//! The texture of a row: the bank's name with ".tga", or ".png" for the Asian fonts (rows 24 to 32).
std::string textureName(int index)
{
    // The index must already lie inside the table; LoadSprite checks it before calling. Row 0
    // turns "./Sprites/hint.bsprite" into "./Sprites/hint.tga", while row 24 ends in ".png".
    std::string name(SPRITES_NAMES[index]);
    name.resize(name.size() - std::strlen(".bsprite"));
    return name + (index >= 24 && index <= 32 ? ".png" : ".tga");
}

//! Bounds-checked little-endian reader over the bank image; any read past the end marks it failed.
struct SReader
{
    const unsigned char* data;
    long size;
    long pos = 0;
    // Once set, this stays set for the reader's life, so a parser can run on and test it once at
    // the end.
    bool failed = false;

    bool has(long n)
    {
        // A request that does not fit leaves the position alone but blocks later reads as well.
        // With size 10 and position 8, asking for 4 bytes fails, and asking for 1 byte afterwards
        // fails too.
        if (failed || n < 0 || pos + n > size)
            failed = true;
        return !failed;
    }
    // After a failure the numeric readers return 0, so callers get a defined value without
    // checking each read.
    int u8() { return has(1) ? data[pos++] : 0; }
    int u16()
    {
        if (!has(2))
            return 0;
        // The low byte comes first: bytes DF 03 give 0x03DF.
        const int v = data[pos] | (data[pos + 1] << 8);
        pos += 2;
        return v;
    }
    int s16() { return static_cast<irr::s16>(u16()); }
    irr::u32 u32()
    {
        if (!has(4))
            return 0;
        // The top byte is made unsigned before the shift, because shifting a byte of 0x80 or more
        // by 24 as a signed int would run into the sign bit.
        const irr::u32 v =
            data[pos] | (data[pos + 1] << 8) | (data[pos + 2] << 16) | (static_cast<irr::u32>(data[pos + 3]) << 24);
        pos += 4;
        return v;
    }
    void skip(long n)
    {
        if (has(n))
            pos += n;
    }
    void copy(std::vector<irr::u8>& out, long n)
    {
        // The whole block is checked before the vector is touched, so a block that runs past the
        // end copies nothing rather than a part.
        if (!has(n))
            return;
        out.assign(data + pos, data + pos + n);
        pos += n;
    }
};

int readS16(const irr::u8* p)
{
    // The cast to 16 bits restores the sign: bytes FF FF give -1, not 65535. There is no bounds
    // check here, so the pointer must have two readable bytes behind it.
    return static_cast<irr::s16>(p[0] | (p[1] << 8));
}

//! Nested frames deeper than this are not followed (a frame naming itself would never end).
const int MAX_NESTING = 8;
} // namespace

ASprite::ASprite()
{
    CreateMaterial();
}

// The two flags decide how PaintModule turns layout units into pixels. Loading does not read them.
ASprite::ASprite(int index, bool scaleAll, bool scalePosition) : m_bScaleAll(scaleAll), m_bScalePosition(scalePosition)
{
    CreateMaterial();
    LoadSprite(index);
}

ASprite::~ASprite()
{
    // LoadTextures grabbed each texture it stored, and the drop here gives that reference back.
    // Because of that reference, the pointer is still valid after the driver has removed the
    // texture from its own list.
    for (irr::video::ITexture*& texture : m_textures)
    {
        if (!texture)
            continue;
        if (m_pDriver)
            m_pDriver->removeTexture(texture);
        texture->drop();
        texture = nullptr;
    }
    delete m_pMaterial3D;
    delete m_pMaterial2D;
    delete[] m_pQuad3D;
    // A map set through SetCharacterMap is borrowed and must not be freed here; only one built by
    // LoadCharacterMap belongs to the sprite.
    if (m_bOwnsMapChar)
        delete[] m_pMapChar;
}

// Both materials live as long as the sprite and are reused for each module. The paint methods only
// swap the texture in slot 0, so flags set here hold for all later drawing.
void ASprite::CreateMaterial()
{
    using namespace irr::video;
    m_pMaterial3D = new SMaterial();
    m_pMaterial3D->setFlag(EMF_LIGHTING, false);
    m_pMaterial3D->setMaterialType(EMT_TRANSPARENT_ALPHA_CHANNEL);
    // The quad has to stay visible from either side, since the direction it faces depends on the
    // camera or position used to build it.
    m_pMaterial3D->setFlag(EMF_BACK_FACE_CULLING, false);
    m_pMaterial3D->setFlag(EMF_ZBUFFER, true);
    m_pMaterial3D->setFlag(EMF_ZWRITE_ENABLE, true);
    m_pMaterial3D->setFlag(EMF_2D_USE_TEXTURE_ALPHA, true);
    m_pMaterial2D = new SMaterial();
    m_pMaterial2D->setFlag(EMF_ZWRITE_ENABLE, true);
    m_pMaterial2D->setFlag(EMF_2D_USE_TEXTURE_ALPHA, true);
    m_pMaterial2D->setFlag(EMF_2D_USE_VERTEX_ALPHA, true);
}

void ASprite::LoadSprite(int index)
{
    // The index is stored and the screen scale refreshed even when the index is outside the table;
    // in that case no bank is read and the current contents stay.
    m_nIndex = index;
    if (index >= 0 && index < SPRITE_TABLE_SIZE)
        LoadSprite(SPRITES_NAMES[index], textureName(index).c_str());
    const irr::core::dimension2d<int> screen = GetScreenSize();
    m_minScreenScale = LayoutScale(screen.Width, screen.Height);
}

// The layout is 480 by 360 units, and the smaller ratio is used so that all of it fits. A 960 by
// 640 screen gives 2.0 and about 1.78, so the scale is about 1.78.
float ASprite::LayoutScale(int width, int height)
{
    const float w = static_cast<float>(width) / 480.0f;
    const float h = static_cast<float>(height) / 360.0f;
    return w < h ? w : h;
}

void ASprite::LoadSprite(const char* bankFile, const char* textureList)
{
    if (!bankFile || !textureList)
        return;
    std::vector<unsigned char> buffer;
    if (!CNDSFile::ReadAll(bankFile, buffer))
    {
        irr::os::Printer::log("cannot read sprite bank", bankFile, irr::ELL_WARNING);
        return;
    }
    // A damaged bank is logged but does not stop the textures from loading. Load has then left all
    // counts at zero, so painting finds no modules.
    if (!Load(buffer.data(), static_cast<long>(buffer.size())))
        irr::os::Printer::log("damaged sprite bank", bankFile, irr::ELL_WARNING);
    LoadTextures(textureList);
}

// Counts and arrays are reset together, because the index checks elsewhere trust the counts to
// match the array sizes. Textures, materials and the character map are left alone.
void ASprite::Clear()
{
    m_nModules = m_nFrames = m_nFModules = m_nAFrames = m_nAnims = 0;
    for (auto* v : {&m_modulesX, &m_modulesY, &m_modulesW, &m_modulesH})
        v->clear();
    m_modulesImage.clear();
    m_modulesColor.clear();
    m_modulesKind.clear();
    m_framesNFM.clear();
    m_framesFM.clear();
    m_framesRect.clear();
    m_framesRect2.clear();
    m_fmodules.clear();
    m_animsNAF.clear();
    m_animsAF.clear();
    m_aframes.clear();
}

int ASprite::FModuleRecordSize() const
{
    // These sizes must agree with the offsets GetFModule reads. The possible results are 4, 6, 10
    // and 12 bytes: short offsets add two, and the extended form adds six, the last four of which
    // hold the two scales.
    return 4 + ((m_flags & BS_FM_OFF_SHORT) ? 2 : 0) + ((m_flags2 & BS2_FM_EXTENDED) ? 6 : 0);
}

int ASprite::AFrameRecordSize() const
{
    return (m_flags & BS_AF_OFF_SHORT) ? 7 : 5;
}

bool ASprite::Load(const unsigned char* data, long size)
{
    // Emptying the bank first means that an early return leaves no data of a previous bank behind.
    Clear();
    m_flags = m_flags2 = 0;
    if (!data || size < 2)
        return false;
    SReader in{data, size};
    const int version = static_cast<irr::s16>(in.u16());
    if (version != 0x03DF && version != 0x04DF && version != 0x05DF)
    {
        irr::os::Printer::log("unknown sprite bank version", irr::ELL_WARNING);
        return false;
    }
    m_flags = in.u32();
    // Only version 0x04DF carries a second flag word. For the other two it stays zero, so their
    // frame module records are never taken as extended.
    if (version == 0x04DF)
        m_flags2 = in.u32();

    // The blocks follow one another as modules, frames, animations, with no offsets stored. A
    // block whose flag is clear takes no bytes, so the order of these three sections and the exact
    // size of each read matter.
    if (m_flags & BS_MODULES)
    {
        const int count = in.u16();
        m_nModules = count;
        m_modulesX.assign(count, 0);
        m_modulesY.assign(count, 0);
        m_modulesW.assign(count, 0);
        m_modulesH.assign(count, 0);
        m_modulesImage.assign(count, 0);
        m_modulesColor.assign(count, 0);
        // Entries begin as image modules of size zero. Kinds that are merely skipped below keep
        // that state, and the paint methods draw nothing for a zero width or height.
        m_modulesKind.assign(count, MODULE_IMAGE);
        const bool wideSize = (m_flags & BS_MODULES_WH_SHORT) != 0;
        for (int i = 0; i < count && !in.failed; ++i)
        {
            // The kind byte decides how many bytes follow. A wrong count for one kind would shift
            // the reading of all modules, frames and animations after it.
            const int kind = in.u8();
            switch (kind)
            {
            case 0x00:
                if (m_flags & BS_MODULES_IMG)
                    m_modulesImage[i] = static_cast<irr::u8>(in.u8());
                if (m_flags & BS_MODULES_XY_SHORT)
                {
                    m_modulesX[i] = static_cast<irr::s16>(in.s16());
                    m_modulesY[i] = static_cast<irr::s16>(in.s16());
                }
                else if (m_flags & BS_MODULES_XY)
                {
                    m_modulesX[i] = static_cast<irr::s16>(in.u8());
                    m_modulesY[i] = static_cast<irr::s16>(in.u8());
                }
                m_modulesW[i] = static_cast<irr::s16>(wideSize ? in.s16() : in.u8());
                m_modulesH[i] = static_cast<irr::s16>(wideSize ? in.s16() : in.u8());
                break;
            case 0xFE:
                m_modulesKind[i] = MODULE_RECT;
                // The wide form stores four colour bytes and two 16-bit sizes. The narrow form is
                // stepped over, which leaves the size at zero, so PaintModule draws no rectangle
                // for it.
                if (wideSize)
                {
                    m_modulesColor[i] = in.u32();
                    m_modulesW[i] = static_cast<irr::s16>(in.u16());
                    m_modulesH[i] = static_cast<irr::s16>(in.u16());
                }
                else
                    in.skip(6);
                break;
            case 0xFF:
                // The data of this kind and the ones below is not kept; it is skipped only to
                // reach the next module.
                in.skip(wideSize ? 8 : 6);
                break;
            case 0xFD:
                in.skip(wideSize ? 4 : 2);
                break;
            case 0xFC:
            case 0xFB:
                in.skip(wideSize ? 12 : 10);
                break;
            case 0xFA:
            case 0xF9:
                in.skip(12);
                break;
            default:
                break;
            }
        }
    }

    if (m_flags & BS_FRAMES)
    {
        m_nFModules = in.u16();
        // Frame module records stay in their packed form, and GetFModule decodes one each time it
        // is asked for. The flags must therefore stay unchanged while the bank is in use.
        in.copy(m_fmodules, static_cast<long>(m_nFModules) * FModuleRecordSize());
        m_nFrames = in.u16();
        if (!in.has(m_nFrames)) // every frame entry takes at least one byte
            m_nFrames = 0;
        m_framesNFM.assign(m_nFrames, 0);
        m_framesFM.assign(m_nFrames, 0);
        for (int i = 0; i < m_nFrames && !in.failed; ++i)
        {
            // Each frame stores how many records it has and the number of its first one. A frame
            // with count 3 and first record 10 uses records 10, 11 and 12.
            m_framesNFM[i] = static_cast<irr::u16>((m_flags & BS_NFM_1_BYTE) ? in.u8() : in.u16());
            m_framesFM[i] = static_cast<irr::u16>(in.u16());
            if (m_flags & BS_FRAME_EXTRA_BYTE)
                in.skip(1);
        }
        // A rectangle is four values, of two bytes each with short offsets and one byte each
        // otherwise.
        const long rectSize = (m_flags & BS_FM_OFF_SHORT) ? 8 : 4;
        if (!(m_flags & BS_SKIP_FRAME_RC))
            in.copy(m_framesRect, rectSize * m_nFrames);
        // This second set of rectangles sits before the animation block, so it has to be read in
        // full for the animations to start at the right byte.
        if (m_flags & BS_FRAME_COLL_RC)
            in.copy(m_framesRect2, rectSize * m_nFrames);
    }

    if (m_flags & BS_ANIMS)
    {
        // Animations are laid out like frames: a block of packed records first, then a count and a
        // first record number for each animation.
        m_nAFrames = in.u16();
        in.copy(m_aframes, static_cast<long>(m_nAFrames) * AFrameRecordSize());
        m_nAnims = in.u16();
        // An impossible count also marks the reader failed, so the check at the end rejects the
        // whole bank, not just its animations.
        if (!in.has(m_nAnims))
            m_nAnims = 0;
        m_animsNAF.assign(m_nAnims, 0);
        m_animsAF.assign(m_nAnims, 0);
        for (int i = 0; i < m_nAnims && !in.failed; ++i)
        {
            m_animsNAF[i] = static_cast<irr::u16>((m_flags & BS_NAF_1_BYTE) ? in.u8() : in.u16());
            m_animsAF[i] = static_cast<irr::u16>(in.u16());
        }
    }

    // One test is enough because a failure anywhere above sticks. Clearing removes the partly
    // filled arrays, whose later entries would otherwise be zeros that look like real data.
    if (in.failed)
    {
        irr::os::Printer::log("sprite bank ends inside a block; the bank stays empty", irr::ELL_WARNING);
        Clear();
        return false;
    }
    return true;
}

// Large textures are wanted once either axis exceeds one and a half times the layout. At 720 by
// 540 both ratios are exactly 1.5 and the answer is no; at 960 by 640 it is yes.
bool ASprite::WantsDoubleTextures(int width, int height)
{
    const float rw = static_cast<float>(width) / 480.0f;
    const float rh = static_cast<float>(height) / 360.0f;
    return static_cast<double>(rw) + 0.5 > 2.0 || static_cast<double>(rh) + 0.5 > 2.0;
}

// The suffix goes before the extension: "./Sprites/hint.tga" becomes "./Sprites/hint_x2.tga". A
// result longer than the buffer is cut but still terminated.
void ASprite::DoubleName(const char* name, char* out, int outSize)
{
    std::string s(name);
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos)
        s += "_x2";
    else
        s.insert(dot, "_x2");
    std::snprintf(out, static_cast<size_t>(outSize), "%s", s.c_str());
}

int ASprite::LoadTextures(const char* textureList)
{
    if (!textureList)
        return 0;
    if (!m_pDriver)
        m_pDriver = CIrrDevice::GetVideoDriver();
    // The list is split at semicolons, starting with one empty name, so "a.tga;b.tga" gives two
    // entries. The order matters, because a module stores its texture as a position in this list.
    std::vector<std::string> names(1);
    for (const char* c = textureList; *c; ++c)
    {
        if (*c == ';')
            names.emplace_back();
        else
            names.back() += *c;
    }
    if (names.size() > 255)
        names.resize(255);
    // One slot is kept per name, even for a texture that cannot be found, so that later names keep
    // the position their modules refer to.
    m_textures.assign(names.size(), nullptr);
    m_nTextures = static_cast<int>(names.size());
    const irr::core::dimension2d<int> screen = GetScreenSize();
    const bool wantDouble = WantsDoubleTextures(screen.Width, screen.Height);
    int found = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        m_nTextureScale = 1;
        irr::video::ITexture* texture = nullptr;
        if (!m_pDriver)
            continue;
        // The double-size file is tried first and the plain name is the fallback, so a bank
        // without large textures still loads on a large screen.
        if (wantDouble)
        {
            char doubled[512];
            DoubleName(names[i].c_str(), doubled, sizeof(doubled));
            texture = m_pDriver->getTexture(doubled);
            if (texture)
                m_nTextureScale = 2;
        }
        if (!texture)
            texture = m_pDriver->getTexture(names[i].c_str());
        // A texture found under neither name leaves its slot empty; modules of that image draw nothing.
        if (!texture)
        {
            irr::os::Printer::log("sprite texture not found", names[i].c_str(), irr::ELL_WARNING);
            continue;
        }
        // The sprite takes its own reference here; the destructor drops it.
        texture->grab();
        m_textures[i] = texture;
        ++found;
    }
    return found;
}

void ASprite::SetMaterialType(irr::video::E_MATERIAL_TYPE type)
{
    // Only the 2D material changes; 3D drawing keeps the type chosen in CreateMaterial.
    m_pMaterial2D->setMaterialType(type);
}

void ASprite::NearestImage()
{
    // Only the first texture of the bank is switched to nearest filtering, and an empty first slot
    // is left alone.
    if (m_textures.empty() || !m_textures[0])
        return;
    m_textures[0]->setMinFilter(irr::video::ETF_NEAREST);
    m_textures[0]->setMagFilter(irr::video::ETF_NEAREST);
}

// The map is borrowed, not copied, so the caller must keep it alive for as long as the sprite uses
// it. A map the sprite had built itself is freed first.
void ASprite::SetCharacterMap(const unsigned short* map)
{
    if (m_bOwnsMapChar)
        delete[] m_pMapChar;
    m_pMapChar = map;
    m_bOwnsMapChar = false;
}

void ASprite::LoadCharacterMap()
{
    // A borrowed map may be one of the program's constant tables: never write into it.
    if (m_bOwnsMapChar)
        delete[] m_pMapChar;
    // The parentheses zero the table, so codes 0 to 31 map to 0, while codes 32 to 255 map to
    // themselves: entry 65 holds 65.
    unsigned short* map = new unsigned short[256]();
    for (int i = 32; i < 256; ++i)
        map[i] = static_cast<unsigned short>(i);
    m_pMapChar = map;
    m_bOwnsMapChar = true;
}

void ASprite::FreeMapChar(int language)
{
    // Only languages 5, 6 and 7 release the map, and only when the sprite owns it. The pointer is
    // then nulled and the ownership flag cleared, so the destructor does not free it twice.
    if (language < 5 || language > 7 || !m_bOwnsMapChar)
        return;
    delete[] m_pMapChar;
    m_pMapChar = nullptr;
    m_bOwnsMapChar = false;
}

int ASprite::GetFModules(int frame) const
{
    // Only the low byte of the stored count is used, so a frame has at most 255 modules: a stored
    // 0x0103 counts as 3. An unknown frame gives 0, which makes the paint loops do nothing.
    return frame >= 0 && frame < m_nFrames ? (m_framesNFM[frame] & 0xFF) : 0;
}

int ASprite::GetAFrames(int anim) const
{
    return anim >= 0 && anim < m_nAnims ? (m_animsNAF[anim] & 0xFF) : 0;
}

int ASprite::GetAFrameTime(int anim, int aframe) const
{
    SAFrame record;
    // A missing animation frame reports time 0, the same value as a record whose time byte is 0.
    return GetAFrame(anim, aframe, record) ? record.time : 0;
}

// Generates one getter per field with a shared range check. The expression is evaluated only after
// the check passes, so the array access inside it stays in range, and a bad index gives 0.
#define ASPRITE_MODULE_GETTER(name, expr)                                                                              \
    int ASprite::name(int module) const                                                                                \
    {                                                                                                                  \
        return module >= 0 && module < m_nModules ? (expr) : 0;                                                        \
    }
ASPRITE_MODULE_GETTER(GetModuleWidth, m_modulesW[module])
ASPRITE_MODULE_GETTER(GetModuleHeight, m_modulesH[module])
ASPRITE_MODULE_GETTER(GetModuleX, m_modulesX[module])
ASPRITE_MODULE_GETTER(GetModuleY, m_modulesY[module])
ASPRITE_MODULE_GETTER(GetModuleKind, m_modulesKind[module])
ASPRITE_MODULE_GETTER(GetModuleImage, m_modulesImage[module])
#undef ASPRITE_MODULE_GETTER

int ASprite::GetFrameWidth(int frame) const
{
    const bool wide = (m_flags & BS_FM_OFF_SHORT) != 0;
    const size_t size = wide ? 8 : 4;
    // The size test covers banks that carry no frame rectangles: the array is then empty although
    // frames exist. In the wide form, frame 2 needs at least 24 bytes.
    if (frame < 0 || frame >= m_nFrames || m_framesRect.size() < (static_cast<size_t>(frame) + 1) * size)
        return 0;
    const irr::u8* r = &m_framesRect[static_cast<size_t>(frame) * size];
    // The width is the third of the four values, so it starts at byte 4 in the wide form and byte
    // 2 in the narrow one.
    return wide ? static_cast<irr::s16>(r[4] | r[5] << 8) : static_cast<irr::s8>(r[2]);
}

irr::u32 ASprite::GetModuleColor(int module) const
{
    return module >= 0 && module < m_nModules ? m_modulesColor[module] : 0;
}

irr::video::ITexture* ASprite::GetTexture(int index) const
{
    // The result can be null for a valid index too, when that texture was not found. No reference
    // is added for the caller.
    return index >= 0 && index < m_nTextures ? m_textures[index] : nullptr;
}

bool ASprite::GetFModule(int frame, int index, SFModule& out) const
{
    if (frame < 0 || frame >= m_nFrames || index < 0)
        return false;
    // The record number is checked against the whole bank, not against the frame's own count.
    // Callers must stay below GetFModules, or they would read records of the next frame.
    const int record = m_framesFM[frame] + index;
    if (record >= m_nFModules)
        return false;
    const int size = FModuleRecordSize();
    const irr::u8* p = m_fmodules.data() + static_cast<size_t>(record) * size;
    // Short offsets take two bytes each; the 4-byte form keeps them as signed bytes.
    int base;
    if (m_flags & BS_FM_OFF_SHORT)
    {
        out.ox = readS16(p + 1);
        out.oy = readS16(p + 3);
        out.flags = p[5];
        base = 6;
    }
    else
    {
        out.ox = static_cast<irr::s8>(p[1]);
        out.oy = static_cast<irr::s8>(p[2]);
        out.flags = p[3];
        base = 4;
    }
    // The top two flag bits extend the index to ten bits. A first byte of 0x05 with flags 0x40
    // gives 0x05 | 0x100, which is 261.
    out.index = p[0] | ((out.flags & 0xC0) << 2);
    out.hasScale = (m_flags2 & BS2_FM_EXTENDED) != 0;
    // Scales are percentages, and 100 stands in when the record has none. They follow two unread
    // bytes, so in the extended form without short offsets they sit at bytes 6 and 8 of a 10-byte
    // record.
    out.scaleX = out.hasScale ? readS16(p + base + 2) : 100;
    out.scaleY = out.hasScale ? readS16(p + base + 4) : 100;
    return true;
}

bool ASprite::GetAFrame(int anim, int aframe, SAFrame& out) const
{
    if (anim < 0 || anim >= m_nAnims || aframe < 0)
        return false;
    // As in GetFModule, only the end of the whole record block is checked, not the animation's own
    // frame count.
    const int record = m_animsAF[anim] + aframe;
    if (record >= m_nAFrames)
        return false;
    // The 7-byte form carries the same five leading fields; its last two bytes are not used in drawing.
    const irr::u8* p = m_aframes.data() + static_cast<size_t>(record) * AFrameRecordSize();
    out.flags = p[4];
    // The index is widened to ten bits in the same way as in GetFModule: 0x10 with flags 0x80
    // gives 0x210, or 528.
    out.frame = p[0] | ((out.flags & 0xC0) << 2);
    out.time = p[1];
    out.ox = static_cast<irr::s8>(p[2]);
    out.oy = static_cast<irr::s8>(p[3]);
    return true;
}

// Draws one module with its top left corner at x, y. Flag 1 mirrors left to right, 2 mirrors top
// to bottom and 4 turns the image clockwise by a quarter; scales are percentages. The method works
// out texture coordinates first, then the screen rectangle, then any free rotation, and submits
// two triangles.
void ASprite::PaintModule(int module, float x, float y, int flags, int /*reserved*/, int scaleX, int scaleY, int alpha,
                          EXT_DRAW_INFO* ext)
{
    using namespace irr;
    if (module < 0 || module >= m_nModules)
        return;
    if (!m_pDriver)
        m_pDriver = CIrrDevice::GetVideoDriver();
    if (!m_pDriver)
        return;
    const float s = m_minScreenScale;
    // Layout to screen pixels, truncated; the small lift keeps a pixel offset divided by the scale and multiplied
    // back from landing a hair short of its whole pixel.
    const auto screen = [s](float v) { return static_cast<s32>(v * s + 1e-3f); };
    const int w = m_modulesW[module];
    const int h = m_modulesH[module];

    if (m_modulesKind[module] == MODULE_RECT)
    {
        if (w < 1 || h < 1)
            return;
        const u32 c = m_modulesColor[module];
        // The colour's bytes in file order are red, green, blue; rectangles are opaque whatever the alpha.
        const video::SColor colour(255, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        // Each edge is converted on its own instead of scaling the width, so neighbours meet
        // without gaps. At scale 1.5, a rectangle at 10 with width 5 ends at pixel 22, and one
        // starting at 15 begins there too.
        m_pDriver->draw2DRectangle(colour,
                                   core::rect<s32>(screen(x), screen(y), screen(x + w), screen(y + h)));
        return;
    }
    if (m_modulesKind[module] != MODULE_IMAGE || m_nTextures == 0 || w <= 0 || h <= 0)
        return;
    const int image = m_modulesImage[module];
    if (image >= m_nTextures || !m_textures[image])
        return;
    video::ITexture* texture = m_textures[image];

    float tl = m_modulesX[module], tr = tl + w;
    float tt = m_modulesY[module], tb = tt + h;
    // Mirroring swaps texture coordinates and leaves the rectangle where it is. Moving a mirrored
    // module to its new place is the job of PaintFModuleAt.
    if (flags & 1)
        std::swap(tl, tr);
    if (flags & 2)
        std::swap(tt, tb);
    // Module rectangles are stored for the normal texture size. In a double-size texture, a module
    // at 10 with width 20 lies at 20 to 60, while the drawn size still comes from the module
    // itself.
    if (m_nTextureScale == 2 && m_bScaleAll)
    {
        tl *= 2;
        tr *= 2;
        tt *= 2;
        tb *= 2;
    }

    int ws = w, hs = h;
    if (scaleX != 100 || scaleY != 100)
    {
        ws = scaleX * w / 100;
        hs = scaleY * h / 100;
        // Half the growth is taken off the position, so the module scales about its centre. At 150
        // percent a width of 40 becomes 60, and x moves left by 10.
        x -= static_cast<float>((ws - w) >> 1);
        y -= static_cast<float>((hs - h) >> 1);
    }

    float left, top, right, bottom;
    // After a quarter turn the width and height change places on screen. This case is tested
    // first, so a turned module is scaled with the screen whatever the two scale flags say.
    if (flags & 4)
    {
        left = static_cast<float>(screen(x));
        top = static_cast<float>(screen(y));
        right = static_cast<float>(screen(x + hs));
        bottom = static_cast<float>(screen(y + ws));
    }
    else if (m_bScaleAll)
    {
        left = static_cast<float>(screen(x));
        top = static_cast<float>(screen(y));
        right = static_cast<float>(screen(x + ws));
        bottom = static_cast<float>(screen(y + hs));
    }
    else if (m_bScalePosition)
    {
        // Only the position follows the screen scale here; the module keeps its own size in
        // pixels.
        left = static_cast<float>(screen(x));
        top = static_cast<float>(screen(y));
        right = left + ws;
        bottom = top + hs;
    }
    else
    {
        left = static_cast<float>(static_cast<s32>(x));
        top = static_cast<float>(static_cast<s32>(y));
        right = left + ws;
        bottom = top + hs;
    }

    const core::dimension2d<s32>& size = texture->getOriginalSize();
    // A size of zero is replaced by one so that the divisions below stay defined.
    const float tw = size.Width > 0 ? static_cast<float>(size.Width) : 1.f;
    const float th = size.Height > 0 ? static_cast<float>(size.Height) : 1.f;
    const float uL = tl / tw, uR = tr / tw, vT = tt / th, vB = tb / th;
    // Only the low byte of alpha counts: 255 is opaque, and 256 would wrap round to 0.
    const video::SColor white(static_cast<u32>(alpha & 0xFF), 255, 255, 255);
    video::S3DVertex v[4];
    // Vertex order (right, bottom), (right, top), (left, top), (left, bottom); turned clockwise the same texture
    // corners sit one place on, so the texture's top edge runs down the quad's right side.
    const bool turned = (flags & 4) != 0;
    const float px[4] = {turned ? left : right, right, turned ? right : left, left};
    const float py[4] = {bottom, turned ? bottom : top, top, turned ? top : bottom};
    const float tu[4] = {uR, uR, uL, uL};
    const float tv[4] = {vB, vT, vT, vB};
    for (int i = 0; i < 4; ++i)
        v[i] = video::S3DVertex(px[i], py[i], 0.f, 0.f, 0.f, 0.f, white, tu[i], tv[i]);
    // The pivot is a fraction of the drawn rectangle, so 0.5, 0.5 is its centre. The angle is in
    // degrees, and since y grows downward, positive angles turn clockwise: at 90, a corner 10 to
    // the right of the pivot moves 10 below it.
    if (ext && ext->angle != 0)
    {
        const double a = ext->angle * 3.141592653589793 / 180.0;
        const double ca = std::cos(a), sa = std::sin(a);
        const double cx = left + ext->pivotX * (right - left);
        const double cy = top + ext->pivotY * (bottom - top);
        for (video::S3DVertex& vertex : v)
        {
            const double dx = vertex.Pos.X - cx, dy = vertex.Pos.Y - cy;
            vertex.Pos.X = static_cast<f32>(cx + dx * ca - dy * sa);
            vertex.Pos.Y = static_cast<f32>(cy + dx * sa + dy * ca);
        }
    }
    static const u16 indices[6] = {0, 2, 1, 0, 3, 2};
    m_pDriver->set2DTexture(texture, true);
    // The material is shared by the whole bank, so the texture must be set again before each draw.
    m_pMaterial2D->setTexture(0, texture);
    m_pDriver->set2DMaterial(*m_pMaterial2D);
    m_pDriver->drawVertexPrimitiveList(v, indices, 0, 4, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                       video::EIT_16BIT);
    if (flags & 4)
        m_pDriver->setTransform(video::ETS_TEXTURE_0, core::CMatrix4());
}

void ASprite::PaintFModule(int frame, int index, int x, int y, int flags, int hotspotX, int hotspotY, int alpha,
                           int reserved, int scaleX, int scaleY, EXT_DRAW_INFO* ext)
{
    // The budget is new for this call and passed by reference, so all nested levels draw on the
    // same allowance.
    int budget = PAINT_BUDGET;
    PaintFModuleAt(frame, index, static_cast<float>(x), static_cast<float>(y), flags, hotspotX, hotspotY, alpha,
                   reserved, scaleX, scaleY, ext, 0, budget);
}

// Takes one unit for a frame module and tells whether it may be drawn. Reaching zero is not yet an
// overrun: the next request logs a warning, once per sprite, and sets the budget to -1. The paint
// loops run while it is at least 0, so -1 ends them at all nesting levels.
bool ASprite::SpendPaintBudget(int& budget)
{
    if (budget > 0)
    {
        --budget;
        return true;
    }
    if (budget == 0 && !m_bPaintBudgetLogged)
    {
        m_bPaintBudgetLogged = true;
        const std::string text = "sprite frame nests more than " + std::to_string(PAINT_BUDGET) +
                                 " modules for one paint call; the rest are not drawn";
        irr::os::Printer::log(text.c_str(), irr::ELL_WARNING);
    }
    budget = -1;
    return false;
}

void ASprite::PaintFModuleAt(int frame, int index, float x, float y, int flags, int hotspotX, int hotspotY, int alpha,
                             int reserved, int scaleX, int scaleY, EXT_DRAW_INFO* ext, int depth, int& budget)
{
    SFModule fm;
    // Two limits work together here. The depth stops a frame that contains itself, and the budget
    // stops frames whose children multiply at each level long before the depth limit would matter.
    if (!GetFModule(frame, index, fm) || !SpendPaintBudget(budget))
        return;
    // A bank that scales positions only keeps its offsets in screen pixels: they stay exact fractions of a layout
    // unit, or the glyphs of one line would sit up to a scale's worth of pixels off their common baseline.
    const float k = (m_bScaleAll || !m_bScalePosition) ? 1.f : 1.f / m_minScreenScale;
    float px = (flags & 1) ? x - fm.ox : x + fm.ox * k;
    float py = (flags & 2) ? y - fm.oy : y + fm.oy * k;
    // Exclusive or makes repeated flips cancel: a mirrored record inside a mirrored frame is drawn
    // unmirrored. The inherited flags alone decide the position; the record's own flags only
    // change how its content is drawn.
    const int f = (fm.flags & 0xF) ^ flags;
    // This bit means that the index names another frame rather than a module. The children start
    // from this record's position and inherit the combined flags.
    if (fm.flags & 0x10)
    {
        if (depth >= MAX_NESTING || fm.index >= m_nFrames)
            return;
        const int count = GetFModules(fm.index);
        for (int i = 0; i < count && budget >= 0; ++i)
            PaintFModuleAt(fm.index, i, px, py, f, hotspotX, hotspotY, alpha, reserved, scaleX, scaleY, ext, depth + 1,
                           budget);
        return;
    }
    // Ten index bits can reach 1023, more than the bank may hold, and the width and height are
    // read just below.
    if (fm.index >= m_nModules)
        return;
    // A mirrored module ends where it would have begun, so its width comes off as well. With x
    // 100, offset 10 and width 20, the plain module covers 110 to 130 and the mirrored one 70 to
    // 90.
    if (flags & 1)
        px -= m_modulesW[fm.index];
    if (flags & 2)
        py -= m_modulesH[fm.index];
    // Percentages multiply: a caller's 200 with a record's 50 gives 100, the original size.
    if (fm.hasScale)
        PaintModule(fm.index, px, py, f, reserved, scaleX * fm.scaleX / 100, scaleY * fm.scaleY / 100, alpha, ext);
    else
        PaintModule(fm.index, px, py, f, reserved, scaleX, scaleY, alpha, ext);
}

void ASprite::PaintAFrame(int anim, int aframe, int x, int y, int flags, int hotspotX, int hotspotY, int alpha,
                          int reserved, int scaleX, int scaleY, EXT_DRAW_INFO* ext)
{
    SAFrame af;
    if (!GetAFrame(anim, aframe, af))
        return;
    // With an extra draw block the frame's offset is added to that block instead of to the
    // position drawn here. It accumulates in the caller's structure, so using the same one again
    // without a reset adds up the offsets.
    if (ext)
    {
        ext->offsetX += static_cast<float>(af.ox);
        ext->offsetY += static_cast<float>(af.oy);
    }
    else
    {
        // The hotspot is subtracted from the position later, hence the reversed signs. With x 100,
        // hotspot 10 and offset 5, the frame starts at 95; mirrored, the hotspot becomes 15 and it
        // starts at 85.
        hotspotX = (flags & 1) ? hotspotX + af.ox : hotspotX - af.ox;
        hotspotY = (flags & 2) ? hotspotY + af.oy : hotspotY - af.oy;
    }
    const int f = (af.flags & 0xF) ^ flags;
    const int count = GetFModules(af.frame);
    // One budget covers the whole animation frame, not each of its modules.
    int budget = PAINT_BUDGET;
    for (int i = 0; i < count && budget >= 0; ++i)
        PaintFModuleAt(af.frame, i, static_cast<float>(x - hotspotX), static_cast<float>(y - hotspotY), f, hotspotX,
                       hotspotY, alpha, reserved, scaleX, scaleY, ext, 0, budget);
}

void ASprite::PaintFrame(int frame, int x, int y, int flags, int alpha)
{
    const int count = GetFModules(frame);
    // A bad frame number gives a count of 0, so nothing is drawn. Hotspots are zero and the scale
    // is 100 percent on this path.
    int budget = PAINT_BUDGET;
    for (int i = 0; i < count && budget >= 0; ++i)
        PaintFModuleAt(frame, i, static_cast<float>(x), static_cast<float>(y), flags, 0, 0, alpha, 0, 100, 100, nullptr,
                       0, budget);
}

// --- 3D drawing ---------------------------------------------------------------------------------------------------

void ASprite::PaintModule3D(int module, const irr::core::vector3df& position, int flags, bool cameraView, int offsetX,
                            int offsetY, float scaleX, float scaleY)
{
    using namespace irr;
    if (module < 0 || module >= m_nModules)
        return;
    const int w = m_modulesW[module];
    const int h = m_modulesH[module];
    if (w <= 0 || h <= 0)
        return;
    if (!m_pDriver)
        m_pDriver = CIrrDevice::GetVideoDriver();
    // A camera set on the sprite takes precedence; otherwise the scene's active camera is used.
    // Without either, nothing can be oriented and the method returns.
    scene::ICameraSceneNode* camera = m_pCamera;
    if (!camera && CIrrDevice::GetSceneManager())
        camera = CIrrDevice::GetSceneManager()->getActiveCamera();
    // The first texture serves every module in 3D.
    video::ITexture* texture = m_nTextures > 0 ? m_textures[0] : nullptr;
    if (!m_pDriver || !camera || !texture)
        return;

    // With cameraView the quad is set square to the camera's line of sight. Otherwise the position
    // vector itself, seen from the origin, serves as the viewing direction.
    core::vector3df view = cameraView ? camera->getTarget() - camera->getAbsolutePosition() : position;
    if (view.getLength() != 0.f)
        view.normalize();
    const core::vector3df up = camera->getUpVector();
    core::vector3df across = view.crossProduct(up);
    // When the view runs parallel to the up vector, the cross product is zero and gives no
    // sideways direction. Exchanging X and Y of the up vector supplies one: (0, 1, 0) becomes (1,
    // 0, 0).
    if (across.getLength() == 0.f)
        across = core::vector3df(up.Y, up.X, up.Z);
    across.normalize();
    // This vector points against the camera's up: view (0, 0, 1) with up (0, 1, 0) gives (0, -1,
    // 0). That is why the corners with plus halfUp below carry the bottom texture coordinate.
    core::vector3df upright = view.crossProduct(across);
    upright.normalize();
    const core::vector3df halfAcross = across * (scaleX * static_cast<f32>(w) * 0.5f);
    const core::vector3df halfUp = upright * (scaleY * static_cast<f32>(h) * 0.5f);
    // Callers pass offsets already negated, so subtracting moves the quad forward along the axes.
    // An offset of -10 with width 20 and scale 1 puts the centre at 20, and the quad covers 10 to
    // 30. The depth step pulls the quad back against the view direction.
    const core::vector3df centre = position - view * m_fDepthStep -
                                   across * (scaleX * static_cast<f32>(offsetX - (w >> 1))) -
                                   upright * (scaleY * static_cast<f32>(offsetY - (h >> 1)));

    const core::dimension2d<s32>& size = texture->getSize();
    const f32 tw = size.Width > 0 ? static_cast<f32>(size.Width) : 1.f;
    const f32 th = size.Height > 0 ? static_cast<f32>(size.Height) : 1.f;
    // A double-size texture holds the module at twice its pixels, as in 2D; the quad keeps the module's size.
    const f32 k = (m_nTextureScale == 2 && m_bScaleAll) ? 2.f : 1.f;
    f32 uL = k * m_modulesX[module] / tw, uR = k * (m_modulesX[module] + w) / tw;
    const f32 vT = k * m_modulesY[module] / th, vB = k * (m_modulesY[module] + h) / th;
    if (flags & 1)
        std::swap(uL, uR);
    // The vertex buffer is made on the first 3D paint and reused afterwards; the destructor frees
    // it.
    if (!m_pQuad3D)
        m_pQuad3D = new video::S3DVertex[4];
    const core::vector3df corners[4] = {centre + halfAcross + halfUp, centre + halfAcross - halfUp,
                                        centre - halfAcross - halfUp, centre - halfAcross + halfUp};
    core::vector2df uv[4] = {{uR, vB}, {uR, vT}, {uL, vT}, {uL, vB}};
    // Exchanging the coordinates within the right pair and the left pair turns the image upside
    // down without moving the corners.
    if (flags & 2)
    {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    const core::vector3df normal = -view;
    for (int i = 0; i < 4; ++i)
        m_pQuad3D[i] = video::S3DVertex(corners[i].X, corners[i].Y, corners[i].Z, normal.X, normal.Y, normal.Z,
                                        video::SColor(255, 255, 255, 255), uv[i].X, uv[i].Y);

    static const u16 indices[6] = {0, 2, 1, 0, 3, 2};
    // The corners are already in world space, so a world matrix left over from another draw would
    // displace them.
    m_pDriver->setTransform(video::ETS_WORLD, core::CMatrix4());
    m_pMaterial3D->setTexture(0, texture);
    m_pDriver->setMaterial(*m_pMaterial3D);
    m_pDriver->drawVertexPrimitiveList(m_pQuad3D, indices, 0, 4, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                       video::EIT_16BIT);
}

void ASprite::PaintFModule3D(int frame, int index, const irr::core::vector3df& position, int flags, bool cameraView,
                             int offsetX, int offsetY, float scaleX, float scaleY)
{
    // As in 2D, a fresh budget is shared by the nested frames of this one call.
    int budget = PAINT_BUDGET;
    PaintFModule3DAt(frame, index, position, flags, cameraView, offsetX, offsetY, scaleX, scaleY, 0, budget);
}

void ASprite::PaintFModule3DAt(int frame, int index, const irr::core::vector3df& position, int flags, bool cameraView,
                               int offsetX, int offsetY, float scaleX, float scaleY, int depth, int& budget)
{
    SFModule fm;
    if (!GetFModule(frame, index, fm) || !SpendPaintBudget(budget))
        return;
    // Offsets accumulate through nesting instead of moving the position.
    const int ox = (flags & 1) ? offsetX + fm.ox : offsetX - fm.ox;
    const int oy = (flags & 2) ? offsetY + fm.oy : offsetY - fm.oy;
    // The flags combine as in PaintFModuleAt, so two flips of the same kind cancel out.
    const int f = (fm.flags & 0xF) ^ flags;
    if (fm.flags & 0x10)
    {
        if (depth >= MAX_NESTING || fm.index >= m_nFrames)
            return;
        const int count = GetFModules(fm.index);
        for (int i = 0; i < count && budget >= 0; ++i)
        {
            PaintFModule3DAt(fm.index, i, position, f, cameraView, ox, oy, scaleX, scaleY, depth + 1, budget);
            m_fDepthStep += 0.005f;
        }
        m_fDepthStep = 0.f;
        return;
    }
    PaintModule3D(fm.index, position, f, cameraView, ox, oy, scaleX, scaleY);
}

void ASprite::PaintAFrame3D(int anim, int aframe, const irr::core::vector3df& position, int flags, bool cameraView,
                            float scaleX, float scaleY)
{
    SAFrame af;
    if (m_nAnims == 0 || !GetAFrame(anim, aframe, af))
        return;
    // The signs are reversed because PaintModule3D subtracts its offsets.
    const int ox = (flags & 1) ? af.ox : -af.ox;
    const int oy = (flags & 2) ? af.oy : -af.oy;
    const int f = (af.flags & 0xF) ^ flags;
    const int count = GetFModules(af.frame);
    int budget = PAINT_BUDGET;
    for (int i = 0; i < count && budget >= 0; ++i)
    {
        PaintFModule3DAt(af.frame, i, position, f, cameraView, ox, oy, scaleX, scaleY, 0, budget);
        // Modules of a frame lie in one plane and would compete in the depth buffer. Each further
        // one is moved 0.005 against the view direction, so a frame of three plain modules uses
        // steps of 0, 0.005 and 0.01.
        m_fDepthStep += 0.005f;
    }
    // The step is a member that PaintModule3D reads, so it must return to zero or the next paint
    // would start displaced.
    m_fDepthStep = 0.f;
}
