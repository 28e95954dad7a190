// The batch buffer on its own: vertex layouts by attribute mask, index rebasing of lists, fans and strips, colour
// filling and storage handling. The null driver answers identity transforms.
#include "engine/scene/CBatchBuffer.h"

#include "engine/video/CNullDriver.h"
#include "engine/video/SMaterial.h"

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

namespace
{

// Checks how a batch buffer lays out vertex records, rebases appended indices, picks vertex
// colours and copies itself. The fixture hands the batch two vectors of its own as storage, so
// tests can compare raw addresses and byte offsets. Data goes in through append and is read back
// through the batch's getters. Indices are rebased on the number of vertices already present, so
// the order of index and vertex appends decides the expected numbers. The batch is dropped before
// its driver, and both go before the vectors are destroyed.
class BatchBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_driver = video::createNullDriver(nullptr, core::dimension2d<s32>(64, 64));
        m_batch = new scene::CBatchBuffer(m_driver);
        m_batch->setVertexBuffer(m_vertices.data(), static_cast<u32>(m_vertices.size()), false, false);
        // Sizes are given in bytes, not elements: 256 indices of two bytes make 512. Passing the
        // element count would offer the batch half of the storage.
        m_batch->setIndexBuffer(m_indices.data(), static_cast<u32>(m_indices.size() * 2), false, false);
    }
    void TearDown() override
    {
        m_batch->drop();
        m_driver->drop();
    }

    //! n float positions (i, 2i, 3i) with colours 0x11223344 + i.
    void appendPoints(u32 n)
    {
        // These arrays die when the function returns, while tests read the vertices afterwards, so
        // append has to copy the data rather than keep the pointers. Numbering restarts at i = 0
        // on each call, so a second call repeats the first positions and colours.
        std::vector<f32> positions;
        std::vector<u32> colours;
        for (u32 i = 0; i < n; ++i)
        {
            positions.insert(positions.end(), {f32(i), f32(2 * i), f32(3 * i)});
            colours.push_back(0x11223344u + i);
        }
        video::S3DVertexComponentArrays source;
        source.Position = {video::EVCT_FLOAT, positions.data(), 12};
        source.Color = {video::EVCT_UNSIGNED_BYTE, colours.data(), 4};
        m_batch->append(source, 0, static_cast<u16>(n));
    }

    std::vector<u16> written() const
    {
        return std::vector<u16>(m_batch->getIndices(), m_batch->getIndices() + m_batch->getIndexCount());
    }

    video::IVideoDriver* m_driver = nullptr;
    scene::CBatchBuffer* m_batch = nullptr;
    // Neither vector is resized after SetUp, which keeps the pointers given to the batch valid. At
    // the 12-byte position-only stride the ten points of the largest test take 120 of the 4096
    // bytes.
    std::vector<u8> m_vertices = std::vector<u8>(4096);
    std::vector<u16> m_indices = std::vector<u16>(256);
};

} // namespace

TEST(BatchBufferFresh, StartsWithPositionsOnlyAndNoStorage)
{
    video::IVideoDriver* driver = video::createNullDriver(nullptr, core::dimension2d<s32>(8, 8));
    scene::CBatchBuffer* batch = new scene::CBatchBuffer(driver);
    EXPECT_EQ(batch->getVertexAttributeMask(), 1u);
    EXPECT_EQ(batch->getStride(), 12u);
    EXPECT_EQ(batch->getVertexCount(), 0u);
    EXPECT_EQ(batch->getIndexCount(), 0u);
    // With no vertices the box is not empty but runs from -1 to 1 on each axis, so code that
    // merges boxes cannot take a fresh batch for a point.
    EXPECT_EQ(batch->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
    EXPECT_EQ(batch->getPrimitiveType(), scene::EPT_TRIANGLES);
    EXPECT_EQ(batch->getVertexType(), video::EVT_COMPONENT_ARRAYS);
    batch->drop();
    driver->drop();
}

TEST_F(BatchBufferTest, LaysOutRecordsByMask)
{
    // Offsets follow from the mask bits in ascending order. 0x35 sets bits 0, 2, 4 and 5: position
    // 12 bytes, colour 4, two texture units of 8 each, giving offsets 12, 16, 24 and stride 32.
    // 0x17 adds the normal at 12, which pushes colour to 24 and unit 0 to 28. A -1 marks an
    // attribute outside the mask.
    const struct
    {
        u32 mask;
        u32 stride;
        s32 normal, colour, unit0, unit1;
    } cases[] = {{0x35, 32, -1, 12, 16, 24}, {0x17, 36, 12, 24, 28, -1}, {0x03, 24, 12, -1, -1, -1}};
    for (const auto& c : cases)
    {
        m_batch->commitMaterialChanges(c.mask);
        const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(m_batch->getVertices());
        EXPECT_EQ(m_batch->getStride(), c.stride) << c.mask;
        // Distance from the start of the storage equals the offset inside a record, because the
        // first record begins at the first byte.
        auto offset = [this](const void* p) { return static_cast<s32>(static_cast<const u8*>(p) - m_vertices.data()); };
        EXPECT_EQ(arrays->Position.Pointer, m_vertices.data());
        if (c.normal >= 0)
        {
            EXPECT_EQ(offset(arrays->Normal.Pointer), c.normal) << c.mask;
        }
        if (c.colour >= 0)
        {
            EXPECT_EQ(offset(arrays->Color.Pointer), c.colour) << c.mask;
        }
        if (c.unit0 >= 0)
        {
            EXPECT_EQ(offset(arrays->TexCoord[0].Pointer), c.unit0) << c.mask;
        }
        if (c.unit1 >= 0)
        {
            EXPECT_EQ(offset(arrays->TexCoord[1].Pointer), c.unit1) << c.mask;
        }
    }
}

TEST_F(BatchBufferTest, StripKeepsEveryTriangleFacingTheSameSide)
{
    appendPoints(10);
    const u16 strip[4] = {0, 1, 2, 3};
    // The strip comes after ten vertices, so its index 0 becomes 10. Two triangles use four strip
    // indices but write six list indices. The result 0 is the position of the first index written.
    EXPECT_EQ(m_batch->append(strip, 0, 2, scene::EPT_TRIANGLE_STRIP), 0u);
    // The second triangle swaps its first two corners, as GL's own strip does.
    EXPECT_EQ(written(), (std::vector<u16>{10, 11, 12, 12, 11, 13}));
}

TEST_F(BatchBufferTest, FanAndListRebaseOntoTheBatch)
{
    // The second argument is the lowest source index and is subtracted. The batch holds no
    // vertices yet, so 5 to 9 become 0 to 4, and each triangle starts again from the fan's first
    // corner.
    const u16 fan[5] = {5, 6, 7, 8, 9};
    EXPECT_EQ(m_batch->append(fan, 5, 3, scene::EPT_TRIANGLE_FAN), 0u);
    EXPECT_EQ(written(), (std::vector<u16>{0, 1, 2, 0, 2, 3, 0, 3, 4}));

    appendPoints(5);
    const u16 list[3] = {2, 1, 0};
    // Five vertices are now present, so 2, 1, 0 turn into 7, 6, 5. The call returns 9 because the
    // fan already filled that many indices. Indices therefore have to be appended before the
    // vertices they refer to.
    EXPECT_EQ(m_batch->append(list, 0, 1, scene::EPT_TRIANGLES), 9u);
    EXPECT_EQ(written(), (std::vector<u16>{0, 1, 2, 0, 2, 3, 0, 3, 4, 7, 6, 5}));
}

TEST_F(BatchBufferTest, TypesWithoutATriangleListWriteAndReserveNothing)
{
    // Eight indices are enough for two separate quads, so the refusal comes from the primitive
    // type and not from short input. The count is checked after each type, so a single stray write
    // would show at once.
    const u16 quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (scene::E_PRIMITIVE_TYPE type :
         {scene::EPT_QUADS, scene::EPT_QUAD_STRIP, scene::EPT_POLYGON, scene::EPT_LINE_LOOP, scene::EPT_LINES})
    {
        EXPECT_EQ(m_batch->append(quads, 0, 2, type), 0u) << type;
        EXPECT_EQ(m_batch->getIndexCount(), 0u) << type;
    }
}

TEST_F(BatchBufferTest, CopiesVertexColoursOrFillsTheDiffuseColour)
{
    // Mask 0x05 keeps position and colour, a 16-byte record. Without the colour bit there would be
    // no colour slot to read back.
    m_batch->commitMaterialChanges(0x05);
    video::SMaterial& material = m_batch->getMaterial();
    material.setFlag(video::EMF_LIGHTING, false);
    appendPoints(2);
    const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(m_batch->getVertices());
    // The lambda keeps the pointer to the array description, so the later reads rely on the batch
    // leaving that structure in place across appends. The memcpy reads four bytes without assuming
    // alignment.
    auto colourAt = [arrays](u32 i)
    {
        u32 c;
        std::memcpy(&c, static_cast<const u8*>(arrays->Color.Pointer) + i * arrays->Color.Stride, 4);
        return c;
    };
    EXPECT_EQ(colourAt(1), 0x11223345u);
    // A float position stream is copied bit for bit under the identity world matrix.
    EXPECT_EQ(m_batch->getPosition(1), core::vector3df(1, 2, 3));

    // Lighting without the colour-material request: vertex colours give way to the diffuse colour, and the
    // material turns to colour material so that GL takes that colour from the vertices.
    material.setFlag(video::EMF_LIGHTING, true);
    material.setFlag(video::EMF_COLOR_MATERIAL, false);
    // Ambient and diffuse differ so that the check below can tell which of them was written.
    material.setAmbientColor(video::SColor(255, 1, 2, 3));
    material.setDiffuseColor(video::SColor(255, 10, 20, 30));
    // The flag must be clear before the append, otherwise finding it set afterwards would prove
    // nothing.
    ASSERT_EQ(material.Flags & video::EMF_COLOR_MATERIAL, 0u);
    appendPoints(1);
    EXPECT_EQ(colourAt(2), video::SColor(255, 10, 20, 30).color);
    EXPECT_TRUE(material.getFlag(video::EMF_COLOR_MATERIAL));
    EXPECT_NE(material.Flags & video::EMF_COLOR_MATERIAL, 0u);
}

TEST_F(BatchBufferTest, BoundingBoxOfARangeAndCopyOwnsItsStorage)
{
    appendPoints(4);
    core::aabbox3df box;
    // The end of the range is exclusive: 1 to 3 covers points (1, 2, 3) and (2, 4, 6), not (3, 6,
    // 9). An empty range such as 2 to 2 overwrites the box with zeros rather than leaving the
    // earlier result.
    m_batch->getBoundingBox(1, 3, box);
    EXPECT_EQ(box, core::aabbox3df(1, 2, 3, 2, 4, 6));
    m_batch->getBoundingBox(2, 2, box);
    EXPECT_EQ(box, core::aabbox3df(0, 0, 0, 0, 0, 0));

    const u16 list[3] = {0, 1, 2};
    m_batch->append(list, 0, 1, scene::EPT_TRIANGLES);
    scene::CBatchBuffer* copy = new scene::CBatchBuffer(m_batch);
    // Clearing the source after the copy shows that the copy's counts and positions do not depend
    // on it. The copy has its own reference to drop, since TearDown knows just the fixture's
    // batch.
    m_batch->clear();
    EXPECT_EQ(copy->getVertexCount(), 4u);
    EXPECT_EQ(copy->getIndexCount(), 3u);
    EXPECT_EQ(copy->getPosition(3), core::vector3df(3, 6, 9));
    EXPECT_EQ(m_batch->getVertexCount(), 0u);
    copy->drop();
}
