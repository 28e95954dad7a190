#include "engine/scene/CBatchBuffer.h"

#include "engine/core/CMatrix4.h"
#include "engine/core/irrAllocator.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

#include <cstring>

namespace irr
{
namespace scene
{

namespace
{
using video::S3DVertexComponentArrays;

core::vector3df g_zero3;
core::vector2df g_zero2;

template <class T> T readAt(const void* base, u32 index, u32 stride, u32 component)
{
    T value;
    std::memcpy(&value, static_cast<const u8*>(base) + static_cast<size_t>(index) * stride + component * sizeof(T),
                sizeof(T));
    return value;
}

void writeFloats(u8* target, const f32* values, u32 count)
{
    std::memcpy(target, values, count * sizeof(f32));
}

// Streams of the batch: floats everywhere but the colours, which are four bytes.
void resetStreams(S3DVertexComponentArrays& arrays)
{
    arrays = S3DVertexComponentArrays();
    arrays.Position = {video::EVCT_FLOAT, nullptr, 12};
    arrays.Normal = {video::EVCT_FLOAT, nullptr, 12};
    for (auto& unit : arrays.TexCoord)
    {
        unit.Type = video::EVCT_FLOAT;
        unit.Stride = 8;
    }
    arrays.Color = {video::EVCT_UNSIGNED_BYTE, nullptr, 4};
    arrays.Color2 = {video::EVCT_UNSIGNED_BYTE, nullptr, 4};
}
} // namespace

CBatchBuffer::CBatchBuffer(video::IVideoDriver* driver) : m_driver(driver)
{
    resetStreams(m_arrays);
}

CBatchBuffer::CBatchBuffer(const CBatchBuffer* other) : m_driver(other->m_driver), m_material(other->m_material)
{
    resetStreams(m_arrays);
    m_box = other->m_box;
    const u32 usedVertexBytes = static_cast<u32>(other->m_vertexWrite - other->m_vertexStart);
    const u32 usedIndexBytes = other->getIndexCount() * 2;
    setVertexBuffer(nullptr, usedVertexBytes, true, false);
    setIndexBuffer(nullptr, usedIndexBytes, true, false);
    // The source's layout is kept: its bytes are copied as they are.
    commitMaterialChanges(other->m_mask);
    if (usedVertexBytes)
        std::memcpy(m_vertexStart, other->m_vertexStart, usedVertexBytes);
    if (usedIndexBytes)
        std::memcpy(m_indexStart, other->m_indexStart, usedIndexBytes);
    m_vertexWrite = m_vertexStart + static_cast<size_t>(other->getVertexCount()) * getStride();
    m_indexWrite = m_indexStart + other->getIndexCount();
}

CBatchBuffer::~CBatchBuffer()
{
    if (m_ownsVertices)
        delete[] m_vertexStart;
    if (m_ownsIndices)
        delete[] m_indexStart;
    for (s32 layer = video::MATERIAL_MAX_TEXTURES - 1; layer >= 0; --layer)
    {
        m_material.TextureLayer[layer].setTexture(nullptr);
        m_material.TextureLayer[layer].clearTextureMatrix();
    }
}

u32 CBatchBuffer::getVertexCount() const
{
    const u32 stride = getStride();
    return stride ? static_cast<u32>(m_vertexWrite - m_vertexStart) / stride : 0;
}

void CBatchBuffer::recalculateBoundingBox()
{
    getBoundingBox(0, getVertexCount(), m_box);
}

const core::vector3df& CBatchBuffer::getPosition(u32 index) const
{
    if (m_arrays.Position.Type != video::EVCT_FLOAT || !m_vertexStart)
        return g_zero3;
    return *reinterpret_cast<const core::vector3df*>(vertexAt(index));
}

core::vector3df& CBatchBuffer::getPosition(u32 index)
{
    return const_cast<core::vector3df&>(static_cast<const CBatchBuffer*>(this)->getPosition(index));
}

const core::vector3df& CBatchBuffer::getNormal(u32 index) const
{
    if (!(m_mask & video::EVA_NORMAL) || m_arrays.Normal.Type != video::EVCT_FLOAT || !m_vertexStart)
        return g_zero3;
    return *reinterpret_cast<const core::vector3df*>(vertexAt(index) + m_offsets[0]);
}

core::vector3df& CBatchBuffer::getNormal(u32 index)
{
    return const_cast<core::vector3df&>(static_cast<const CBatchBuffer*>(this)->getNormal(index));
}

const core::vector2df& CBatchBuffer::getTCoords(u32 index, u32 layer) const
{
    if (layer > 1 || !(m_mask & (video::EVA_TEXCOORD0 << layer)) ||
        m_arrays.TexCoord[layer].Type != video::EVCT_FLOAT || !m_vertexStart)
        return g_zero2;
    return *reinterpret_cast<const core::vector2df*>(vertexAt(index) + m_offsets[2 + layer]);
}

core::vector2df& CBatchBuffer::getTCoords(u32 index, u32 layer)
{
    return const_cast<core::vector2df&>(static_cast<const CBatchBuffer*>(this)->getTCoords(index, layer));
}

void CBatchBuffer::append(const void* vertices, u32 vertexCount, const u16* indices, u32 indexCount)
{
    if (indices)
        append(indices, 0, indexCount / 3, EPT_TRIANGLES);
    append(*static_cast<const S3DVertexComponentArrays*>(vertices), 0, static_cast<u16>(vertexCount));
}

void CBatchBuffer::append(const IMeshBuffer* other)
{
    S3DVertexComponentArrays source;
    source.assign(const_cast<void*>(other->getVertices()), other->getVertexType());
    if (other->getIndices())
        append(other->getIndices(), 0, other->getIndexCount() / 3, EPT_TRIANGLES);
    append(source, 0, static_cast<u16>(other->getVertexCount()));
}

void CBatchBuffer::setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        m_hint = hint;
}

void CBatchBuffer::setDirty(E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        ++m_changedId;
}

void CBatchBuffer::commitMaterialChanges(u32 mask)
{
    m_mask = mask;
    layoutStreams();
}

void CBatchBuffer::layoutStreams()
{
    // Position, normal, colour, unit 0, unit 1; streams outside the mask keep their old pointers.
    u32 offset = 12;
    auto place = [this, &offset](u32 bit, u32 bytes)
    {
        const u32 at = offset;
        if (m_mask & bit)
            offset += bytes;
        return at;
    };
    m_offsets[0] = place(video::EVA_NORMAL, 12);
    m_offsets[1] = place(video::EVA_COLOR, 4);
    m_offsets[2] = place(video::EVA_TEXCOORD0, 8);
    m_offsets[3] = place(video::EVA_TEXCOORD1, 8);
    const u32 stride = offset;
    m_arrays.Position.Pointer = m_vertexStart;
    m_arrays.Position.Stride = stride;
    auto point = [this, stride](u32 bit, u32 at, auto& stream)
    {
        if (!(m_mask & bit))
            return;
        stream.Pointer = m_vertexStart ? m_vertexStart + at : nullptr;
        stream.Stride = stride;
    };
    point(video::EVA_NORMAL, m_offsets[0], m_arrays.Normal);
    point(video::EVA_COLOR, m_offsets[1], m_arrays.Color);
    point(video::EVA_TEXCOORD0, m_offsets[2], m_arrays.TexCoord[0]);
    point(video::EVA_TEXCOORD1, m_offsets[3], m_arrays.TexCoord[1]);
}

void CBatchBuffer::setVertexBuffer(void* data, u32 bytes, bool own, bool keepContents)
{
    u8* storage = nullptr;
    if (data)
        storage = static_cast<u8*>(data);
    else if (own && bytes != 0)
        storage = (m_ownsVertices && getVertexCapacityBytes() == bytes) ? m_vertexStart : new u8[bytes];

    const u32 used = static_cast<u32>(m_vertexWrite - m_vertexStart);
    if (m_ownsVertices && storage != m_vertexStart)
        delete[] m_vertexStart;

    m_vertexStart = storage;
    m_vertexEnd = storage ? storage + bytes : nullptr;
    if (keepContents)
    {
        // The bytes themselves are not copied: the caller moved them already.
        m_vertexWrite = storage ? storage + (used < bytes ? used : bytes) : nullptr;
    }
    else
    {
        m_vertexWrite = storage;
    }
    layoutStreams();
    m_ownsVertices = own && storage != nullptr;
}

void CBatchBuffer::setIndexBuffer(void* data, u32 bytes, bool own, bool keepContents)
{
    const u32 capacity = (bytes + 1) & ~1u;
    u16* storage = nullptr;
    if (data)
        storage = static_cast<u16*>(data);
    else if (own && capacity != 0)
        storage = (m_ownsIndices && static_cast<u32>(m_indexEnd - m_indexStart) * 2 == capacity)
                      ? m_indexStart
                      : new u16[capacity / 2];

    const u32 used = getIndexCount();
    if (m_ownsIndices && storage != m_indexStart)
        delete[] m_indexStart;

    m_indexStart = storage;
    m_indexEnd = storage ? storage + capacity / 2 : nullptr;
    const u32 kept = keepContents ? (used < capacity / 2 ? used : capacity / 2) : 0;
    m_indexWrite = storage ? storage + kept : nullptr;
    m_ownsIndices = own && storage != nullptr;
}

void CBatchBuffer::clear()
{
    m_vertexWrite = m_vertexStart;
    m_indexWrite = m_indexStart;
}

u32 CBatchBuffer::append(const S3DVertexComponentArrays& source, u16 first, u16 end)
{
    const u32 stride = getStride();
    const u32 firstIndex = getVertexCount();
    if (end <= first || !m_vertexStart)
        return firstIndex;
    const u32 n = static_cast<u32>(end - first);
    u8* out = m_vertexWrite;

    const core::CMatrix4 world = m_driver->getTransform(video::ETS_WORLD);
    const bool worldIdentity = world.getDefinitelyIdentityMatrix();

    // Positions: float or dequantised 16-bit, then into world space.
    const auto& pos = source.Position;
    if (pos.Pointer && (pos.Type == video::EVCT_FLOAT || pos.Type == video::EVCT_SHORT))
    {
        for (u32 i = 0; i < n; ++i)
        {
            core::vector3df p;
            if (pos.Type == video::EVCT_FLOAT)
            {
                p.set(readAt<f32>(pos.Pointer, first + i, pos.Stride, 0),
                      readAt<f32>(pos.Pointer, first + i, pos.Stride, 1),
                      readAt<f32>(pos.Pointer, first + i, pos.Stride, 2));
            }
            else
            {
                p.set(readAt<s16>(pos.Pointer, first + i, pos.Stride, 0) * source.PositionScale.X +
                          source.PositionOffset.X,
                      readAt<s16>(pos.Pointer, first + i, pos.Stride, 1) * source.PositionScale.Y +
                          source.PositionOffset.Y,
                      readAt<s16>(pos.Pointer, first + i, pos.Stride, 2) * source.PositionScale.Z +
                          source.PositionOffset.Z);
            }
            if (!worldIdentity)
                world.transformVect(p);
            const f32 values[3] = {p.X, p.Y, p.Z};
            writeFloats(out + static_cast<size_t>(i) * stride, values, 3);
        }
    }

    // Normals: rotated only, not renormalised.
    const auto& normal = source.Normal;
    if ((m_mask & video::EVA_NORMAL) && normal.Pointer)
    {
        const u32 offset = m_offsets[0];
        for (u32 i = 0; i < n; ++i)
        {
            core::vector3df v;
            for (u32 c = 0; c < 3; ++c)
            {
                f32 value;
                if (normal.Type == video::EVCT_SHORT)
                    value = readAt<s16>(normal.Pointer, first + i, normal.Stride, c) * (1.0f / 32767.0f);
                else if (normal.Type == video::EVCT_BYTE)
                    value = readAt<s8>(normal.Pointer, first + i, normal.Stride, c) * (1.0f / 127.0f);
                else
                    value = readAt<f32>(normal.Pointer, first + i, normal.Stride, c);
                (c == 0 ? v.X : c == 1 ? v.Y : v.Z) = value;
            }
            if (!worldIdentity)
                world.rotateVect(v);
            const f32 values[3] = {v.X, v.Y, v.Z};
            writeFloats(out + static_cast<size_t>(i) * stride + offset, values, 3);
        }
    }

    // Colours: the vertices' own, or the diffuse colour when lighting without colour material ignores them.
    if (m_mask & video::EVA_COLOR)
    {
        const u32 offset = m_offsets[1];
        const bool lighting = (m_material.Flags & video::EMF_LIGHTING) != 0;
        const bool colorMaterialRequested = (m_material.HashValue & 1u) != 0;
        if (source.Color.Pointer && (!lighting || colorMaterialRequested))
        {
            for (u32 i = 0; i < n; ++i)
                std::memcpy(out + static_cast<size_t>(i) * stride + offset,
                            static_cast<const u8*>(source.Color.Pointer) +
                                static_cast<size_t>(first + i) * source.Color.Stride,
                            4);
        }
        else
        {
            if (!colorMaterialRequested)
            {
                m_material.HashValue |= 1u;
                if (!(m_material.Flags & video::EMF_COLOR_MATERIAL))
                {
                    m_material.Flags |= video::EMF_COLOR_MATERIAL;
                    m_material.DirtyMask |= video::EMD_TYPE_AND_FLAGS;
                }
            }
            const u32 diffuse = m_material.DiffuseColor.color;
            for (u32 i = 0; i < n; ++i)
                std::memcpy(out + static_cast<size_t>(i) * stride + offset, &diffuse, 4);
        }
    }

    // Texture coordinates through the unit's texture matrix.
    for (u32 unit = 0; unit < 2; ++unit)
    {
        const auto& tc = source.TexCoord[unit];
        if (!(m_mask & (video::EVA_TEXCOORD0 << unit)) || !tc.Pointer)
            continue;
        if (tc.Type != video::EVCT_FLOAT && tc.Type != video::EVCT_SHORT)
            continue;
        const core::CMatrix4& t =
            m_driver->getTransform(static_cast<video::E_TRANSFORMATION_STATE>(video::ETS_TEXTURE_0 + unit));
        const bool identity = t.getDefinitelyIdentityMatrix();
        const u32 offset = m_offsets[2 + unit];
        for (u32 i = 0; i < n; ++i)
        {
            f32 u;
            f32 v;
            if (tc.Type == video::EVCT_FLOAT)
            {
                u = readAt<f32>(tc.Pointer, first + i, tc.Stride, 0);
                v = readAt<f32>(tc.Pointer, first + i, tc.Stride, 1);
            }
            else
            {
                u = readAt<s16>(tc.Pointer, first + i, tc.Stride, 0) * tc.Scale.X + tc.Offset.X;
                v = readAt<s16>(tc.Pointer, first + i, tc.Stride, 1) * tc.Scale.Y + tc.Offset.Y;
            }
            f32 values[2] = {u, v};
            if (!identity)
            {
                values[0] = u * t[0] + v * t[4] + t[8];
                values[1] = u * t[1] + v * t[5] + t[9];
            }
            writeFloats(out + static_cast<size_t>(i) * stride + offset, values, 2);
        }
    }

    m_vertexWrite += static_cast<size_t>(n) * stride;
    return firstIndex;
}

u32 CBatchBuffer::append(const u16* indices, u16 firstVertex, u32 primitiveCount, E_PRIMITIVE_TYPE type)
{
    const u32 position = getIndexCount();
    if (primitiveCount == 0 || !indices || !m_indexStart)
        return position;
    if (type != EPT_TRIANGLES && type != EPT_TRIANGLE_FAN && type != EPT_TRIANGLE_STRIP)
        return position; // the driver keeps other types out of the batch; nothing is reserved for them

    const u16 d = static_cast<u16>(getVertexCount() - firstVertex);
    u16* out = m_indexWrite;
    if (type == EPT_TRIANGLES)
    {
        for (u32 i = 0; i < primitiveCount * 3; ++i)
            out[i] = static_cast<u16>(indices[i] + d);
    }
    else if (type == EPT_TRIANGLE_FAN)
    {
        for (u32 k = 0; k < primitiveCount; ++k)
        {
            out[3 * k] = static_cast<u16>(indices[0] + d);
            out[3 * k + 1] = static_cast<u16>(indices[k + 1] + d);
            out[3 * k + 2] = static_cast<u16>(indices[k + 2] + d);
        }
    }
    else
    {
        // Every second triangle of a strip is wound the other way round; swapping its first two corners keeps
        // all of them facing the same side, as GL's own strips do.
        for (u32 k = 0; k < primitiveCount; ++k)
        {
            const bool odd = (k & 1u) != 0;
            out[3 * k] = static_cast<u16>(indices[odd ? k + 1 : k] + d);
            out[3 * k + 1] = static_cast<u16>(indices[odd ? k : k + 1] + d);
            out[3 * k + 2] = static_cast<u16>(indices[k + 2] + d);
        }
    }
    m_indexWrite += primitiveCount * 3;
    return position;
}

void CBatchBuffer::getBoundingBox(u32 first, u32 end, core::aabbox3df& box) const
{
    if (!m_vertexStart)
        return;
    const u32 stride = getStride();
    if (m_arrays.Position.Type == video::EVCT_FLOAT)
    {
        if (end <= first)
        {
            box = core::aabbox3df(0, 0, 0, 0, 0, 0);
            return;
        }
        box.reset(readAt<f32>(m_vertexStart, first, stride, 0), readAt<f32>(m_vertexStart, first, stride, 1),
                  readAt<f32>(m_vertexStart, first, stride, 2));
        for (u32 i = first + 1; i < end; ++i)
            box.addInternalPoint(core::vector3df(readAt<f32>(m_vertexStart, i, stride, 0),
                                                 readAt<f32>(m_vertexStart, i, stride, 1),
                                                 readAt<f32>(m_vertexStart, i, stride, 2)));
        return;
    }
    core::aabbox3df raw(0, 0, 0, 0, 0, 0);
    for (u32 i = first; i < end; ++i)
    {
        const core::vector3df p(readAt<s16>(m_vertexStart, i, stride, 0), readAt<s16>(m_vertexStart, i, stride, 1),
                                readAt<s16>(m_vertexStart, i, stride, 2));
        if (i == first)
            raw.reset(p);
        else
            raw.addInternalPoint(p);
    }
    const core::vector3df& s = m_arrays.PositionScale;
    const core::vector3df& o = m_arrays.PositionOffset;
    box = core::aabbox3df(raw.MinEdge.X * s.X + o.X, raw.MinEdge.Y * s.Y + o.Y, raw.MinEdge.Z * s.Z + o.Z,
                          raw.MaxEdge.X * s.X + o.X, raw.MaxEdge.Y * s.Y + o.Y, raw.MaxEdge.Z * s.Z + o.Z);
}

u32 CBatchBuffer::computeAttributeMask(video::IVideoDriver* driver, const video::SMaterial& material)
{
    u32 mask = video::EVA_POSITION;
    if (video::IMaterialRenderer* renderer = driver->getMaterialRenderer(material.MaterialType))
        mask |= renderer->getVertexAttributeMask(); // positions always: a renderer that asks for nothing still draws
    if (material.Flags & video::EMF_LIGHTING)
    {
        mask |= video::EVA_NORMAL;
        if (!(material.Flags & video::EMF_COLOR_MATERIAL))
            mask &= ~static_cast<u32>(video::EVA_COLOR);
    }
    for (u32 unit = 0; unit < 4; ++unit)
    {
        if (!material.TextureLayer[unit].Texture)
            mask &= ~(static_cast<u32>(video::EVA_TEXCOORD0) << unit);
    }
    return mask & 0x3F; // only units 0 and 1 have streams
}

} // namespace scene
} // namespace irr
