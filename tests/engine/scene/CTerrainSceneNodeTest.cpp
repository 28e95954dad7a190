// The terrain node on the demo height map without drawing: heights, smoothing, levels of detail, patch indices
// without cracks, its selector, its attributes and the failures of loading.
#include "engine/io/CAttributes.h"
#include "engine/io/CFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CTerrainSceneNode.h"
#include "engine/scene/CTerrainTriangleSelector.h"
#include "engine/scene/CTriangleSelector.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/CNullDriver.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tools/content/CDemoTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace irr;
using namespace irr::scene;
using content::CDemoTerrain;

// The demo map of 65 by 65 samples, which gives 64 by 64 cells; many numbers in the tests below
// follow from that size.
const c8* const TerrainHeightMapName = "Samples/Terrain/heightmap.png";

// Runs the terrain against the null driver, so culling, the choice of levels and the building of
// indices all happen while nothing is rendered. Tests get their nodes from addTerrain, check
// loaded, and then usually animate and draw the scene before reading levels or indices, since
// drawing is what updates them.
class TerrainNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fileSystem = io::createFileSystem();
        const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
        ASSERT_TRUE(fileSystem->addZipFileArchive(archive.c_str(), true, false));
        driver = video::createNullDriver(fileSystem, core::dimension2d<s32>(64, 64));
        smgr = new (EMH_DEFAULT) CSceneManager(driver, fileSystem);
    }

    void TearDown() override
    {
        // Released in the reverse order of creation, as the manager was built on the driver and
        // both were given the file system.
        smgr->drop();
        driver->drop();
        fileSystem->drop();
    }

    //! A terrain attached to the root, loaded from file (none when file is null).
    CTerrainSceneNode* addTerrain(const c8* file = TerrainHeightMapName, E_TERRAIN_PATCH_SIZE patchSize = ETPS_17,
                                  s32 maxLOD = 5, const core::vector3df& position = core::vector3df(),
                                  const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                  s32 smoothFactor = 0)
    {
        CTerrainSceneNode* node = new (EMH_DEFAULT)
            CTerrainSceneNode(fileSystem, -1, maxLOD, patchSize, position, core::quaternion(), scale);
        smgr->getRootSceneNode()->addChild(node);
        // The root holds the only reference from here on, so the returned pointer is borrowed and
        // lasts until remove() or TearDown.
        node->drop();
        // Brings the world transform up to date at once, because several tests ask for world
        // heights or triangles without animating the scene.
        node->updateAbsolutePosition(false);
        if (file)
        {
            io::IReadFile* heightMap = fileSystem->createAndOpenFile(file);
            EXPECT_NE(heightMap, nullptr);
            if (heightMap)
            {
                // loaded keeps the result of the latest load only; a call with a null file leaves
                // it as it was.
                loaded = node->loadHeightMap(heightMap, video::SColor(255, 255, 255, 255), smoothFactor);
                heightMap->drop();
            }
        }
        return node;
    }

    // Reads a vertex height in the node's own space, before its scale and position. Vertices are
    // stored row by row, so with 65 a side the point (3, 2) is vertex 2 * 65 + 3 = 133.
    f32 gridHeight(CTerrainSceneNode* node, s32 x, s32 z)
    {
        return node->getMesh()->getMeshBuffer(0)->getPosition(static_cast<u32>(z * node->getSize() + x)).Y;
    }

    io::IFileSystem* fileSystem = nullptr;
    video::IVideoDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    bool loaded = false;
};

TEST_F(TerrainNodeTest, HeightsFollowTheMapsLightnessWithImageRowZeroAtTheFarEdge)
{
    CTerrainSceneNode* node = addTerrain();
    ASSERT_TRUE(loaded);
    const s32 size = static_cast<s32>(CDemoTerrain::HEIGHTMAP_SIZE);
    EXPECT_EQ(node->getSize(), size);
    // Patches of 17 vertices span 16 cells and share their border vertices, so 64 cells make 4
    // patches a side.
    EXPECT_EQ(node->getPatchCount(), 4);
    // Strides of 7 and 5 sample the whole grid cheaply. Row z of the grid is image row 64 - z, so
    // z = 0 must match the last image row.
    for (s32 z = 0; z < size; z += 7)
        for (s32 x = 0; x < size; x += 5)
            ASSERT_EQ(gridHeight(node, x, z),
                      static_cast<f32>(CDemoTerrain::heightAt(static_cast<u32>(x), static_cast<u32>(size - 1 - z))))
                << x << ", " << z;
    const core::aabbox3df& box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.MinEdge.X, 0.0f);
    // 65 samples enclose 64 cells of one unit each, hence 64 and not 65.
    EXPECT_FLOAT_EQ(box.MaxEdge.X, 64.0f);
    EXPECT_FLOAT_EQ(box.MaxEdge.Z, 64.0f);
}

TEST_F(TerrainNodeTest, GetHeightAnswersInWorldSpaceOnTheDrawnTriangles)
{
    // A different scale on each axis and a position off the origin expose any mix-up of axes or a
    // missing step in the way from world to grid space.
    const core::vector3df position(100.0f, -5.0f, 50.0f), scale(2.0f, 0.5f, 3.0f);
    CTerrainSceneNode* node = addTerrain(TerrainHeightMapName, ETPS_17, 5, position, scale);
    ASSERT_TRUE(loaded);
    // On grid points: the map's height scaled and moved.
    for (s32 z = 0; z < 65; z += 16)
        for (s32 x = 3; x < 65; x += 20)
            EXPECT_NEAR(node->getHeight(position.X + 2.0f * x, position.Z + 3.0f * z),
                        gridHeight(node, x, z) * 0.5f - 5.0f, 1e-3f);
    // Between grid points: on the plane of the triangle, so inside the range of the cell's corners.
    for (f32 fx : {0.25f, 0.5f, 0.8f})
        for (f32 fz : {0.1f, 0.6f})
        {
            // Several fractions inside one cell reach both of its triangles. A point on a plane
            // through three corners cannot lie above the highest or below the lowest corner.
            const s32 x = 15, z = 40;
            const f32 h = node->getHeight(position.X + 2.0f * (x + fx), position.Z + 3.0f * (z + fz));
            const f32 corners[4] = {gridHeight(node, x, z), gridHeight(node, x + 1, z), gridHeight(node, x, z + 1),
                                    gridHeight(node, x + 1, z + 1)};
            EXPECT_GE(h, *std::min_element(corners, corners + 4) * 0.5f - 5.0f - 1e-3f);
            EXPECT_LE(h, *std::max_element(corners, corners + 4) * 0.5f - 5.0f + 1e-3f);
        }
    // The middle of cell (x, z) on the diagonal is the mean of the diagonal's ends.
    EXPECT_NEAR(node->getHeight(position.X + 2.0f * 30.5f, position.Z + 3.0f * 20.5f),
                0.5f * (gridHeight(node, 30, 20) + gridHeight(node, 31, 21)) * 0.5f - 5.0f, 1e-3f);
    // Outside the ground the answer is -FLT_MAX. The first point is one unit before the left edge;
    // the second is half a unit past the far edge, which is at 50 + 3 * 64 = 242.
    EXPECT_EQ(node->getHeight(position.X - 1.0f, position.Z + 1.0f), -FLT_MAX);
    EXPECT_EQ(node->getHeight(position.X + 1.0f, position.Z + 3.0f * 64.0f + 0.5f), -FLT_MAX);
    const core::vector3df centre = node->getTerrainCenter();
    // Half of the 64 cells times the scale: 32 * 2 = 64 along X and 32 * 3 = 96 along Z.
    EXPECT_FLOAT_EQ(centre.X, position.X + 64.0f);
    EXPECT_FLOAT_EQ(centre.Z, position.Z + 96.0f);
}

TEST_F(TerrainNodeTest, SmoothingFlattensPeaksAndKeepsTheBorder)
{
    // The two terrains differ only in the number of smoothing passes, 0 against 4, so each height
    // can be compared point by point.
    CTerrainSceneNode* rough = addTerrain(TerrainHeightMapName, ETPS_17, 5, core::vector3df(), {1, 1, 1}, 0);
    CTerrainSceneNode* smooth = addTerrain(TerrainHeightMapName, ETPS_17, 5, core::vector3df(), {1, 1, 1}, 4);
    ASSERT_TRUE(loaded);
    f32 roughPeak = 0.0f, smoothPeak = 0.0f;
    for (s32 z = 0; z < 65; ++z)
        for (s32 x = 0; x < 65; ++x)
        {
            roughPeak = std::max(roughPeak, gridHeight(rough, x, z));
            smoothPeak = std::max(smoothPeak, gridHeight(smooth, x, z));
            // Samples on the border are not smoothed, so they must be equal exactly and not just
            // closely.
            if (x == 0 || z == 0 || x == 64 || z == 64)
            {
                ASSERT_EQ(gridHeight(rough, x, z), gridHeight(smooth, x, z));
            }
        }
    EXPECT_LT(smoothPeak, roughPeak);
    // Four passes may lower the highest peak, but by less than a fifth, so smoothing does not wash
    // the hills away.
    EXPECT_GT(smoothPeak, 0.8f * roughPeak);

    // A count from a scene file is cut to 256 passes instead of stalling the load.
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    attributes->addString("Heightmap", TerrainHeightMapName);
    attributes->addInt("SmoothFactor", 2000000000);
    CTerrainSceneNode* flat = addTerrain(nullptr);
    flat->deserializeAttributes(attributes);
    // Cleared first, so the count read back can only come from what the node itself writes.
    attributes->clear();
    flat->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsInt("SmoothFactor"), 256);
    attributes->drop();
    // The ground was loaded by deserializing, as this node was made without a file.
    EXPECT_EQ(flat->getSize(), 65);
}

TEST_F(TerrainNodeTest, LevelsOfDetailAreCutToWhatThePatchSizeAllows)
{
    struct SCase
    {
        E_TERRAIN_PATCH_SIZE PatchSize;
        s32 Requested;
        s32 Expected;
    };
    // A patch of 2^n + 1 vertices can halve its grid n times and so has n + 1 levels: ETPS_9 has 8
    // cells, steps of 1, 2, 4 and 8, and thus 4 levels. Larger requests are cut to that number,
    // and requests below 1 are raised to 1.
    const SCase cases[] = {{ETPS_9, 10, 4}, {ETPS_17, 5, 5}, {ETPS_17, 9, 5},  {ETPS_33, 3, 3},
                           {ETPS_65, 7, 7}, {ETPS_129, 20, 8}, {ETPS_17, 0, 1}, {ETPS_17, -4, 1}};
    for (const SCase& c : cases)
    {
        CTerrainSceneNode* node = addTerrain(nullptr, c.PatchSize, c.Requested);
        EXPECT_EQ(node->getMaxLOD(), c.Expected) << c.PatchSize << " " << c.Requested;
        node->remove();
    }
}

TEST_F(TerrainNodeTest, PatchIndicesHalveTheGridPerLevelAndRefuseWhatIsNotThere)
{
    CTerrainSceneNode* node = addTerrain();
    ASSERT_TRUE(loaded);
    core::array<u32> indices;
    for (s32 lod = 0; lod < 5; ++lod)
    {
        // The cells along a side go 16, 8, 4, 2, 1, and each cell takes two triangles or six
        // indices, so the count falls from 1536 to 6.
        const s32 cells = 16 >> lod;
        EXPECT_EQ(node->getIndicesForPatch(indices, 2, 1, lod), cells * cells * 6) << lod;
        for (u32 i = 0; i < indices.size(); ++i)
        {
            // Every index lies in patch (2, 1) on the level's grid.
            const s32 x = static_cast<s32>(indices[i] % 65), z = static_cast<s32>(indices[i] / 65);
            // Patch (2, 1) starts at vertex (32, 16) and is 16 cells wide. Both ends are included,
            // because neighbouring patches share their border vertices.
            ASSERT_TRUE(x >= 32 && x <= 48 && z >= 16 && z <= 32) << x << ", " << z;
            // A level uses only each (1 << lod)th vertex: at level 3 the columns are 32, 40 and
            // 48.
            ASSERT_EQ((x - 32) % (1 << lod), 0);
            ASSERT_EQ((z - 16) % (1 << lod), 0);
        }
    }
    // Patches run from 0 to 3 on each axis and levels from 0 to 4, so each of these three calls is
    // just out of range.
    EXPECT_EQ(node->getIndicesForPatch(indices, 4, 0, 0), -1);
    EXPECT_EQ(node->getIndicesForPatch(indices, 0, -1, 0), -1);
    EXPECT_EQ(node->getIndicesForPatch(indices, 0, 0, 5), -1);
    // The array still held six indices from level 4, so a refused call has to empty it and not
    // merely return -1.
    EXPECT_TRUE(indices.empty());
}

TEST_F(TerrainNodeTest, NearPatchesGetFineLevelsFarOnesCoarseAndHiddenOnesNone)
{
    // Scaled by 4 the ground is 256 units wide, enough for the distance to patches to differ
    // within one view.
    CTerrainSceneNode* node = addTerrain(TerrainHeightMapName, ETPS_17, 5, core::vector3df(),
                                         core::vector3df(4.0f, 1.0f, 4.0f));
    ASSERT_TRUE(loaded);
    // Standing over patch (0, 0), looking across the terrain to its far corner.
    ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(8.0f, 300.0f, 8.0f), core::vector3df(256.0f, 0.0f, 256.0f));
    // Animating brings the nodes' transforms up to date, and drawAll then lets the terrain choose
    // its levels for the active camera.
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    core::array<s32> lods;
    // One entry for each of the 4 by 4 patches.
    ASSERT_EQ(node->getCurrentLODOfPatches(lods), 16);
    EXPECT_LT(lods[0 * 4 + 1], lods[3 * 4 + 3]);
    // Levels count up from the finest, 0, so the coarsest of five is 4.
    EXPECT_EQ(lods[3 * 4 + 3], node->getMaxLOD() - 1);
    // Kept for comparison with the far view, because the next draw replaces the node's count.
    const u32 nearIndices = node->getIndexCount();
    EXPECT_GT(nearIndices, 0u);
    // -1 stands for a patch that is not drawn; other values are levels.
    for (u32 i = 0; i < lods.size(); ++i)
        EXPECT_GE(lods[i], -1);

    // Far away, every patch is coarse: fewer triangles for the same view.
    camera->setPosition(core::vector3df(-900.0f, 1100.0f, -900.0f));
    camera->setTarget(core::vector3df(128.0f, 0.0f, 128.0f));
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    node->getCurrentLODOfPatches(lods);
    // This also shows that the whole terrain is in view, since a hidden patch would report -1.
    for (u32 i = 0; i < lods.size(); ++i)
        EXPECT_EQ(lods[i], node->getMaxLOD() - 1) << i;
    EXPECT_LT(node->getIndexCount(), nearIndices);

    // Scaled up eight times, the same far view sees finer detail again: the distances follow the scale.
    const f64 before = node->getLODDistance(0);
    // The X and Z scales go from 4 to 32, a factor of 8, and the distance that limits level 0 must
    // grow by the same factor.
    node->setScale(core::vector3df(32.0f, 1.0f, 32.0f));
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    EXPECT_DOUBLE_EQ(node->getLODDistance(0), 8.0 * before);
    node->getCurrentLODOfPatches(lods);
    // Counts the patches that are drawn and finer than the coarsest, leaving out the hidden ones
    // at -1.
    const s32 finer = static_cast<s32>(std::count_if(lods.const_pointer(), lods.const_pointer() + lods.size(),
                                                      [&](s32 lod) { return lod >= 0 && lod < node->getMaxLOD() - 1; }));
    EXPECT_GT(finer, 0);
    node->setScale(core::vector3df(4.0f, 1.0f, 4.0f));

    // Looking away from the terrain: no patch is drawn.
    camera->setPosition(core::vector3df(128.0f, 50.0f, -20.0f));
    camera->setTarget(core::vector3df(128.0f, 50.0f, -200.0f));
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    node->getCurrentLODOfPatches(lods);
    for (u32 i = 0; i < lods.size(); ++i)
        EXPECT_EQ(lods[i], -1) << i;
    // Drawing with no patch in view must also reset the index count, not keep the one from the
    // last visible frame.
    EXPECT_EQ(node->getIndexCount(), 0u);
}

TEST_F(TerrainNodeTest, SmallCameraMovesKeepTheLevelsUntilTheDeltaIsPassed)
{
    CTerrainSceneNode* node = addTerrain();
    ASSERT_TRUE(loaded);
    ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(32.0f, 200.0f, 20.0f), core::vector3df(32.0f, 0.0f, 32.0f));
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    core::array<s32> lods;
    node->getCurrentLODOfPatches(lods);
    // From 200 units up this patch is at its coarsest, so a forced finer level can be told apart
    // from a newly computed one.
    ASSERT_EQ(lods[0], 4);
    node->setLODOfPatch(0, 0, 2);
    node->getCurrentLODOfPatches(lods);
    EXPECT_EQ(lods[0], 2);
    // A move below the delta (the view's direction kept) keeps the forced level; a longer one renews all levels.
    const auto moveTo = [&](f32 x, f32 z) {
        camera->setPosition(core::vector3df(x, 200.0f, z));
        // The target keeps the first camera's offset of (0, -200, 12), so the direction of view
        // stays the same and only the distance moved can trigger an update.
        camera->setTarget(core::vector3df(x, 0.0f, z + 12.0f));
        smgr->getRootSceneNode()->OnAnimate(0);
        smgr->drawAll();
        node->getCurrentLODOfPatches(lods);
    };
    // Two units along X, which is less than the delta, so the forced 2 stays.
    moveTo(34.0f, 20.0f);
    EXPECT_EQ(lods[0], 2);
    // The camera is now 20 units from where the levels were last computed, which passes the delta
    // and replaces the forced 2 with 4.
    moveTo(32.0f, 40.0f);
    EXPECT_EQ(lods[0], 4);
    // Turning past the rotation delta renews them too.
    node->setLODOfPatch(0, 0, 1);
    // The position stays and only the target moves: its offset along Z grows from 12 to 40 at a
    // height of 200, which tilts the view by about 8 degrees.
    camera->setTarget(core::vector3df(32.0f, 0.0f, 80.0f));
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    node->getCurrentLODOfPatches(lods);
    EXPECT_EQ(lods[0], 4);
}

TEST_F(TerrainNodeTest, MixedLevelsLeaveNoCracks)
{
    CTerrainSceneNode* node = addTerrain();
    ASSERT_TRUE(loaded);
    // The camera looks almost straight down from high up, so that all 16 patches are in view and
    // none is left out of the index list.
    smgr->addCameraSceneNode(nullptr, core::vector3df(32.0f, 400.0f, 32.0f), core::vector3df(32.0f, 0.0f, 33.0f));
    // A first frame has to be drawn before levels are forced: it settles the camera's position,
    // and the next draw then sees no movement that would overwrite them.
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    // Neighbours of every pair of levels; forced levels stay while the camera stands still.
    const s32 levels[4][4] = {{4, 3, 2, 4}, {1, 0, 0, 3}, {2, 0, 1, 4}, {4, 2, 3, 0}};
    for (s32 z = 0; z < 4; ++z)
        for (s32 x = 0; x < 4; ++x)
            node->setLODOfPatch(x, z, levels[z][x]);
    // Draws again without moving the camera, which builds the index list from the forced levels.
    smgr->drawAll();
    core::array<s32> lods;
    node->getCurrentLODOfPatches(lods);
    // Entry 5 is patch (1, 1) and entry 3 a corner patch. Together they confirm that the forced
    // levels survived the draw.
    ASSERT_EQ(lods[5], 0);
    ASSERT_EQ(lods[3], 4);

    // Every edge inside the terrain must be shared by exactly two triangles, or the ground would show a crack
    // there; edges on the terrain's rim belong to one.
    const core::array<u32>& drawn = node->getDrawnIndices();
    ASSERT_GT(drawn.size(), 0u);
    ASSERT_EQ(drawn.size() % 3, 0u);
    // Counts how many triangles use each edge. Ends are stored smaller first, so the edge from 66
    // to 1 and the one from 1 to 66 fall on the same key.
    std::map<std::pair<u32, u32>, int> edges;
    for (u32 i = 0; i < drawn.size(); i += 3)
        for (u32 k = 0; k < 3; ++k)
        {
            const u32 a = drawn[i + k], b = drawn[i + (k + 1) % 3];
            // Where a seam is stitched, corners can fold onto one another; a triangle that
            // collapses this way must be left out of the list.
            ASSERT_NE(a, b) << "degenerate triangle " << i / 3;
            ++edges[std::make_pair(std::min(a, b), std::max(a, b))];
        }
    // An edge is on the rim when both ends lie in the same outermost row or column: vertices 0 and
    // 65 are both in column 0. Comparing each end alone would wrongly accept an edge cutting
    // across a corner, such as 1 to 65.
    const auto onRim = [](u32 a, u32 b) {
        const u32 ax = a % 65, az = a / 65, bx = b % 65, bz = b / 65;
        return (ax == bx && (ax == 0 || ax == 64)) || (az == bz && (az == 0 || az == 64));
    };
    // If a coarse patch kept one long edge beside two short ones of its finer neighbour, all three
    // would be counted once instead of twice and fail here.
    for (const auto& edge : edges)
        ASSERT_EQ(edge.second, onRim(edge.first.first, edge.first.second) ? 1 : 2)
            << edge.first.first << " - " << edge.first.second;
    // The stitched list covers the same ground as the patches at their levels: no fewer triangles than that sum
    // less the ones folded away at the seams.
    s32 unstitched = 0;
    core::array<u32> indices;
    for (s32 z = 0; z < 4; ++z)
        for (s32 x = 0; x < 4; ++x)
            unstitched += node->getIndicesForPatch(indices, x, z, levels[z][x]);
    EXPECT_LT(static_cast<s32>(drawn.size()), unstitched);
    // A loose lower bound: stitching folds away triangles along the seams only, so more than half
    // of the sum must remain.
    EXPECT_GT(static_cast<s32>(drawn.size()), unstitched / 2);
}

TEST_F(TerrainNodeTest, LoadFailuresLogAndLeaveTheTerrainAsItWas)
{
    test::CCaptureLogger logger;
    // The printer keeps pointing at this local logger, so the default one has to be restored
    // before the test returns.
    os::Printer::setLogger(&logger);
    struct SCase
    {
        const c8* File;
        const c8* Message;
    };
    // The first file is not an image at all, while the second is one but has too few pixels for a
    // patch of 17 by 17.
    const SCase cases[] = {{"Samples/Meshes/crate.obj", "Unable to load heightmap."},
                           {"Samples/Meshes/crate.png", "Height map is smaller than one terrain patch."}};
    // A good terrain is loaded first, so that each failure can be seen to leave its size and
    // patches alone.
    CTerrainSceneNode* node = addTerrain();
    ASSERT_TRUE(loaded);
    for (const SCase& c : cases)
    {
        // Emptied for each case, so that exactly one message has to come from this load.
        logger.entries.clear();
        io::IReadFile* file = fileSystem->createAndOpenFile(c.File);
        ASSERT_NE(file, nullptr) << c.File;
        EXPECT_FALSE(node->loadHeightMap(file));
        file->drop();
        ASSERT_EQ(logger.entries.size(), 1u) << c.File;
        EXPECT_EQ(logger.entries[0].text, c.Message);
        EXPECT_EQ(logger.entries[0].hint, c.File);
        EXPECT_EQ(logger.entries[0].level, ELL_ERROR);
        EXPECT_EQ(node->getSize(), 65);
        EXPECT_EQ(node->getPatchCount(), 4);
    }
    // A null file is refused as well and must not crash.
    EXPECT_FALSE(node->loadHeightMap(nullptr));

    // A grey map of 2050 pixels a side, run-length coded, is refused before its vertices are made.
    std::vector<u8> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x08, 0x02, 0x08, 24, 0x20};
    for (u32 left = 2050u * 2050u; left > 0;)
    {
        // A packet covers at most 128 equal pixels, and its first byte is 0x80 plus the run less
        // one: 0xFF for a full run. The 4,202,500 pixels take 32,833 packets, the last with 4
        // pixels and a first byte of 0x83, so the file stays near 131 KB.
        const u32 run = std::min(left, 128u);
        tga.insert(tga.end(), {static_cast<u8>(0x80 | (run - 1)), 90, 90, 90});
        left -= run;
    }
    // The final false leaves the memory with the vector, which therefore has to live longer than
    // the file object.
    io::IReadFile* huge = fileSystem->createMemoryReadFile(tga.data(), static_cast<s32>(tga.size()), "huge.tga", false);
    ASSERT_NE(huge, nullptr);
    logger.entries.clear();
    EXPECT_FALSE(node->loadHeightMap(huge));
    huge->drop();
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].text, "Height map is too large for a terrain.");
    // The old ground of 65 samples a side is still there after the oversized map was refused.
    EXPECT_EQ(node->getSize(), 65);
    os::Printer::restoreDefaultLogger();
}

TEST_F(TerrainNodeTest, SelectorHandsOutTheLevelsTrianglesPatchByPatch)
{
    const core::vector3df position(10.0f, 0.0f, -20.0f);
    CTerrainSceneNode* node = addTerrain(TerrainHeightMapName, ETPS_17, 5, position);
    ASSERT_TRUE(loaded);
    // Room to spare for full detail, which is 16 patches of 16 * 16 * 2 triangles, 8192 in all.
    std::vector<core::triangle3df> out(20000);
    s32 count = 0;

    // Full detail: the same triangles as the plain selector over the terrain's mesh.
    CTerrainTriangleSelector full(node, 0);
    CTriangleSelector plain(node->getMesh(), node);
    EXPECT_EQ(full.getTriangleCount(), 16 * 16 * 16 * 2);
    ASSERT_EQ(full.getTriangleCount(), plain.getTriangleCount());
    // Turns a triangle into its nine coordinates, which a set can order. Comparing sets ignores
    // the order in which the two selectors hand out triangles, but the order of corners within
    // each triangle still has to agree.
    const auto key = [](const core::triangle3df& t) {
        return std::vector<f32>{t.pointA.X, t.pointA.Y, t.pointA.Z, t.pointB.X, t.pointB.Y,
                                t.pointB.Z, t.pointC.X, t.pointC.Y, t.pointC.Z};
    };
    std::set<std::vector<f32>> mine, theirs;
    full.getTriangles(out.data(), static_cast<s32>(out.size()), count);
    // The count must be checked before the loop, as it decides how much of the array is valid.
    ASSERT_EQ(count, full.getTriangleCount());
    for (s32 i = 0; i < count; ++i)
        mine.insert(key(out[static_cast<size_t>(i)]));
    plain.getTriangles(out.data(), static_cast<s32>(out.size()), count);
    for (s32 i = 0; i < count; ++i)
        theirs.insert(key(out[static_cast<size_t>(i)]));
    EXPECT_TRUE(mine == theirs);

    // Coarser levels: four times fewer triangles a level; beyond the last level, the last level.
    EXPECT_EQ(CTerrainTriangleSelector(node, 2).getTriangleCount(), 16 * 4 * 4 * 2);
    // Level 9 does not exist and is taken as level 4, where each patch is a single cell of two
    // triangles.
    EXPECT_EQ(CTerrainTriangleSelector(node, 9).getTriangleCount(), 16 * 2);

    // A small box over patch (1, 2) in world space: only that patch's triangles, all inside its box.
    const core::aabbox3df patchBox = node->getBoundingBox(1, 2);
    // Relative to the terrain the box spans 20 to 22 along X and 36 to 38 along Z, well inside
    // patch (1, 2), which covers 16 to 32 and 32 to 48.
    const core::aabbox3df query(position + core::vector3df(20.0f, -10.0f, 36.0f),
                                position + core::vector3df(22.0f, 300.0f, 38.0f));
    full.getTriangles(out.data(), static_cast<s32>(out.size()), count, query);
    // The whole patch is returned, not just the triangles touching the box: patches are the unit
    // of selection.
    EXPECT_EQ(count, 16 * 16 * 2);
    for (s32 i = 0; i < count; ++i)
        ASSERT_TRUE(patchBox.isPointInside(out[static_cast<size_t>(i)].pointA));

    // A vertical line meets one of the handed-out triangles at the ground height.
    const f32 x = position.X + 41.3f, z = position.Z + 17.6f;
    // At 41.3 and 17.6 from the terrain's corner the line passes through patch (2, 1) alone, away
    // from any patch border.
    const core::line3df line(x, 500.0f, z, x, -500.0f, z);
    full.getTriangles(out.data(), static_cast<s32>(out.size()), count, line);
    EXPECT_EQ(count, 16 * 16 * 2);
    bool hit = false;
    for (s32 i = 0; i < count && !hit; ++i)
    {
        // Barycentric weights of (x, z) in the triangle seen from above; inside, the height on its plane.
        const core::triangle3df& t = out[static_cast<size_t>(i)];
        const f32 d = (t.pointB.Z - t.pointC.Z) * (t.pointA.X - t.pointC.X) +
                      (t.pointC.X - t.pointB.X) * (t.pointA.Z - t.pointC.Z);
        // Seen from above, such a triangle has no area, and dividing by d would be meaningless.
        if (d == 0.0f)
            continue;
        const f32 wa = ((t.pointB.Z - t.pointC.Z) * (x - t.pointC.X) + (t.pointC.X - t.pointB.X) * (z - t.pointC.Z)) / d;
        const f32 wb = ((t.pointC.Z - t.pointA.Z) * (x - t.pointC.X) + (t.pointA.X - t.pointC.X) * (z - t.pointC.Z)) / d;
        const f32 wc = 1.0f - wa - wb;
        // With no negative weight the point is inside the triangle, and the same weights blend the
        // corner heights into the height on its plane.
        if (wa >= 0.0f && wb >= 0.0f && wc >= 0.0f)
            hit = std::fabs(wa * t.pointA.Y + wb * t.pointB.Y + wc * t.pointC.Y - node->getHeight(x, z)) < 1e-3f;
    }
    EXPECT_TRUE(hit);
    // Small arrays are filled and no further.
    full.getTriangles(out.data(), 7, count);
    // The capacity is a hard limit even though thousands of triangles match.
    EXPECT_EQ(count, 7);
    CTerrainTriangleSelector none(nullptr, 0);
    // A selector without a terrain is valid and simply has nothing to hand out.
    EXPECT_EQ(none.getTriangleCount(), 0);
}

TEST_F(TerrainNodeTest, AttributesCarryTheHeightMapAndTextureScales)
{
    CTerrainSceneNode* source = addTerrain(TerrainHeightMapName, ETPS_17, 5, core::vector3df(), {1, 1, 1}, 2);
    ASSERT_TRUE(loaded);
    // Different scales for the two coordinate sets show whether they get swapped on the way
    // through the attributes.
    source->scaleTexture(4.0f, 16.0f);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    source->serializeAttributes(attributes);
    EXPECT_EQ(std::string(attributes->getAttributeAsString("Heightmap").c_str()), TerrainHeightMapName);
    EXPECT_EQ(attributes->getAttributeAsInt("SmoothFactor"), 2);

    CTerrainSceneNode* copy = addTerrain(nullptr);
    copy->deserializeAttributes(attributes);
    // Released before the checks, so the copy has to work from values it has already taken over.
    attributes->drop();
    ASSERT_EQ(copy->getSize(), 65);
    // A stride of 97 in rows of 65 moves 32 columns along each time, so the samples do not stay in
    // one column.
    for (s32 i = 0; i < 65 * 65; i += 97)
    {
        const IMeshBuffer* a = source->getMesh()->getMeshBuffer(0);
        const IMeshBuffer* b = copy->getMesh()->getMeshBuffer(0);
        ASSERT_EQ(a->getPosition(static_cast<u32>(i)), b->getPosition(static_cast<u32>(i)));
        ASSERT_EQ(a->getTCoords(static_cast<u32>(i), 0), b->getTCoords(static_cast<u32>(i), 0));
        ASSERT_EQ(a->getTCoords(static_cast<u32>(i), 1), b->getTCoords(static_cast<u32>(i), 1));
    }
    // Vertex (64, 0) is the texture's right edge at its bottom: (1, 1) times the scales.
    const IMeshBuffer* buffer = copy->getMesh()->getMeshBuffer(0);
    // Vertex 64 is the last one of grid row 0, which is the bottom row of the image.
    EXPECT_EQ(buffer->getTCoords(64, 0), core::vector2df(4.0f, 4.0f));
    EXPECT_EQ(buffer->getTCoords(64, 1), core::vector2df(16.0f, 16.0f));
    copy->scaleTexture(2.0f);
    // With a single argument the second set takes the first one's scale, replacing the 16 set
    // earlier.
    EXPECT_EQ(buffer->getTCoords(64, 1), core::vector2df(2.0f, 2.0f));
}

TEST_F(TerrainNodeTest, CloneKeepsTheGroundLevelsAndSettingsAfterTheOriginalIsGone)
{
    CTerrainSceneNode* source =
        addTerrain(TerrainHeightMapName, ETPS_33, 3, core::vector3df(10.0f, -5.0f, 20.0f), {2.0f, 0.5f, 3.0f}, 2);
    ASSERT_TRUE(loaded);
    source->setName("hills");
    source->scaleTexture(4.0f, 8.0f);
    // A distance set by hand must be carried over by the copy; one worked out anew from the scale
    // would lose it.
    ASSERT_TRUE(source->overrideLODDistance(1, 150.0));
    source->setMaterialFlag(video::EMF_LIGHTING, false);
    source->setCameraMovementDelta(1.0f);

    // The levels the original chooses for a camera, to compare with the copy's for the same camera.
    ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(20.0f, 80.0f, 30.0f), core::vector3df(100.0f, 0.0f, 150.0f));
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    core::array<s32> sourceLODs;
    source->getCurrentLODOfPatches(sourceLODs);
    // A copy by value, because getDrawnIndices refers to the node's own array and the node is
    // freed below.
    const core::array<u32> sourceIndices = source->getDrawnIndices();
    ASSERT_FALSE(sourceIndices.empty());

    // The ground covers 10 to 138 along X and 20 to 212 along Z. The probes fall between grid
    // rows, the last close to the right edge, so their heights come from interpolation.
    const core::vector3df probes[] = {{30.0f, 0.0f, 40.0f}, {100.0f, 0.0f, 150.0f}, {137.3f, 0.0f, 201.9f}};
    std::vector<f32> heights;
    for (const core::vector3df& p : probes)
        heights.push_back(source->getHeight(p.X, p.Z));
    // The vertices are saved by value for the same reason as the indices: the original's mesh goes
    // with it.
    std::vector<video::S3DVertex2TCoords> vertices;
    const IMeshBuffer* sourceBuffer = source->getMesh()->getMeshBuffer(0);
    for (u32 i = 0; i < sourceBuffer->getVertexCount(); ++i)
        vertices.push_back(static_cast<const video::S3DVertex2TCoords*>(sourceBuffer->getVertices())[i]);
    io::CAttributes* sourceAttributes = new (EMH_DEFAULT) io::CAttributes();
    source->serializeAttributes(sourceAttributes);

    ISceneNode* cloned = source->clone();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getReferenceCount(), 1);
    // The copy starts outside the scene, with its only reference owned by the caller.
    EXPECT_EQ(cloned->getParent(), nullptr);
    ASSERT_EQ(cloned->getType(), ESNT_TERRAIN);
    // The original goes before the copy is used: nothing of the copy may lean on it.
    source->remove();
    smgr->getRootSceneNode()->addChild(cloned);
    // addChild took its own reference, so the one from clone can be released while the pointer
    // stays usable.
    cloned->drop();
    auto* copy = static_cast<CTerrainSceneNode*>(cloned);

    EXPECT_EQ(std::string(copy->getName()), "hills");
    EXPECT_EQ(copy->getPatchSize(), ETPS_33);
    EXPECT_EQ(copy->getMaxLOD(), 3);
    EXPECT_EQ(copy->getSize(), 65);
    EXPECT_EQ(copy->getPatchCount(), 2);
    EXPECT_DOUBLE_EQ(copy->getLODDistance(1), 150.0);
    EXPECT_FALSE(copy->getMaterial(0)->getFlag(video::EMF_LIGHTING));
    const IMeshBuffer* copyBuffer = copy->getMesh()->getMeshBuffer(0);
    ASSERT_EQ(copyBuffer->getVertexCount(), vertices.size());
    const auto* copied = static_cast<const video::S3DVertex2TCoords*>(copyBuffer->getVertices());
    // Compares field by field and exactly, as the vertices should be copied and not computed
    // again.
    for (u32 i = 0; i < vertices.size(); ++i)
    {
        ASSERT_EQ(copied[i].Pos, vertices[i].Pos) << i;
        ASSERT_EQ(copied[i].Normal, vertices[i].Normal) << i;
        ASSERT_EQ(copied[i].TCoords, vertices[i].TCoords) << i;
        ASSERT_EQ(copied[i].TCoords2, vertices[i].TCoords2) << i;
    }

    // The copy was only just attached; its world transform has to be current before getHeight is
    // asked for world heights.
    smgr->getRootSceneNode()->OnAnimate(0);
    for (size_t i = 0; i < heights.size(); ++i)
        EXPECT_FLOAT_EQ(copy->getHeight(probes[i].X, probes[i].Z), heights[i]) << i;
    smgr->drawAll();
    core::array<s32> copyLODs;
    copy->getCurrentLODOfPatches(copyLODs);
    ASSERT_EQ(copyLODs.size(), sourceLODs.size());
    // The camera has not moved since the original was drawn, so the same distances must lead to
    // the same levels and, below, to the same indices in the same order.
    for (u32 i = 0; i < copyLODs.size(); ++i)
        EXPECT_EQ(copyLODs[i], sourceLODs[i]) << i;
    ASSERT_EQ(copy->getDrawnIndices().size(), sourceIndices.size());
    for (u32 i = 0; i < sourceIndices.size(); ++i)
        ASSERT_EQ(copy->getDrawnIndices()[i], sourceIndices[i]) << i;

    io::CAttributes* copyAttributes = new (EMH_DEFAULT) io::CAttributes();
    copy->serializeAttributes(copyAttributes);
    // Reads each attribute as a string, so that numbers, vectors and names can share one
    // comparison.
    for (const c8* name : {"Heightmap", "TextureScale1", "TextureScale2", "SmoothFactor", "Position", "Scale"})
        EXPECT_EQ(std::string(copyAttributes->getAttributeAsString(name).c_str()),
                  std::string(sourceAttributes->getAttributeAsString(name).c_str()))
            << name;
    copyAttributes->drop();
    sourceAttributes->drop();

    // The copy keeps choosing levels of its own as the camera moves.
    camera->setPosition(core::vector3df(-900.0f, 900.0f, -900.0f));
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    copy->getCurrentLODOfPatches(copyLODs);
    for (u32 i = 0; i < copyLODs.size(); ++i)
        EXPECT_EQ(copyLODs[i], 2) << i;
}

// A terrain selector reads its terrain without holding it, so the copy of a terrain gets one of its own at the same
// level: with the original removed and freed, the copy's selector hands out the copy's triangles where the copy
// stands, and a ball dropped there lands on them.
TEST_F(TerrainNodeTest, CloneBuildsItsOwnTerrainSelectorThatOutlivesTheOriginal)
{
    CTerrainSceneNode* source = addTerrain(TerrainHeightMapName, ETPS_17, 5, core::vector3df(10.0f, -5.0f, 20.0f));
    ASSERT_TRUE(loaded);
    ITriangleSelector* sourceSelector = smgr->createTerrainTriangleSelector(source, 1);
    ASSERT_NE(sourceSelector, nullptr);
    source->setTriangleSelector(sourceSelector);
    // The node holds the selector from here on, which is why removing the node later also frees
    // it.
    sourceSelector->drop();

    ISceneNode* cloned = source->clone();
    ASSERT_NE(cloned, nullptr);
    ITriangleSelector* selector = cloned->getTriangleSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_NE(selector, source->getTriangleSelector());
    // A count of one means that the copy is the sole owner, and the new selector is not shared
    // with the original.
    EXPECT_EQ(selector->getReferenceCount(), 1);
    // The root held the original and the original its selector: both are freed here.
    source->remove();

    // Put well away from where the original stood (its 64 units wide): triangles there can only be the copy's.
    const core::vector3df place(300.0f, 40.0f, -200.0f);
    cloned->setPosition(place);
    smgr->getRootSceneNode()->addChild(cloned);
    cloned->drop();
    // No frame is drawn in this test, so the world transform is updated by hand before the
    // selector is asked for triangles.
    cloned->updateAbsolutePosition(false);
    auto* copy = static_cast<CTerrainSceneNode*>(cloned);

    // The same level as the original's: every triangle as a selector built for the copy at that level gives it.
    CTerrainTriangleSelector fresh(copy, 1);
    // Level 1 halves the 16 cells of a patch side to 8, which makes 2048 triangles over the 16
    // patches.
    ASSERT_EQ(selector->getTriangleCount(), 16 * 8 * 8 * 2);
    ASSERT_EQ(fresh.getTriangleCount(), selector->getTriangleCount());
    std::vector<core::triangle3df> mine(static_cast<size_t>(selector->getTriangleCount()));
    std::vector<core::triangle3df> expected(mine.size());
    s32 count = 0, expectedCount = 0;
    selector->getTriangles(mine.data(), static_cast<s32>(mine.size()), count);
    fresh.getTriangles(expected.data(), static_cast<s32>(expected.size()), expectedCount);
    ASSERT_EQ(count, expectedCount);
    // Both selectors are of the same kind, at the same level and on the same terrain, so even the
    // order of triangles has to match.
    for (s32 i = 0; i < count; ++i)
    {
        const core::triangle3df& a = mine[static_cast<size_t>(i)];
        const core::triangle3df& b = expected[static_cast<size_t>(i)];
        ASSERT_TRUE(a.pointA == b.pointA && a.pointB == b.pointB && a.pointC == b.pointC) << i;
    }
    const core::aabbox3df& box = copy->getTransformedBoundingBox();
    EXPECT_GE(box.MinEdge.X, place.X - 1e-3f);
    // The first and last triangles stand for both ends of the list; the original's ground ended at
    // x = 74, far from the copy's start at 300.
    EXPECT_TRUE(box.isPointInside(mine.front().pointA));
    EXPECT_TRUE(box.isPointInside(mine.back().pointC));

    // A ball dropped by gravity over the copy lands on its ground, right below where it started.
    const core::vector3df start(place.X + 30.5f, place.Y + 400.0f, place.Z + 27.25f);
    const core::vector3df radius(1.0f, 1.0f, 1.0f);
    core::triangle3df touched;
    // A starting height of 1e9 lies far outside the terrain's box, so the check below fails if no
    // contact point is written.
    core::vector3df hit(0.0f, 1e9f, 0.0f);
    bool falling = true;
    // The velocity is zero and gravity alone pulls the ball down by 800, twice its starting height
    // over the copy's origin, so it is sure to reach the ground.
    const core::vector3df end = smgr->getSceneCollisionManager()->getCollisionResultPosition(
        selector, start, radius, core::vector3df(), touched, hit, falling, 0.0005f,
        core::vector3df(0.0f, -800.0f, 0.0f));
    // falling started as true, so false means that the ball was stopped by the ground.
    EXPECT_FALSE(falling);
    EXPECT_TRUE(box.isPointInside(hit)) << hit.X << " " << hit.Y << " " << hit.Z;
    // The contact point is on the surface of the ball and so at most one radius to the side of its
    // centre.
    EXPECT_LE(core::vector2df(hit.X - start.X, hit.Z - start.Z).getLength(), radius.X + 1e-3f);
    EXPECT_GT(end.Y, hit.Y);
    // The ball's centre rests above the contact point, but by less than its diameter; a larger gap
    // would mean it stopped in the air.
    EXPECT_LT(end.Y, hit.Y + 2.0f * radius.Y);
    // Resting on a slope it slides a little, no more.
    EXPECT_LE(core::vector2df(end.X - start.X, end.Z - start.Z).getLength(), radius.X);
}

// Only a terrain selector made for the terrain being copied is rebuilt; any other selector is shared by the copy.
TEST_F(TerrainNodeTest, CloneSharesSelectorsThatAreNotItsOwnTerrains)
{
    CTerrainSceneNode* source = addTerrain();
    ASSERT_TRUE(loaded);
    // A second terrain next to the first, so a terrain selector can be made that belongs to
    // another node.
    CTerrainSceneNode* other = addTerrain(TerrainHeightMapName, ETPS_17, 5, core::vector3df(100.0f, 0.0f, 0.0f));
    ASSERT_TRUE(loaded);
    ITriangleSelector* plain = smgr->createTriangleSelector(source->getMesh(), source);
    ITriangleSelector* othersTerrain = smgr->createTerrainTriangleSelector(other, 0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(othersTerrain, nullptr);
    // The null case comes last and also covers replacing a selector that was already set.
    const std::pair<const char*, ITriangleSelector*> cases[] = {
        {"mesh selector", plain}, {"another terrain's", othersTerrain}, {"none", nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        ITriangleSelector* shared = c.second;
        source->setTriangleSelector(shared);
        ISceneNode* copy = source->clone();
        ASSERT_NE(copy, nullptr);
        // Compares the pointers themselves: the copy must hold the very same object, not an equal
        // one.
        EXPECT_EQ(copy->getTriangleSelector(), shared);
        // This copy was not attached to the scene, so dropping it frees it along with its hold on
        // the selector.
        copy->drop();
    }
    // The test's own references kept both selectors alive while the source switched from one to
    // the other.
    plain->drop();
    othersTerrain->drop();
}

TEST_F(TerrainNodeTest, OverriddenDistancesDecideTheLevels)
{
    CTerrainSceneNode* node = addTerrain();
    ASSERT_TRUE(loaded);
    // With five levels, 5 is the first index past the end; it and -1 are refused.
    EXPECT_FALSE(node->overrideLODDistance(5, 10.0));
    EXPECT_FALSE(node->overrideLODDistance(-1, 10.0));
    // Every level up to the last reaches no further than 1: all patches but none are coarsest.
    for (s32 lod = 0; lod < 4; ++lod)
        EXPECT_TRUE(node->overrideLODDistance(lod, 1.0));
    // Reads back one of the values to show that it was stored as given.
    EXPECT_DOUBLE_EQ(node->getLODDistance(2), 1.0);
    smgr->addCameraSceneNode(nullptr, core::vector3df(32.0f, 300.0f, 32.0f), core::vector3df(32.0f, 0.0f, 33.0f));
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    core::array<s32> lods;
    node->getCurrentLODOfPatches(lods);
    for (u32 i = 0; i < lods.size(); ++i)
        EXPECT_EQ(lods[i], 4) << i;
    // At the coarsest level each of the 16 patches has 2 triangles of 3 indices, 96 in total.
    EXPECT_EQ(node->getIndexCount(), 16u * 2u * 3u);
}

} // namespace

namespace
{

using namespace irr;
using namespace irr::scene;

TEST_F(TerrainNodeTest, ManagerAttachesTheTerrainWithItsValuesFromAFileNameOrAnOpenFile)
{
    // A parent other than the root shows that the given one is used and not the default.
    ISceneNode* parent = smgr->addEmptySceneNode();
    ITerrainSceneNode* byName = smgr->addTerrainSceneNode(
        TerrainHeightMapName, parent, 12, core::vector3df(1, 2, 3), core::vector3df(0, 1.5707964f, 0),
        core::vector3df(2, 1, 2), video::SColor(255, 200, 100, 50), 3, ETPS_33, 1);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getType(), ESNT_TERRAIN);
    EXPECT_EQ(byName->getParent(), parent);
    // The parent holds the only reference, so the caller must not drop what the manager returns.
    EXPECT_EQ(byName->getReferenceCount(), 1);
    EXPECT_EQ(byName->getID(), 12);
    EXPECT_EQ(byName->getPosition(), core::vector3df(1, 2, 3));
    EXPECT_EQ(byName->getScale(), core::vector3df(2, 1, 2));
    // The angle goes in as radians, a quarter turn about Y, and comes back as a quaternion, which
    // holds the sine and cosine of half of it: both about 0.7071.
    EXPECT_NEAR(byName->getRotation().Y, std::sin(0.78539816f), 1e-6f);
    EXPECT_NEAR(byName->getRotation().W, std::cos(0.78539816f), 1e-6f);
    auto* terrain = static_cast<CTerrainSceneNode*>(byName);
    EXPECT_EQ(terrain->getPatchSize(), ETPS_33);
    // 64 cells divided by the 32 of an ETPS_33 patch.
    EXPECT_EQ(terrain->getPatchCount(), 2);
    EXPECT_EQ(terrain->getMaxLOD(), 3);
    const IMeshBuffer* buffer = terrain->getMesh()->getMeshBuffer(0);
    EXPECT_EQ(static_cast<const video::S3DVertex*>(buffer->getVertices())->Color, video::SColor(255, 200, 100, 50));

    io::IReadFile* file = fileSystem->createAndOpenFile(TerrainHeightMapName);
    ASSERT_NE(file, nullptr);
    ITerrainSceneNode* byFile = smgr->addTerrainSceneNode(file);
    // The caller still owns the file it opened and can release it once the terrain is built.
    file->drop();
    ASSERT_NE(byFile, nullptr);
    // Without a parent argument the terrain goes under the root.
    EXPECT_EQ(byFile->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(static_cast<CTerrainSceneNode*>(byFile)->getSize(), 65);

    ITriangleSelector* selector = smgr->createTerrainTriangleSelector(byFile, 1);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getReferenceCount(), 1);
    EXPECT_EQ(selector->getTriangleCount(), 16 * 8 * 8 * 2);
    selector->drop();
    // No terrain means no selector, so callers have to check for null.
    EXPECT_EQ(smgr->createTerrainTriangleSelector(nullptr, 0), nullptr);

    // By type name: an empty terrain that takes its ground from the attributes.
    auto* empty = static_cast<CTerrainSceneNode*>(smgr->addSceneNode("terrain"));
    ASSERT_NE(empty, nullptr);
    // A size of 0 is the state of a terrain that has no ground yet.
    EXPECT_EQ(empty->getSize(), 0);
}

TEST_F(TerrainNodeTest, ManagerFailuresGiveNullWithTheirMessagesUnlessAskedToAddAnyway)
{
    test::CCaptureLogger logger;
    // The local logger is in place until the end of the test, where the default is restored.
    os::Printer::setLogger(&logger);
    const c8* const opened = "Could not load terrain, because file could not be opened.";
    struct SCase
    {
        const c8* Name;
        const c8* File;
        bool AddAnyway;
        bool Expected;
        const c8* Message;
        const c8* Hint;
    };
    // File: open that file and use the file form; otherwise the name form with Name.
    const SCase cases[] = {
        {"missing file by name", nullptr, false, false, opened, "Samples/Terrain/none.png"},
        {"missing file by name, added anyway", nullptr, true, true, nullptr, nullptr},
        {"no file", "", false, false, opened, ""},
        {"no file, added anyway", "", true, true, nullptr, nullptr},
        {"not an image", "Samples/Meshes/crate.obj", false, false, "Unable to load heightmap.",
         "Samples/Meshes/crate.obj"},
        {"not an image, added anyway", "Samples/Meshes/crate.obj", true, true, "Unable to load heightmap.",
         "Samples/Meshes/crate.obj"},
        {"too small", "Samples/Meshes/crate.png", false, false, "Height map is smaller than one terrain patch.",
         "Samples/Meshes/crate.png"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        logger.entries.clear();
        // Taken anew for each case, since nodes added anyway by earlier cases stay under the root.
        const u32 children = smgr->getRootSceneNode()->getChildren().size();
        ITerrainSceneNode* node = nullptr;
        const core::vector3df zero(0, 0, 0), one(1, 1, 1);
        const video::SColor white(255, 255, 255, 255);
        // A null File chooses the name form. An empty string chooses the file form with a null
        // file, and other names are opened first.
        if (!c.File)
            node = smgr->addTerrainSceneNode("Samples/Terrain/none.png", nullptr, -1, zero, zero, one, white, 5,
                                             ETPS_17, 0, c.AddAnyway);
        else
        {
            io::IReadFile* file = *c.File ? fileSystem->createAndOpenFile(c.File) : nullptr;
            node = smgr->addTerrainSceneNode(file, nullptr, -1, zero, zero, one, white, 5, ETPS_17, 0, c.AddAnyway);
            if (file)
                file->drop();
        }
        EXPECT_EQ(node != nullptr, c.Expected);
        // A failed load must not leave a half-made node behind in the scene; one that is added
        // anyway must count once.
        EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), children + (c.Expected ? 1u : 0u));
        if (node)
        {
            EXPECT_EQ(static_cast<CTerrainSceneNode*>(node)->getSize(), 0);
        }
        // Asking to add anyway silences the message about a file that could not be opened. A file
        // that opens but cannot be used is still reported, even when the node is kept.
        if (!c.Message)
        {
            EXPECT_TRUE(logger.entries.empty());
            continue;
        }
        ASSERT_EQ(logger.entries.size(), 1u);
        EXPECT_EQ(logger.entries[0].text, c.Message);
        EXPECT_EQ(logger.entries[0].hint, c.Hint);
        EXPECT_EQ(logger.entries[0].level, ELL_ERROR);
    }
    os::Printer::restoreDefaultLogger();
}

} // namespace
