/*
 * Checks how vertex streams are described, from two starting points. In the detail functions,
 * getStrides turns an attribute mask into a record size and leaves byte offsets in the Pointer
 * fields, after which assignPointers replaces them with addresses counted from a base. The assign
 * member describes vertex records that already exist, choosing strides and offsets by vertex type.
 * Position accessors then read such a description back as float vectors, applying the scale and
 * offset kept beside the stream.
 */
#include "engine/video/CProcessBufferHeap.h"
#include "engine/video/S3DVertexComponentArrays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

using namespace irr;
using namespace irr::video;

// The result is signed because a stream pointer may lie before the block: with vertex 5 first and
// 44 byte records the position stream starts at -220.
ptrdiff_t byteOffset(const void* pointer, const void* base)
{
    return static_cast<const u8*>(pointer) - static_cast<const u8*>(base);
}

// After getStrides a Pointer field holds a small byte offset, not an address, so it is read as a
// number and must not be dereferenced.
uintptr_t storedOffset(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// Position 12, normal 12, colour 4 and one coordinate pair 8 make 36; a second pair makes 44, and
// the tangent record is 24 bytes longer than the standard one. Component arrays have no single
// record size, hence 0.
TEST(VertexComponentArrays, RecordSizesOfTheVertexTypes)
{
    EXPECT_EQ(getVertexPitchFromType(EVT_STANDARD), 36u);
    EXPECT_EQ(getVertexPitchFromType(EVT_2TCOORDS), 44u);
    EXPECT_EQ(getVertexPitchFromType(EVT_TANGENTS), 60u);
    EXPECT_EQ(getVertexPitchFromType(EVT_COMPONENT_ARRAYS), 0u);
}

TEST(VertexComponentArrays, StridesAndOffsetsForAnAttributeMask)
{
    struct Case
    {
        u32 mask;
        u32 size;
        int normal, color, unit0, unit1; // byte offsets, -1 when absent
    };
    // Bits 1, 2, 4, 0x10 and 0x20 select position, normal, colour and the two coordinate units,
    // packed in that order. Mask 0x35 gives 12 + 4 + 8 + 8 = 32, with colour at 12 and the units
    // at 16 and 24.
    const Case cases[] = {
        {0x15, 24, -1, 12, 16, -1}, {0x37, 44, 12, 24, 28, 36}, {0x35, 32, -1, 12, 16, 24},
        {0x17, 36, 12, 24, 28, -1}, {0x11, 20, -1, -1, 12, -1}, {0x05, 16, -1, 12, -1, -1},
        {0x14, 12, -1, 0, 4, -1},   {0x20, 8, -1, -1, -1, 0},   {0x00, 0, -1, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mask 0x" << std::hex << c.mask);
        S3DVertexComponentArrays arrays;
        EXPECT_EQ(detail::getStrides(c.mask, arrays), c.size);
        const void* got[] = {arrays.Normal.Pointer, arrays.Color.Pointer, arrays.TexCoord[0].Pointer,
                             arrays.TexCoord[1].Pointer};
        const int want[] = {c.normal, c.color, c.unit0, c.unit1};
        for (int i = 0; i < 4; ++i)
        {
            // An offset of 0 is stored like an absent stream, as colour in mask 0x14 and unit 1 in
            // mask 0x20 show, so only the mask tells the two apart.
            if (want[i] >= 0)
                EXPECT_EQ(storedOffset(got[i]), static_cast<uintptr_t>(want[i])) << "stream " << i;
            else
                EXPECT_EQ(got[i], nullptr) << "stream " << i;
        }
    }
}

TEST(VertexComponentArrays, PositionOnlyAndPositionNormalMasksSetStridesAtOnce)
{
    S3DVertexComponentArrays arrays;
    EXPECT_EQ(detail::getStrides(1, arrays), 12u);
    EXPECT_EQ(arrays.Position.Stride, 12u);

    S3DVertexComponentArrays withNormals;
    EXPECT_EQ(detail::getStrides(3, withNormals), 24u);
    EXPECT_EQ(withNormals.Position.Stride, 24u);
    EXPECT_EQ(withNormals.Normal.Stride, 24u);

    u8 block[48];
    // This has to follow getStrides, which would otherwise overwrite the addresses with offsets
    // again. The 48 bytes hold two records of 24.
    detail::assignPointers(block, 24, 3, withNormals);
    EXPECT_EQ(withNormals.Position.Pointer, block);
    EXPECT_EQ(withNormals.Normal.Pointer, block + 12);
}

TEST(VertexComponentArrays, LaidOutBlockPutsTheFirstVertexAtTheBlockStart)
{
    // A block for vertices 5 to 8 from the process-buffer heap, as the driver lends them.
    CProcessBufferHeap heap(4096);
    const u32 mask = 0x37;
    const u32 first = 5, end = 9;
    S3DVertexComponentArrays arrays;
    const u32 stride = detail::getStrides(mask, arrays);
    // Four vertices of 44 bytes take 176 bytes, which fits the 4096 byte arena.
    auto* block = static_cast<u8*>(heap.allocate(static_cast<s32>((end - first) * stride)));
    ASSERT_TRUE(heap.isInArena(block));
    // The base lies before the block; only base + first * stride onwards is ever touched.
    u8* base = reinterpret_cast<u8*>(reinterpret_cast<uintptr_t>(block) - first * stride);
    detail::assignPointers(base, stride, mask, arrays);

    EXPECT_EQ(static_cast<u8*>(arrays.Position.Pointer) + first * stride, block);
    const S3DVertexComponentArrays::SComponent* plain[] = {&arrays.Position, &arrays.Normal, &arrays.Color};
    for (const auto* stream : plain)
        EXPECT_EQ(stream->Stride, stride);
    EXPECT_EQ(arrays.TexCoord[0].Stride, stride);
    EXPECT_EQ(arrays.TexCoord[1].Stride, stride);

    // Fill every stream of every vertex with its own bytes; nothing may overlap or leave the block.
    struct Stream
    {
        void* pointer;
        u32 bytes;
    };
    const Stream streams[] = {{arrays.Position.Pointer, 12}, {arrays.Normal.Pointer, 12},
                              {arrays.Color.Pointer, 4},     {arrays.TexCoord[0].Pointer, 8},
                              {arrays.TexCoord[1].Pointer, 8}};
    // One entry per byte, -1 until a stream claims it. The stream sizes 12 + 12 + 4 + 8 + 8 equal
    // the stride of 44, so each of the 176 entries must be claimed exactly once.
    std::vector<int> owner((end - first) * stride, -1);
    for (u32 v = first; v < end; ++v)
    {
        for (int s = 0; s < 5; ++s)
        {
            // For vertex 8 the second coordinate unit lies at -220 + 36 + 8 * 44 = 168, and its 8
            // bytes end at 176, just where the block ends.
            const ptrdiff_t at = byteOffset(streams[s].pointer, block) + static_cast<ptrdiff_t>(v * stride);
            // Both bounds checks are fatal, because the lines below index owner and write into the
            // block at this position.
            ASSERT_GE(at, 0);
            ASSERT_LE(at + streams[s].bytes, static_cast<ptrdiff_t>(owner.size()));
            for (u32 k = 0; k < streams[s].bytes; ++k)
            {
                EXPECT_EQ(owner[at + k], -1) << "vertex " << v << " stream " << s;
                owner[at + k] = s;
            }
            std::memset(block + at, 0x10 * s + static_cast<int>(v), streams[s].bytes);
        }
    }
    for (int o : owner)
        EXPECT_NE(o, -1) << "the record has no gaps";
    // The heap gets back the pointer it handed out, not the shifted base.
    heap.release(block);
}

TEST(VertexComponentArrays, AssignDescribesVertexRecords)
{
    S3DVertex standard[3];
    S3DVertex2TCoords twoCoords[3];
    S3DVertexTangents tangents[3];
    struct Case
    {
        E_VERTEX_TYPE type;
        u8* records;
        u32 stride;
        int unit1;
    };
    // A standard record has a single coordinate pair, so unit 1 points to byte 28 just as unit 0
    // does. The tangent record leaves unit 1 null instead.
    const Case cases[] = {
        {EVT_STANDARD, reinterpret_cast<u8*>(standard), 36, 28},
        {EVT_2TCOORDS, reinterpret_cast<u8*>(twoCoords), 44, 36},
        {EVT_TANGENTS, reinterpret_cast<u8*>(tangents), 60, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        S3DVertexComponentArrays arrays;
        arrays.assign(c.records, c.type);
        EXPECT_EQ(arrays.Position.Pointer, c.records);
        EXPECT_EQ(arrays.Normal.Pointer, c.records + 12);
        EXPECT_EQ(arrays.Color.Pointer, c.records + 24);
        EXPECT_EQ(arrays.TexCoord[0].Pointer, c.records + 28);
        if (c.unit1 >= 0)
            EXPECT_EQ(arrays.TexCoord[1].Pointer, c.records + c.unit1);
        else
            EXPECT_EQ(arrays.TexCoord[1].Pointer, nullptr);
        // The second colour has a type but no data, so a null Pointer is the sign of an absent
        // stream, not the Type.
        EXPECT_EQ(arrays.Color2.Pointer, nullptr);
        EXPECT_EQ(arrays.Color2.Type, static_cast<u32>(EVCT_UNSIGNED_BYTE));
        for (const auto* stream : {&arrays.Position, &arrays.Normal, &arrays.Color})
            EXPECT_EQ(stream->Stride, c.stride);
        EXPECT_EQ(arrays.TexCoord[0].Stride, c.stride);
        EXPECT_EQ(arrays.Position.Type, static_cast<u32>(EVCT_FLOAT));
        EXPECT_EQ(arrays.Normal.Type, static_cast<u32>(EVCT_FLOAT));
        EXPECT_EQ(arrays.Color.Type, static_cast<u32>(EVCT_UNSIGNED_BYTE));
        EXPECT_EQ(arrays.TexCoord[0].Type, static_cast<u32>(EVCT_FLOAT));
    }
}

TEST(VertexComponentArrays, AssignedStreamsReadTheRecordsFields)
{
    S3DVertex2TCoords vertices[2] = {
        {{1, 2, 3}, {0, 1, 0}, SColor(0x11223344u), {0.25f, 0.5f}, {0.75f, 1.0f}},
        {{4, 5, 6}, {1, 0, 0}, SColor(0x55667788u), {0.125f, 0.375f}, {0.625f, 0.875f}},
    };
    S3DVertexComponentArrays arrays;
    // Only addresses into the records are stored, so the vertices must outlive the description.
    arrays.assign(vertices, EVT_2TCOORDS);
    for (u32 i = 0; i < 2; ++i)
    {
        f32 position[3], tcoords2[2];
        u32 color;
        // Strides count bytes, so the untyped pointers are stepped as bytes: the second pair of
        // vertex 1 is read at 44 + 36 = 80.
        std::memcpy(position, static_cast<u8*>(arrays.Position.Pointer) + i * arrays.Position.Stride, 12);
        std::memcpy(&color, static_cast<u8*>(arrays.Color.Pointer) + i * arrays.Color.Stride, 4);
        std::memcpy(tcoords2, static_cast<u8*>(arrays.TexCoord[1].Pointer) + i * arrays.TexCoord[1].Stride, 8);
        EXPECT_EQ(core::vector3df(position[0], position[1], position[2]), vertices[i].Pos);
        EXPECT_EQ(color, vertices[i].Color.color);
        EXPECT_EQ(core::vector2df(tcoords2[0], tcoords2[1]), vertices[i].TCoords2);
    }
}

TEST(VertexComponentArrays, AssignCopiesComponentArraysAndIgnoresUnknownTypes)
{
    s16 quantised[6] = {1, 2, 3, 4, 5, 6};
    S3DVertexComponentArrays source;
    source.Position = {EVCT_SHORT, quantised, 6};
    source.PositionScale = core::vector3df(0.5f, 2.0f, 1.0f);
    source.PositionOffset = core::vector3df(10.0f, 0.0f, -1.0f);
    source.TexCoord[1].Scale = core::vector3df(3.0f, 3.0f, 0.0f);

    S3DVertexComponentArrays copy;
    // For this type the first argument is another description rather than vertex data. The copy
    // shares the source's position data and takes over its scales and offsets.
    copy.assign(&source, EVT_COMPONENT_ARRAYS);
    EXPECT_EQ(copy.Position.Pointer, static_cast<void*>(quantised));
    EXPECT_EQ(copy.Position.Type, static_cast<u32>(EVCT_SHORT));
    EXPECT_EQ(copy.PositionScale, source.PositionScale);
    EXPECT_EQ(copy.PositionOffset, source.PositionOffset);
    EXPECT_EQ(copy.TexCoord[1].Scale, source.TexCoord[1].Scale);

    // An unknown type leaves the description as it was, even with null records.
    copy.assign(nullptr, static_cast<E_VERTEX_TYPE>(7));
    EXPECT_EQ(copy.Position.Pointer, static_cast<void*>(quantised));
}

TEST(VertexComponentArrays, PositionAccessors)
{
    S3DVertex vertices[2] = {{1, 2, 3, 0, 0, 1, SColor(0u), 0, 0}, {4, 5, 6, 0, 0, 1, SColor(0u), 0, 0}};
    S3DVertexComponentArrays floats;
    floats.assign(vertices, EVT_STANDARD);
    S3DVertexComponentArrays::SAccessorEx<core::vector3d, f32> floatAccessor;
    S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> shortAccessor;
    // The accessor's component type must match the stream's: 0 reports success, -1 a refusal.
    ASSERT_EQ(floats.getPositionAccessor(floatAccessor), 0);
    EXPECT_EQ(floatAccessor.Stride, 36u);
    EXPECT_EQ(floatAccessor.Scale, core::vector3df(1, 1, 1));
    EXPECT_EQ(floatAccessor.Offset, core::vector3df(0, 0, 0));
    EXPECT_EQ(floatAccessor.get(1), core::vector3df(4, 5, 6));
    EXPECT_EQ(floats.getPositionAccessor(shortAccessor), -1);

    s16 quantised[6] = {2, -4, 8, 100, 0, -100};
    S3DVertexComponentArrays shorts;
    shorts.Position = {EVCT_SHORT, quantised, 6};
    shorts.PositionScale = core::vector3df(0.5f, 0.25f, 2.0f);
    shorts.PositionOffset = core::vector3df(1.0f, 0.0f, -1.0f);
    ASSERT_EQ(shorts.getPositionAccessor(shortAccessor), 0);
    EXPECT_EQ(shortAccessor.Type, static_cast<u32>(EVCT_SHORT));
    EXPECT_EQ(shortAccessor.Stride, 6u);
    // Each component is value * scale + offset: 2 * 0.5 + 1 = 2, -4 * 0.25 + 0 = -1 and 8 * 2 - 1
    // = 15.
    EXPECT_EQ(shortAccessor.get(0), core::vector3df(2.0f, -1.0f, 15.0f));
    EXPECT_EQ(shortAccessor.get(1), core::vector3df(51.0f, 0.0f, -201.0f));
    EXPECT_EQ(shorts.getPositionAccessor(floatAccessor), -1);

    S3DVertexComponentArrays empty;
    // The type is set to match the accessor, which leaves the missing pointer as the reason for
    // the refusal.
    empty.Position.Type = EVCT_FLOAT;
    EXPECT_EQ(empty.getPositionAccessor(floatAccessor), -1) << "a type without data";
}

} // namespace
