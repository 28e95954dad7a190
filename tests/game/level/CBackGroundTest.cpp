// The background: the demo stage's collision world from the bundle, pieces, refused files, queries without a
// collision world, segments, material preparation, light maps and the shadow node.
#include "game/level/CBackGround.h"

#include "game/camera/CGameCamera.h"
#include "game/level/CAIManager.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsMesh.h"
#include "game/system/CNDSFile.h"

#include "engine/io/CFileSystem.h"
#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/ESceneNodeTypes.h"
#include "engine/video/ITexture.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/VideoTestDoubles.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"
#include "tests/game/level/ArchiveMount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using irr::core::vector3df;
using irr::scene::ISceneNode;

namespace
{

//! A mesh node as the scene files make them: type 'daem', its own materials and bounding box.
class CTestMeshNode : public ISceneNode
{
public:
    // The box is passed in as a finished value and returned unchanged, so each test decides what
    // the node seems to occupy. The materials start in their default state.
    CTestMeshNode(const char* name, int materials, const irr::core::aabbox3df& box) : ISceneNode(-1), m_Box(box)
    {
        setName(name);
        m_Materials.resize(static_cast<size_t>(materials));
    }
    void render(void*) override {}
    const irr::core::aabbox3df& getBoundingBox() const override { return m_Box; }
    irr::scene::ESCENE_NODE_TYPE getType() const override
    {
        return static_cast<irr::scene::ESCENE_NODE_TYPE>(irr::scene::makeSceneNodeTypeId('d', 'a', 'e', 'm'));
    }
    irr::u32 getMaterialCount() const override { return static_cast<irr::u32>(m_Materials.size()); }
    irr::video::SMaterial* getMaterial(irr::u32 i) override
    {
        // An index past the end gives null instead of a reference outside the vector.
        return i < m_Materials.size() ? &m_Materials[i] : nullptr;
    }

private:
    irr::core::aabbox3df m_Box;
    std::vector<irr::video::SMaterial> m_Materials;
};

// Each test gets a fresh file system, driver and scene manager, and a background wired to them by
// plain pointers. Tests mount archives or build a small scene first, then call the background's
// own methods.
class CBackGroundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFileSystem = irr::io::createFileSystem();
        // The file system is set through a static call and so outlives the fixture. TearDown has
        // to reset it, or the next user would hold a dropped object.
        CNDSFile::SetFileSystem(m_pFileSystem);
        // A null driver that makes textures, as the real one does.
        m_pDriver =
            new (irr::EMH_DEFAULT) videotest::CTestDriver(m_pFileSystem, irr::core::dimension2d<irr::s32>(8, 8));
        m_pSceneManager = new (irr::EMH_DEFAULT) irr::scene::CSceneManager(m_pDriver, m_pFileSystem);
        m_Back.m_pSceneManager = m_pSceneManager;
        m_Back.m_pVideoDriver = m_pDriver;
        m_Back.m_pCamera = &m_Camera;
    }

    void TearDown() override
    {
        // The background goes first, while the scene manager and driver it points to still exist.
        // The file system goes last, after the objects built on it and after CNDSFile has let go
        // of it.
        m_Back.ReleaseBackGround();
        m_pSceneManager->drop();
        m_pDriver->drop();
        CNDSFile::SetFileSystem(nullptr);
        m_pFileSystem->drop();
    }

    //! Mounts an archive held in memory as the game mounts data.bar (names with their folders).
    void Mount(const content::CZipWriter& zip) { MountArchive(m_pFileSystem, m_Archives, zip); }

    // One triangle whose first vertex lies at (x, 0, 0). Giving each file its own x lets a test
    // tell from the loaded vertices which file a mesh came from.
    static std::vector<uint8_t> OneMeshFile(int x)
    {
        content::CCollisionFileWriter writer;
        content::SCollisionMesh mesh;
        mesh.Vertices = {{x, 0, 0}, {x, 0, 100}, {x + 100, 0, 0}};
        content::SCollisionTriangle t;
        // Only the second and third index are set; the first keeps its default.
        t.Index[1] = 1, t.Index[2] = 2;
        mesh.Triangles = {t};
        writer.addMesh(mesh);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(writer.write(bytes));
        return bytes;
    }

    //! A scene under the root: one empty node holding the given children.
    ISceneNode* MakeScene(const std::vector<ISceneNode*>& children)
    {
        // The reference from new is not dropped here: it passes to m_pScene below, and the root
        // takes its own through addChild.
        auto* scene = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
        m_pSceneManager->getRootSceneNode()->addChild(scene);
        for (ISceneNode* child : children)
        {
            scene->addChild(child);
            // Drops the creation reference, which leaves the child owned by its parent. The
            // pointers a test keeps stay valid only as long as the scene does.
            child->drop();
        }
        m_Back.m_pScene = scene; // the background releases its reference
        return scene;
    }

    irr::io::IFileSystem* m_pFileSystem = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    // Must outlive the mounted archives, which read these bytes in place. When the outer vector
    // grows, the inner vectors are moved and keep their buffers, so earlier archives stay
    // readable.
    std::vector<std::vector<uint8_t>> m_Archives;
    CGameCamera m_Camera;
    CBackGround m_Back;
};

} // namespace

TEST_F(CBackGroundTest, DemoStageCollisionWorldLoadsFromTheBundle)
{
    content::CZipWriter zip(true);
    std::string error;
    ASSERT_TRUE(content::CDemoStage::addTo(zip, &error)) << error;
    Mount(zip);
    EXPECT_EQ(m_Back.LoadBackGroundFromGameObjectManager(0), 0);
    ASSERT_NE(m_Back.m_pPhysics, nullptr);
    EXPECT_EQ(m_Back.m_pPhysics->m_Meshes.size(), 4u);
    EXPECT_EQ(m_Back.m_pLight->getType(), irr::scene::ESNT_LIGHT);

    // A flat tile's height, from the same description.
    const content::SStageLayout layout = content::CStageGenerator::makeLayout(content::CDemoStage::getOptions());
    int checked = 0;
    // Leaves out row and column 0 and stops after 20 usable tiles, which keeps the number of
    // height queries small.
    for (int j = 1; j < 23 && checked < 20; ++j)
        for (int i = 1; i < 23 && checked < 20; ++i)
        {
            const content::SStageTile& tile = layout.tile(i, j);
            // Tiles with a hole have no ground to find, and unequal first corners mean a slope,
            // where one corner would not give the height at the sampled point.
            if (tile.Hole || tile.Corner[0] != tile.Corner[1])
                continue;
            // Starts at a value other than the expected height, so a query that returned true
            // without writing y would show.
            float y = -1;
            const float x = layout.tileX(i) + 60.0f, z = layout.tileZ(j) + 140.0f;
            ASSERT_TRUE(m_Back.GetHeight(x, z, 2000, &y, nullptr, nullptr, nullptr, 0, nullptr));
            EXPECT_EQ(y, static_cast<float>(tile.Corner[0]));
            ++checked;
        }
    // Guards the loop itself: with too few flat tiles it would otherwise pass while checking
    // little or nothing.
    EXPECT_EQ(checked, 20);

    // The bundle holds all three light maps the stage asks for.
    m_Back.SetupLightMapAll(0);
    EXPECT_NE(m_Back.m_pLightMaps[0], nullptr);
    EXPECT_NE(m_Back.m_pLightMaps[1], nullptr);
    EXPECT_NE(m_Back.m_pLightMaps[2], nullptr);
}

TEST_F(CBackGroundTest, PiecesLoadUpToTheFirstMissingOne)
{
    // Stage 9 with pieces 1, 2 and 4: pieces 1 and 2 are read, moved by their table rows.
    content::CZipWriter zip;
    // The main file uses x = 0 and piece n uses x = 10n, so the vertices checked below identify
    // their files.
    zip.addEntry("Stage/Stage9/Stage.PHY", OneMeshFile(0), content::EZM_STORED);
    zip.addEntry("Stage/Stage9/Stage1.PHY", OneMeshFile(10), content::EZM_STORED);
    zip.addEntry("Stage/Stage9/Stage2.PHY", OneMeshFile(20), content::EZM_STORED);
    zip.addEntry("Stage/Stage9/Stage4.PHY", OneMeshFile(40), content::EZM_STORED);
    // Stage 3 has pieces too, which are only opened.
    zip.addEntry("Stage/Stage3/Stage.PHY", OneMeshFile(0), content::EZM_STORED);
    zip.addEntry("Stage/Stage3/Stage1.PHY", OneMeshFile(10), content::EZM_STORED);
    Mount(zip);

    m_Back.LoadCollideInfo(9);
    ASSERT_NE(m_Back.m_pPhysics, nullptr);
    const auto& meshes = m_Back.m_pPhysics->m_Meshes;
    // The main mesh and pieces 1 and 2. Piece 3 does not exist, so the search ends there and piece
    // 4 is not reached.
    ASSERT_EQ(meshes.size(), 3u);
    // The table rows move the pieces along Z only: -60000 for piece 1 and -120000 for piece 2,
    // with x still as written in the file.
    EXPECT_EQ(meshes[1]->m_pVertices[0], vector3df(10, 0, -60000));
    EXPECT_EQ(meshes[2]->m_pVertices[0], vector3df(20, 0, -120000));

    m_Back.ReleaseBackGround();
    EXPECT_EQ(m_Back.m_pPhysics, nullptr);
    m_Back.LoadCollideInfo(3);
    ASSERT_NE(m_Back.m_pPhysics, nullptr);
    // Only the main file's mesh counts for stage 3, although its piece 1 is in the archive.
    EXPECT_EQ(m_Back.m_pPhysics->m_Meshes.size(), 1u);
}

TEST_F(CBackGroundTest, RefusedFiles)
{
    std::vector<uint8_t> bad = OneMeshFile(0);
    // Cutting three bytes off the end leaves a file shorter than its own contents call for.
    bad.resize(bad.size() - 3);
    content::CZipWriter zip;
    zip.addEntry("Stage/Stage1/Stage.PHY", bad, content::EZM_STORED);
    zip.addEntry("Stage/Stage6/Stage.PHY", OneMeshFile(0), content::EZM_STORED);
    zip.addEntry("Stage/Stage6/Stage1.PHY", OneMeshFile(10), content::EZM_STORED);
    zip.addEntry("Stage/Stage6/Stage2.PHY", bad, content::EZM_STORED);
    // Piece 3 is intact on purpose: if loading went on past the bad piece 2, the mesh count below
    // would be 3.
    zip.addEntry("Stage/Stage6/Stage3.PHY", OneMeshFile(30), content::EZM_STORED);
    Mount(zip);

    irr::test::CScopedCaptureLogger log;
    // A bad main file: no collision world, one line naming the file.
    m_Back.LoadCollideInfo(1);
    EXPECT_EQ(m_Back.m_pPhysics, nullptr);
    // An assertion rather than an expectation, since the next line indexes the entry. The log
    // keeps growing, so the second refusal is entry 1.
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].hint, "Stage/Stage1/Stage.PHY");

    // A bad piece ends the pieces; what it added is gone.
    m_Back.LoadCollideInfo(6);
    ASSERT_NE(m_Back.m_pPhysics, nullptr);
    EXPECT_EQ(m_Back.m_pPhysics->m_Meshes.size(), 2u);
    // The count is kept apart from the mesh vector, so undoing a half-read piece has to put both
    // back.
    EXPECT_EQ(m_Back.m_pPhysics->m_nGeomCount, 2);
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[1].hint, "Stage/Stage6/Stage2.PHY");
}

TEST_F(CBackGroundTest, WithoutACollisionWorldNothingIsFoundAndNobodyMoves)
{
    // Nothing is mounted in this test, so the stage has no collision file to open.
    m_Back.LoadCollideInfo(42);
    ASSERT_EQ(m_Back.m_pPhysics, nullptr);
    // Recognisable values, to show that a failed query leaves the caller's outputs untouched.
    float y = 7;
    int ground = 3;
    vector3df normal(1, 2, 3);
    EXPECT_FALSE(m_Back.GetHeight(0, 0, 100, &y, nullptr, &ground, &normal, 0, nullptr));
    EXPECT_FALSE(m_Back.GetHeightWithActor(0, 0, 100, &y, nullptr, 0, nullptr));
    EXPECT_FALSE(m_Back.GetHeightWithActor(0, 0, 100, -100, &y, nullptr, 0, nullptr));
    EXPECT_FALSE(m_Back.GetInitiaHeightWithActor(0, 0, 100, &y, nullptr, 0, nullptr));
    EXPECT_EQ(y, 7);
    EXPECT_EQ(ground, 3);
    vector3df pos(1, 2, 3);
    // The result depends on the step and on the fourth argument. A sideways step with 1 gives 2, a
    // purely vertical step with 1 gives 0, and the same vertical step with 0 gives 2 again. The
    // position stays put in all three.
    EXPECT_EQ(m_Back.MoveWithSpeed(pos, vector3df(5, 0, 0), nullptr, 1, nullptr, &ground, &normal), 2);
    EXPECT_EQ(m_Back.MoveWithSpeed(pos, vector3df(0, 5, 0), nullptr, 1, nullptr, &ground, &normal), 0);
    EXPECT_EQ(m_Back.MoveWithSpeed(pos, vector3df(0, 5, 0), nullptr, 0, nullptr, &ground, &normal), 2);
    EXPECT_EQ(pos, vector3df(1, 2, 3));
}

TEST_F(CBackGroundTest, MoveWithSpeedUsesTheBackgroundFactors)
{
    // A step of 20 over a move of 10: 20 < 1.5 x |E2 - S| (= 15) fails, so the move is refused.
    content::CCollisionFileWriter writer;
    content::SCollisionMesh mesh;
    // A flat triangle at height 20 covering the points where z is at least x, so both (100, 500)
    // and the target (110, 500) lie over it.
    mesh.Vertices = {{0, 20, 0}, {0, 20, 1000}, {1000, 20, 1000}};
    content::SCollisionTriangle t;
    t.Index[1] = 1, t.Index[2] = 2;
    mesh.Triangles = {t};
    writer.addMesh(mesh);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(writer.write(bytes));
    content::CZipWriter zip;
    zip.addEntry("Stage/Stage2/Stage.PHY", bytes, content::EZM_STORED);
    Mount(zip);
    m_Back.LoadCollideInfo(2);
    vector3df pos(100, 0, 500);
    EXPECT_EQ(m_Back.MoveWithSpeed(pos, vector3df(10, 0, 0), nullptr, 1, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(pos, vector3df(100, 0, 500));
    // From height 10 the climb is only 10, which is below the limit of 15. The move is accepted
    // and the position is set on the ground at 20.
    pos.set(100, 10, 500);
    EXPECT_EQ(m_Back.MoveWithSpeed(pos, vector3df(10, 0, 0), nullptr, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_NEAR(pos.Y, 20, 1e-3f);
}

TEST_F(CBackGroundTest, SegmentsUpToTheFirstMissingNumber)
{
    std::vector<ISceneNode*> nodes;
    // Number 5 is left out, so segment 6 must stay off the list although its node exists.
    for (int n : {0, 1, 2, 3, 4, 6})
    {
        auto* node = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
        node->setName(("segment" + std::to_string(n)).c_str());
        node->setPosition(vector3df(1000.0f * n, 0, 0));
        // Segments 0 to 3 hold a mesh centred 50 above the node's origin; segment 4 holds none.
        if (n < 4)
        {
            auto* mesh = new (irr::EMH_DEFAULT)
                CTestMeshNode("mesh", 1, irr::core::aabbox3df(1000.0f * n - 10, 0, -10, 1000.0f * n + 10, 100, 10));
            node->addChild(mesh);
            mesh->drop();
        }
        nodes.push_back(node);
    }
    MakeScene(nodes);
    // The positions set above reach the absolute transforms only through this update. It has to
    // run before the list is built, because segment 4's centre is expected at its absolute
    // position.
    m_pSceneManager->getRootSceneNode()->updateAbsolutePosition(true);
    m_Back.SetupBGSegmentList();

    std::vector<int> indexes;
    for (_BGSegmentNode* s = m_Back.m_pSegments; s; s = s->m_pNext)
    {
        indexes.push_back(s->m_nIndex);
        EXPECT_FALSE(s->m_pNode->isVisible());
        // Checks each back link from the node before it. The last segment has no successor and is
        // compared with itself.
        EXPECT_EQ(s->m_pNext ? s->m_pNext->m_pPrev : s, s);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
    // nodes[5] is segment 6. Staying visible shows that it was not taken over, since the listed
    // segments are hidden at first.
    EXPECT_TRUE(nodes[5]->isVisible());
    EXPECT_EQ(m_Back.m_pSegments->m_vCenter, vector3df(0, 50, 0));
    // Segment 4 has no mesh: its node's position.
    const _BGSegmentNode* fifth = m_Back.m_pSegments->m_pNext->m_pNext->m_pNext->m_pNext;
    EXPECT_EQ(fifth->m_vCenter, vector3df(4000, 0, 0));

    // The nearest segment, however far away.
    EXPECT_EQ(m_Back.FindNearestBGSegmentNode(vector3df(2400, 0, 0), 1.0f)->m_nIndex, 2);
    EXPECT_EQ(m_Back.FindNearestBGSegmentNode(vector3df(1e6f, 0, 0), 1.0f)->m_nIndex, 4);

    // Shown when the camera wants it, hidden (and its animation suspended) again when not.
    _BGSegmentNode* second = m_Back.m_pSegments->m_pNext;
    // Set by hand in place of the camera. m_bVisible holds the wish, and UpdateForCameraClip
    // carries it over to the node and to m_bShown.
    second->m_bVisible = 1;
    m_Back.UpdateForCameraClip();
    EXPECT_TRUE(second->m_pNode->isVisible());
    EXPECT_EQ(second->m_bShown, 1);
    m_Back.ClearBackGroundVisible();
    // Clearing the wishes needs another update after it before the node is checked for being
    // hidden.
    m_Back.UpdateForCameraClip();
    EXPECT_FALSE(second->m_pNode->isVisible());
    EXPECT_EQ(second->m_bShown, 0);
}

TEST_F(CBackGroundTest, OptimizeHierarchyMaterialRules)
{
    auto* hidden = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
    // The names in this test matter, because the rules choose by them: this one hides the node,
    // the next makes the meshes below it add their colour.
    hidden->setName("animmgr_door");
    auto* crystal = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
    crystal->setName("Crystal01");
    auto* glass = new (irr::EMH_DEFAULT) CTestMeshNode("glass", 2, irr::core::aabbox3df());
    // The mesh's own name says nothing of crystal, so the blend type has to come from its parent.
    // It has two materials to show that both are changed.
    crystal->addChild(glass);
    glass->drop();
    auto* leaves = new (irr::EMH_DEFAULT) CTestMeshNode("leaves", 1, irr::core::aabbox3df());
    // Here it is the texture's file name, not the node's, that selects the alpha-reference type.
    leaves->getMaterial(0)->setTexture(
        0, m_pDriver->addTexture(irr::core::dimension2d<irr::s32>(4, 4), "stage/tree_alpharef_01.tga"));
    auto* plain = new (irr::EMH_DEFAULT) CTestMeshNode("rock", 1, irr::core::aabbox3df());
    // Switched off first, so that finding it on later proves the call set it.
    plain->getMaterial(0)->setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    MakeScene({hidden, crystal, leaves, plain});

    m_Back.OptimizeHierarchy(m_pSceneManager->getRootSceneNode(), 0, 0);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(glass->getMaterial(0)->MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(glass->getMaterial(1)->MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(leaves->getMaterial(0)->MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
    // A mesh that matches no name rule stays solid but still gets the common settings: back faces
    // culled, lighting and fog off, culling by its box.
    EXPECT_EQ(plain->getMaterial(0)->MaterialType, irr::video::EMT_SOLID);
    EXPECT_TRUE(plain->getMaterial(0)->getFlag(irr::video::EMF_BACK_FACE_CULLING));
    EXPECT_FALSE(plain->getMaterial(0)->getFlag(irr::video::EMF_LIGHTING));
    EXPECT_FALSE(plain->getMaterial(0)->getFlag(irr::video::EMF_FOG_ENABLE));
    EXPECT_EQ(plain->getAutomaticCulling(), irr::scene::EAC_FRUSTUM_BOX);

    // Fog on for the whole tree, then off.
    m_Back.SetUpFog(m_pSceneManager->getRootSceneNode(), 1);
    // This mesh sits three levels below the root and this is its second material, so the flag has
    // to travel through the whole tree.
    EXPECT_TRUE(glass->getMaterial(1)->getFlag(irr::video::EMF_FOG_ENABLE));
    m_Back.SetUpFog();
    EXPECT_FALSE(glass->getMaterial(1)->getFlag(irr::video::EMF_FOG_ENABLE));
}

TEST_F(CBackGroundTest, LightMapTable)
{
    struct Case
    {
        int stage, segment, map;
    };
    // Several rows sit on both sides of a change, such as stage 6, where segment 12 takes map 2
    // and segment 13 takes map 3. Others expect 0, as for stage 21 beyond segment 0.
    const Case cases[] = {{0, 5, 1},  {0, 6, 2},  {6, 7, 1},  {6, 12, 2}, {6, 13, 3}, {21, 0, 1}, {21, 1, 0},
                          {10, 2, 3}, {10, 3, 0}, {23, 1, 2}, {23, 2, 3}, {27, 4, 2}, {9, 40, 1}, {36, 3, 1},
                          {34, 5, 2}, {11, 1, 1}, {11, 2, 2}, {11, 5, 3}, {15, 8, 3}, {30, 4, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(CBackGround::LightMapOfSegment(c.stage, c.segment), c.map) << c.stage << " " << c.segment;

    // Transparent materials keep their type and texture; others take the light map as second texture.
    CTestMeshNode node("wall", 2, irr::core::aabbox3df());
    // The second material is made transparent beforehand, so one call shows both outcomes on the
    // same node.
    node.getMaterial(1)->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    irr::video::ITexture* map = m_pDriver->addTexture(irr::core::dimension2d<irr::s32>(4, 4), "lightmap");
    SetupLightMapTex(&node, map);
    EXPECT_EQ(node.getMaterial(0)->MaterialType, irr::video::EMT_LIGHTMAP_LIGHTING);
    EXPECT_EQ(node.getMaterial(0)->getTexture(1), map);
    EXPECT_EQ(node.getMaterial(1)->MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(node.getMaterial(1)->getTexture(1), nullptr);
    // A null map changes nothing: the light map set before stays in place rather than being
    // cleared.
    SetupLightMapTex(&node, nullptr);
    EXPECT_EQ(node.getMaterial(0)->getTexture(1), map);
}

TEST_F(CBackGroundTest, ShadowNodeFollowsTheFrameMode)
{
    CAIManager ai(nullptr);
    m_Back.m_pAIManager = &ai;
    auto* shadow = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
    shadow->setName("bgshadow");
    MakeScene({shadow});
    // Assigned directly, since this test builds its scene by hand and does not run the loading
    // code.
    m_Back.m_pShadowNode = shadow;
    m_Back.SetAIFPSMode(AI_FPS_MODE_15HZ);
    EXPECT_FALSE(shadow->isVisible());
    m_Back.SetAIFPSMode(AI_FPS_MODE_30HZ);
    EXPECT_TRUE(shadow->isVisible());
    // Hiding works through the visible flag alone. The node remains in the tree and can still be
    // found by name.
    EXPECT_EQ(m_pSceneManager->getSceneNodeFromName("bgshadow"), shadow);
}

TEST(CBackGroundDemoStage, SceneSkyBoxAndCollisionWorldLoadFromTheBundle)
{
    // A null device carries the scene-file cache that scene loading uses.
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    ASSERT_NE(device, nullptr);
    content::CZipWriter zip(true);
    std::string error;
    ASSERT_TRUE(content::CDemoStage::addTo(zip, &error)) << error;
    // The archive is read in place, so this vector has to live until the device is dropped at the
    // end.
    const std::vector<uint8_t> archive = zip.build();
    irr::io::IFileSystem* fileSystem = device->getFileSystem();
    irr::io::IReadFile* file =
        fileSystem->createMemoryReadFile(archive.data(), static_cast<irr::s32>(archive.size()), "data.bar", false);
    ASSERT_TRUE(fileSystem->addZipFileArchive(file, true, false));
    file->drop();
    CNDSFile::SetFileSystem(fileSystem);
    {
        // The inner scope destroys the background, the camera and the driver object before the
        // device whose scene manager they use.
        CAIManager ai(nullptr);
        // Set before loading, so that the shadow node found by the load must start out hidden.
        ai.SetAIFPSMode(AI_FPS_MODE_15HZ);
        CGameCamera camera;
        CBackGround back;
        back.m_pAIManager = &ai;
        back.m_pCamera = &camera;
        back.m_pSceneManager = device->getSceneManager();
        back.m_pVideoDriver = device->getVideoDriver();
        irr::scene::ISceneNode* root = back.m_pSceneManager->getRootSceneNode();

        EXPECT_EQ(back.LoadBackGroundFromGameObjectManager(0), 0);
        ASSERT_NE(back.m_pScene, nullptr);
        ASSERT_NE(back.m_pSkyBox, nullptr);
        EXPECT_EQ(back.m_pScene->getParent(), root);
        EXPECT_EQ(back.m_pSkyBox->getParent(), root);
        ASSERT_NE(back.m_pShadowNode, nullptr);
        EXPECT_FALSE(back.m_pShadowNode->isVisible()); // frame mode 0
        ASSERT_NE(back.m_pPhysics, nullptr);
        EXPECT_EQ(back.m_pPhysics->m_Meshes.size(), 4u);
        ASSERT_NE(back.m_pLight, nullptr);
        // The cast relies on m_pLight being a light node, whose type the fixture's demo stage test
        // checks.
        const irr::video::SLight& light = static_cast<irr::scene::ILightSceneNode*>(back.m_pLight)->getLightData();
        EXPECT_EQ(light.Type, irr::video::ELT_DIRECTIONAL);
        EXPECT_EQ(light.Radius, 500.0f);
        EXPECT_EQ(light.AmbientColor.r, 0.9f);
        EXPECT_EQ(light.SpecularColor.g, 0.0f);
        EXPECT_EQ(light.Direction, vector3df(1, 0, 0));

        // Runs after the load because the segment list is built from the scene that the load put
        // under the root.
        back.InitializeAll();
        // Three segments, strips across x, each centred on the box of its first mesh: its lowest-numbered
        // texture's ground.
        const content::CStageScenery scenery = content::CDemoStage::getScenery(
            content::CStageGenerator::makeLayout(content::CDemoStage::getOptions()));
        std::vector<vector3df> expected;
        for (int segment = 0; segment < scenery.segmentCount(); ++segment)
        {
            // Picks the part with the lowest texture number in this segment. The strict comparison
            // keeps the earlier part when two share a number.
            const content::SSceneryPart* first = nullptr;
            for (const content::SSceneryPart& part : scenery.parts())
                if (part.Segment == segment && (!first || part.Texture < first->Texture))
                    first = &part;
            ASSERT_NE(first, nullptr);
            // The box starts at the first vertex. Starting from an empty box at the origin would
            // pull the origin in and shift the centre.
            irr::core::aabbox3df box(vector3df(first->Positions[0][0], first->Positions[0][1], first->Positions[0][2]));
            for (const auto& p : first->Positions)
                box.addInternalPoint(p[0], p[1], p[2]);
            expected.push_back(box.getCenter());
        }
        std::vector<vector3df> centres;
        for (_BGSegmentNode* s = back.m_pSegments; s; s = s->m_pNext)
            centres.push_back(s->m_vCenter);
        // Must hold before the loop below, which uses the same index for the expected centres.
        ASSERT_EQ(centres.size(), 3u);
        for (size_t k = 0; k < centres.size(); ++k)
        {
            EXPECT_NEAR(centres[k].X, expected[k].X, 1.0f) << k;
            EXPECT_NEAR(centres[k].Y, expected[k].Y, 1.0f) << k;
            EXPECT_NEAR(centres[k].Z, expected[k].Z, 1.0f) << k;
        }
        // The list runs in segment order and the strips lie side by side, so x has to rise from
        // one centre to the next.
        EXPECT_LT(centres[0].X, centres[1].X);
        EXPECT_LT(centres[1].X, centres[2].X);
        irr::scene::ISceneNode* animations = back.m_pSceneManager->getSceneNodeFromName("AnimMgr", back.m_pScene);
        ASSERT_NE(animations, nullptr);
        EXPECT_FALSE(animations->isVisible());

        back.SetAIFPSMode(AI_FPS_MODE_30HZ);
        EXPECT_TRUE(back.m_pShadowNode->isVisible());

        back.ReleaseBackGround();
        EXPECT_EQ(back.m_pScene, nullptr);
        EXPECT_EQ(back.m_pPhysics, nullptr);
        EXPECT_EQ(back.m_pSegments, nullptr);
        // Looks through the whole tree: the nodes must be gone from the scene, not just the
        // background's pointers to them.
        EXPECT_EQ(back.m_pSceneManager->getSceneNodeFromName("bgshadow"), nullptr);
    }
    // The file system belongs to the device, so the static pointer is reset before the device
    // goes.
    CNDSFile::SetFileSystem(nullptr);
    device->drop();
}
