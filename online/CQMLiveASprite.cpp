// Sprite banks of the online client: the bounded ".bsprite" reader, the sheet cache and frame drawing.
#include "online/CQMLiveASprite.h"

#include "engine/os/Printer.h"
#include "online/CGLImage.h"
#include "online/CQMLive.h"
#include "online/CQMLiveGraphics.h"
#include "online/CQMLiveMemoryStream.h"

#include <cstdio>
#include <cstring>

namespace
{
// Loads sprite banks and draws their frames. LoadData parses a record into local tables through a
// bounded reader and swaps them in only when the whole record was read, so a bank is either
// complete or empty. Frame module records are kept in one six-byte form, whichever size the file
// used. A bank either owns its sheet or borrows one that another bank entered in the client's
// picture table. PaintFrame scales the position and hands each placed module to PaintFModule,
// which applies offset and mirroring before PaintModule draws the region.
constexpr int kFlagModuleSizes = 0x10;
constexpr int kFlagModulePositions = 0x20;
constexpr int kFlagSixByteFModules = 0x400;
// With this flag the rectangles stay all zero, so frame width and height read as 0.
constexpr int kFlagNoFrameRects = 0x1000;
constexpr int kFlagFrameExtra = 0x2000;
// Banks of this version store frame rectangles as signed bytes and have no optional zero byte
// before a module.
constexpr int kCompactVersion = 0x03DF;

//! Little-endian reads that stop at the end of the record and remember that they did.
class CBoundedReader
{
public:
    CBoundedReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // The position never passes the size, so the subtraction cannot wrap, whereas adding n to the
    // position could. After one failure this is false even for n = 0, so all later reads give 0
    // without moving.
    bool has(size_t n) const { return !m_failed && m_size - m_pos >= n; }
    int u8()
    {
        if (!has(1))
            return fail();
        return m_data[m_pos++];
    }
    // Returns -1 at the end, which no byte can equal, and does not mark the reader as failed.
    int peek() const { return has(1) ? m_data[m_pos] : -1; }
    int u16()
    {
        if (!has(2))
            return fail();
        const int v = m_data[m_pos] | (m_data[m_pos + 1] << 8);
        m_pos += 2;
        return v;
    }
    // The 16-bit cast restores the sign: bytes FE FF read as 65534 and become -2.
    int s16() { return static_cast<int16_t>(static_cast<uint16_t>(u16())); }
    uint32_t u32()
    {
        // Two statements fix the order of the reads; inside one expression C++ could evaluate the
        // high half first.
        const uint32_t lo = static_cast<uint32_t>(u16());
        const uint32_t hi = static_cast<uint32_t>(u16());
        return lo | (hi << 16);
    }
    // The size is checked before anything is allocated, and on failure out keeps its old content.
    bool bytes(std::vector<uint8_t>& out, size_t n)
    {
        if (!has(n))
        {
            fail();
            return false;
        }
        out.assign(m_data + m_pos, m_data + m_pos + n);
        m_pos += n;
        return true;
    }
    bool failed() const { return m_failed; }

private:
    int fail()
    {
        m_failed = true;
        return 0;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_failed = false;
};
} // namespace

CQMLiveASprite::CQMLiveASprite(const char* name, const char* imageName, int palette, bool flip)
{
    Load(name, imageName, palette, flip);
}

CQMLiveASprite::~CQMLiveASprite()
{
    // m_pImage may belong to another bank, so only the own picture is deleted. Banks that found it
    // through the picture table borrow it, so this bank has to outlive their drawing.
    delete m_pOwnImage;
}

void CQMLiveASprite::Clear()
{
    m_modules.clear();
    m_frameModules.clear();
    m_frames.clear();
    m_frameExtra.clear();
    m_animFrames.clear();
    m_anims.clear();
}

void CQMLiveASprite::Load(const char* name, const char* imageName, int palette, bool flip)
{
    delete m_pOwnImage;
    m_pOwnImage = nullptr;
    m_pImage = nullptr;
    LoadSprite(name);
    LoadImage(imageName ? imageName : name, palette, flip);
}

void CQMLiveASprite::LoadSprite(const char* name)
{
    char file[256];
    std::snprintf(file, sizeof file, "%s.bsprite", name);
    qmlive::CQMLiveResourceManager* manager = g_pQMLiveInstance ? g_pQMLiveInstance->GetResourceManager() : nullptr;
    qmlive::CQMLiveMemoryStream stream(file, manager);
    // LoadData copies what it keeps, so the stream's buffer may go right afterwards.
    LoadData(stream.GetData(), stream.GetLength());
    stream.Close();
}

// On a table hit the bank only borrows the picture, OwnsImage is false and flip has no effect.
// Otherwise m_pOwnImage is overwritten, so it should be null on entry, as Load leaves it.
void CQMLiveASprite::LoadImage(const char* name, int /*palette*/, bool flip)
{
    char file[256];
    std::snprintf(file, sizeof file, "%s.gtx", name);
    if (g_pQMLiveInstance)
    {
        if (qmlive::CGLImage* cached = g_pQMLiveInstance->GetImageByName(file))
        {
            m_pImage = cached;
            return;
        }
    }
    qmlive::CQMLiveResourceManager* manager = g_pQMLiveInstance ? g_pQMLiveInstance->GetResourceManager() : nullptr;
    qmlive::CQMLiveMemoryStream stream(file, manager);
    m_pOwnImage = new qmlive::CGLImage(stream, flip);
    m_pImage = m_pOwnImage;
    // The cache keeps names of up to 19 characters; a longer one is simply not shared.
    if (g_pQMLiveInstance && std::strlen(file) < 20)
        g_pQMLiveInstance->AddImage(file, m_pOwnImage);
}

// Clears the bank first, so every failing path leaves it empty. The blocks have no offsets in the
// record: each is found only by reading everything before it, in this order.
bool CQMLiveASprite::LoadData(const uint8_t* data, size_t size)
{
    Clear();
    if (!data || size == 0)
        return false;
    CBoundedReader in(data, size);
    const int version = in.u16();
    const uint32_t flags = in.u32();
    const bool compact = version == kCompactVersion;

    std::vector<SModule> modules(static_cast<size_t>(in.u16()));
    for (SModule& m : modules)
    {
        // In banks of other versions, a zero at the start of a module is taken as a prefix and
        // skipped.
        if (!compact && in.peek() == 0)
            in.u8();
        if (flags & kFlagModulePositions)
        {
            m.x = static_cast<int16_t>(in.s16());
            m.y = static_cast<int16_t>(in.s16());
        }
        // Without stored sizes both stay 0, and PaintModule then draws nothing for the module.
        if (flags & kFlagModuleSizes)
        {
            m.w = static_cast<uint16_t>(in.u16());
            m.h = static_cast<uint16_t>(in.u16());
        }
        if (in.failed())
            break;
    }
    const size_t fmoduleSize = (flags & kFlagSixByteFModules) ? 6 : 4;
    const int fmoduleCount = in.u16();
    std::vector<uint8_t> fmodules;
    if (fmoduleCount > 0)
        in.bytes(fmodules, static_cast<size_t>(fmoduleCount) * fmoduleSize);
    // A failed read leaves the table empty, so it must not be indexed. Example: 05 FE 03 00 means
    // module 5 at (-2, 3) and becomes 05 FE FF 03 00 00.
    if (fmoduleSize == 4 && !in.failed())
    {
        // Short records hold module, x and y as bytes: widen them to the 6-byte form read below.
        std::vector<uint8_t> wide;
        for (int i = 0; i < fmoduleCount; ++i)
        {
            const uint8_t* r = &fmodules[static_cast<size_t>(i) * 4];
            const int16_t x = static_cast<int8_t>(r[1]);
            const int16_t y = static_cast<int8_t>(r[2]);
            const uint8_t rec[6] = {r[0],
                                    static_cast<uint8_t>(x & 0xFF),
                                    static_cast<uint8_t>((x >> 8) & 0xFF),
                                    static_cast<uint8_t>(y & 0xFF),
                                    static_cast<uint8_t>((y >> 8) & 0xFF),
                                    r[3]};
            wide.insert(wide.end(), rec, rec + 6);
        }
        fmodules.swap(wide);
    }
    std::vector<SFrame> frames(static_cast<size_t>(in.u16()));
    for (SFrame& f : frames)
    {
        f.moduleCount = static_cast<uint8_t>(in.u8());
        // The byte after the module count is read only to step over it.
        in.u8();
        f.firstModule = static_cast<int16_t>(in.u16());
    }
    if (!(flags & kFlagNoFrameRects))
    {
        for (SFrame& f : frames)
            for (int16_t& v : f.rect)
                v = static_cast<int16_t>(compact ? static_cast<int8_t>(in.u8()) : in.s16());
    }
    std::vector<uint8_t> extra;
    if ((flags & kFlagFrameExtra) && !frames.empty())
        in.bytes(extra, frames.size() * 4);
    std::vector<uint8_t> animFrames;
    const int animFrameCount = in.u16();
    if (animFrameCount > 0)
        in.bytes(animFrames, static_cast<size_t>(animFrameCount) * 7);
    std::vector<uint8_t> anims;
    const int animCount = in.u16();
    if (animCount > 0)
        in.bytes(anims, static_cast<size_t>(animCount) * 4);
    // One test covers every read above, because the reader's failure flag is never reset.
    if (in.failed())
    {
        irr::os::Printer::log("Sprite bank truncated, read as empty", irr::ELL_WARNING);
        return false;
    }
    m_modules.swap(modules);
    m_frameModules.swap(fmodules);
    m_frames.swap(frames);
    m_frameExtra.swap(extra);
    m_animFrames.swap(animFrames);
    m_anims.swap(anims);
    return true;
}

int CQMLiveASprite::GetModuleX(int m) const
{
    return m >= 0 && m < GetModuleCount() ? m_modules[m].x : 0;
}

int CQMLiveASprite::GetModuleY(int m) const
{
    return m >= 0 && m < GetModuleCount() ? m_modules[m].y : 0;
}

int CQMLiveASprite::GetModuleWidth(int m) const
{
    return m >= 0 && m < GetModuleCount() ? m_modules[m].w : 0;
}

int CQMLiveASprite::GetModuleHeight(int m) const
{
    return m >= 0 && m < GetModuleCount() ? (m_modules[m].h & 0xFF) : 0;
}

int CQMLiveASprite::GetFrameWidth(int f) const
{
    // A compact bank's size byte of 200 was stored sign-extended as -56; the mask turns it back
    // into 200.
    return f >= 0 && f < GetFrameCount() ? (m_frames[f].rect[2] & 0xFF) : 0;
}

int CQMLiveASprite::GetFrameHeight(int f) const
{
    return f >= 0 && f < GetFrameCount() ? (m_frames[f].rect[3] & 0xFF) : 0;
}

int CQMLiveASprite::GetFrameModuleCount(int f) const
{
    return f >= 0 && f < GetFrameCount() ? m_frames[f].moduleCount : 0;
}

const uint8_t* CQMLiveASprite::FrameModule(int f, int i) const
{
    if (f < 0 || f >= GetFrameCount())
        return nullptr;
    const long k = static_cast<long>(m_frames[f].firstModule) + i;
    // Checks against the whole table, not the frame's module count. With firstModule 10 and i = 2,
    // record 12 takes bytes 72 to 77, so the table needs at least 78.
    if (k < 0 || static_cast<size_t>(k) * 6 + 6 > m_frameModules.size())
        return nullptr;
    return &m_frameModules[static_cast<size_t>(k) * 6];
}

int CQMLiveASprite::GetFrameModuleIndex(int f, int i) const
{
    const uint8_t* r = FrameModule(f, i);
    // The top two flag bits extend the index to 0..1023: index byte 5 with flags 0x40 gives 256 +
    // 5 = 261. A missing record gives -1, as 0 is a real module.
    return r ? (r[0] | ((r[5] & 0xC0) << 2)) : -1;
}

int CQMLiveASprite::GetFrameModuleX(int f, int i) const
{
    const uint8_t* r = FrameModule(f, i);
    return r ? static_cast<int16_t>(r[1] | (r[2] << 8)) : 0;
}

int CQMLiveASprite::GetFrameModuleY(int f, int i) const
{
    const uint8_t* r = FrameModule(f, i);
    return r ? static_cast<int16_t>(r[3] | (r[4] << 8)) : 0;
}

int CQMLiveASprite::GetFrameModuleWidth(int f, int i) const
{
    const uint8_t* r = FrameModule(f, i);
    return r ? GetModuleWidth(r[0]) : 0;
}

int CQMLiveASprite::GetFrameModuleHeight(int f, int i) const
{
    const uint8_t* r = FrameModule(f, i);
    return r ? GetModuleHeight(r[0]) : 0;
}

// Mirroring flips the rectangle about the anchor. With x = 100, rx = 10, rw = 30 and ox = 0 it
// spans 110 to 140, and with flag 1 it spans 60 to 90. An unknown frame gives a rectangle without
// size.
void CQMLiveASprite::GetFrameRect(int out[4], int f, int x, int y, int flags, int ox, int oy) const
{
    int rx = 0, ry = 0, rw = 0, rh = 0;
    if (f >= 0 && f < GetFrameCount())
    {
        rx = m_frames[f].rect[0];
        ry = m_frames[f].rect[1];
        rw = m_frames[f].rect[2] & 0xFF;
        rh = m_frames[f].rect[3] & 0xFF;
    }
    const int a = (flags & 1) ? rx + ox + rw : ox - rx;
    const int b = (flags & 2) ? ry + oy + rh : oy - ry;
    out[0] = x - a;
    out[1] = y - b;
    out[2] = x - a + rw;
    out[3] = y - b + rh;
}

int CQMLiveASprite::FlagToTransform(int flags)
{
    static const int transform[8] = {0, 2, 1, 3, 5, 7, 4, 6};
    // The mask keeps the index inside the eight entries, so higher flag bits are dropped: 1 and 9
    // both give 2.
    return transform[flags & 7];
}

void CQMLiveASprite::PaintModule(qmlive::CQMLiveGraphics* g, int m, int x, int y, int flags)
{
    if (!g || !m_pImage || m < 0 || m >= GetModuleCount())
        return;
    const SModule& module = m_modules[m];
    if (module.w == 0 || module.h == 0)
        return;
    g->DrawRegion(m_pImage, module.x, module.y, module.w, module.h, FlagToTransform(flags), x, y, m_passThrough);
}

void CQMLiveASprite::PaintFModule(qmlive::CQMLiveGraphics* g, int f, int i, int x, int y, int flags, int, int)
{
    const uint8_t* r = FrameModule(f, i);
    if (!r)
        return;
    const int m = r[0] | ((r[5] & 0xC0) << 2);
    if (m >= GetModuleCount())
        return;
    const int dx = static_cast<int16_t>(r[1] | (r[2] << 8));
    const int dy = static_cast<int16_t>(r[3] | (r[4] << 8));
    x += (flags & 1) ? -dx : dx;
    y += (flags & 2) ? -dy : dy;
    // A mirrored module lies on the other side of the anchor, so its size is taken off as well.
    // With x = 100, offset 10 and width 20 the plain module covers 110 to 130; mirrored, it starts
    // at 100 - 10 - 20 = 70 and covers 70 to 90.
    if (flags & 1)
        x -= m_modules[m].w;
    if (flags & 2)
        y -= m_modules[m].h;
    // XOR lets a mirrored frame cancel a module's own mirroring. The mask keeps the index bits out
    // of the drawing flags.
    PaintModule(g, m, x, y, flags ^ (r[5] & 0x0F));
}

void CQMLiveASprite::PaintFrame(qmlive::CQMLiveGraphics* g, int f, int x, int y, int flags, int ox, int oy)
{
    if (f < 0 || f >= GetFrameCount())
        return;
    // Both axes scale by 1024 / 480, so x = 240 becomes 512 and the layout's 320 rows become 682.
    const int sx = x * 1024 / 480;
    const int sy = y * 1024 / 480;
    int rect[4];
    GetFrameRect(rect, f, sx, sy, flags, ox, oy);
    const int top = rect[1];
    // Moves the frame so that its top is stretched from 682 rows to 768, while its modules keep
    // their size. For y = 160 and a rectangle and oy of 0, sy and top are 341 and y2 is 384, half
    // of 768.
    const int y2 = sy + (top * 768) / 682 - top;
    for (int i = 0; i < m_frames[f].moduleCount; ++i)
        PaintFModule(g, f, i, sx, y2, flags, ox, oy);
}
