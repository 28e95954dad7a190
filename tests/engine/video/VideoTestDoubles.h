// Test doubles of the driver tests: a texture over plain memory, a mesh buffer over arrays, and a null driver that
// can make textures and hardware-buffer links and keeps an orientation, as the concrete drivers do.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/IImage.h"
#include "engine/video/ITexture.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

#include <cstring>
#include <string>
#include <vector>

namespace videotest
{

using namespace irr;

//! Pixels in memory, rows packed (pitch = width * bytes per pixel) unless a pitch is given.
class CTestTexture : public video::ITexture
{
public:
    // Both the current and the original size start as the given size; only setOriginalSize() makes
    // them differ later.
    CTestTexture(const c8* name, core::dimension2d<s32> size, video::ECOLOR_FORMAT format, u32 pitch = 0)
        : video::ITexture(name), m_size(size), m_originalSize(size), m_format(format)
    {
        // A 16-bit format gives 2 bytes per pixel, so a packed texture 4 pixels wide gets a pitch
        // of 8. A format that reports fewer than 8 bits gives 0 here; without an explicit pitch
        // the pixel store is then empty and lock() returns null.
        const u32 bpp = video::IImage::getBitsPerPixelFromFormat(format) / 8;
        m_pitch = pitch ? pitch : static_cast<u32>(size.Width) * bpp;
        // Both factors are widened before the multiplication, so the byte count is not cut to 32
        // bits. The store starts zeroed, so pixels no test has written read back as 0.
        m_pixels.assign(static_cast<size_t>(m_pitch) * static_cast<size_t>(size.Height), 0);
    }

    void* lock(bool) override
    {
        // Counted before the outcome is known, so a refused lock raises Locks as well.
        ++Locks;
        // The conditional takes the whole "or" as its test: either a forced failure or an empty
        // store gives null. Otherwise the caller gets the live bytes, not a copy, so its writes
        // show at once in pixel32() and pixel16().
        return LockFails || m_pixels.empty() ? nullptr : m_pixels.data();
    }
    // Only counts. Nothing ties it to an earlier lock(), so a test that cares about pairing has to
    // compare Locks with Unlocks itself.
    void unlock() override { ++Unlocks; }
    const core::dimension2d<s32>& getOriginalSize() const override { return m_originalSize; }
    const core::dimension2d<s32>& getSize() const override { return m_size; }
    video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
    video::ECOLOR_FORMAT getColorFormat() const override { return m_format; }
    u32 getPitch() const override { return m_pitch; }
    void regenerateMipMapLevels() override { ++MipMapRegenerations; }

    // Changes only the reported original size. The current size, pitch and pixels stay, which lets
    // a test present a texture whose source image had other dimensions.
    void setOriginalSize(core::dimension2d<s32> size) { m_originalSize = size; }

    // Works for formats with 4 bytes per pixel and does not check its arguments, so x and y must
    // lie inside the texture. With a pitch of 16, pixel (2, 1) starts at byte 1 * 16 + 2 * 4 = 24.
    u32 pixel32(s32 x, s32 y) const
    {
        u32 v;
        // Copying the bytes avoids reading a u32 through a cast pointer, which need not be aligned
        // when the pitch is not a multiple of 4.
        std::memcpy(&v, m_pixels.data() + static_cast<size_t>(y) * m_pitch + static_cast<size_t>(x) * 4, 4);
        return v;
    }
    void setPixel32(s32 x, s32 y, u32 v)
    {
        std::memcpy(m_pixels.data() + static_cast<size_t>(y) * m_pitch + static_cast<size_t>(x) * 4, &v, 4);
    }
    // The same addressing for 2-byte formats: with a pitch of 8, pixel (3, 1) starts at byte 8 + 3
    // * 2 = 14. The coordinates are again unchecked.
    u16 pixel16(s32 x, s32 y) const
    {
        u16 v;
        std::memcpy(&v, m_pixels.data() + static_cast<size_t>(y) * m_pitch + static_cast<size_t>(x) * 2, 2);
        return v;
    }
    void setPixel16(s32 x, s32 y, u16 v)
    {
        std::memcpy(m_pixels.data() + static_cast<size_t>(y) * m_pitch + static_cast<size_t>(x) * 2, &v, 2);
    }

    // Gives write access to the raw store. Resizing it would invalidate pointers handed out by
    // lock() and break the pitch * height size the pixel accessors count on.
    std::vector<u8>& bytes() { return m_pixels; }

    bool LockFails = false;
    int Locks = 0;
    int Unlocks = 0;
    int MipMapRegenerations = 0;

private:
    core::dimension2d<s32> m_size;
    core::dimension2d<s32> m_originalSize;
    video::ECOLOR_FORMAT m_format;
    u32 m_pitch = 0;
    std::vector<u8> m_pixels;
};

//! Standard vertices and 16-bit indices in vectors.
class CTestMeshBuffer : public scene::IMeshBuffer
{
public:
    // The vertices are default-constructed and meant to be filled through vertices() or the
    // position, normal and coordinate accessors. The indices are taken as given, with no check
    // against vertexCount.
    CTestMeshBuffer(u32 vertexCount, std::vector<u16> indices, scene::E_PRIMITIVE_TYPE type = scene::EPT_TRIANGLES)
        : m_vertices(vertexCount), m_indices(std::move(indices)), m_type(type)
    {
    }

    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return m_type; }
    video::SMaterial& getMaterial() override { return m_material; }
    const video::SMaterial& getMaterial() const override { return m_material; }
    // Must agree with the element type of m_vertices, because getVertices() hands out an untyped
    // pointer and the reader picks the vertex layout from this value.
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_STANDARD; }
    const void* getVertices() const override { return m_vertices.data(); }
    void* getVertices() override { return m_vertices.data(); }
    u32 getVertexCount() const override { return static_cast<u32>(m_vertices.size()); }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return m_indices.data(); }
    u16* getIndices() override { return m_indices.data(); }
    u32 getIndexCount() const override { return static_cast<u32>(m_indices.size()); }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    // Does nothing, so the box stays whatever setBoundingBox() last stored, even after vertices
    // have moved.
    void recalculateBoundingBox() override {}
    const core::vector3df& getPosition(u32 i) const override { return m_vertices[i].Pos; }
    core::vector3df& getPosition(u32 i) override { return m_vertices[i].Pos; }
    const core::vector3df& getNormal(u32 i) const override { return m_vertices[i].Normal; }
    core::vector3df& getNormal(u32 i) override { return m_vertices[i].Normal; }
    // The coordinate set number is ignored: every set reads the vertex's single TCoords.
    const core::vector2df& getTCoords(u32 i, u32) const override { return m_vertices[i].TCoords; }
    core::vector2df& getTCoords(u32 i, u32) override { return m_vertices[i].TCoords; }
    // Appending is a no-op in both forms, so the buffer keeps the vertices and indices it has.
    void append(const void*, u32, const u16*, u32) override {}
    void append(const IMeshBuffer*) override {}
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return m_vertexHint; }
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return m_indexHint; }
    void setHardwareMappingHint(scene::E_HARDWARE_MAPPING hint, scene::E_BUFFER_TYPE buffer) override
    {
        // Two separate tests rather than an either-or, so that the combined buffer type sets both
        // hints in one call.
        if (buffer == scene::EBT_VERTEX || buffer == scene::EBT_VERTEX_AND_INDEX)
            m_vertexHint = hint;
        if (buffer == scene::EBT_INDEX || buffer == scene::EBT_VERTEX_AND_INDEX)
            m_indexHint = hint;
    }
    // Records the call and leaves the changed ids alone. A test looks at DirtyCalls to see which
    // parts were marked and in what order.
    void setDirty(scene::E_BUFFER_TYPE buffer) override { DirtyCalls.push_back(buffer); }
    // Constant, so code that compares ids to detect a change sees none, however often setDirty()
    // is called.
    u32 getChangedID_Vertex() const override { return 0; }
    u32 getChangedID_Index() const override { return 0; }

    std::vector<video::S3DVertex>& vertices() { return m_vertices; }
    std::vector<scene::E_BUFFER_TYPE> DirtyCalls;

private:
    std::vector<video::S3DVertex> m_vertices;
    std::vector<u16> m_indices;
    scene::E_PRIMITIVE_TYPE m_type;
    scene::E_HARDWARE_MAPPING m_vertexHint = scene::EHM_NEVER;
    scene::E_HARDWARE_MAPPING m_indexHint = scene::EHM_NEVER;
    video::SMaterial m_material;
    core::aabbox3df m_box;
};

//! The null driver with the parts a concrete driver adds: it keeps both orientations and its viewport, makes
//! CTestTexture objects from images, optionally accepts "BTEX" files, makes hardware-buffer links, and records
//! the 2D drawing that the null driver routes to its overridable forms.
class CTestDriver : public video::CNullDriver
{
public:
    CTestDriver(io::IFileSystem* fileSystem = nullptr, core::dimension2d<s32> size = core::dimension2d<s32>(768, 1024))
        : video::CNullDriver(fileSystem, size)
    {
    }

    // The 2D and 3D orientations are kept apart: setting one leaves the other unchanged, and
    // neither setter touches the viewport.
    void setOrthoOrientation(video::E_ORTHO_ORIENTATION o) override { m_ortho = o; }
    video::E_ORTHO_ORIENTATION getOrthoOrientation() const override { return m_ortho; }
    void setOrientation3D(video::E_ORTHO_ORIENTATION o) override { m_3d = o; }
    video::E_ORTHO_ORIENTATION getOrientation3D() const override { return m_3d; }
    // Stores the rectangle exactly as passed, without clipping it to the screen, so a test can
    // read back what was asked for.
    void setViewPort(const core::rect<s32>& area) override { ViewPort = area; }

    video::ITexture* createDeviceDependentTexture(video::IImage* image, const c8* name) override
    {
        // Counted before the null check, so TexturesMade is the number of requests, including
        // those that return null.
        ++TexturesMade;
        if (!image)
            return nullptr;
        // Passing on the image's pitch gives the texture the same row layout, padding included.
        // That is what allows the pixels to be copied below as one block instead of row by row.
        CTestTexture* texture =
            new (EMH_DEFAULT) CTestTexture(name, image->getDimension(), image->getColorFormat(), image->getPitch());
        const void* pixels = image->lock();
        // The length is the texture's pitch * height, so the image must hold at least that many
        // bytes. If the image cannot be locked, the texture is still returned, with zeroed pixels.
        if (pixels && !texture->bytes().empty())
            std::memcpy(texture->bytes().data(), pixels, texture->bytes().size());
        image->unlock();
        return texture;
    }

    video::ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool) override
    {
        ++NativeRequests;
        // Taken before the accept decision, so a test can check where the file stood even when the
        // request is refused. Without a file the value is -1.
        NativeRequestPosition = file ? file->getPos() : -1;
        if (!AcceptNative)
            return nullptr;
        // A fixed 4x4 placeholder: the file's content is not read, so a test can only tell that
        // the native path was taken.
        return new (EMH_DEFAULT) CTestTexture(name, core::dimension2d<s32>(4, 4), video::ECF_UNKNOWN);
    }

    SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) override
    {
        // With MakeLinks off the method returns null and registers nothing, which lets a test run
        // the path without hardware buffers.
        if (!MakeLinks || !mb)
            return nullptr;
        SHWBufferLink* link = new (EMH_DEFAULT) SHWBufferLink(mb);
        // A link that could not be registered still belongs to this method, so it is deleted here;
        // otherwise it would leak. A registered link stays alive after the return.
        if (!insertHardwareBufferLink(link))
        {
            delete link;
            return nullptr;
        }
        return link;
    }

    void drawHardwareBuffer(SHWBufferLink* link) override
    {
        ++HardwareDraws;
        // Resetting the counter marks the link as just used. A null link still counts as a draw
        // but has nothing to reset.
        if (link)
            link->LastUsed = 0;
    }

    // Overriding one overload hides the base class's others by name, so the using-declaration
    // after the body is needed to keep them callable on this type. The clip rectangle is not
    // recorded.
    void draw2DImage(const video::ITexture* texture, const core::position2d<s32>& destPos,
                     const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, video::SColor color,
                     bool useAlpha) override
    {
        (void)clipRect;
        // Keeps the bare texture pointer without taking a reference, so a test may follow it only
        // while the texture is alive.
        ImagesDrawn.push_back({texture, destPos, sourceRect, color, useAlpha});
    }
    using video::CNullDriver::draw2DImage;

    void draw2DRectangle(const core::rect<s32>& pos, video::SColor leftUp, video::SColor leftDown,
                         video::SColor rightUp, video::SColor rightDown, const core::rect<s32>* clip) override
    {
        (void)clip;
        // The colours are stored in argument order: index 0 is left up, 1 left down, 2 right up
        // and 3 right down.
        Rectangles.push_back({pos, {leftUp, leftDown, rightUp, rightDown}});
    }
    using video::CNullDriver::draw2DRectangle;

    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end, video::SColor color) override
    {
        (void)color;
        // Only the end points are kept; a test cannot check the line's colour from this record.
        Lines2D.push_back({start, end});
    }

    void draw3DLine(const core::vector3df& start, const core::vector3df& end, video::SColor color) override
    {
        (void)color;
        Lines3D.push_back({start, end});
    }

    // The recorders fill these structs from brace lists by position, so the field order here must
    // match the order of values in the push_back calls.
    struct SImageDraw
    {
        const video::ITexture* Texture;
        core::position2d<s32> Pos;
        core::rect<s32> Source;
        video::SColor Color;
        bool UseAlpha;
    };
    struct SRectangle
    {
        core::rect<s32> Pos;
        video::SColor Colors[4];
    };
    struct SLine2D
    {
        core::position2d<s32> Start;
        core::position2d<s32> End;
    };
    struct SLine3D
    {
        core::vector3df Start;
        core::vector3df End;
    };

    // The lists only grow and the driver does not empty them, so a test that counts the draws of
    // one step has to clear them first.
    std::vector<SImageDraw> ImagesDrawn;
    std::vector<SRectangle> Rectangles;
    std::vector<SLine2D> Lines2D;
    std::vector<SLine3D> Lines3D;

    // Both switches start off, so native textures and hardware links are refused until a test asks
    // for them.
    bool AcceptNative = false;
    bool MakeLinks = false;
    int TexturesMade = 0;
    int NativeRequests = 0;
    s32 NativeRequestPosition = -1;
    int HardwareDraws = 0;

    u32 options() const { return Options; }

private:
    video::E_ORTHO_ORIENTATION m_ortho = video::EOO_0;
    video::E_ORTHO_ORIENTATION m_3d = video::EOO_0;
};

} // namespace videotest
