#include "engine/scene/CColladaMeshBuffer.h"

#include <cstdint>
#include <cstdio>

namespace irr
{
namespace scene
{

namespace
{

using collada::SQuantization;
using collada::SVertexSource;
using collada::SVertexStream;

// Scene-file primitive kinds to the engine's primitive types.
const E_PRIMITIVE_TYPE PrimitiveTypes[5] = {EPT_TRIANGLES, EPT_TRIANGLE_STRIP, EPT_LINES, EPT_LINE_STRIP,
                                            EPT_LINE_LOOP};

// Bytes of one scalar of a component type the scene files use; 0 for any other type.
u32 scalarSize(s32 type)
{
    switch (type)
    {
    case video::EVCT_BYTE:
    case video::EVCT_UNSIGNED_BYTE:
        return 1;
    case video::EVCT_SHORT:
        return 2;
    case video::EVCT_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// Where source k of a mesh lies: component type, first element, stride and (interleaved only) quantisation.
struct SSource
{
    s32 Type = video::EVCT_FLOAT;
    u8* Data = nullptr;
    u32 Stride = 0;
    const SQuantization* Quantization = nullptr;
    // Separate layout: the number of scalars of the array.
    s32 ValueCount = 0;
};

bool resolveSource(const res::File& block, const collada::SMesh& mesh, s32 k, SSource& out)
{
    if (k < 0)
        return false;
    if (!mesh.Interleaved)
    {
        const SVertexSource* source = block.at<SVertexSource>(mesh.Sources + static_cast<u32>(k) * 12u);
        if (!source || mesh.Sources == 0)
            return false;
        out.Type = source->Type;
        out.Data = block.at<u8>(source->Data);
        out.Stride = 0;
        out.ValueCount = source->ValueCount;
        return true;
    }
    const SVertexStream* stream = block.at<SVertexStream>(mesh.Sources);
    if (!stream)
        return false;
    const s32* offset = block.at<s32>(stream->Offsets + static_cast<u32>(k) * 4u);
    const s32* type = block.at<s32>(stream->Types + static_cast<u32>(k) * 4u);
    if (!offset || !type || stream->Offsets == 0 || stream->Types == 0 || *offset < 0)
        return false;
    out.Type = *type;
    out.Stride = stream->Stride;
    out.Data = stream->Data ? block.data + stream->Data + static_cast<u32>(*offset) : nullptr;
    if (stream->Data == 0 || static_cast<u64>(stream->Data) + static_cast<u32>(*offset) >= block.size)
        out.Data = nullptr;
    if (stream->Quantizations)
    {
        const u32* slot = block.at<u32>(stream->Quantizations + static_cast<u32>(k) * 4u);
        out.Quantization = slot ? block.at<SQuantization>(*slot) : nullptr;
    }
    return true;
}

// Whether source k can give `vertices` elements of `components` scalars; why names the fault otherwise.
// Quantised positions and texture-0 coordinates need their scale and offset.
bool checkSource(const res::File& block, const collada::SMesh& mesh, s32 k, u32 components, u32 vertices,
                 const c8* what, bool dequantised, core::stringc& why)
{
    if (k < 0)
        return true;
    SSource source;
    c8 text[96];
    if (!resolveSource(block, mesh, k, source))
    {
        std::snprintf(text, sizeof(text), "%s source %d names no source", what, k);
        why = text;
        return false;
    }
    const u32 scalar = scalarSize(source.Type);
    if (scalar == 0)
    {
        std::snprintf(text, sizeof(text), "%s source %d has type %d", what, k, source.Type);
        why = text;
        return false;
    }
    if (vertices == 0)
        return true;
    const u32 element = scalar * components;
    bool fits = source.Data != nullptr;
    if (fits && !mesh.Interleaved)
    {
        fits = source.ValueCount >= 0 &&
               static_cast<u64>(source.ValueCount) >= static_cast<u64>(vertices) * components &&
               block.at<u8>(static_cast<u32>(source.Data - block.data), vertices * element) != nullptr;
    }
    else if (fits)
    {
        const u64 start = static_cast<u64>(source.Data - block.data);
        const u64 end = start + static_cast<u64>(vertices - 1) * source.Stride + element;
        fits = end <= block.size;
    }
    // Elements are read as floats and shorts in place, so they must be aligned for them.
    if (fits && mesh.Interleaved && source.Stride % scalar != 0)
        fits = false;
    if (fits && reinterpret_cast<std::uintptr_t>(source.Data) % scalar != 0)
        fits = false;
    if (dequantised && (source.Type == video::EVCT_SHORT || source.Type == video::EVCT_BYTE) && !source.Quantization)
    {
        std::snprintf(text, sizeof(text), "%s source %d is quantised without scale and offset", what, k);
        why = text;
        return false;
    }
    if (!fits)
    {
        std::snprintf(text, sizeof(text), "%s source %d runs past the block or is misaligned", what, k);
        why = text;
        return false;
    }
    return true;
}

} // namespace

u32 CColladaMeshBuffer::getSourceVertexCount(const res::File& block, const collada::SMeshBuffer& record,
                                              const collada::SMesh& mesh)
{
    if (mesh.Interleaved)
        return mesh.VertexCount;
    SSource positions;
    // Without a position source the separate layout has no vertices.
    if (!resolveSource(block, mesh, record.PositionSource, positions) || positions.ValueCount <= 0)
        return 0;
    return static_cast<u32>(positions.ValueCount / 3);
}

bool CColladaMeshBuffer::check(const res::File& block, const collada::SMeshBuffer& record, const collada::SMesh& mesh,
                               core::stringc& why)
{
    c8 text[96];
    if (record.PrimitiveKind < 0 || record.PrimitiveKind > 4)
    {
        std::snprintf(text, sizeof(text), "primitive kind %d", record.PrimitiveKind);
        why = text;
        return false;
    }
    if (mesh.Interleaved && !block.at<SVertexStream>(mesh.Sources))
    {
        why = "vertex stream outside the block";
        return false;
    }
    const u32 vertices = getSourceVertexCount(block, record, mesh);
    if (!checkSource(block, mesh, record.PositionSource, 3, vertices, "position", true, why) ||
        !checkSource(block, mesh, record.NormalSource, 3, vertices, "normal", false, why) ||
        !checkSource(block, mesh, record.TexCoord0Source, 2, vertices, "texture 0", true, why) ||
        !checkSource(block, mesh, record.TexCoord1Source, 2, vertices, "texture 1", false, why) ||
        !checkSource(block, mesh, record.ColorSource, 4, vertices, "colour", false, why))
        return false;
    // The vertex range bounds what skinning, morphing and process buffers read, indices or not; only an empty
    // buffer (no vertices, no indices, range 0..0) has nothing in range.
    const bool empty = vertices == 0 && record.IndexCount == 0 && record.MinVertex == 0 && record.MaxVertex == 0;
    if (!empty &&
        (record.MinVertex < 0 || record.MinVertex > record.MaxVertex || static_cast<u32>(record.MaxVertex) >= vertices))
    {
        std::snprintf(text, sizeof(text), "vertex range %d..%d of %u vertices", record.MinVertex, record.MaxVertex,
                      vertices);
        why = text;
        return false;
    }
    if (record.IndexCount == 0)
        return true;
    const u16* indices = block.at<u16>(record.Indices, record.IndexCount);
    if (!indices)
    {
        why = "indices run past the block";
        return false;
    }
    for (u32 i = 0; i < record.IndexCount; ++i)
        if (indices[i] < record.MinVertex || indices[i] > record.MaxVertex)
        {
            std::snprintf(text, sizeof(text), "index %u outside the vertex range", static_cast<u32>(indices[i]));
            why = text;
            return false;
        }
    return true;
}

CColladaMeshBuffer::CColladaMeshBuffer(const res::File& block, const collada::SMeshBuffer& record,
                                       const collada::SMesh& mesh)
    : m_record(record)
{
    Vertices.Position = {video::EVCT_FLOAT, nullptr, 12};
    Vertices.Normal = {video::EVCT_FLOAT, nullptr, 12};
    for (video::S3DVertexComponentArrays::STexCoordComponent& layer : Vertices.TexCoord)
    {
        layer.Type = video::EVCT_FLOAT;
        layer.Pointer = nullptr;
        layer.Stride = 8;
        layer.Scale = core::vector3df(0.0f, 0.0f, 0.0f);
        layer.Offset = core::vector3df(0.0f, 0.0f, 0.0f);
    }
    Vertices.Color = {video::EVCT_UNSIGNED_BYTE, nullptr, 4};
    Vertices.Color2 = {video::EVCT_UNSIGNED_BYTE, nullptr, 4};
    Vertices.PositionScale = core::vector3df(0.0f, 0.0f, 0.0f);
    Vertices.PositionOffset = core::vector3df(0.0f, 0.0f, 0.0f);

    SSource source;
    auto assign = [&](s32 k, u32& type, void*& pointer, u32& stride)
    {
        if (!resolveSource(block, mesh, k, source))
            return false;
        type = static_cast<u32>(source.Type);
        pointer = source.Data;
        if (mesh.Interleaved)
            stride = source.Stride;
        return true;
    };
    auto quantization = [](const SQuantization* q, core::vector3df& scale, core::vector3df& offset)
    {
        if (!q)
            return;
        scale = core::vector3df(q->Scale[0], q->Scale[1], q->Scale[2]);
        offset = core::vector3df(q->Offset[0], q->Offset[1], q->Offset[2]);
    };
    if (assign(record.PositionSource, Vertices.Position.Type, Vertices.Position.Pointer, Vertices.Position.Stride) &&
        source.Type == video::EVCT_SHORT)
        quantization(source.Quantization, Vertices.PositionScale, Vertices.PositionOffset);
    assign(record.NormalSource, Vertices.Normal.Type, Vertices.Normal.Pointer, Vertices.Normal.Stride);
    video::S3DVertexComponentArrays::STexCoordComponent& layer0 = Vertices.TexCoord[0];
    if (assign(record.TexCoord0Source, layer0.Type, layer0.Pointer, layer0.Stride) &&
        (source.Type == video::EVCT_BYTE || source.Type == video::EVCT_SHORT))
        quantization(source.Quantization, layer0.Scale, layer0.Offset);
    video::S3DVertexComponentArrays::STexCoordComponent& layer1 = Vertices.TexCoord[1];
    assign(record.TexCoord1Source, layer1.Type, layer1.Pointer, layer1.Stride);
    assign(record.ColorSource, Vertices.Color.Type, Vertices.Color.Pointer, Vertices.Color.Stride);

    m_vertexCount = getSourceVertexCount(block, record, mesh);
    m_indices = block.at<u16>(record.Indices, record.IndexCount);
    m_box = core::aabbox3df(record.BoundingBox[0], record.BoundingBox[1], record.BoundingBox[2], record.BoundingBox[3],
                            record.BoundingBox[4], record.BoundingBox[5]);
}

E_PRIMITIVE_TYPE CColladaMeshBuffer::getPrimitiveType() const
{
    const s32 kind = m_record.PrimitiveKind;
    return kind >= 0 && kind <= 4 ? PrimitiveTypes[kind] : EPT_TRIANGLES;
}

const core::vector3df& CColladaMeshBuffer::getPosition(u32 index) const
{
    // Quantised positions are no float vectors.
    static const core::vector3df zero;
    if (!Vertices.Position.Pointer || Vertices.Position.Type != video::EVCT_FLOAT)
        return zero;
    return CComponentArraysMeshBuffer::getPosition(index);
}

void CColladaMeshBuffer::setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        m_mappingHintVertex = hint;
    if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
        m_mappingHintIndex = hint;
}

void CColladaMeshBuffer::setDirty(E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        ++m_changedVertex;
    if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
        ++m_changedIndex;
}

} // namespace scene
} // namespace irr
