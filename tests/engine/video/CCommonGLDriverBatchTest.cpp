// Batching on Mesa: batched draws give the pixels of direct ones in one draw call, strips stay visible under
// back-face culling, world transforms are applied when vertices enter the batch, and what cannot be batched is
// drawn at once.
#include "GLDriverFixture.h"
#include "VideoTestDoubles.h"

#include "engine/video/ICompileData.h"

#include <array>
#include <utility>

using namespace gltest;
using namespace irr;

namespace
{

// Checks the driver's vertex batch by comparing it with direct drawing, by pixels and by draw
// counts. A batchable draw is appended and waits; a draw that cannot join, a visible state change
// or the end of the frame sends what is waiting. The tests therefore look at the batch's index
// count while the frame is open, and at pixels and draw calls after it has ended. The last test
// puts a compile record in place of GL: finished segments go to the record, which holds references
// to their buffers so that they can be drawn later.
class GLBatching : public GLDriverFixture
{
protected:
    //! A grid of small coloured quads, each drawn by its own call.
    std::vector<unsigned char> drawGrid(bool batched)
    {
        beginFrame();
        // The option is set inside the frame and before the first quad, so the 30 quads take the
        // same path.
        m_driver->setOption(video::EDO_2D_BATCHING, batched);
        m_driver->setMaterial(flatMaterial());
        for (int i = 0; i < 6; ++i)
        {
            for (int j = 0; j < 5; ++j)
            {
                // Quads are 0.25 by 0.3 on a pitch of 0.33 by 0.4, so gaps remain and none
                // overlap; the last one ends at about 0.9, inside the view. Drawing order thus has
                // no effect on the result.
                const f32 x = -1.0f + i * 0.33f;
                const f32 y = -1.0f + j * 0.4f;
                // The colour depends on i and j and stays within a byte (40 * 5 = 200, 50 * 4 =
                // 200), so a vertex that took another quad's colour would change pixels.
                drawQuad(m_driver,
                         makeQuad(x, y, x + 0.25f, y + 0.3f, video::SColor(255, 40 * i, 50 * j, 255 - 40 * i)));
            }
        }
        // Ending the frame flushes the batch, so the pixels can only be read after it.
        m_driver->endScene();
        return allPixels();
    }

    void drawStrip(bool batched)
    {
        // A quad as a strip of two triangles, the first counter-clockwise.
        const core::vector3df n(0, 0, -1);
        // As written, triangle 0-1-2 runs counter-clockwise but 1-2-3 runs clockwise. GL reverses
        // every second triangle of a strip by itself; once the strip is turned into separate
        // triangles, two indices have to be swapped (2-1-3), or culling removes the second half.
        const video::S3DVertex v[4] = {
            video::S3DVertex({-1, -1, 0}, n, 0xFF00FF00u, {0, 0}), video::S3DVertex({1, -1, 0}, n, 0xFF00FF00u, {0, 0}),
            video::S3DVertex({-1, 1, 0}, n, 0xFF00FF00u, {0, 0}), video::S3DVertex({1, 1, 0}, n, 0xFF00FF00u, {0, 0})};
        const u16 indices[4] = {0, 1, 2, 3};
        video::SMaterial m = flatMaterial();
        m.setFlag(video::EMF_BACK_FACE_CULLING, true);
        beginFrame();
        m_driver->setOption(video::EDO_2D_BATCHING, batched);
        m_driver->setMaterial(m);
        // Four indices make two triangles: the count passed is that of primitives, not of indices.
        m_driver->drawVertexPrimitiveList(v, indices, 0, 4, 2, video::EVT_STANDARD, scene::EPT_TRIANGLE_STRIP,
                                          video::EIT_16BIT);
        m_driver->endScene();
    }
};

} // namespace

TEST_F(GLBatching, BatchedDrawsGiveTheSamePixelsInOneCall)
{
    const std::vector<unsigned char> direct = drawGrid(false);
    // The counters start again with each frame: the direct run makes 6 * 5 = 30 calls, and the
    // batched run then reads 1, not 31. Its 60 primitives are two triangles per quad.
    EXPECT_EQ(m_driver->getDrawCallCount(), 30u);
    const std::vector<unsigned char> batched = drawGrid(true);
    EXPECT_EQ(m_driver->getDrawCallCount(), 1u);
    EXPECT_EQ(m_driver->getPrimitiveCountDrawn(), 60u);
    // Mismatches are summed and checked once, so a failure reports one number instead of a message
    // per byte.
    size_t differing = 0;
    for (size_t i = 0; i < direct.size(); ++i)
        differing += direct[i] != batched[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // Two equally empty frames would also match. This probe lies in the quad for i = 0, j = 0,
    // whose colour is (0, 0, 255), and so proves that something was drawn.
    EXPECT_TRUE(near(pixel(5, Height - 5), 0, 0, 255)) << describe(pixel(5, Height - 5));
}

TEST_F(GLBatching, StripsStayVisibleUnderBackFaceCulling)
{
    drawStrip(false);
    // The bottom left corner belongs only to the first triangle and the top right corner only to
    // the second, so a culled half is told apart from a missing strip.
    EXPECT_TRUE(near(pixel(10, Height - 10), 0, 255, 0)) << "first triangle, direct";
    EXPECT_TRUE(near(pixel(Width - 10, 10), 0, 255, 0)) << "second triangle, direct";
    drawStrip(true);
    EXPECT_TRUE(near(pixel(10, Height - 10), 0, 255, 0)) << "first triangle, batched";
    EXPECT_TRUE(near(pixel(Width - 10, 10), 0, 255, 0)) << "second triangle, batched";
    EXPECT_EQ(m_driver->getDrawCallCount(), 1u);
}

TEST_F(GLBatching, WorldTransformIsAppliedWhenVerticesEnterTheBatch)
{
    beginFrame();
    m_driver->setOption(video::EDO_2D_BATCHING, true);
    m_driver->setMaterial(flatMaterial());
    core::CMatrix4 world;
    world.setTranslation(core::vector3df(1.0f, 0, 0));
    m_driver->setTransform(video::ETS_WORLD, world);
    // The translation by 1 takes x from -1..-0.5 to 0..0.5. One draw call can use only one world
    // matrix, so quads with different matrices can share a batch only if their positions are
    // transformed on entry.
    drawQuad(m_driver, makeQuad(-1, -1, -0.5f, 1, video::SColor(255, 255, 0, 0))); // moved to the right half
    m_driver->setTransform(video::ETS_WORLD, core::CMatrix4());
    drawQuad(m_driver, makeQuad(-1, -1, -0.5f, 1, video::SColor(255, 0, 0, 255))); // stays on the left
    EXPECT_GT(m_driver->getBatchBuffer()->getIndexCount(), 0u) << "a world change does not flush";
    m_driver->endScene();
    // Both quads have the same source corners. If the matrix were applied at flush time, the two
    // would land in the same place and one of these probes would fail.
    EXPECT_TRUE(near(pixel(Width / 2 + 5, Height / 2), 255, 0, 0)) << describe(pixel(Width / 2 + 5, Height / 2));
    EXPECT_TRUE(near(pixel(5, Height / 2), 0, 0, 255)) << describe(pixel(5, Height / 2));
    EXPECT_EQ(m_driver->getDrawCallCount(), 1u);
}

TEST_F(GLBatching, QuadsLinesAndLargeDrawsAreDrawnAtOnce)
{
    beginFrame();
    m_driver->setOption(video::EDO_2D_BATCHING, true);
    m_driver->setMaterial(flatMaterial());
    drawQuad(m_driver, makeQuad(-1, -1, -0.8f, -0.8f, 0xFFFFFFFFu)); // pending in the batch
    // Six indices are one quad stored as two triangles. This makes sure that something is pending,
    // so the later zero means a flush.
    ASSERT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 6u);

    const SQuad q = makeQuad(0, 0, 1, 1, video::SColor(255, 255, 0, 0));
    const u16 quad[4] = {0, 1, 2, 3};
    m_driver->drawVertexPrimitiveList(q.vertices.data(), quad, 0, 4, 1, video::EVT_2TCOORDS, scene::EPT_QUADS,
                                      video::EIT_16BIT);
    // The quad was not appended: the pending batch went first and the quad was drawn directly.
    EXPECT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 0u);

    // The cap is the vertex count from which a draw is no longer batched; the test takes it from
    // the driver so that it follows a change of the limit.
    const u32 cap = m_driver->getBatchVertexCap();
    // The vertices coincide, so the triangles have no area: the call counts as a draw but leaves
    // no pixel to disturb the probes.
    std::vector<video::S3DVertex> many(cap, video::S3DVertex({0, 0, 0}, {0, 0, -1}, 0xFFFFFFFFu, {0, 0}));
    // A strip of cap - 2 triangles needs cap indices. They are 16 bits wide, so the cast below
    // keeps their values only while the cap is at most 65536.
    std::vector<u16> indices(cap - 2 + 2);
    for (u32 i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<u16>(i);
    m_driver->drawVertexPrimitiveList(many.data(), indices.data(), 0, cap, cap - 2, video::EVT_STANDARD,
                                      scene::EPT_TRIANGLE_STRIP, video::EIT_16BIT);
    EXPECT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 0u) << "a draw of the cap's size is not batched";

    // A small triangle list would otherwise suit the batch, so only the index width can keep it
    // out. It covers half of the red quad in the same colour and changes no probe.
    const u32 wide[3] = {0, 1, 2};
    m_driver->drawVertexPrimitiveList(q.vertices.data(), wide, 0, 4, 1, video::EVT_2TCOORDS, scene::EPT_TRIANGLES,
                                      video::EIT_32BIT);
    EXPECT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 0u) << "32-bit indices are not batched";
    m_driver->endScene();
    // The first probe is the middle of the directly drawn quad. The second is in the bottom left
    // corner, where the pending quad must appear: the batch was sent, not thrown away.
    EXPECT_TRUE(near(pixel(Width * 3 / 4, Height / 4), 255, 0, 0)) << describe(pixel(Width * 3 / 4, Height / 4));
    EXPECT_TRUE(near(pixel(2, Height - 2), 255, 255, 255)) << describe(pixel(2, Height - 2));
    // The four calls are the flushed batch, the quad, the strip and the 32-bit triangle.
    EXPECT_EQ(m_driver->getDrawCallCount(), 4u);
}

TEST_F(GLBatching, MeshBufferInHardwareBuffersDrawsLikeClientMemory)
{
    // Fills a rectangle of full height between x0 and x1, with corners counter-clockwise from the
    // bottom left to suit the index list 0, 1, 2, 0, 2, 3.
    auto fill = [](videotest::CTestMeshBuffer& mb, f32 x0, f32 x1, video::SColor c)
    {
        const f32 corners[4][2] = {{x0, -1}, {x1, -1}, {x1, 1}, {x0, 1}};
        for (u32 i = 0; i < 4; ++i)
            mb.vertices()[i] = video::S3DVertex({corners[i][0], corners[i][1], 0}, {0, 0, -1}, c, {0, 0});
    };
    videotest::CTestMeshBuffer gpu(4, {0, 1, 2, 0, 2, 3});
    fill(gpu, -1, 0, video::SColor(255, 255, 0, 0));
    // The two buffers differ only in hint, side and colour, so both ways of supplying vertices are
    // checked within one frame.
    gpu.setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX_AND_INDEX);
    videotest::CTestMeshBuffer stream(4, {0, 1, 2, 0, 2, 3});
    fill(stream, 0, 1, video::SColor(255, 0, 255, 0));
    stream.setHardwareMappingHint(scene::EHM_STREAM, scene::EBT_VERTEX_AND_INDEX);

    beginFrame();
    m_driver->setMaterial(flatMaterial());
    m_driver->drawMeshBuffer(&gpu);
    m_driver->drawMeshBuffer(&stream);
    m_driver->endScene();
    EXPECT_TRUE(near(pixel(10, Height / 2), 255, 0, 0)) << describe(pixel(10, Height / 2));
    EXPECT_TRUE(near(pixel(Width - 10, Height / 2), 0, 255, 0)) << describe(pixel(Width - 10, Height / 2));
    // The streamed buffer has no GL usage for its hint, so only the static one keeps GL buffers.
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 1u);
    // Two triangles from each buffer, wherever its vertices came from.
    EXPECT_EQ(m_driver->getPrimitiveCountDrawn(), 4u);
    // The link made for the static buffer outlives the frame and goes only when it is removed.
    m_driver->removeAllHardwareBuffers();
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 0u);
}

TEST_F(GLBatching, PointsLinesAndWireframeAreDrawnDirectly)
{
    const core::vector3df n(0, 0, -1);
    const video::SColor red(255, 255, 0, 0);
    const video::S3DVertex v[4] = {
        video::S3DVertex({-0.5f, -0.5f, 0}, n, red, {0, 0}), video::S3DVertex({0.5f, -0.5f, 0}, n, red, {0, 0}),
        video::S3DVertex({0.5f, 0.5f, 0}, n, red, {0, 0}), video::S3DVertex({-0.5f, 0.5f, 0}, n, red, {0, 0})};
    const u16 indices[6] = {0, 1, 2, 0, 2, 3};

    // Wireframe: only the outlines of the two triangles.
    video::SMaterial wire = flatMaterial();
    // Batching is on below, but the wireframe flag belongs to the material, and the outlines must
    // still come out.
    wire.setFlag(video::EMF_WIREFRAME, true);
    beginFrame();
    m_driver->setOption(video::EDO_2D_BATCHING, true);
    m_driver->setMaterial(wire);
    m_driver->drawVertexPrimitiveList(v, indices, 0, 4, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
    m_driver->endScene();
    // The quad runs from -0.5 to 0.5, so its edges lie a quarter of the framebuffer in from each
    // side.
    const int left = Width / 4;
    const int top = Height / 4;
    EXPECT_TRUE(near(pixel(Width / 2, top), 255, 0, 0)) << "top edge " << describe(pixel(Width / 2, top));
    // The middle of the quad would be a poor place to test for emptiness, because the diagonal
    // shared by the two triangles passes through it. This point is just inside the left edge and
    // well away from the diagonal's lower end.
    EXPECT_TRUE(near(pixel(left + 4, Height / 2 + 10), 0, 0, 0))
        << "inside " << describe(pixel(left + 4, Height / 2 + 10));

    // Points of thickness 5 at the four corners; a line strip along the bottom edge.
    video::SMaterial thick = flatMaterial();
    // The thickness serves points and lines alike. At 5 pixels a point reaches about two pixels
    // around its vertex, so a probe next to the corner is hit in spite of rounding.
    thick.setThickness(5.0f);
    beginFrame();
    m_driver->setOption(video::EDO_2D_BATCHING, true);
    m_driver->setMaterial(thick);
    // Points are drawn here without an index list: the four vertices are taken in order.
    m_driver->drawVertexPrimitiveList(v, nullptr, 0, 4, 4, video::EVT_STANDARD, scene::EPT_POINTS, video::EIT_16BIT);
    const u16 strip[2] = {0, 1};
    m_driver->drawVertexPrimitiveList(v, strip, 0, 2, 1, video::EVT_STANDARD, scene::EPT_LINE_STRIP, video::EIT_16BIT);
    EXPECT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 0u);
    m_driver->endScene();
    // Vertex 2 is the top right corner, which the line along the bottom does not touch, so only
    // the point can colour it. The line's probe is midway between two points for the same reason.
    EXPECT_TRUE(near(pixel(Width - left - 1, top), 255, 0, 0))
        << "corner point " << describe(pixel(Width - left - 1, top));
    EXPECT_TRUE(near(pixel(Width / 2, Height - top - 1), 255, 0, 0))
        << "line " << describe(pixel(Width / 2, Height - top - 1));
    // A filled quad would colour the centre; points and a bottom line leave it black.
    EXPECT_TRUE(near(pixel(Width / 2, Height / 2), 0, 0, 0));
    EXPECT_EQ(m_driver->getDrawCallCount(), 2u);
}

TEST_F(GLBatching, SphereMapTakesItsCoordinatesFromTheNormals)
{
    video::ITexture* t =
        makeTexture("sphere", 4, 4,
                    [](s32 x, s32) { return x < 2 ? video::SColor(255, 255, 0, 0) : video::SColor(255, 0, 0, 255); });
    t->setMagFilter(video::ETF_NEAREST);
    t->setMinFilter(video::ETF_NEAREST);
    // Draws a frame of its own, with one normal for the four vertices, so the whole quad samples a
    // single place of the map and the centre stands for it.
    auto draw = [&](f32 nx)
    {
        SQuad q = makeQuad(-1, -1, 1, 1, video::SColor(255, 255, 255, 255));
        for (auto& vertex : q.vertices)
            vertex.Normal = core::vector3df(nx, 0, -0.6f);
        beginFrame();
        m_driver->setMaterial(flatMaterial(video::EMT_SPHERE_MAP, t));
        drawQuad(m_driver, q);
        m_driver->endScene();
        return pixel(Width / 2, Height / 2);
    };
    // A normal turned right samples the right of the map (u = 0.9), turned left the left (u = 0.1).
    EXPECT_TRUE(near(draw(0.8f), 0, 0, 255)) << describe(draw(0.8f));
    EXPECT_TRUE(near(draw(-0.8f), 255, 0, 0)) << describe(draw(-0.8f));
}

namespace
{
//! A compile record that keeps what the driver hands it.
class CTestCompileData : public video::IVideoDriver::ICompileData
{
public:
    // Gives back the references taken in takeSegmentBuffer. Segments that never received a buffer
    // still hold null and are passed over.
    ~CTestCompileData() override
    {
        for (scene::CBatchBuffer* b : Buffers)
            if (b)
                b->drop();
    }
    u32 getVertexBytes() const override { return 4096; }
    u32 getIndexBytes() const override { return 512; }
    // Grows both lists together, so the returned number, counted from 0, is valid in Ranges and in
    // Buffers. The buffer stays null until the segment is handed over.
    s32 openSegment() override
    {
        Ranges.emplace_back();
        Buffers.push_back(nullptr);
        return static_cast<s32>(Ranges.size()) - 1;
    }
    // Returns the range's position within its own segment, not over the whole record. The segment
    // must have been opened before, as the index is not checked.
    s32 recordRange(s32 segment, u32 firstVertex, u32 endVertex, u32 firstIndex, u32 endIndex) override
    {
        Ranges[segment].push_back({firstVertex, endVertex, firstIndex, endIndex});
        return static_cast<s32>(Ranges[segment].size()) - 1;
    }
    bool segmentHasContent(s32 segment) const override { return !Ranges[segment].empty(); }
    // The grab keeps the batch alive after the driver lets go of it. One call per segment is
    // expected: the slot is overwritten without dropping an earlier buffer.
    void takeSegmentBuffer(s32 segment, scene::CBatchBuffer* batch) override
    {
        batch->grab();
        Buffers[segment] = batch;
    }
    scene::CBatchBuffer* getSegmentBuffer(s32 segment) const override { return Buffers[segment]; }
    // Hands out only the starts, elements 0 and 2 of the stored range; the ends stay in the
    // record.
    void getRange(s32 segment, s32 range, u32& firstVertex, u32& firstIndex) const override
    {
        firstVertex = Ranges[segment][range][0];
        firstIndex = Ranges[segment][range][2];
    }
    // Logs segment and range only, so the test can tell mesh buffers from plain vertex lists,
    // which are recorded without this call.
    void meshBufferDrawn(s32 segment, s32 range, const scene::IMeshBuffer*) override
    {
        Drawn.push_back({segment, range});
    }

    // Indexed by segment, then range: first vertex, end vertex, first index, end index. The ends
    // are exclusive, so a first quad gives {0, 4, 0, 6}.
    std::vector<std::vector<std::array<u32, 4>>> Ranges;
    // One slot per segment, owning a reference where it is not null.
    std::vector<scene::CBatchBuffer*> Buffers;
    std::vector<std::pair<s32, s32>> Drawn;
};
} // namespace

TEST_F(GLBatching, CompileRecordsBatchedDrawsInsteadOfDrawingThem)
{
    // Declared before the mesh and therefore destroyed after it, so the batch memory outlasts the
    // mesh's binding into it.
    CTestCompileData data;
    // Three indices use only vertices 0 to 2, yet the four vertices are recorded, as the vertex
    // count of 4 shows below.
    videotest::CTestMeshBuffer mesh(4, {0, 1, 2});
    for (u32 i = 0; i < 4; ++i)
        mesh.vertices()[i] = video::S3DVertex({i * 0.1f, 0, 0}, {0, 0, -1}, video::SColor(255, 0, 255, 0), {0, 0});

    beginFrame();
    m_driver->beginCompile(&data);
    m_driver->setOption(video::EDO_2D_BATCHING, false); // stays on while recording
    EXPECT_TRUE(m_driver->getOption(video::EDO_2D_BATCHING));
    m_driver->setMaterial(flatMaterial());
    drawQuad(m_driver, makeQuad(-1, -1, 0, 0, video::SColor(255, 255, 0, 0)));
    drawQuad(m_driver, makeQuad(0, 0, 1, 1, video::SColor(255, 255, 0, 0)));
    // The line cannot be recorded, so it closes the first segment with its two quads; the mesh
    // buffer after it has to open a second.
    m_driver->draw3DLine(core::vector3df(-1, -1, 0), core::vector3df(1, 1, 0)); // flushes the segment, is drawn
    m_driver->drawMeshBuffer(&mesh);
    const u16 lines[2] = {0, 1};
    m_driver->drawVertexPrimitiveList(mesh.vertices().data(), lines, 0, 2, 1, video::EVT_STANDARD, scene::EPT_LINES,
                                      video::EIT_16BIT); // dropped
    m_driver->endCompile();
    EXPECT_FALSE(m_driver->getOption(video::EDO_2D_BATCHING));

    // The dropped lines added neither a segment nor a range: two segments remain, the first with
    // one range per quad.
    ASSERT_EQ(data.Ranges.size(), 2u);
    ASSERT_EQ(data.Ranges[0].size(), 2u);
    // The second quad follows the first, so its vertices are 4 to 8 and its indices 6 to 12.
    EXPECT_EQ(data.Ranges[0][1], (std::array<u32, 4>{4, 8, 6, 12}));
    ASSERT_NE(data.Buffers[0], nullptr);
    EXPECT_EQ(data.Buffers[0]->getVertexCount(), 8u);
    EXPECT_EQ(data.Buffers[0]->getIndexCount(), 12u);
    ASSERT_NE(data.Buffers[1], nullptr);
    EXPECT_EQ(data.Buffers[1]->getVertexCount(), 4u);
    // Only the mesh buffer is reported as drawn, as range 0 of segment 1; the quads came in as
    // plain vertex lists.
    EXPECT_EQ(data.Drawn, (std::vector<std::pair<s32, s32>>{{1, 0}}));

    // The mesh buffer's binding now points into the compiled batch.
    video::S3DVertexComponentArrays arrays;
    // The request does not allow an allocation, so the answer has to come from the place the
    // recording left in the binding.
    EXPECT_EQ(m_driver->getProcessBuffer(0, 4, video::EVA_POSITION, video::EPBT_KEPT, arrays,
                                         mesh.getDriverBindingSlot(), false),
              video::EPBR_MAPPED);
    EXPECT_EQ(static_cast<const core::vector3df*>(arrays.Position.Pointer)[3 * 0], data.Buffers[1]->getPosition(0));
    // The stride is in bytes, so the pointer is stepped as u8. Vertex 3 was given x = 3 * 0.1 and
    // must be found three strides on.
    EXPECT_EQ(*reinterpret_cast<const core::vector3df*>(static_cast<const u8*>(arrays.Position.Pointer) +
                                                        3 * arrays.Position.Stride),
              core::vector3df(0.3f, 0, 0));

    // Nothing but the line reached GL; the recorded segment can be drawn later like any mesh buffer.
    EXPECT_TRUE(near(pixel(Width / 4, Height * 7 / 8), 0, 0, 0)) << describe(pixel(Width / 4, Height * 7 / 8));
    m_driver->drawMeshBuffer(data.Buffers[0]);
    m_driver->endScene();
    // The line during the recording and the segment drawn just now; the two quads share that
    // second call.
    EXPECT_EQ(m_driver->getDrawCallCount(), 2u);
    EXPECT_TRUE(near(pixel(Width / 8, Height * 5 / 8), 255, 0, 0)) << describe(pixel(Width / 8, Height * 5 / 8));
}
