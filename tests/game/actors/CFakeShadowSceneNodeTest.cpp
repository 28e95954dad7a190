// The planar shadow node: its matrix, colour, registration and the walk over the source's subtree on the null
// driver; the game's scene factory against the default one.
#include "game/actors/CFakeShadowSceneNode.h"
#include "game/actors/MCColladaFactory.h"
#include "game/system/CNDSFile.h"

#include "tests/game/level/ArchiveMount.h"

#include "engine/IrrlichtDevice.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/irrlicht.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include "tools/content/CDemoAnimations.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

using irr::core::CMatrix4;
using irr::core::plane3df;
using irr::core::vector3df;

namespace
{
vector3df Apply(const CMatrix4& m, const vector3df& p)
{
    vector3df out;
    m.transformVect(out, p);
    return out;
}

class CFakeShadowSceneNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDevice = irr::createDevice(irr::video::EDT_NULL);
        ASSERT_NE(m_pDevice, nullptr);
        CNDSFile::SetFileSystem(m_pDevice->getFileSystem());
        content::CZipWriter zip(true);
        for (auto& f : content::CDemoAnimations::getFiles())
            ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED));
        MountArchive(m_pDevice->getFileSystem(), m_Archives, zip);
        m_pSmgr = m_pDevice->getSceneManager();
    }
    void TearDown() override
    {
        CNDSFile::SetFileSystem(nullptr);
        if (m_pDevice)
            m_pDevice->drop();
    }

    //! Primitives the null driver counts for one frame in which draw runs.
    template <class F> irr::u32 PrimitivesOf(F draw)
    {
        irr::video::IVideoDriver* driver = m_pDevice->getVideoDriver();
        driver->beginScene();
        draw();
        driver->endScene();
        return driver->getPrimitiveCountDrawn(0);
    }

    irr::IrrlichtDevice* m_pDevice = nullptr;
    irr::scene::ISceneManager* m_pSmgr = nullptr;
    std::vector<std::vector<uint8_t>> m_Archives;
};
} // namespace

TEST(CFakeShadowMatrixTest, ProjectsAlongTheLightOntoThePlane)
{
    CMatrix4 m(CMatrix4::EM4CONST_ZERO);
    ASSERT_TRUE(CFakeShadowSceneNode::buildShadowMatrix(m, vector3df(0, -1, 0), plane3df(vector3df(0, 1, 0), 0.0f)));
    EXPECT_FALSE(m.getDefinitelyIdentityMatrix());
    const vector3df p = Apply(m, vector3df(3, 7, -5));
    EXPECT_FLOAT_EQ(p.X, 3.0f);
    EXPECT_FLOAT_EQ(p.Y, 0.0f);
    EXPECT_FLOAT_EQ(p.Z, -5.0f);

    // A normal of length 2 is normalised for the matrix, D is taken as given: the plane y = 10 (n . P + D = 0 with
    // the unit normal and D = -10).
    ASSERT_TRUE(CFakeShadowSceneNode::buildShadowMatrix(m, vector3df(1, -1, 0), plane3df(vector3df(0, 2, 0), -10.0f)));
    const vector3df q = Apply(m, vector3df(0, 30, 0));
    EXPECT_FLOAT_EQ(q.Y, 10.0f);
    EXPECT_FLOAT_EQ(q.X, 20.0f); // 20 down along (1, -1, 0)

    // A light along the plane never meets it: no matrix.
    CMatrix4 untouched;
    EXPECT_FALSE(CFakeShadowSceneNode::buildShadowMatrix(untouched, vector3df(1, 0, 0), plane3df()));
    EXPECT_TRUE(untouched.getDefinitelyIdentityMatrix());
}

TEST_F(CFakeShadowSceneNodeTest, ConstructionColourAndPlane)
{
    auto* node = new CFakeShadowSceneNode(m_pSmgr->getRootSceneNode(), m_pSmgr, -1);
    EXPECT_EQ(static_cast<irr::u32>(node->getType()), 0x64616873u);
    EXPECT_EQ(static_cast<int>(node->getMaterial(0)->MaterialType), 27);
    EXPECT_FALSE(node->getMaterial(5)->getFlag(irr::video::EMF_LIGHTING));
    EXPECT_EQ(node->getMaterialCount(), 1u);
    node->SetColor(0x80112233);
    EXPECT_EQ(node->m_Material.AmbientColor.color, 0x80332211u);
    const vector3df point(5, 7, 9), normal(0, 1, 0);
    node->SetupGroundPlane(&point, &normal);
    EXPECT_EQ(node->m_GroundPlane.D, -7.0f);
    node->remove();
    node->drop();
}

TEST_F(CFakeShadowSceneNodeTest, DrawsTheSourcesMeshesSkippingHiddenNodesAndStoppingAtTheStopNode)
{
    irr::scene::ISceneNode* coin = m_pSmgr->loadColladaScene("Actors/coin.bdae");
    ASSERT_NE(coin, nullptr);
    m_pSmgr->getRootSceneNode()->addChild(coin);
    auto* shadow = new CFakeShadowSceneNode(m_pSmgr->getRootSceneNode(), m_pSmgr, -1);

    // Without a source nothing is drawn.
    const irr::u32 none = PrimitivesOf([&] { shadow->render(nullptr); });
    EXPECT_EQ(none, 0u);

    shadow->SetSource(coin);
    const irr::u32 once = PrimitivesOf([&] { shadow->render(nullptr); });
    EXPECT_GT(once, 0u);
    // The shadow costs what drawing the source's meshes again costs.
    const irr::u32 twice = PrimitivesOf(
        [&]
        {
            shadow->render(nullptr);
            shadow->render(nullptr);
        });
    EXPECT_EQ(twice, 2 * once);

    // A hidden source casts no shadow.
    coin->setVisible(false);
    EXPECT_EQ(PrimitivesOf([&] { shadow->render(nullptr); }), 0u);
    coin->setVisible(true);

    // Under an empty parent: the walk stops at the stop node, which is the coin itself.
    irr::scene::ISceneNode* parent = m_pSmgr->addEmptySceneNode();
    parent->addChild(coin);
    shadow->SetSource(parent);
    EXPECT_EQ(PrimitivesOf([&] { shadow->render(nullptr); }), once);
    shadow->m_pStopNode = coin;
    EXPECT_EQ(PrimitivesOf([&] { shadow->render(nullptr); }), 0u);

    shadow->remove();
    shadow->drop();
    coin->drop();
}

TEST_F(CFakeShadowSceneNodeTest, TheGameFactoryBuildsAMeshSceneLikeTheDefaultOne)
{
    irr::collada::MCColladaFactory factory;
    irr::scene::ISceneNode* game = irr::collada::CColladaDatabase::constructScene("Actors/coin.bdae", false, &factory);
    irr::scene::ISceneNode* plain = irr::collada::CColladaDatabase::constructScene(
        "Actors/coin.bdae", false, &irr::collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(plain, nullptr);
    std::function<std::string(irr::scene::ISceneNode*)> shape = [&](irr::scene::ISceneNode* n)
    {
        std::string s = std::to_string(static_cast<irr::u32>(n->getType())) + "(";
        for (irr::scene::ISceneNode* c : n->getChildren())
            s += shape(c);
        return s + ")";
    };
    EXPECT_EQ(shape(game), shape(plain));
    game->drop();
    plain->drop();
}
