// Scene-file billboards turning towards the active camera: about their Up axis only, freely towards the camera's
// position, or to the camera's own axes; and what they do without a camera.
#include "engine/collada/CBillboardSceneNode.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/scene/ICameraSceneNode.h"
#include "tests/engine/collada/SceneFileFixture.h"

#include <cmath>

namespace
{

using namespace irr;
using irr::core::vector3df;
using irr::scene::ISceneNode;
using irr::test::makeNode;
using Writer = content::CBdaeWriter;

class ColladaBillboardTest : public irr::test::SceneFileFixture
{
protected:
    //! A scene of billboards "b0", "b1", ..., each under a plain node "p0", "p1", ... at the given place and with
    //! a child "c0", "c1", ... one unit along its front.
    std::string writeBillboards(const Writer::SBillboard& billboard, const std::vector<vector3df>& places)
    {
        Writer writer;
        std::vector<Writer::SNode> nodes;
        for (size_t i = 0; i < places.size(); ++i)
        {
            const std::string n = std::to_string(i);
            Writer::SNode place = makeNode("p" + n, places[i].X, places[i].Y, places[i].Z);
            Writer::SNode node = makeNode("b" + n);
            node.IsBillboard = true;
            node.Billboard = billboard;
            node.Children.push_back(makeNode("c" + n, 0.0f, 0.0f, 1.0f));
            place.Children.push_back(node);
            nodes.push_back(place);
        }
        writer.VisualScenes.push_back({"vs", "Scene", nodes});
        return writeScene(writer, "billboards.bdae");
    }

    //! The billboards of writeBillboards under the manager's root.
    void loadBillboards(const Writer::SBillboard& billboard, const std::vector<vector3df>& places)
    {
        ISceneNode* root = smgr->loadColladaScene(writeBillboards(billboard, places).c_str());
        ASSERT_NE(root, nullptr);
        smgr->getRootSceneNode()->addChild(root);
        root->drop();
    }

    ISceneNode* node(const char* name) { return smgr->getSceneNodeFromName(name); }

    //! Where the node's absolute transformation sends a direction.
    static vector3df turned(const ISceneNode* n, const vector3df& direction)
    {
        vector3df out;
        n->getAbsoluteTransformation().rotateVect(out, direction);
        return out.normalize();
    }

    void update() { smgr->getRootSceneNode()->updateAbsolutePosition(true); }
};

TEST_F(ColladaBillboardTest, ConstrainedBillboardTurnsOnlyAboutItsUpAxis)
{
    Writer::SBillboard billboard;
    billboard.Constraint = 2;
    loadBillboards(billboard, {vector3df(0, 0, 0)});
    scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(10, 50, 0), vector3df(0, 0, 0));
    for (f32 height : {50.0f, -30.0f, 0.5f})
    {
        SCOPED_TRACE(height);
        camera->setPosition(vector3df(10, height, 0));
        update();
        const vector3df up = turned(node("b0"), vector3df(0, 1, 0));
        EXPECT_NEAR(up.Y, 1.0f, 1e-5f);
        const vector3df front = turned(node("b0"), vector3df(0, 0, 1));
        EXPECT_NEAR(front.Y, 0.0f, 1e-5f);
        // The front turns towards the camera as far as a turn about the vertical axis goes.
        EXPECT_NEAR(front.X, 1.0f, 1e-5f);
    }
}

TEST_F(ColladaBillboardTest, FreeBillboardFacesTheCameraPosition)
{
    loadBillboards(Writer::SBillboard(), {vector3df(0, 0, 0), vector3df(20, 0, 0)});
    smgr->addCameraSceneNode(nullptr, vector3df(0, 10, -30), vector3df(0, 0, 0));
    update();
    const vector3df toCamera0 = (vector3df(0, 10, -30) - vector3df(0, 0, 0)).normalize();
    const vector3df toCamera1 = (vector3df(0, 10, -30) - vector3df(20, 0, 0)).normalize();
    const vector3df front0 = turned(node("b0"), vector3df(0, 0, 1));
    const vector3df front1 = turned(node("b1"), vector3df(0, 0, 1));
    EXPECT_NEAR(front0.dotProduct(toCamera0), 1.0f, 1e-4f);
    EXPECT_NEAR(front1.dotProduct(toCamera1), 1.0f, 1e-4f);
    // Each faces the camera from its own place, so the two differ.
    EXPECT_LT(front0.dotProduct(front1), 0.99f);
    // The node stays at its parent's place; its child follows the turned frame.
    EXPECT_TRUE(node("b1")->getAbsolutePosition().equals(vector3df(20, 0, 0)));
    vector3df childOffset = node("c1")->getAbsolutePosition() - node("b1")->getAbsolutePosition();
    EXPECT_NEAR(childOffset.normalize().dotProduct(front1), 1.0f, 1e-4f);
}

TEST_F(ColladaBillboardTest, ViewAlignedBillboardsShareTheCameraAxes)
{
    Writer::SBillboard billboard;
    billboard.Alignment = 2;
    loadBillboards(billboard, {vector3df(0, 0, 0), vector3df(20, 0, 0), vector3df(-7, 3, 9)});
    smgr->addCameraSceneNode(nullptr, vector3df(0, 10, -30), vector3df(0, 0, 0));
    update();
    const vector3df front0 = turned(node("b0"), vector3df(0, 0, 1));
    for (const char* other : {"b1", "b2"})
        EXPECT_NEAR(turned(node(other), vector3df(0, 0, 1)).dotProduct(front0), 1.0f, 1e-5f) << other;
}

TEST_F(ColladaBillboardTest, WithoutACameraTheNodeIsPlacedAsAnyNode)
{
    loadBillboards(Writer::SBillboard(), {vector3df(3, 0, 0)});
    update();
    EXPECT_TRUE(node("b0")->getAbsolutePosition().equals(vector3df(3, 0, 0)));
    node("b0")->setPosition(vector3df(2, 0, 0));
    node("c0")->setPosition(vector3df(0, 0, 4));
    update();
    EXPECT_TRUE(node("b0")->getAbsolutePosition().equals(vector3df(5, 0, 0)));
    EXPECT_TRUE(node("c0")->getAbsolutePosition().equals(vector3df(5, 0, 4)));
}

TEST_F(ColladaBillboardTest, OutsideASceneTheTransformStaysAndChildrenFollow)
{
    ISceneNode* root =
        collada::CColladaDatabase::constructScene(writeBillboards(Writer::SBillboard(), {vector3df(3, 0, 0)}).c_str(),
                                                  false, &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(root, nullptr);
    ISceneNode* billboard = root->getSceneNodeFromName("b0");
    ISceneNode* child = root->getSceneNodeFromName("c0");
    const core::CMatrix4 before = billboard->getAbsoluteTransformation();
    billboard->setPosition(vector3df(7, 7, 7));
    child->setPosition(vector3df(0, 0, 2));
    root->updateAbsolutePosition(true);
    EXPECT_EQ(billboard->getAbsoluteTransformation(), before);
    EXPECT_TRUE(child->getAbsolutePosition().equals(before.getTranslation() + vector3df(0, 0, 2)));
    root->drop();
}

TEST_F(ColladaBillboardTest, ParallelFrontAndUpGiveAFiniteTransform)
{
    Writer::SBillboard billboard;
    billboard.Front = {{0.0f, 1.0f, 0.0f}};
    billboard.Up = {{0.0f, 1.0f, 0.0f}};
    for (int constraint : {0, 2})
    {
        SCOPED_TRACE(constraint);
        smgr->clear();
        billboard.Constraint = constraint;
        loadBillboards(billboard, {vector3df(0, 0, 0)});
        smgr->addCameraSceneNode(nullptr, vector3df(0, 10, -30), vector3df(0, 0, 0));
        update();
        const core::CMatrix4& m = node("b0")->getAbsoluteTransformation();
        for (u32 i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(m[i])) << i;
    }
}

// With this tilted frame and this camera, the cosine of the turn comes out a rounding error above 1.
TEST_F(ColladaBillboardTest, ConstrainedTurnStaysANumberWhenTheCosineRoundsPastOne)
{
    Writer::SBillboard billboard;
    billboard.Constraint = 2;
    billboard.Up = {{-0.00167856819f, 1.0f, 0.0503601097f}};
    billboard.Front = {{0.288085282f, 0.0136444569f, -0.375694811f}};
    loadBillboards(billboard, {vector3df(0.0f, 0.0f, 0.0f)});
    smgr->addCameraSceneNode(nullptr, vector3df(2.06485391f, 2.63863206f, -2.56982207f));
    // Twice: the camera's own absolute position is renewed after the scene's in the first pass.
    update();
    update();
    const core::CMatrix4& m = node("b0")->getAbsoluteTransformation();
    for (u32 k = 0; k < 16; ++k)
        EXPECT_TRUE(std::isfinite(m[k])) << k;
    // The turn is about Up, which stays where it was.
    const vector3df up = vector3df(billboard.Up[0], billboard.Up[1], billboard.Up[2]).normalize();
    EXPECT_NEAR(turned(node("b0"), up).dotProduct(up), 1.0f, 1e-5f);
}

} // namespace
