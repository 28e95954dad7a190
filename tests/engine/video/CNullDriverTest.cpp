// The null driver's bookkeeping: option word, transforms, per-frame counters, lights, hardware-buffer links, the
// drawing entry points it routes, the clip helper, resizing, identity answers, shader refusals and process buffers.
#include "engine/video/CNullDriver.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/plane3d.h"
#include "engine/core/triangle3d.h"
#include "engine/io/CFileSystem.h"
#include "engine/io/CMemoryReadFile.h"
#include "engine/scene/IMeshManipulator.h"
#include "engine/video/IImage.h"
#include "engine/video/S3DVertexComponentArrays.h"
#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/VideoTestDoubles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace irr;
using namespace irr::video;
using videotest::CTestDriver;
using videotest::CTestMeshBuffer;

// An entry counts only when text, level and hint all match exactly. The default empty hint
// therefore demands an entry logged without a hint; it does not mean that the hint is ignored.
bool logged(const test::CCaptureLogger& logger, const std::string& text, ELOG_LEVEL level, const std::string& hint = "")
{
    for (const auto& entry : logger.entries)
        if (entry.level == level && entry.text == text && entry.hint == hint)
            return true;
    return false;
}

// --- Option word -------------------------------------------------------------------------------------------------

struct SOptionCase
{
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // hold only letters, digits or underscores.
    const char* Name;
    // Calls of setOption as pairs of bit mask and new state, applied in this order to a fresh
    // driver.
    std::vector<std::pair<u32, bool>> Steps;
    // The whole option word after the last step, so a bit that changed by accident fails the case
    // as well.
    u32 Expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const SOptionCase& c, std::ostream* os)
{
    *os << c.Name;
}

class NullDriverOptions : public ::testing::TestWithParam<SOptionCase>
{
};

// Setting a depth bit first clears the depth bits already there, while clearing takes away just
// the bits named. From the initial 18 = 16 | 2, setting 2 again changes nothing, and setting 1
// then drops the 2 and gives 16 | 1 = 17.
TEST_P(NullDriverOptions, DepthBitsExcludeEachOtherOnlyWhenSetting)
{
    CTestDriver driver;
    for (const auto& step : GetParam().Steps)
        driver.setOption(step.first, step.second);
    EXPECT_EQ(driver.options(), GetParam().Expected);
}

// The depth bits are 1, 2, 4 and 8. Exclusion works against the old word, not within one mask:
// setting 4 | 8 in one call removes the 2 but keeps both new bits, giving 28. Clearing brings back
// no default, so 18 without 2 stays 16 with no depth bit at all.
INSTANTIATE_TEST_SUITE_P(
    Table, NullDriverOptions,
    ::testing::Values(SOptionCase{"Initial", {}, 18u}, SOptionCase{"SameDepthBitAgain", {{2, true}}, 18u},
                      SOptionCase{"SixteenBitReplacesThirtyTwo", {{2, true}, {1, true}}, 17u},
                      SOptionCase{"DepthBitWithBatching", {{1 | 128, true}}, 1u | 16u | 128u},
                      SOptionCase{"ClearMipMapsOnly", {{16, false}}, 2u},
                      SOptionCase{"SpeedThenQuality", {{8, true}, {4, true}}, 4u | 16u},
                      SOptionCase{"TwoDepthBitsInOneCall", {{4 | 8, true}}, 4u | 8u | 16u},
                      SOptionCase{"OtherBitsLeaveDepthAlone", {{64, true}, {256, true}}, 18u | 64u | 256u},
                      SOptionCase{"ClearingDepthBitLeavesNone", {{2, false}}, 16u},
                      SOptionCase{"ClearingSeveralBits", {{128 | 64, true}, {2 | 128, false}}, 16u | 64u}),
    [](const ::testing::TestParamInfo<SOptionCase>& info) { return std::string(info.param.Name); });

// The query masks the option word and asks whether something is left, so a combined mask means
// "one of these", not "all of these".
TEST(NullDriver, GetOptionIsTrueWhenAnyBitIsSet)
{
    CTestDriver driver;
    EXPECT_FALSE(driver.getOption(EDO_TEXTURE_16_BIT | EDO_TEXTURE_SPEED));
    EXPECT_TRUE(driver.getOption(EDO_TEXTURE_32_BIT | EDO_2D_BATCHING));
    // An empty mask shares no bit with the word, so the answer is false whatever is set.
    EXPECT_FALSE(driver.getOption(0));
    driver.setOption(EDO_TEXTURE_SPEED, true);
    // The mask 9 is 8 | 1. Here the speed bit 8 satisfies it; after the 16-bit option replaces
    // that one, the 1 does, which is why the same query holds twice while the speed query alone
    // turns false.
    EXPECT_TRUE(driver.getOption(9));
    driver.setOption(EDO_TEXTURE_16_BIT, true);
    EXPECT_TRUE(driver.getOption(9));
    EXPECT_FALSE(driver.getOption(EDO_TEXTURE_SPEED));
}

// --- Transforms --------------------------------------------------------------------------------------------------

TEST(NullDriver, EveryTransformStateReadsTheSameIdentity)
{
    // This driver takes setTransform calls and drops them. Reads for each state return a reference
    // to one shared identity matrix, so a caller cannot use the driver to store a transform and
    // fetch it later.
    CTestDriver driver;
    core::CMatrix4 moved;
    moved.setTranslation(core::vector3df(1.0f, 2.0f, 3.0f));
    // Kept as an address, because the loop compares object identity and not just matrix contents.
    const core::CMatrix4* first = &driver.getTransform(ETS_VIEW);
    for (int state = ETS_VIEW; state < ETS_COUNT; ++state)
    {
        // A matrix with a real translation is passed, so a driver that stored it would fail the
        // identity checks below.
        driver.setTransform(static_cast<E_TRANSFORMATION_STATE>(state), moved);
        const core::CMatrix4& read = driver.getTransform(static_cast<E_TRANSFORMATION_STATE>(state));
        EXPECT_EQ(&read, first) << state;
        EXPECT_TRUE(read.isIdentity()) << state;
        EXPECT_TRUE(read.getDefinitelyIdentityMatrix()) << state;
    }
}

// --- Frame counters ----------------------------------------------------------------------------------------------

class NullDriverFrames : public ::testing::Test
{
protected:
    // GoogleTest builds the fixture's members before it calls SetUp, so the driver already exists
    // when the virtual clock goes in. From here on time moves only when a test calls advance.
    void SetUp() override { platform::setSystemClock(&m_clock); }
    // The clock is a member of the fixture, so the global pointer has to be reset before the
    // fixture is destroyed; otherwise later tests would read a dead object.
    void TearDown() override { platform::setSystemClock(nullptr); }

    // The counters need only the number of primitives, so null data pointers are enough for the
    // null driver.
    void draw(u32 primitives)
    {
        m_driver.drawVertexPrimitiveList(nullptr, nullptr, 0, 3, primitives, EVT_STANDARD, scene::EPT_TRIANGLES,
                                         EIT_16BIT);
    }

    platform::CVirtualClock m_clock;
    CTestDriver m_driver;
};

// Counting and reporting are separate: draws add to the frame in progress, and endScene publishes
// that frame's numbers. Between beginScene and endScene the queries still answer for the previous
// frame.
TEST_F(NullDriverFrames, QueriesDescribeTheLastRegisteredFrame)
{
    // Before a measuring window has closed, the frame rate reads as its start value of 60.
    EXPECT_EQ(m_driver.getFPS(), 60);
    EXPECT_EQ(m_driver.getDrawCallCount(), 0u);

    ASSERT_TRUE(m_driver.beginScene());
    draw(5);
    draw(7);
    // The frame in progress is not visible yet.
    EXPECT_EQ(m_driver.getDrawCallCount(), 0u);
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(0), 0u);
    m_clock.advance(40);
    ASSERT_TRUE(m_driver.endScene());
    EXPECT_EQ(m_driver.getDrawCallCount(), 2u);
    // Mode 0 is the last finished frame, here 5 + 7 = 12. Mode 2 is the running total, which
    // happens to be equal after a single frame.
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(0), 12u);
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(2), 12u);
    EXPECT_EQ(m_driver.getDrawCall2DCount(), 0u);
    EXPECT_EQ(m_driver.getTextureBindingCount(), 0u);

    // beginScene starts the counters afresh; the running total goes on.
    m_driver.beginScene();
    draw(3);
    EXPECT_EQ(m_driver.getDrawCallCount(), 2u);
    m_clock.advance(40);
    m_driver.endScene();
    EXPECT_EQ(m_driver.getDrawCallCount(), 1u);
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(0), 3u);
    // The mode 7 has no meaning of its own and falls through to the running total, 12 + 3 = 15.
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(7), 15u);
}

// The rates are averaged over the window that closes at 1500 ms: 30 frames * 1000 / 1500 = 20
// frames per second, and 3000 primitives * 1000 / 1500 = 2000 per second.
TEST_F(NullDriverFrames, PerSecondFiguresFollowTheEngineClock)
{
    // 30 frames 50 ms apart: the window closes with the frame at 1500 ms.
    for (int frame = 1; frame <= 30; ++frame)
    {
        m_driver.beginScene();
        draw(100);
        m_clock.advance(50);
        m_driver.endScene();
        // Up to frame 29, at 1450 ms, the window is still open and the start value must stand.
        if (frame < 30)
        {
            EXPECT_EQ(m_driver.getFPS(), 60) << frame;
        }
    }
    EXPECT_EQ(m_driver.getFPS(), 20);
    // Mode 1 is the per-second figure, while mode 2 on the next line is the plain sum of 30 * 100.
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(1), 2000u);
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(2), 3000u);
}

// The primitive count is an integer division of the index count, so 7 indices give 2 and the
// leftover index is dropped. The null mesh buffer adds neither a primitive nor a draw call.
TEST_F(NullDriverFrames, MeshBufferDrawCountsIndexCountOverThree)
{
    CTestMeshBuffer buffer(4, {0, 1, 2, 2, 1, 3, 0});
    m_driver.beginScene();
    m_driver.drawMeshBuffer(&buffer);
    m_driver.drawMeshBuffer(nullptr);
    m_driver.endScene();
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(0), 2u);
    EXPECT_EQ(m_driver.getDrawCallCount(), 1u);

    // The rule holds for every primitive type: a line list of 7 indices still counts 2.
    CTestMeshBuffer lines(4, {0, 1, 1, 2, 2, 3, 3}, scene::EPT_LINES);
    m_driver.beginScene();
    m_driver.drawMeshBuffer(&lines);
    m_driver.endScene();
    EXPECT_EQ(m_driver.getPrimitiveCountDrawn(0), 2u);
}

// --- Hardware-buffer links ---------------------------------------------------------------------------------------

class NullDriverHardwareBuffers : public ::testing::Test
{
protected:
    // MakeLinks lets the test driver create hardware links, which the null driver alone does not
    // do. One buffer gets only a vertex hint and the other only an index hint, so either kind must
    // be enough to qualify; m_plain keeps none.
    NullDriverHardwareBuffers()
    {
        m_driver->MakeLinks = true;
        m_a.setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX);
        m_b.setHardwareMappingHint(scene::EHM_DYNAMIC, scene::EBT_INDEX);
    }
    // Links hold references to the mesh buffers, so the driver has to go in the destructor body,
    // before the buffer members are destroyed. The pointer is null when a test has already dropped
    // the driver itself.
    ~NullDriverHardwareBuffers() override
    {
        if (m_driver)
            m_driver->drop();
    }

    // One pair of beginScene and endScene ages each idle link by one, so the count is also the age
    // added.
    void frames(u32 count)
    {
        for (u32 i = 0; i < count; ++i)
        {
            m_driver->beginScene();
            m_driver->endScene();
        }
    }

    // The driver is reference counted and deletes itself on the last drop, so it must live on the
    // heap.
    CTestDriver* m_driver = new (EMH_DEFAULT) CTestDriver();
    // The mesh buffers are plain members whose own reference keeps the count at 1 or more. A link
    // raises it to 2, and releasing the link brings it back to 1 without deleting the buffer.
    CTestMeshBuffer m_a{3, {0, 1, 2}};
    CTestMeshBuffer m_b{3, {0, 1, 2}};
    CTestMeshBuffer m_plain{3, {0, 1, 2}};
};

// Drawing goes through a hardware link when the buffer has a mapping hint, and otherwise falls
// back to the ordinary list draw, which is the path that feeds the draw-call counter.
TEST_F(NullDriverHardwareBuffers, OnlyBuffersWithMappingHintsGetLinks)
{
    EXPECT_TRUE(m_driver->isHardwareBufferRecommend(&m_a));
    EXPECT_TRUE(m_driver->isHardwareBufferRecommend(&m_b));
    EXPECT_FALSE(m_driver->isHardwareBufferRecommend(&m_plain));
    EXPECT_FALSE(m_driver->isHardwareBufferRecommend(nullptr));

    m_driver->beginScene();
    m_driver->drawMeshBuffer(&m_a);
    m_driver->drawMeshBuffer(&m_plain);
    m_driver->drawMeshBuffer(&m_a);
    // Both draws of m_a use the hardware path, yet they share the one link counted on the next
    // line.
    EXPECT_EQ(m_driver->HardwareDraws, 2);
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 1u);
    m_driver->endScene();
    EXPECT_EQ(m_driver->getDrawCallCount(), 1u); // only the plain buffer went through the list draw

    // The link holds the mesh buffer and is found again, not made twice.
    EXPECT_EQ(m_a.getReferenceCount(), 2);
    EXPECT_EQ(m_driver->getBufferLink(&m_a), m_driver->getBufferLink(&m_a));
    EXPECT_EQ(m_driver->getBufferLink(&m_plain), nullptr);
}

// LastUsed is an age in frames and not a time stamp. A link survives at exactly 20000 and goes
// once its age exceeds that, which also gives back its reference on the mesh buffer.
TEST_F(NullDriverHardwareBuffers, IdleLinkIsReleasedAfter20001Frames)
{
    CNullDriver::SHWBufferLink* link = m_driver->getBufferLink(&m_a);
    ASSERT_NE(link, nullptr);
    frames(20000);
    // The raw pointer may be read here because the link still exists at this age. After the next
    // frame it is gone, so the test asks only the driver and the mesh buffer.
    EXPECT_EQ(link->LastUsed, 20000u);
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 1u);
    frames(1);
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 0u);
    EXPECT_EQ(m_a.getReferenceCount(), 1);
}

// The two idle stretches add up to 30000 frames, well past the limit of 20000. The link survives
// only because the draw between them sets its age back.
TEST_F(NullDriverHardwareBuffers, DrawingKeepsALinkAlive)
{
    m_driver->getBufferLink(&m_a);
    frames(15000);
    m_driver->drawMeshBuffer(&m_a);
    frames(15000);
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 1u);
}

// Guards the ageing loop against its own removals. The older link reaches 100 + 19901 = 20001 and
// is erased, while the younger one must end at exactly 19901: skipping it after the erase would
// leave 19900, and visiting it twice would give 19902.
TEST_F(NullDriverHardwareBuffers, EachLinkAgesOnceAFrameEvenWhenAnotherGoes)
{
    CNullDriver::SHWBufferLink* older = m_driver->getBufferLink(&m_a);
    ASSERT_NE(older, nullptr);
    frames(100);
    CNullDriver::SHWBufferLink* younger = m_driver->getBufferLink(&m_b);
    ASSERT_NE(younger, nullptr);
    frames(19901);
    ASSERT_EQ(m_driver->getHardwareBufferLinkCount(), 1u);
    // Looking a link up returns the existing one and leaves its age alone, as the next check
    // shows; it is drawing that makes a link young again.
    EXPECT_EQ(m_driver->getBufferLink(&m_b), younger);
    EXPECT_EQ(younger->LastUsed, 19901u);
}

// Walks through three ways a link can end: removal of one buffer, removal of all, and destruction
// of the driver. After each, the mesh buffer's reference count must be back at 1.
TEST_F(NullDriverHardwareBuffers, RemovalAndDestructionReleaseTheMeshBuffers)
{
    m_driver->getBufferLink(&m_a);
    m_driver->getBufferLink(&m_b);
    m_driver->removeHardwareBuffer(&m_plain); // no link: nothing happens
    m_driver->removeHardwareBuffer(nullptr);
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 2u);

    m_driver->removeHardwareBuffer(&m_a);
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 1u);
    EXPECT_EQ(m_a.getReferenceCount(), 1);

    // Links m_a again, so that removeAllHardwareBuffers has two links to release.
    m_driver->getBufferLink(&m_a);
    m_driver->removeAllHardwareBuffers();
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 0u);
    EXPECT_EQ(m_a.getReferenceCount(), 1);
    EXPECT_EQ(m_b.getReferenceCount(), 1);

    m_driver->getBufferLink(&m_b);
    EXPECT_EQ(m_b.getReferenceCount(), 2);
    m_driver->drop();
    // Tells the fixture's destructor that the driver is already gone, so it is not dropped a
    // second time.
    m_driver = nullptr;
    EXPECT_EQ(m_b.getReferenceCount(), 1);
}

// With link creation off, even a buffer with a mapping hint falls back to the list draw, so the
// draw is still counted.
TEST_F(NullDriverHardwareBuffers, NullDriverItselfMakesNoLinks)
{
    m_driver->MakeLinks = false;
    m_driver->beginScene();
    m_driver->drawMeshBuffer(&m_a);
    m_driver->endScene();
    EXPECT_EQ(m_driver->HardwareDraws, 0);
    EXPECT_EQ(m_driver->getDrawCallCount(), 1u);
    EXPECT_EQ(m_driver->getHardwareBufferLinkCount(), 0u);
    // There is nothing to check afterwards; the call simply has to accept a null link and return.
    m_driver->deleteHardwareBuffer(nullptr);
}

// --- Lights ------------------------------------------------------------------------------------------------------

TEST(NullDriver, LightRecordDefaults)
{
    const SLight light;
    EXPECT_EQ(light.AmbientColor, SColorf(0, 0, 0, 1));
    EXPECT_EQ(light.DiffuseColor, SColorf(1, 1, 1, 1));
    EXPECT_EQ(light.SpecularColor, SColorf(1, 1, 1, 1));
    EXPECT_EQ(light.Attenuation, core::vector3df(1, 0, 0));
    EXPECT_EQ(light.Radius, 100.0f);
    EXPECT_EQ(light.OuterCone, 45.0f);
    EXPECT_EQ(light.InnerCone, 0.0f);
    EXPECT_EQ(light.Falloff, 2.0f);
    EXPECT_TRUE(light.Transform.getDefinitelyIdentityMatrix());
    EXPECT_EQ(light.Position, core::vector3df(0, 0, 0));
    EXPECT_EQ(light.Direction, core::vector3df(0, 0, 1));
    EXPECT_EQ(light.Type, ELT_POINT);
    EXPECT_TRUE(light.CastShadows);
    EXPECT_STREQ(LightTypeNames[ELT_DIRECTIONAL], "Directional");
    // The name table is closed by a null entry, so code that walks it can stop there without
    // knowing its length.
    EXPECT_EQ(LightTypeNames[4], nullptr);
}

TEST(NullDriver, DynamicLightsAreKeptAsCopies)
{
    CTestDriver driver;
    // The reported maximum of 0 does not cap the list: lights added below are still stored and can
    // be read back.
    EXPECT_EQ(driver.getMaximalDynamicLightAmount(), 0u);

    SLight spot;
    spot.Type = ELT_SPOT;
    spot.Radius = 7.0f;
    spot.Transform.setTranslation(core::vector3df(1, 2, 3));
    SLight sun;
    sun.Type = ELT_DIRECTIONAL;
    driver.addDynamicLight(spot);
    driver.addDynamicLight(sun);
    spot.Radius = 99.0f; // the driver's copy does not follow

    ASSERT_EQ(driver.getDynamicLightCount(), 2u);
    const SLight* first = driver.getDynamicLight(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Type, ELT_SPOT);
    EXPECT_EQ(first->Radius, 7.0f);
    EXPECT_EQ(first->Transform.getTranslation(), core::vector3df(1, 2, 3));
    // Setting a translation withdrew the matrix's identity mark, and the copy has to carry that
    // too, or code relying on the mark would skip the transform.
    EXPECT_FALSE(first->Transform.getDefinitelyIdentityMatrix());
    EXPECT_EQ(driver.getDynamicLight(1)->Type, ELT_DIRECTIONAL);
    // An index one past the end yields null instead of an invalid record, and after
    // deleteAllDynamicLights index 0 does the same.
    EXPECT_EQ(driver.getDynamicLight(2), nullptr);

    driver.deleteAllDynamicLights();
    EXPECT_EQ(driver.getDynamicLightCount(), 0u);
    EXPECT_EQ(driver.getDynamicLight(0), nullptr);
    driver.addDynamicLight(sun);
    EXPECT_EQ(driver.getDynamicLightCount(), 1u);
}

// --- Drawing entry points ----------------------------------------------------------------------------------------

TEST(NullDriver, TriangleAndBoxAreDrawnAsLines)
{
    // The test driver records the line calls, so the checks see how the base class breaks a shape
    // down. The triangle must be a closed loop in corner order: a to b, b to c, c to a.
    CTestDriver driver;
    const core::vector3df a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    driver.draw3DTriangle(core::triangle3df(a, b, c));
    ASSERT_EQ(driver.Lines3D.size(), 3u);
    EXPECT_EQ(driver.Lines3D[0].Start, a);
    EXPECT_EQ(driver.Lines3D[0].End, b);
    EXPECT_EQ(driver.Lines3D[1].Start, b);
    EXPECT_EQ(driver.Lines3D[1].End, c);
    EXPECT_EQ(driver.Lines3D[2].Start, c);
    EXPECT_EQ(driver.Lines3D[2].End, a);

    driver.Lines3D.clear();
    const core::aabbox3df box(core::vector3df(-1, -2, -3), core::vector3df(1, 2, 3));
    driver.draw3DBox(box);
    ASSERT_EQ(driver.Lines3D.size(), 12u);
    // Holds each edge as an ordered pair of end points. Twelve distinct edges that each run along
    // one axis between corners can only be the full set of a box's edges, whatever order the
    // driver draws them in.
    std::set<std::pair<std::vector<float>, std::vector<float>>> edges;
    for (const auto& line : driver.Lines3D)
    {
        // Each edge joins two corners of the box that differ along exactly one axis.
        const core::vector3df d = line.End - line.Start;
        // Each comparison adds 0 or 1, so the sum is the number of axes on which the end points
        // differ; 2 or 3 would be a diagonal.
        const int axes = (d.X != 0) + (d.Y != 0) + (d.Z != 0);
        EXPECT_EQ(axes, 1);
        for (const core::vector3df& p : {line.Start, line.End})
        {
            EXPECT_TRUE(p.X == -1 || p.X == 1);
            EXPECT_TRUE(p.Y == -2 || p.Y == 2);
            EXPECT_TRUE(p.Z == -3 || p.Z == 3);
        }
        std::vector<float> s{line.Start.X, line.Start.Y, line.Start.Z}, e{line.End.X, line.End.Y, line.End.Z};
        // The smaller end point goes first, so an edge drawn in both directions collapses into one
        // entry and shows up as a missing edge in the final count.
        edges.insert(s < e ? std::make_pair(s, e) : std::make_pair(e, s));
    }
    EXPECT_EQ(edges.size(), 12u);
}

TEST(NullDriver, PolygonCornersAreTruncatedTowardZero)
{
    CTestDriver driver;
    // A single corner makes no line, so nothing may reach the recorder.
    driver.draw2DPolygon(core::position2di(0, 0), 10.0f, SColor(0xFFFFFFFFu), 1);
    EXPECT_TRUE(driver.Lines2D.empty());

    driver.draw2DPolygon(core::position2di(0, 0), 10.0f, SColor(0xFFFFFFFFu), 4);
    // Corners start at the positive Y offset and step towards positive X, with the sine giving X
    // and the cosine giving Y. Each new corner is joined back to the one before it, and the last
    // is finally joined to the first, which explains the directions checked below.
    const core::position2di v0(0, 10), v1(10, 0), v2(0, -10), v3(-10, 0);
    ASSERT_EQ(driver.Lines2D.size(), 4u);
    EXPECT_EQ(driver.Lines2D[0].Start, v1);
    EXPECT_EQ(driver.Lines2D[0].End, v0);
    EXPECT_EQ(driver.Lines2D[1].Start, v2);
    EXPECT_EQ(driver.Lines2D[1].End, v1);
    EXPECT_EQ(driver.Lines2D[2].Start, v3);
    EXPECT_EQ(driver.Lines2D[2].End, v2);
    EXPECT_EQ(driver.Lines2D[3].Start, v3);
    EXPECT_EQ(driver.Lines2D[3].End, v0);

    // Two corners make two lines back and forth; the centre moves the whole figure.
    driver.Lines2D.clear();
    driver.draw2DPolygon(core::position2di(100, 50), 5.5f, SColor(0xFFFFFFFFu), 2);
    ASSERT_EQ(driver.Lines2D.size(), 2u);
    // The offset is truncated before the centre is added: -5.5 becomes -5 and 50 - 5 = 45.
    // Rounding down, or truncating the sum 44.5, would give 44.
    EXPECT_EQ(driver.Lines2D[0].Start, core::position2di(100, 45));
    EXPECT_EQ(driver.Lines2D[0].End, core::position2di(100, 55));
}

TEST(NullDriver, WholeImageUsesTheOriginalSize)
{
    CTestDriver driver;
    videotest::CTestTexture texture("t", core::dimension2di(128, 64), ECF_A8R8G8B8);
    // The original size differs from the texture size of 128 x 64, so the source rectangle reveals
    // which of them was used. The null texture drawn below must leave no record.
    texture.setOriginalSize(core::dimension2di(100, 60));
    driver.draw2DImage(&texture, core::position2di(5, 6));
    driver.draw2DImage(nullptr, core::position2di(5, 6));
    ASSERT_EQ(driver.ImagesDrawn.size(), 1u);
    EXPECT_EQ(driver.ImagesDrawn[0].Texture, &texture);
    EXPECT_EQ(driver.ImagesDrawn[0].Pos, core::position2di(5, 6));
    EXPECT_EQ(driver.ImagesDrawn[0].Source, core::recti(0, 0, 100, 60));
    // The short overload fills in opaque white and no alpha blending.
    EXPECT_EQ(driver.ImagesDrawn[0].Color, SColor(0xFFFFFFFFu));
    EXPECT_FALSE(driver.ImagesDrawn[0].UseAlpha);
}

TEST(NullDriver, SourceRectangleListAdvancesByWidthAndKerning)
{
    CTestDriver driver;
    videotest::CTestTexture texture("font", core::dimension2di(64, 64), ECF_A8R8G8B8);
    core::array<core::recti> sources;
    sources.push_back(core::recti(0, 0, 10, 8));
    sources.push_back(core::recti(10, 0, 14, 8));
    core::array<s32> indices;
    // The index 5 is beyond the two rectangles and -1 is negative, so three of the five entries
    // are drawn.
    for (s32 i : {1, 0, 5, -1, 1})
        indices.push_back(i);

    driver.draw2DImage(&texture, core::position2di(20, 30), sources, indices, 2, nullptr, SColor(0xFF0000FFu), true);
    // Indices that select no rectangle are skipped.
    ASSERT_EQ(driver.ImagesDrawn.size(), 3u);
    EXPECT_EQ(driver.ImagesDrawn[0].Pos, core::position2di(20, 30));
    EXPECT_EQ(driver.ImagesDrawn[0].Source, sources[1]);
    // The pen moves by the width of the rectangle just drawn plus the kerning of 2: 20 + 4 + 2 =
    // 26, then 26 + 10 + 2 = 38. The skipped entries between the second and third image add
    // nothing, not even kerning.
    EXPECT_EQ(driver.ImagesDrawn[1].Pos, core::position2di(26, 30));
    EXPECT_EQ(driver.ImagesDrawn[1].Source, sources[0]);
    EXPECT_EQ(driver.ImagesDrawn[2].Pos, core::position2di(38, 30));
    EXPECT_EQ(driver.ImagesDrawn[2].Color, SColor(0xFF0000FFu));
    EXPECT_TRUE(driver.ImagesDrawn[2].UseAlpha);
}

TEST(NullDriver, OneColourRectangleFillsAllCorners)
{
    CTestDriver driver;
    // The single-colour overload is routed to the form with four corner colours, which is the one
    // recorded here.
    driver.draw2DRectangle(SColor(0x80112233u), core::recti(1, 2, 3, 4));
    ASSERT_EQ(driver.Rectangles.size(), 1u);
    EXPECT_EQ(driver.Rectangles[0].Pos, core::recti(1, 2, 3, 4));
    for (const SColor& c : driver.Rectangles[0].Colors)
        EXPECT_EQ(c, SColor(0x80112233u));
}

// --- clip --------------------------------------------------------------------------------------------------------

struct SClipCase
{
    const char* Name;
    // Destination and clip are whole pixels, while the source is in texture coordinates and may
    // run backwards.
    core::recti Dest;
    core::rectf Source;
    core::recti Clip;
    bool Visible;
    // For an invisible case this repeats Dest, because a rejected rectangle must come back
    // unchanged.
    core::recti ExpectedDest;
    core::rectf ExpectedSource;
};

void PrintTo(const SClipCase& c, std::ostream* os)
{
    *os << c.Name;
}

class NullDriverClip : public ::testing::TestWithParam<SClipCase>
{
};

TEST_P(NullDriverClip, CutsDestinationAndSourceTogether)
{
    const SClipCase& c = GetParam();
    // The helper edits both rectangles in place, so it works on copies of the table entry. The
    // null argument means there are no corner colours to adjust.
    core::recti dest = c.Dest;
    core::rectf source = c.Source;
    EXPECT_EQ(CNullDriver::clip(dest, source, c.Clip, nullptr), c.Visible);
    EXPECT_EQ(dest, c.ExpectedDest);
    EXPECT_FLOAT_EQ(source.UpperLeftCorner.X, c.ExpectedSource.UpperLeftCorner.X);
    EXPECT_FLOAT_EQ(source.UpperLeftCorner.Y, c.ExpectedSource.UpperLeftCorner.Y);
    EXPECT_FLOAT_EQ(source.LowerRightCorner.X, c.ExpectedSource.LowerRightCorner.X);
    EXPECT_FLOAT_EQ(source.LowerRightCorner.Y, c.ExpectedSource.LowerRightCorner.Y);
}

// Each edge moves the source by the share of the destination that was cut. In LeftHalf, 50 of 100
// pixels go, so the left coordinate becomes 0 + 0.5 * (1 - 0) = 0.5; with an inverted source it is
// 1 + 0.5 * (0 - 1) = 0.5. Edges that merely touch still count as overlapping and leave an empty
// rectangle with a true result, whereas one pixel further, such as 201 against 200, is rejected.
INSTANTIATE_TEST_SUITE_P(
    Table, NullDriverClip,
    ::testing::Values(
        SClipCase{
            "LeftHalf", {0, 0, 100, 100}, {0, 0, 1, 1}, {50, 0, 200, 200}, true, {50, 0, 100, 100}, {0.5f, 0, 1, 1}},
        SClipCase{"RightAndBottom",
                  {0, 0, 100, 50},
                  {0, 0, 1, 1},
                  {-10, -10, 75, 25},
                  true,
                  {0, 0, 75, 25},
                  {0, 0, 0.75f, 0.5f}},
        SClipCase{"AllFourEdges",
                  {0, 0, 100, 100},
                  {0, 0, 1, 1},
                  {10, 20, 90, 60},
                  true,
                  {10, 20, 90, 60},
                  {0.1f, 0.2f, 0.9f, 0.6f}},
        SClipCase{"InvertedSourceMovesTheOtherWay",
                  {0, 0, 10, 10},
                  {1, 1, 0, 0},
                  {5, 0, 10, 10},
                  true,
                  {5, 0, 10, 10},
                  {0.5f, 1, 0, 0}},
        SClipCase{"Inside", {10, 10, 20, 20}, {0, 0, 1, 1}, {0, 0, 100, 100}, true, {10, 10, 20, 20}, {0, 0, 1, 1}},
        SClipCase{"TouchingEdgeOverlaps",
                  {0, 0, 10, 10},
                  {0, 0, 1, 1},
                  {10, 10, 20, 20},
                  true,
                  {10, 10, 10, 10},
                  {1, 1, 1, 1}},
        SClipCase{"RightOfClip",
                  {201, 0, 300, 100},
                  {0, 0, 1, 1},
                  {50, 0, 200, 200},
                  false,
                  {201, 0, 300, 100},
                  {0, 0, 1, 1}},
        SClipCase{"AboveClip", {0, 0, 100, 9}, {0, 0, 1, 1}, {0, 10, 100, 100}, false, {0, 0, 100, 9}, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<SClipCase>& info) { return std::string(info.param.Name); });

TEST(NullDriver, ClipMovesCornerColoursWithTheEdges)
{
    // Top-left, bottom-left, bottom-right, top-right.
    const SColor black(255, 0, 0, 0), white(255, 255, 255, 255), red(255, 255, 0, 0), blue(255, 0, 0, 255);
    SColor colors[4] = {black, red, blue, white};
    core::recti dest(0, 0, 100, 100);
    core::rectf source(0, 0, 1, 1);
    // Half the width is cut on the left, so each left corner takes the colour halfway along its
    // own horizontal edge: top-left mixes with top-right, bottom-left with bottom-right. The right
    // corners are not moved and keep their colours.
    ASSERT_TRUE(CNullDriver::clip(dest, source, core::recti(50, 0, 200, 200), colors));
    EXPECT_EQ(colors[0], SColor(255, 127, 127, 127)); // halfway from black to white, truncated
    EXPECT_EQ(colors[1], SColor(255, 127, 0, 127));   // halfway from red to blue
    EXPECT_EQ(colors[2], blue);
    EXPECT_EQ(colors[3], white);

    // A rectangle outside leaves the colours alone too.
    SColor untouched[4] = {black, red, blue, white};
    core::recti far(300, 300, 400, 400);
    EXPECT_FALSE(CNullDriver::clip(far, source, core::recti(0, 0, 10, 10), untouched));
    EXPECT_EQ(untouched[0], black);
    EXPECT_EQ(untouched[3], white);

    // The bottom edge pulls the bottom corners toward the top ones by the cut fraction.
    SColor vertical[4] = {white, black, black, white};
    // The clip keeps 25 of 100 rows, so the cut fraction is 0.75. Each black bottom corner moves
    // that far towards the white one above it: 0.75 * 255 = 191.25, truncated to 191.
    core::recti tall(0, 0, 10, 100);
    core::rectf coords(0, 0, 1, 1);
    ASSERT_TRUE(CNullDriver::clip(tall, coords, core::recti(0, 0, 10, 25), vertical));
    EXPECT_EQ(vertical[1], SColor(255, 191, 191, 191));
    EXPECT_EQ(vertical[2], SColor(255, 191, 191, 191));
    EXPECT_FLOAT_EQ(coords.LowerRightCorner.Y, 0.25f);
}

// --- Resizing, identity, refusals --------------------------------------------------------------------------------

TEST(NullDriver, ResizeMovesAFullScreenViewportOnly)
{
    // OnResize has to compare the viewport with the old screen size, before the new one replaces
    // it, to tell a full-screen viewport from a deliberate smaller one.
    CTestDriver driver(nullptr, core::dimension2di(768, 1024));
    EXPECT_EQ(driver.getViewPort(), core::recti(0, 0, 768, 1024));
    driver.OnResize(core::dimension2di(1024, 768));
    EXPECT_EQ(driver.getViewPort(), core::recti(0, 0, 1024, 768));
    EXPECT_EQ(driver.getScreenSize(), core::dimension2di(1024, 768));
    // With no render target set, the current target size follows the screen.
    EXPECT_EQ(driver.getCurrentRenderTargetSize(), core::dimension2di(1024, 768));

    // At 100 x 50 this does not match the screen, so the resize must leave it alone although the
    // screen size itself changes.
    driver.setViewPort(core::recti(10, 10, 110, 60));
    driver.OnResize(core::dimension2di(640, 480));
    EXPECT_EQ(driver.getViewPort(), core::recti(10, 10, 110, 60));
    EXPECT_EQ(driver.getScreenSize(), core::dimension2di(640, 480));

    // A viewport of the screen's size counts even when it does not start at the origin.
    driver.setViewPort(core::recti(5, 5, 645, 485));
    driver.OnResize(core::dimension2di(320, 200));
    EXPECT_EQ(driver.getViewPort(), core::recti(0, 0, 320, 200));
}

TEST(NullDriver, NullDriverViewportIgnoresSetViewPort)
{
    // Uses the factory and not the test double, because the double stores viewports, as the resize
    // test relies on, while the plain null driver keeps the full screen.
    IVideoDriver* driver = createNullDriver(nullptr, core::dimension2di(300, 200));
    driver->setViewPort(core::recti(1, 1, 2, 2));
    EXPECT_EQ(driver->getViewPort(), core::recti(0, 0, 300, 200));
    driver->drop();
}

TEST(NullDriver, EachWrittenFormatReadsBackThroughItsLoader)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("garvo4_writers_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    io::IFileSystem* files = io::createFileSystem();
    IVideoDriver* driver = createNullDriver(files, core::dimension2di(64, 64));
    IImage* picture = driver->createImage(ECF_A8R8G8B8, core::dimension2di(16, 9));
    // A smooth opaque picture, so that the lossy format stays close; the alpha-keeping formats get a varying alpha.
    auto colour = [](s32 x, s32 y, bool keepsAlpha) {
        // Over 16 x 9 pixels each channel stays within a byte: alpha falls to 255 - 8 * 20 = 95,
        // red rises to 190, green falls to 104 and blue rises to 90 + 60 + 24 = 174. Nothing
        // wraps, so neighbouring pixels differ only by small steps.
        return SColor(keepsAlpha ? static_cast<u32>(255 - y * 20) : 255u, static_cast<u32>(40 + x * 10),
                      static_cast<u32>(200 - y * 12), static_cast<u32>(90 + x * 4 + y * 3));
    };
    struct SCase
    {
        const char* Extension;
        bool KeepsAlpha;
        s32 Tolerance; //!< per channel
    };
    // The lossless formats must return the exact pixels. Only the jpg case gets slack, and the two
    // formats without alpha are given opaque pictures so that alpha can be compared in each case.
    for (const SCase& c :
         {SCase{"bmp", false, 0}, SCase{"jpg", false, 12}, SCase{"tga", true, 0}, SCase{"png", true, 0}})
    {
        SCOPED_TRACE(c.Extension);
        // The picture is refilled for each format, since the alpha values depend on the case.
        for (s32 y = 0; y < 9; ++y)
            for (s32 x = 0; x < 16; ++x)
                picture->setPixel(x, y, colour(x, y, c.KeepsAlpha));
        const std::string name = (folder / (std::string("picture.") + c.Extension)).string();
        ASSERT_TRUE(driver->writeImageToFile(picture, name.c_str(), 100));
        IImage* back = driver->createImageFromFile(name.c_str());
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->getDimension(), core::dimension2di(16, 9));
        // Collects the largest difference over all pixels and the four channels, so that a
        // mismatch is reported once and not per pixel.
        s32 worst = 0;
        for (s32 y = 0; y < 9; ++y)
            for (s32 x = 0; x < 16; ++x)
            {
                const SColor want = colour(x, y, c.KeepsAlpha);
                const SColor got = back->getPixel(x, y);
                // The channels are unsigned, so they are made signed before subtracting; otherwise
                // 3 - 5 would wrap to a huge number.
                auto off = [](u32 a, u32 b) { return std::abs(static_cast<s32>(a) - static_cast<s32>(b)); };
                worst = std::max({worst, off(want.getAlpha(), got.getAlpha()), off(want.getRed(), got.getRed()),
                                  off(want.getGreen(), got.getGreen()), off(want.getBlue(), got.getBlue())});
            }
        EXPECT_LE(worst, c.Tolerance);
        // Each image read back is a new object with its own reference, so it is dropped in every
        // round.
        back->drop();
    }
    // A name no writer takes writes nothing.
    EXPECT_FALSE(driver->writeImageToFile(picture, (folder / "picture.gif").string().c_str()));
    // References are released before the folder is deleted: first the picture, then the driver,
    // and last the file system that was handed to the driver.
    picture->drop();
    driver->drop();
    files->drop();
    fs::remove_all(folder);
}

TEST(NullDriver, IdentityAndFixedAnswers)
{
    test::CScopedCaptureLogger logger;
    CTestDriver driver;
    EXPECT_STREQ(driver.getName(), L"Irrlicht NullDevice");
    EXPECT_EQ(std::string(driver.getVendorInfo().c_str()), "Not available on this driver.");
    EXPECT_EQ(driver.getDriverType(), EDT_NULL);
    EXPECT_EQ(driver.getColorFormat(), ECF_R5G6B5);
    EXPECT_EQ(driver.getMaximalPrimitiveCount(), 0xFFFFFFFFu);
    EXPECT_EQ(driver.getClearColor(), SColor(0u));
    EXPECT_EQ(driver.getClearDepth(), 1.0f);
    EXPECT_EQ(driver.getClearStencil(), 0);
    EXPECT_TRUE(driver.beginScene2D());
    EXPECT_TRUE(driver.endScene2D());
    EXPECT_TRUE(driver.swapBuffers(3));
    EXPECT_FALSE(driver.checkDriverReset());
    EXPECT_FALSE(driver.setRenderTarget(nullptr, 1));
    EXPECT_FALSE(driver.setClipPlane(0, core::plane3d<f32>(), true));
    EXPECT_EQ(driver.getGPUProgrammingServices(), nullptr);
    EXPECT_EQ(driver.createScreenShot(), nullptr);
    EXPECT_EQ(driver.createDeviceDependentNativeTexture("n", 4, 4, 0, nullptr), nullptr);
    EXPECT_EQ(driver.getAmbientLight(), SColorf(0, 0, 0, 1));
    EXPECT_EQ(driver.getMaxTextureSize(), core::dimension2di(0, 0));
    driver.setMaxTextureSize(core::dimension2di(2048, 1024));
    EXPECT_EQ(driver.getMaxTextureSize(), core::dimension2di(2048, 1024));
    for (void* handle : driver.getExposedVideoData().Data)
        EXPECT_EQ(handle, nullptr);
    // Walks the whole feature enumeration, so a feature added before EVDF_COUNT is covered without
    // touching the test.
    for (int f = 0; f < EVDF_COUNT; ++f)
        EXPECT_FALSE(driver.queryFeature(static_cast<E_VIDEO_DRIVER_FEATURE>(f)));
    EXPECT_NE(driver.getMeshManipulator(), nullptr);

    // A count equal to the maximum is still accepted, since only a larger one would be too many.
    EXPECT_TRUE(driver.checkPrimitiveCount(0xFFFFFFFFu));
    driver.printVersion();
    EXPECT_TRUE(logged(logger.get(), "Using renderer: Irrlicht NullDevice", ELL_INFORMATION));
}

TEST(NullDriver, RenderTargetTexturesAreRefused)
{
    test::CScopedCaptureLogger logger;
    CTestDriver driver;
    EXPECT_EQ(driver.addRenderTargetTexture(core::dimension2di(64, 64), "rt"), nullptr);
    EXPECT_EQ(driver.createRenderTargetTexture(core::dimension2di(64, 64), "rt"), nullptr);
    // The comparison is exact, so this literal must follow the logged message letter for letter,
    // spelling included.
    EXPECT_TRUE(logged(logger.get(), "createRenderTargetTexture is deprecated, use addRenderTargetTexture istead",
                       ELL_INFORMATION));
}

// A driver that keeps the program texts that reach the in-memory shader forms.
class CShaderRecordingDriver : public CTestDriver
{
public:
    // Records the texts and then forwards to the base class with a qualified call, which avoids
    // calling itself again. This works as a probe because the file forms end up in this virtual
    // method once they have read their files.
    s32 addShaderMaterial(const c8* vs = nullptr, const c8* ps = nullptr, IShaderConstantSetCallBack* cb = nullptr,
                          E_MATERIAL_TYPE base = EMT_SOLID, s32 userData = 0) override
    {
        // A null text is stored as a visible marker, so the checks can tell it from an empty
        // string.
        Texts.push_back(vs ? vs : "<null>");
        Texts.push_back(ps ? ps : "<null>");
        return CTestDriver::addShaderMaterial(vs, ps, cb, base, userData);
    }
    s32 addHighLevelShaderMaterial(const c8* vs, const c8* vsEntry, E_VERTEX_SHADER_TYPE vsTarget, const c8* ps,
                                   const c8* psEntry, E_PIXEL_SHADER_TYPE psTarget,
                                   IShaderConstantSetCallBack* cb = nullptr, E_MATERIAL_TYPE base = EMT_SOLID,
                                   s32 userData = 0) override
    {
        Texts.push_back(vs ? vs : "<null>");
        Texts.push_back(ps ? ps : "<null>");
        return CTestDriver::addHighLevelShaderMaterial(vs, vsEntry, vsTarget, ps, psEntry, psTarget, cb, base,
                                                       userData);
    }
    using CTestDriver::addHighLevelShaderMaterialFromFiles;
    using CTestDriver::addShaderMaterialFromFiles;

    // Vertex text first, then pixel text, for each call in turn. Tests clear it between steps to
    // see one step alone.
    std::vector<std::string> Texts;
};

// Makes a memory file with its own copy of the text. The last argument hands the buffer to the
// file, which frees it, so the caller only has to drop the file.
io::IReadFile* textFile(const char* text, const char* name)
{
    const size_t length = std::strlen(text);
    // An empty text still gets one byte, so the file receives a real buffer while its length stays
    // 0.
    c8* copy = new (EMH_DEFAULT) c8[length ? length : 1];
    // The closing zero is not copied, so whoever reads the file as text has to add it.
    std::memcpy(copy, text, length);
    return io::createMemoryReadFile(copy, static_cast<s32>(length), name, true);
}

TEST(NullDriver, ShaderMaterialsAreRefused)
{
    test::CScopedCaptureLogger logger;
    CShaderRecordingDriver driver;
    // Taken before the refused calls, to show that a refusal registers no material renderer.
    const u32 renderers = driver.getMaterialRendererCount();

    EXPECT_EQ(driver.addShaderMaterial("vs", "ps"), -1);
    EXPECT_TRUE(logged(logger.get(), "Shader materials not implemented yet in this driver, sorry.", ELL_INFORMATION));
    EXPECT_EQ(driver.addHighLevelShaderMaterial("v", "main", EVST_VS_1_1, "p", "main", EPST_PS_1_1), -1);
    EXPECT_TRUE(
        logged(logger.get(), "High level shader materials not available (yet) in this driver, sorry", ELL_INFORMATION));
    EXPECT_EQ(driver.getMaterialRendererCount(), renderers);

    // File forms read whole files into text; an empty file gives no text.
    driver.Texts.clear();
    io::IReadFile* vs = textFile("vertex program", "a.vsh");
    io::IReadFile* empty = textFile("", "b.psh");
    // Moves the read position into the text. Getting the full text back shows that the driver
    // rewinds first; reading on from here would give only "ex program".
    vs->seek(4);
    EXPECT_EQ(driver.addShaderMaterialFromFiles(vs, empty), -1);
    EXPECT_EQ(driver.Texts, (std::vector<std::string>{"vertex program", "<null>"}));

    // One file object may carry both programs of the high-level form: it is read again from the start.
    driver.Texts.clear();
    EXPECT_EQ(driver.addHighLevelShaderMaterialFromFiles(vs, "main", EVST_VS_1_1, vs, "main", EPST_PS_1_1), -1);
    EXPECT_EQ(driver.Texts, (std::vector<std::string>{"vertex program", "vertex program"}));
    vs->drop();
    empty->drop();

    // Named files that cannot be opened.
    driver.Texts.clear();
    EXPECT_EQ(driver.addShaderMaterialFromFiles("missing.vsh", nullptr), -1);
    EXPECT_TRUE(logged(logger.get(), "Could not open vertex shader program file", ELL_WARNING, "missing.vsh"));
    // The cast marks the null vertex program as a file name. With no vertex file requested, the
    // warning must concern the pixel file alone.
    EXPECT_EQ(driver.addHighLevelShaderMaterialFromFiles(static_cast<const c8*>(nullptr), "main", EVST_VS_1_1,
                                                         "missing.psh", "main", EPST_PS_1_1),
              -1);
    EXPECT_TRUE(logged(logger.get(), "Could not open pixel shader program file", ELL_WARNING, "missing.psh"));
    // A file that cannot be opened ends the call before the in-memory form is reached, so nothing
    // may have been recorded.
    EXPECT_TRUE(driver.Texts.empty());
}

// --- Process buffers ---------------------------------------------------------------------------------------------

TEST(NullDriver, ProcessBuffersAreNeverHandedOut)
{
    IVideoDriver* driver = createNullDriver(nullptr, core::dimension2di(768, 1024));
    S3DVertexComponentArrays arrays;
    IDriverBinding* binding = nullptr;
    for (E_PROCESS_BUFFER_TYPE type : {EPBT_TEMPORARY, EPBT_KEPT})
    {
        // The refusal must not depend on whether the caller allows allocation, so both values are
        // tried for both buffer types.
        for (bool allocate : {false, true})
        {
            EXPECT_EQ(driver->getProcessBuffer(0, 16, EVA_POSITION | EVA_NORMAL, type, arrays, &binding, allocate),
                      EPBR_FAILED);
            // A failed request must leave the output arrays and the binding untouched, so a caller
            // can rely on them still being null.
            EXPECT_EQ(arrays.Position.Pointer, nullptr);
            EXPECT_EQ(arrays.Normal.Pointer, nullptr);
            EXPECT_EQ(binding, nullptr);
        }
    }
    // Releasing without a binding has to be harmless, both with a non-zero last argument and with
    // zero.
    driver->releaseProcessBuffer(EPBT_TEMPORARY, nullptr, 0, 12);
    driver->releaseProcessBuffer(EPBT_KEPT, nullptr, 0, 0);
    driver->drop();
}

// --- Mesh manipulator --------------------------------------------------------------------------------------------

TEST(NullDriverMeshManipulator, FlipsTrianglesAndColoursVertices)
{
    CTestDriver driver;
    scene::IMeshManipulator* manipulator = driver.getMeshManipulator();
    ASSERT_NE(manipulator, nullptr);

    // Seven indices make two triangles and one leftover. Flipping swaps the second and third index
    // of each whole triangle: 0 1 2 becomes 0 2 1, 2 1 3 becomes 2 3 1, and the final 0 stays
    // where it is.
    CTestMeshBuffer triangles(4, {0, 1, 2, 2, 1, 3, 0});
    manipulator->flipSurfaces(&triangles);
    const u16* i = triangles.getIndices();
    EXPECT_EQ(std::vector<u16>(i, i + 7), (std::vector<u16>{0, 2, 1, 2, 3, 1, 0}));
    // Only the index data changed, so exactly one dirty call for the index buffer is expected;
    // marking the vertices too would cause a needless upload.
    EXPECT_EQ(triangles.DirtyCalls, std::vector<scene::E_BUFFER_TYPE>{scene::EBT_INDEX});

    // Swapping in groups of three would break a strip, whose triangles share indices, so the
    // manipulator leaves this type as it is.
    CTestMeshBuffer strip(4, {0, 1, 2, 3}, scene::EPT_TRIANGLE_STRIP);
    manipulator->flipSurfaces(&strip);
    EXPECT_EQ(strip.getIndices()[1], 1);
    manipulator->flipSurfaces(nullptr);

    // The whole colour is replaced, alpha included. As with flipSurfaces, a null buffer is
    // accepted and ignored.
    manipulator->setVertexColors(&triangles, SColor(0x11223344u));
    for (const S3DVertex& v : triangles.vertices())
        EXPECT_EQ(v.Color, SColor(0x11223344u));
    manipulator->setVertexColors(nullptr, SColor(0u));
}

} // namespace
