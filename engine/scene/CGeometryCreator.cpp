#include "engine/scene/CGeometryCreator.h"

#include "engine/core/irrMath.h"
#include "engine/core/irrAllocator.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/SMesh.h"
#include "engine/video/IImage.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"

#include <cmath>
#include <cstdio>

namespace irr
{
namespace scene
{

namespace
{

// Textures cut from a terrain's picture need names no other terrain uses.
u32 g_terrainMeshCount = 0;

// 16-bit indices reach this many vertices a buffer.
constexpr u32 MAX_BUFFER_VERTICES = 65536;

const video::SColor WHITE(255, 255, 255, 255);

//! Appends the triangle a, b, c. The engine's fronts are the sides from which a triangle's vertices run clockwise
//! (in its left-handed axes the edge cross product (b - a) x (c - a) points out of the front).
void addTriangle(SMeshBuffer* buffer, u32 a, u32 b, u32 c)
{
    buffer->Indices.push_back(static_cast<u16>(a));
    buffer->Indices.push_back(static_cast<u16>(b));
    buffer->Indices.push_back(static_cast<u16>(c));
}

//! Wraps one finished buffer into a mesh holding it.
IMesh* meshOf(SMeshBuffer* buffer)
{
    buffer->recalculateBoundingBox();
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

//! A closed circle of n rim vertices at height y, facing down, appended with its centre.
void addDisc(SMeshBuffer* buffer, u32 n, f32 radius, f32 y, video::SColor color)
{
    const u32 centre = buffer->Vertices.size();
    const core::vector3df down(0.0f, -1.0f, 0.0f);
    buffer->Vertices.push_back(video::S3DVertex(core::vector3df(0.0f, y, 0.0f), down, color, {0.5f, 0.5f}));
    for (u32 i = 0; i <= n; ++i)
    {
        const f32 angle = 2.0f * core::PI * static_cast<f32>(i) / static_cast<f32>(n);
        const f32 c = std::cos(angle);
        const f32 s = std::sin(angle);
        buffer->Vertices.push_back(video::S3DVertex(core::vector3df(c * radius, y, s * radius), down, color,
                                                    {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
    }
    for (u32 i = 0; i < n; ++i)
        addTriangle(buffer, centre, centre + 1 + i, centre + 2 + i);
}

} // namespace

IMesh* CGeometryCreator::createCubeMesh(const core::vector3df& size) const
{
    struct SFace
    {
        core::vector3df Normal, U, V;
    };
    // U and V span the face so that U x V points into the cube.
    const SFace faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    const core::vector3df half = size * 0.5f;
    SMeshBuffer* buffer = new (EMH_DEFAULT) SMeshBuffer();
    for (const SFace& face : faces)
    {
        const u32 first = buffer->Vertices.size();
        for (u32 corner = 0; corner < 4; ++corner)
        {
            const f32 u = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
            const f32 v = (corner >= 2) ? 1.0f : -1.0f;
            const core::vector3df unit = face.Normal + face.U * u + face.V * v;
            const core::vector3df pos(unit.X * half.X, unit.Y * half.Y, unit.Z * half.Z);
            buffer->Vertices.push_back(
                video::S3DVertex(pos, face.Normal, WHITE, {0.5f + 0.5f * u, 0.5f - 0.5f * v}));
        }
        addTriangle(buffer, first, first + 2, first + 1);
        addTriangle(buffer, first, first + 3, first + 2);
    }
    return meshOf(buffer);
}

IMesh* CGeometryCreator::createSphereMesh(f32 radius, u32 polyCountX, u32 polyCountY) const
{
    polyCountX = polyCountX < 2 ? 2 : polyCountX;
    polyCountY = polyCountY < 2 ? 2 : polyCountY;
    // (x + 1) * (y + 1) vertices stay within 16-bit indices while x * y does not pass 32767.
    while (static_cast<u64>(polyCountX) * polyCountY > 32767u)
    {
        polyCountX = core::max_(polyCountX / 2, 2u);
        polyCountY = core::max_(polyCountY / 2, 2u);
    }

    SMeshBuffer* buffer = new (EMH_DEFAULT) SMeshBuffer();
    const u32 row = polyCountX + 1;
    buffer->Vertices.reallocate(row * (polyCountY + 1));
    for (u32 y = 0; y <= polyCountY; ++y)
    {
        const f32 theta = core::PI * static_cast<f32>(y) / static_cast<f32>(polyCountY);
        for (u32 x = 0; x <= polyCountX; ++x)
        {
            const f32 phi = 2.0f * core::PI * static_cast<f32>(x) / static_cast<f32>(polyCountX);
            const core::vector3df normal(std::sin(theta) * std::cos(phi), std::cos(theta),
                                         std::sin(theta) * std::sin(phi));
            buffer->Vertices.push_back(video::S3DVertex(normal * radius, normal, WHITE,
                                                        {static_cast<f32>(x) / static_cast<f32>(polyCountX),
                                                         static_cast<f32>(y) / static_cast<f32>(polyCountY)}));
        }
    }
    for (u32 y = 0; y < polyCountY; ++y)
    {
        for (u32 x = 0; x < polyCountX; ++x)
        {
            const u32 a = y * row + x;
            const u32 b = a + row;
            // The rows at the poles meet in one point: only one triangle of each quad has an area there.
            if (y != 0)
                addTriangle(buffer, a, a + 1, b + 1);
            if (y + 1 != polyCountY)
                addTriangle(buffer, a, b + 1, b);
        }
    }
    IMesh* mesh = meshOf(buffer);
    const f32 r = std::fabs(radius);
    mesh->setBoundingBox(core::aabbox3df(-r, -r, -r, r, r, r));
    return mesh;
}

IMesh* CGeometryCreator::createArrowMesh(u32 tesselationCylinder, u32 tesselationCone, f32 height,
                                         f32 cylinderHeight, f32 widthCylinder, f32 widthCone,
                                         video::SColor colorCylinder, video::SColor colorCone) const
{
    tesselationCylinder = core::clamp<u32>(tesselationCylinder, 3, 4096);
    tesselationCone = core::clamp<u32>(tesselationCone, 3, 4096);
    if (cylinderHeight > height)
        cylinderHeight = height;

    SMeshBuffer* cylinder = new (EMH_DEFAULT) SMeshBuffer();
    for (u32 i = 0; i <= tesselationCylinder; ++i)
    {
        const f32 angle = 2.0f * core::PI * static_cast<f32>(i) / static_cast<f32>(tesselationCylinder);
        const core::vector3df normal(std::cos(angle), 0.0f, std::sin(angle));
        const f32 u = static_cast<f32>(i) / static_cast<f32>(tesselationCylinder);
        cylinder->Vertices.push_back(video::S3DVertex(normal * widthCylinder, normal, colorCylinder, {u, 1.0f}));
        cylinder->Vertices.push_back(video::S3DVertex(normal * widthCylinder + core::vector3df(0, cylinderHeight, 0),
                                                      normal, colorCylinder, {u, 0.0f}));
    }
    for (u32 i = 0; i < tesselationCylinder; ++i)
    {
        const u32 a = 2 * i;
        addTriangle(cylinder, a, a + 3, a + 2);
        addTriangle(cylinder, a, a + 1, a + 3);
    }
    addDisc(cylinder, tesselationCylinder, widthCylinder, 0.0f, colorCylinder);

    SMeshBuffer* cone = new (EMH_DEFAULT) SMeshBuffer();
    const f32 coneHeight = height - cylinderHeight;
    const u32 tip = 0;
    cone->Vertices.push_back(
        video::S3DVertex(core::vector3df(0, height, 0), core::vector3df(0, 1, 0), colorCone, {0.5f, 0.0f}));
    for (u32 i = 0; i <= tesselationCone; ++i)
    {
        const f32 angle = 2.0f * core::PI * static_cast<f32>(i) / static_cast<f32>(tesselationCone);
        core::vector3df normal(std::cos(angle) * coneHeight, widthCone, std::sin(angle) * coneHeight);
        normal.normalize();
        cone->Vertices.push_back(video::S3DVertex(
            core::vector3df(std::cos(angle) * widthCone, cylinderHeight, std::sin(angle) * widthCone), normal,
            colorCone, {static_cast<f32>(i) / static_cast<f32>(tesselationCone), 1.0f}));
    }
    for (u32 i = 0; i < tesselationCone; ++i)
        addTriangle(cone, tip, 2 + i, 1 + i);
    addDisc(cone, tesselationCone, widthCone, cylinderHeight, colorCone);

    cylinder->recalculateBoundingBox();
    cone->recalculateBoundingBox();
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    mesh->addMeshBuffer(cylinder);
    mesh->addMeshBuffer(cone);
    cylinder->drop();
    cone->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

IMesh* CGeometryCreator::createHillPlaneMesh(const core::dimension2d<f32>& tileSize,
                                             const core::dimension2d<u32>& tileCount, const video::SMaterial* material,
                                             f32 hillHeight, const core::dimension2d<f32>& countHills,
                                             const core::dimension2d<f32>& textureRepeatCount) const
{
    if (tileCount.Width == 0 || tileCount.Height == 0 || tileCount.Width >= MAX_BUFFER_VERTICES ||
        tileCount.Height >= MAX_BUFFER_VERTICES)
        return nullptr;
    const u32 columns = tileCount.Width + 1;
    const u32 rows = tileCount.Height + 1;
    if (columns * rows > MAX_BUFFER_VERTICES)
        return nullptr;

    const f32 halfX = 0.5f * tileSize.Width * static_cast<f32>(tileCount.Width);
    const f32 halfZ = 0.5f * tileSize.Height * static_cast<f32>(tileCount.Height);
    // Hills as a product of sines over the plane; the slope gives the normal.
    const f32 kx = halfX != 0.0f ? countHills.Width * core::PI / halfX : 0.0f;
    const f32 kz = halfZ != 0.0f ? countHills.Height * core::PI / halfZ : 0.0f;

    SMeshBuffer* buffer = new (EMH_DEFAULT) SMeshBuffer();
    if (material)
        buffer->Material = *material;
    buffer->Vertices.reallocate(columns * rows);
    for (u32 z = 0; z < rows; ++z)
    {
        for (u32 x = 0; x < columns; ++x)
        {
            const f32 px = tileSize.Width * static_cast<f32>(x) - halfX;
            const f32 pz = tileSize.Height * static_cast<f32>(z) - halfZ;
            f32 py = 0.0f;
            core::vector3df normal(0.0f, 1.0f, 0.0f);
            if (hillHeight != 0.0f)
            {
                py = hillHeight * std::sin(px * kx) * std::cos(pz * kz);
                const f32 dx = hillHeight * kx * std::cos(px * kx) * std::cos(pz * kz);
                const f32 dz = -hillHeight * kz * std::sin(px * kx) * std::sin(pz * kz);
                normal.set(-dx, 1.0f, -dz);
                normal.normalize();
            }
            const core::vector2df tcoords(
                textureRepeatCount.Width * static_cast<f32>(x) / static_cast<f32>(tileCount.Width),
                textureRepeatCount.Height * static_cast<f32>(z) / static_cast<f32>(tileCount.Height));
            buffer->Vertices.push_back(video::S3DVertex(core::vector3df(px, py, pz), normal, WHITE, tcoords));
        }
    }
    buffer->Indices.reallocate(tileCount.Width * tileCount.Height * 6);
    for (u32 z = 0; z < tileCount.Height; ++z)
    {
        for (u32 x = 0; x < tileCount.Width; ++x)
        {
            const u32 a = z * columns + x;
            const u32 b = a + columns;
            addTriangle(buffer, a, b, b + 1);
            addTriangle(buffer, a, b + 1, a + 1);
        }
    }
    return meshOf(buffer);
}

IMesh* CGeometryCreator::createTerrainMesh(video::IImage* texture, video::IImage* heightmap,
                                           const core::dimension2d<f32>& stretchSize, f32 maxHeight,
                                           video::IVideoDriver* driver,
                                           const core::dimension2d<s32>& blockSize) const
{
    if (!texture || !heightmap)
        return nullptr;
    const s32 width = heightmap->getDimension().Width;
    const s32 depth = heightmap->getDimension().Height;
    if (width < 2 || depth < 2)
        return nullptr;
    // Vertices of a block stay reachable through 16-bit indices.
    const s32 blockW = core::clamp<s32>(blockSize.Width, 2, 256);
    const s32 blockH = core::clamp<s32>(blockSize.Height, 2, 256);

    const f32 heightScale = maxHeight / 255.0f;
    auto heightAt = [&](s32 x, s32 y) {
        x = core::clamp(x, 0, width - 1);
        y = core::clamp(y, 0, depth - 1);
        const video::SColor c = heightmap->getPixel(x, y);
        return static_cast<f32>(c.getRed() + c.getGreen() + c.getBlue()) / 3.0f * heightScale;
    };

    const f32 texelsX = static_cast<f32>(texture->getDimension().Width) / static_cast<f32>(width - 1);
    const f32 texelsY = static_cast<f32>(texture->getDimension().Height) / static_cast<f32>(depth - 1);
    const u32 terrainNumber = g_terrainMeshCount++;

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    for (s32 startY = 0; startY < depth - 1; startY += blockH - 1)
    {
        const s32 endY = core::min_(startY + blockH - 1, depth - 1);
        for (s32 startX = 0; startX < width - 1; startX += blockW - 1)
        {
            const s32 endX = core::min_(startX + blockW - 1, width - 1);
            SMeshBuffer* buffer = new (EMH_DEFAULT) SMeshBuffer();
            const s32 columns = endX - startX + 1;
            for (s32 y = startY; y <= endY; ++y)
            {
                for (s32 x = startX; x <= endX; ++x)
                {
                    // Central differences over the whole map, so neighbouring blocks agree on their shared edge.
                    core::vector3df normal((heightAt(x - 1, y) - heightAt(x + 1, y)) * stretchSize.Height,
                                           2.0f * stretchSize.Width * stretchSize.Height,
                                           (heightAt(x, y - 1) - heightAt(x, y + 1)) * stretchSize.Width);
                    normal.normalize();
                    const core::vector2df tcoords(static_cast<f32>(x - startX) / static_cast<f32>(endX - startX),
                                                  static_cast<f32>(y - startY) / static_cast<f32>(endY - startY));
                    buffer->Vertices.push_back(video::S3DVertex(
                        core::vector3df(static_cast<f32>(x) * stretchSize.Width, heightAt(x, y),
                                        static_cast<f32>(y) * stretchSize.Height),
                        normal, WHITE, tcoords));
                }
            }
            for (s32 y = 0; y < endY - startY; ++y)
            {
                for (s32 x = 0; x < endX - startX; ++x)
                {
                    const u32 a = static_cast<u32>(y * columns + x);
                    const u32 b = a + static_cast<u32>(columns);
                    addTriangle(buffer, a, b, b + 1);
                    addTriangle(buffer, a, b + 1, a + 1);
                }
            }

            if (driver)
            {
                const core::position2d<s32> from(static_cast<s32>(startX * texelsX), static_cast<s32>(startY * texelsY));
                core::dimension2d<s32> part(static_cast<s32>((endX - startX) * texelsX),
                                            static_cast<s32>((endY - startY) * texelsY));
                part.Width = part.Width < 1 ? 1 : part.Width;
                part.Height = part.Height < 1 ? 1 : part.Height;
                if (video::IImage* tile = driver->createImage(texture, from, part))
                {
                    c8 name[64];
                    std::snprintf(name, sizeof(name), "terrain%u_%u", terrainNumber, mesh->getMeshBufferCount());
                    buffer->Material.setTexture(0, driver->addTexture(name, tile));
                    tile->drop();
                }
            }
            buffer->recalculateBoundingBox();
            mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
    }
    mesh->recalculateBoundingBox();
    return mesh;
}

} // namespace scene
} // namespace irr
