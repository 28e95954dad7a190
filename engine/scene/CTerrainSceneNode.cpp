#include "engine/scene/CTerrainSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/scene/CTerrainTriangleSelector.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SMesh.h"
#include "engine/video/IImage.h"
#include "engine/video/IVideoDriver.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace irr
{
namespace scene
{

namespace
{

f32 lightness(video::SColor c)
{
    const u32 r = c.getRed(), g = c.getGreen(), b = c.getBlue();
    const u32 hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const u32 lo = r < g ? (r < b ? r : b) : (g < b ? g : b);
    return 0.5f * static_cast<f32>(hi + lo);
}

// Four million vertices: any larger map would take hundreds of megabytes of vertices.
constexpr s32 MaxHeightMapSide = 2049;
constexpr s32 MaxSmoothPasses = 256;

bool isPatchSize(s32 size)
{
    return size == ETPS_9 || size == ETPS_17 || size == ETPS_33 || size == ETPS_65 || size == ETPS_129;
}

} // namespace

CTerrainSceneNode::CTerrainSceneNode(io::IFileSystem* fileSystem, s32 id, s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize,
                                     const core::vector3df& position, const core::quaternion& rotation,
                                     const core::vector3df& scale)
    : ITerrainSceneNode(id, position, rotation, scale)
    , m_fileSystem(fileSystem)
    , m_buffer(new (EMH_DEFAULT) SMeshBufferLightMap())
    , m_mesh(new (EMH_DEFAULT) SMesh())
    , m_patchSize(isPatchSize(patchSize) ? patchSize : ETPS_17)
    , m_maxLOD(maxLOD)
{
    if (m_fileSystem)
        m_fileSystem->grab();
    m_mesh->addMeshBuffer(m_buffer);
    clampMaxLOD();
}

CTerrainSceneNode::~CTerrainSceneNode()
{
    m_mesh->drop();
    m_buffer->drop();
    if (m_fileSystem)
        m_fileSystem->drop();
}

void CTerrainSceneNode::clampMaxLOD()
{
    // Level l steps over 2^l vertices; the coarsest step is the patch's own side.
    s32 levels = 1;
    while ((1 << levels) <= m_patchSize - 1)
        ++levels;
    if (m_maxLOD > levels)
        m_maxLOD = levels;
    if (m_maxLOD < 1)
        m_maxLOD = 1;
}

void CTerrainSceneNode::calculateDistances()
{
    if (m_distancesOverridden)
        return;
    const core::vector3df scale = AbsoluteTransformation.getScale();
    const f64 patchWorld = static_cast<f64>(m_patchSize) * std::sqrt(std::fabs(static_cast<f64>(scale.X) * scale.Z));
    m_lodDistanceSQ.set_used(static_cast<u32>(m_maxLOD));
    for (s32 i = 0; i < m_maxLOD; ++i)
    {
        // Each level reaches a little further than the last, so detail falls off faster far away.
        const f64 d = patchWorld * static_cast<f64>(i + 1 + i / 2);
        m_lodDistanceSQ[static_cast<u32>(i)] = d * d;
    }
}

f64 CTerrainSceneNode::getLODDistance(s32 lod) const
{
    if (lod < 0 || lod >= static_cast<s32>(m_lodDistanceSQ.size()))
        return -1.0;
    return std::sqrt(m_lodDistanceSQ[static_cast<u32>(lod)]);
}

bool CTerrainSceneNode::overrideLODDistance(s32 lod, f64 newDistance)
{
    if (lod < 0 || lod >= m_maxLOD)
        return false;
    if (m_lodDistanceSQ.size() != static_cast<u32>(m_maxLOD))
        calculateDistances();
    m_distancesOverridden = true;
    m_lodDistanceSQ[static_cast<u32>(lod)] = newDistance * newDistance;
    m_lodsValid = false;
    return true;
}

bool CTerrainSceneNode::loadHeightMap(io::IReadFile* file, video::SColor vertexColor, s32 smoothFactor)
{
    if (!file)
        return false;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
    {
        os::Printer::log("Could not load terrain height map without a video driver.", file->getFileName(), ELL_ERROR);
        return false;
    }
    video::IImage* image = driver->createImageFromFile(file);
    if (!image)
    {
        os::Printer::log("Unable to load heightmap.", file->getFileName(), ELL_ERROR);
        return false;
    }
    const core::dimension2d<s32> dim = image->getDimension();
    const s32 size = dim.Width < dim.Height ? dim.Width : dim.Height;
    if (size > MaxHeightMapSide)
    {
        image->drop();
        os::Printer::log("Height map is too large for a terrain.", file->getFileName(), ELL_ERROR);
        return false;
    }
    if (size < m_patchSize)
    {
        image->drop();
        os::Printer::log("Height map is smaller than one terrain patch.", file->getFileName(), ELL_ERROR);
        return false;
    }

    m_size = size;
    m_patchCount = (size - 1) / (m_patchSize - 1);
    const u32 count = static_cast<u32>(size) * static_cast<u32>(size);
    m_heights.set_used(count);
    // Image row 0 is the far edge (largest Z), so the map reads like the terrain seen from above.
    for (s32 z = 0; z < size; ++z)
        for (s32 x = 0; x < size; ++x)
            m_heights[static_cast<u32>(z * size + x)] = lightness(image->getPixel(x, size - 1 - z));
    image->drop();

    m_vertexColor = vertexColor;
    // Passes beyond a few hundred only flatten further; a count read from a scene file must not stall the load.
    m_smoothFactor = smoothFactor < 0 ? 0 : (smoothFactor > MaxSmoothPasses ? MaxSmoothPasses : smoothFactor);
    m_heightmapFile = file->getFileName();
    smooth(m_smoothFactor);

    m_buffer->Vertices.set_used(count);
    for (s32 z = 0; z < size; ++z)
        for (s32 x = 0; x < size; ++x)
        {
            video::S3DVertex2TCoords& v = m_buffer->Vertices[static_cast<u32>(z * size + x)];
            v.Pos.set(static_cast<f32>(x), m_heights[static_cast<u32>(z * size + x)], static_cast<f32>(z));
            v.Color = vertexColor;
        }
    calculateNormals();
    applyTextureScale();

    // The mesh holds the full-detail triangles where 16-bit indices reach all vertices.
    m_buffer->Indices.clear();
    if (count <= 0x10000u)
    {
        for (s32 z = 0; z + 1 < size; ++z)
            for (s32 x = 0; x + 1 < size; ++x)
            {
                const u16 a = static_cast<u16>(z * size + x), b = static_cast<u16>(a + 1);
                const u16 c = static_cast<u16>(a + size), d = static_cast<u16>(c + 1);
                const u16 quad[6] = {a, c, d, a, d, b};
                for (u16 i : quad)
                    m_buffer->Indices.push_back(i);
            }
    }
    m_buffer->recalculateBoundingBox();
    m_buffer->setDirty(EBT_VERTEX_AND_INDEX);
    m_mesh->recalculateBoundingBox();
    m_box = m_buffer->getBoundingBox();
    Flags |= ESNS_BOX_STALE;

    buildPatches();
    calculateDistances();
    m_lodsValid = false;

    char text[96];
    std::snprintf(text, sizeof(text), "Generated terrain data (%dx%d)", size, size);
    os::Printer::log(text, ELL_INFORMATION);
    return true;
}

void CTerrainSceneNode::smooth(s32 passes)
{
    if (m_size < 3)
        return;
    core::array<f32> next(m_heights);
    for (s32 pass = 0; pass < passes; ++pass)
    {
        // Border vertices stay: neighbouring terrains built from adjacent maps keep meeting.
        for (s32 z = 1; z + 1 < m_size; ++z)
            for (s32 x = 1; x + 1 < m_size; ++x)
            {
                const u32 i = static_cast<u32>(z * m_size + x);
                next[i] = 0.25f * (m_heights[i - 1] + m_heights[i + 1] + m_heights[i - static_cast<u32>(m_size)] +
                                   m_heights[i + static_cast<u32>(m_size)]);
            }
        m_heights = next;
    }
}

void CTerrainSceneNode::calculateNormals()
{
    const auto h = [this](s32 x, s32 z) {
        x = x < 0 ? 0 : (x >= m_size ? m_size - 1 : x);
        z = z < 0 ? 0 : (z >= m_size ? m_size - 1 : z);
        return m_heights[static_cast<u32>(z * m_size + x)];
    };
    for (s32 z = 0; z < m_size; ++z)
        for (s32 x = 0; x < m_size; ++x)
        {
            core::vector3df n(h(x - 1, z) - h(x + 1, z), 2.0f, h(x, z - 1) - h(x, z + 1));
            n.normalize();
            m_buffer->Vertices[static_cast<u32>(z * m_size + x)].Normal = n;
        }
}

void CTerrainSceneNode::applyTextureScale()
{
    if (m_size < 2)
        return;
    const f32 inv = 1.0f / static_cast<f32>(m_size - 1);
    for (s32 z = 0; z < m_size; ++z)
        for (s32 x = 0; x < m_size; ++x)
        {
            video::S3DVertex2TCoords& v = m_buffer->Vertices[static_cast<u32>(z * m_size + x)];
            const f32 u = static_cast<f32>(x) * inv, w = 1.0f - static_cast<f32>(z) * inv;
            v.TCoords.set(u * m_textureScale1, w * m_textureScale1);
            if (m_textureScale2 != 0.0f)
                v.TCoords2.set(u * m_textureScale2, w * m_textureScale2);
            else
                v.TCoords2 = v.TCoords;
        }
    m_buffer->setDirty(EBT_VERTEX);
}

void CTerrainSceneNode::scaleTexture(f32 scale, f32 scale2)
{
    m_textureScale1 = scale;
    m_textureScale2 = scale2;
    applyTextureScale();
}

void CTerrainSceneNode::buildPatches()
{
    const s32 side = m_patchSize - 1;
    m_patches.set_used(static_cast<u32>(m_patchCount * m_patchCount));
    for (s32 pz = 0; pz < m_patchCount; ++pz)
        for (s32 px = 0; px < m_patchCount; ++px)
        {
            SPatch& patch = m_patches[static_cast<u32>(pz * m_patchCount + px)];
            const video::S3DVertex2TCoords* v = m_buffer->Vertices.const_pointer();
            patch.NodeBox.reset(v[static_cast<u32>(pz * side * m_size + px * side)].Pos);
            for (s32 z = 0; z <= side; ++z)
                for (s32 x = 0; x <= side; ++x)
                    patch.NodeBox.addInternalPoint(v[static_cast<u32>((pz * side + z) * m_size + px * side + x)].Pos);
            patch.CurrentLOD = 0;
        }
    m_boxesValid = false;
}

void CTerrainSceneNode::updateWorldBoxes() const
{
    if (m_boxesValid && m_boxesTransformation == AbsoluteTransformation)
        return;
    for (u32 i = 0; i < m_patches.size(); ++i)
    {
        SPatch& patch = m_patches[i];
        patch.Box = patch.NodeBox;
        AbsoluteTransformation.transformBox(patch.Box);
        patch.Center = patch.Box.getCenter();
    }
    m_terrainCenter = m_box.getCenter();
    AbsoluteTransformation.transformVect(m_terrainCenter);
    m_boxesTransformation = AbsoluteTransformation;
    m_boxesValid = true;
}

const core::aabbox3df& CTerrainSceneNode::getBoundingBox() const
{
    return m_box;
}

const core::aabbox3df& CTerrainSceneNode::getBoundingBox(s32 patchX, s32 patchZ) const
{
    if (patchX < 0 || patchZ < 0 || patchX >= m_patchCount || patchZ >= m_patchCount)
        return getTransformedBoundingBox();
    updateWorldBoxes();
    return m_patches[static_cast<u32>(patchZ * m_patchCount + patchX)].Box;
}

const core::vector3df& CTerrainSceneNode::getTerrainCenter() const
{
    updateWorldBoxes();
    return m_terrainCenter;
}

IMesh* CTerrainSceneNode::getMesh()
{
    return m_mesh;
}

s32 CTerrainSceneNode::getCurrentLODOfPatches(core::array<s32>& lods) const
{
    lods.set_used(m_patches.size());
    for (u32 i = 0; i < m_patches.size(); ++i)
        lods[i] = m_patches[i].CurrentLOD;
    return static_cast<s32>(m_patches.size());
}

void CTerrainSceneNode::setLODOfPatch(s32 patchX, s32 patchZ, s32 lod)
{
    if (patchX < 0 || patchZ < 0 || patchX >= m_patchCount || patchZ >= m_patchCount)
        return;
    if (lod >= m_maxLOD)
        lod = m_maxLOD - 1;
    if (lod < -1)
        lod = -1;
    m_patches[static_cast<u32>(patchZ * m_patchCount + patchX)].CurrentLOD = lod;
    m_indicesDirty = true;
}

void CTerrainSceneNode::chooseLODs(bool force)
{
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!camera)
        return;
    // A terrain that moved or was scaled needs new boxes, distances and levels.
    const bool transformed = !m_boxesValid || m_boxesTransformation != AbsoluteTransformation;
    updateWorldBoxes();
    if (transformed || m_lodDistanceSQ.size() != static_cast<u32>(m_maxLOD))
    {
        calculateDistances();
        m_lodsValid = false;
    }

    const core::vector3df position = camera->getAbsolutePosition();
    core::vector3df direction = camera->getTarget() - position;
    direction.normalize();
    if (m_lodsValid && !force)
    {
        const f32 cosDelta = std::cos(m_cameraRotationDelta * 0.017453292f);
        const bool moved = position.getDistanceFrom(m_lastCameraPosition) > m_cameraMovementDelta;
        const bool turned = direction.dotProduct(m_lastCameraDirection) < cosDelta;
        if (!moved && !turned)
            return;
    }
    m_lastCameraPosition = position;
    m_lastCameraDirection = direction;
    m_lodsValid = true;

    const bool cullPatches = AutomaticCullingState != EAC_OFF;
    for (u32 i = 0; i < m_patches.size(); ++i)
    {
        SPatch& patch = m_patches[i];
        if (cullPatches && SceneManager->isCulled(patch.Box, EAC_FRUSTUM_BOX))
        {
            patch.CurrentLOD = -1;
            continue;
        }
        const f64 distanceSQ = patch.Center.getDistanceFromSQ(position);
        s32 lod = m_maxLOD - 1;
        for (s32 l = 0; l < m_maxLOD - 1; ++l)
            if (distanceSQ < m_lodDistanceSQ[static_cast<u32>(l)])
            {
                lod = l;
                break;
            }
        patch.CurrentLOD = lod;
    }
    m_indicesDirty = true;
}

s32 CTerrainSceneNode::neighbourLOD(s32 patchX, s32 patchZ) const
{
    if (patchX < 0 || patchZ < 0 || patchX >= m_patchCount || patchZ >= m_patchCount)
        return -1;
    return m_patches[static_cast<u32>(patchZ * m_patchCount + patchX)].CurrentLOD;
}

u32 CTerrainSceneNode::cornerIndex(s32 patchX, s32 patchZ, s32 lod, s32 x, s32 z, bool stitch) const
{
    const s32 side = m_patchSize - 1;
    if (stitch)
    {
        // On a border shared with a coarser patch, slide the vertex down to the coarser grid: both sides then
        // draw the same edge.
        const auto snap = [lod](s32 value, s32 otherLOD) {
            if (otherLOD <= lod)
                return value;
            const s32 step = 1 << otherLOD;
            return (value / step) * step;
        };
        if (x == 0)
            z = snap(z, neighbourLOD(patchX - 1, patchZ));
        else if (x == side)
            z = snap(z, neighbourLOD(patchX + 1, patchZ));
        if (z == 0)
            x = snap(x, neighbourLOD(patchX, patchZ - 1));
        else if (z == side)
            x = snap(x, neighbourLOD(patchX, patchZ + 1));
    }
    return static_cast<u32>((patchZ * side + z) * m_size + patchX * side + x);
}

void CTerrainSceneNode::appendPatchIndices(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 lod,
                                           bool stitch) const
{
    const s32 side = m_patchSize - 1;
    const s32 step = 1 << lod;
    for (s32 z = 0; z < side; z += step)
        for (s32 x = 0; x < side; x += step)
        {
            const u32 a = cornerIndex(patchX, patchZ, lod, x, z, stitch);
            const u32 b = cornerIndex(patchX, patchZ, lod, x + step, z, stitch);
            const u32 c = cornerIndex(patchX, patchZ, lod, x, z + step, stitch);
            const u32 d = cornerIndex(patchX, patchZ, lod, x + step, z + step, stitch);
            // Snapping can fold a triangle onto a line; it would only cost a draw.
            if (a != c && c != d && a != d)
            {
                indices.push_back(a);
                indices.push_back(c);
                indices.push_back(d);
            }
            if (a != d && d != b && a != b)
            {
                indices.push_back(a);
                indices.push_back(d);
                indices.push_back(b);
            }
        }
}

s32 CTerrainSceneNode::getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 lod)
{
    indices.clear();
    if (patchX < 0 || patchZ < 0 || patchX >= m_patchCount || patchZ >= m_patchCount || lod < 0 || lod >= m_maxLOD)
        return -1;
    appendPatchIndices(indices, patchX, patchZ, lod, false);
    return static_cast<s32>(indices.size());
}

void CTerrainSceneNode::buildDrawIndices()
{
    if (!m_indicesDirty)
        return;
    m_drawIndices.clear();
    for (s32 pz = 0; pz < m_patchCount; ++pz)
        for (s32 px = 0; px < m_patchCount; ++px)
        {
            const s32 lod = m_patches[static_cast<u32>(pz * m_patchCount + px)].CurrentLOD;
            if (lod >= 0)
                appendPatchIndices(m_drawIndices, px, pz, lod, true);
        }
    m_indicesDirty = false;
}

void CTerrainSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager && m_size > 0)
    {
        chooseLODs(false);
        buildDrawIndices();
        if (!m_drawIndices.empty())
            SceneManager->registerNodeForRendering(this, &m_material, nullptr, ESNRP_AUTOMATIC);
    }
    ISceneNode::OnRegisterSceneNode();
}

void CTerrainSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver || m_drawIndices.empty())
        return;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(m_material);
    driver->drawVertexPrimitiveList(m_buffer->Vertices.const_pointer(), m_drawIndices.const_pointer(), 0,
                                    m_buffer->Vertices.size(), m_drawIndices.size() / 3, video::EVT_2TCOORDS,
                                    EPT_TRIANGLES, video::EIT_32BIT);
    if (DebugDataVisible & 1)
    {
        video::SMaterial plain;
        plain.setFlag(video::EMF_LIGHTING, false);
        driver->setMaterial(plain);
        driver->draw3DBox(m_box, video::SColor(255, 255, 255, 255));
    }
}

s32 CTerrainSceneNode::getRenderVertexCount(void* context) const
{
    (void)context;
    return static_cast<s32>(m_buffer->Vertices.size());
}

f32 CTerrainSceneNode::getHeight(f32 x, f32 z) const
{
    if (m_size < 2)
        return -FLT_MAX;
    core::CMatrix4 inverse;
    if (!AbsoluteTransformation.getInverse(inverse))
        return -FLT_MAX;
    core::vector3df local(x, 0.0f, z);
    inverse.transformVect(local);
    // Points on the rim come back from the inverse a rounding error outside.
    const f32 last = static_cast<f32>(m_size - 1), slack = 1e-4f * last;
    if (local.X < -slack || local.Z < -slack || local.X > last + slack || local.Z > last + slack)
        return -FLT_MAX;
    local.X = local.X < 0.0f ? 0.0f : (local.X > last ? last : local.X);
    local.Z = local.Z < 0.0f ? 0.0f : (local.Z > last ? last : local.Z);

    s32 ix = static_cast<s32>(local.X), iz = static_cast<s32>(local.Z);
    if (ix >= m_size - 1)
        ix = m_size - 2;
    if (iz >= m_size - 1)
        iz = m_size - 2;
    const f32 fx = local.X - static_cast<f32>(ix), fz = local.Z - static_cast<f32>(iz);
    const auto h = [this](s32 gx, s32 gz) { return m_buffer->Vertices[static_cast<u32>(gz * m_size + gx)].Pos.Y; };
    const f32 ha = h(ix, iz), hb = h(ix + 1, iz), hc = h(ix, iz + 1), hd = h(ix + 1, iz + 1);
    // The same diagonal as the drawn triangles, so the answer lies on the surface seen.
    const f32 height = fz >= fx ? ha + (hd - hc) * fx + (hc - ha) * fz : ha + (hb - ha) * fx + (hd - hb) * fz;

    core::vector3df world(local.X, height, local.Z);
    AbsoluteTransformation.transformVect(world);
    return world.Y;
}

void CTerrainSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    if (!out)
        return;
    out->addString("Heightmap", m_heightmapFile.c_str());
    out->addFloat("TextureScale1", m_textureScale1);
    out->addFloat("TextureScale2", m_textureScale2);
    out->addInt("SmoothFactor", m_smoothFactor);
}

void CTerrainSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    if (!in)
        return;
    const core::stringc file = in->existsAttribute("Heightmap") ? in->getAttributeAsString("Heightmap") : m_heightmapFile;
    const s32 smoothFactor = in->existsAttribute("SmoothFactor") ? in->getAttributeAsInt("SmoothFactor") : m_smoothFactor;
    if (in->existsAttribute("TextureScale1"))
        m_textureScale1 = in->getAttributeAsFloat("TextureScale1");
    if (in->existsAttribute("TextureScale2"))
        m_textureScale2 = in->getAttributeAsFloat("TextureScale2");

    if (!file.empty() && m_fileSystem && (file != m_heightmapFile || smoothFactor != m_smoothFactor))
    {
        io::IReadFile* heightMap = m_fileSystem->createAndOpenFile(file.c_str());
        if (heightMap)
        {
            loadHeightMap(heightMap, m_vertexColor, smoothFactor);
            heightMap->drop();
        }
        else
            os::Printer::log("Could not open terrain height map.", file.c_str(), ELL_ERROR);
    }
    applyTextureScale();
}

ISceneNode* CTerrainSceneNode::clone()
{
    CTerrainSceneNode* copy =
        new (EMH_DEFAULT) CTerrainSceneNode(m_fileSystem, ID, m_maxLOD, m_patchSize, Position, Rotation, Scale);
    copy->m_buffer->Vertices = m_buffer->Vertices;
    copy->m_buffer->Indices = m_buffer->Indices;
    copy->m_buffer->recalculateBoundingBox();
    copy->m_buffer->setDirty(EBT_VERTEX_AND_INDEX);
    copy->m_mesh->recalculateBoundingBox();
    copy->m_material = m_material;
    copy->m_size = m_size;
    copy->m_patchCount = m_patchCount;
    copy->m_patches = m_patches;
    copy->m_lodDistanceSQ = m_lodDistanceSQ;
    copy->m_distancesOverridden = m_distancesOverridden;
    copy->m_box = m_box;
    copy->m_cameraMovementDelta = m_cameraMovementDelta;
    copy->m_cameraRotationDelta = m_cameraRotationDelta;
    copy->m_textureScale1 = m_textureScale1;
    copy->m_textureScale2 = m_textureScale2;
    copy->m_smoothFactor = m_smoothFactor;
    copy->m_vertexColor = m_vertexColor;
    copy->m_heightmapFile = m_heightmapFile;
    copy->m_heights = m_heights;
    // Levels, draw list and world boxes are renewed for wherever the copy is put.
    copy->m_lodsValid = false;
    copy->m_indicesDirty = true;
    copy->m_boxesValid = false;
    copy->cloneMembers(this);
    // A terrain selector reads its terrain without holding it: shared, it would outlive the original it reads.
    // Other selectors are shared as every node's copy shares them.
    const auto* own = dynamic_cast<const CTerrainTriangleSelector*>(TriangleSelector);
    if (own && own->getTerrain() == this)
    {
        ITriangleSelector* selector = new (EMH_DEFAULT) CTerrainTriangleSelector(copy, own->getLOD());
        copy->setTriangleSelector(selector);
        selector->drop();
    }
    return copy;
}

} // namespace scene
} // namespace irr
