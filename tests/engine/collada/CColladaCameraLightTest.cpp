// Cameras and lights of scene files on the null driver.
#include "engine/collada/CCameraSceneNode.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CLightSceneNode.h"
#include "engine/collada/IRootSceneNode.h"
#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tests/engine/collada/SceneFileFixture.h"

#include <cmath>

namespace irr
{
namespace test
{
namespace
{

using collada::CColladaDatabase;
using scene::ISceneNode;

// Tests here fill a writer with camera or light records, let build write and load the file, and
// compare the object found under the "holder" node with what the record said. The loaded scene is
// kept in a member so that TearDown can drop it even when a failed assertion leaves a test early.
// constructScene hands over one reference, so a test that drops the scene itself has to clear the
// member as well.
class ColladaCameraLightTest : public SceneFileFixture
{
protected:
    // The scene goes before the base fixture does, because a living scene keeps its file in the
    // cache.
    void TearDown() override
    {
        if (scene)
            scene->drop();
        SceneFileFixture::TearDown();
    }

    //! A node "holder" instancing kind #id, and a node "target" at (0, 0, -50).
    ISceneNode* build(CBdaeWriter& writer, int32_t kind, const std::string& id)
    {
        CBdaeWriter::SNode holder = makeNode("holder");
        // An instance names its record by url, which is the record's id with "#" in front: "cam"
        // becomes "#cam".
        holder.Instances.push_back({kind, "#" + id, "", {}, 0, {}, 0});
        addVisualScene(writer, {holder, makeNode("target", 0.0f, 0.0f, -50.0f)});
        // Tests call build in loops, so the scene of the previous pass is released here. A node
        // returned by an earlier call must not be used after this point.
        if (scene)
            scene->drop();
        scene = CColladaDatabase::constructScene(writeScene(writer, "view.bdae").c_str(), false,
                                                 &CColladaDatabase::DefaultFactory);
        if (!scene)
            return nullptr;
        const auto& children = scene->getSceneNodeFromName("holder")->getChildren();
        // The returned node belongs to the scene and carries no reference for the caller. Null
        // means either that no scene was built or that the holder stayed empty because its object
        // was refused; the scene member tells the two apart.
        return children.empty() ? nullptr : *children.begin();
    }

    ISceneNode* scene = nullptr;
};

TEST_F(ColladaCameraLightTest, CameraProjectionFromTheRecord)
{
    struct SCase
    {
        int32_t Projection;
        float Fov, Aspect;
        bool Orthogonal;
        float Expected; // vertical field of view or magnification
    };
    const double pi = 3.14159265358979;
    // The record's angle is in degrees and runs across the width, while the camera reports the
    // vertical angle in radians. For 90 degrees and aspect 2, tan(45°) = 1 is divided by 2, which
    // gives 2 * atan(0.5), about 0.927. In the orthogonal case the value is a width, so 10 / 2 =
    // 5.
    for (const SCase& c :
         {SCase{0, 90.0f, 1.0f, false, static_cast<float>(pi / 2)},
          SCase{0, 90.0f, 2.0f, false, static_cast<float>(2 * std::atan(0.5))}, SCase{1, 10.0f, 2.0f, true, 5.0f}})
    {
        CBdaeWriter writer;
        writer.Cameras.push_back({"cam", c.Projection, c.Fov, c.Aspect, ""});
        ISceneNode* node = build(writer, CBdaeWriter::EK_CAMERA, "cam");
        ASSERT_NE(node, nullptr);
        // The type is asserted first because the static_cast after it checks nothing by itself.
        ASSERT_EQ(node->getType(), scene::ESNT_COLLADA_CAMERA);
        auto* camera = static_cast<collada::CCameraSceneNode*>(node);
        EXPECT_EQ(camera->isOrthogonal(), c.Orthogonal);
        EXPECT_NEAR(camera->getFOV(), c.Expected, 1e-5) << c.Fov << " " << c.Aspect;
        if (c.Orthogonal)
        {
            EXPECT_FLOAT_EQ(camera->getAspectRatio(), c.Aspect);
        }
        EXPECT_STREQ(camera->getUID(), "cam");
        EXPECT_EQ(camera->getUpVector(), core::vector3df(0.0f, 1.0f, 0.0f));
        auto* root = dynamic_cast<collada::IRootSceneNode*>(scene);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Cameras.size(), 1u);
    }
}

TEST_F(ColladaCameraLightTest, UpAxisTurnsTheUpVector)
{
    // Indexed by the file's up axis: 0 is x, 1 is y and 2 is z.
    const core::vector3df ups[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int32_t axis = 0; axis < 3; ++axis)
    {
        CBdaeWriter writer;
        writer.UpAxis = axis;
        writer.Cameras.push_back({"cam", 0, 60.0f, 1.0f, ""});
        auto* camera = static_cast<scene::ICameraSceneNode*>(build(writer, CBdaeWriter::EK_CAMERA, "cam"));
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->getUpVector(), ups[axis]);
    }
}

TEST_F(ColladaCameraLightTest, BadAspectRefusesTheCamera)
{
    // NaN needs its own case, since every ordered comparison with it is false and a plain test for
    // "zero or less" would let it through.
    for (const float aspect : {0.0f, -1.0f, NAN, INFINITY})
    {
        CBdaeWriter writer;
        writer.Cameras.push_back({"cam", 0, 60.0f, aspect, ""});
        // Without this, the message of an earlier pass would satisfy the check below.
        logger->entries.clear();
        EXPECT_EQ(build(writer, CBdaeWriter::EK_CAMERA, "cam"), nullptr) << aspect;
        // Only the camera is refused; the rest of the scene still loads, so the null above comes
        // from an empty holder.
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(logged("camera \"cam\" not built", ELL_ERROR)) << aspect;
    }
}

TEST_F(ColladaCameraLightTest, CameraTargetBoundAfterConstruction)
{
    CBdaeWriter writer;
    // The target stands after the holder in the file, so it can only be looked up once the whole
    // tree exists.
    writer.Cameras.push_back({"cam", 0, 60.0f, 1.0f, "#target-id"});
    auto* camera = static_cast<collada::CCameraSceneNode*>(build(writer, CBdaeWriter::EK_CAMERA, "cam"));
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->getTargetNode(), nullptr);
    EXPECT_STREQ(camera->getTargetNode()->getName(), "target");
    // Called by hand because nothing draws this scene; the look-at point is checked as it stands
    // after this call.
    camera->OnRegisterSceneNode();
    EXPECT_EQ(camera->getTarget(), core::vector3df(0.0f, 0.0f, -50.0f));

    // A target missing from the scene leaves none: the camera looks 100 units down its -Z axis.
    CBdaeWriter missing;
    missing.Cameras.push_back({"cam", 0, 60.0f, 1.0f, "#nowhere"});
    camera = static_cast<collada::CCameraSceneNode*>(build(missing, CBdaeWriter::EK_CAMERA, "cam"));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getTargetNode(), nullptr);
    scene->getSceneNodeFromName("holder")->setPosition(core::vector3df(1.0f, 2.0f, 3.0f));
    // The holder's move has to reach the camera's absolute transformation before the look-at point
    // is worked out from it: z = 3 - 100 = -97, with x and y unchanged.
    scene->updateAbsolutePosition(true);
    camera->OnRegisterSceneNode();
    EXPECT_EQ(camera->getTarget(), core::vector3df(1.0f, 2.0f, -97.0f));
}

TEST_F(ColladaCameraLightTest, CamerasLookingAtEachOthersBranchesStillLetTheSceneGo)
{
    // Each camera holds its target; two holding each other's parents (or one its own parent) would keep the
    // scene and the file alive unless the root lets go of the targets first.
    CBdaeWriter writer;
    // Camera a hangs under "left" and looks at "right", b does the reverse, and c looks at its own
    // parent, so both kinds of cycle occur in one scene.
    writer.Cameras.push_back({"a", 0, 60.0f, 1.0f, "#right-id"});
    writer.Cameras.push_back({"b", 0, 60.0f, 1.0f, "#left-id"});
    writer.Cameras.push_back({"c", 0, 60.0f, 1.0f, "#left-id"});
    CBdaeWriter::SNode left = makeNode("left");
    left.Instances.push_back({CBdaeWriter::EK_CAMERA, "#a", "", {}, 0, {}, 0});
    left.Instances.push_back({CBdaeWriter::EK_CAMERA, "#c", "", {}, 0, {}, 0});
    CBdaeWriter::SNode right = makeNode("right");
    right.Instances.push_back({CBdaeWriter::EK_CAMERA, "#b", "", {}, 0, {}, 0});
    addVisualScene(writer, {left, right});
    scene = CColladaDatabase::constructScene(writeScene(writer, "cameras.bdae").c_str(), false,
                                             &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    auto* a = static_cast<collada::CCameraSceneNode*>(scene->getSceneNodeFromUID("a"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->getTargetNode(), nullptr);
    EXPECT_STREQ(a->getTargetNode()->getName(), "right");
    // Shows that the file is really held before the drop, which gives the zero below its meaning.
    EXPECT_EQ(cache->getFileCount(), 1u);
    scene->drop();
    // Cleared so that TearDown does not drop the scene a second time.
    scene = nullptr;
    EXPECT_EQ(cache->getFileCount(), 0u);
}

TEST_F(ColladaCameraLightTest, LightColourIsBytesTimesIntensityOver255)
{
    struct SCase
    {
        float Intensity;
        video::SColorf Expected;
    };
    // Alpha is scaled like the other channels. The green byte 128 gives 128 * 1 / 255, about
    // 0.502, at intensity 1 and exactly 128 at intensity 255; values above 1 are not clamped.
    for (const SCase& c : {SCase{1.0f, video::SColorf(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
                           SCase{255.0f, video::SColorf(255.0f, 128.0f, 0.0f, 255.0f)},
                           SCase{0.0f, video::SColorf(0.0f, 0.0f, 0.0f, 0.0f)}})
    {
        CBdaeWriter writer;
        CBdaeWriter::SLight light;
        light.Id = "lamp";
        light.Color = {{255, 128, 0, 255}};
        light.Intensity = c.Intensity;
        // The first three values are the attenuation. The last two show up as outer cone and
        // falloff for the spot light in LightKinds.
        light.Parameters = {{0.5f, 0.25f, 0.125f, 30.0f, 4.0f}};
        writer.Lights.push_back(light);
        auto* node = static_cast<collada::CLightSceneNode*>(build(writer, CBdaeWriter::EK_LIGHT, "lamp"));
        ASSERT_NE(node, nullptr);
        const video::SLight& data = node->getLightData();
        for (const video::SColorf* colour : {&data.DiffuseColor, &data.SpecularColor})
        {
            EXPECT_FLOAT_EQ(colour->r, c.Expected.r) << c.Intensity;
            EXPECT_FLOAT_EQ(colour->g, c.Expected.g) << c.Intensity;
            EXPECT_FLOAT_EQ(colour->b, c.Expected.b) << c.Intensity;
            EXPECT_FLOAT_EQ(colour->a, c.Expected.a) << c.Intensity;
        }
        EXPECT_EQ(data.Type, video::ELT_POINT);
        EXPECT_EQ(data.Attenuation, core::vector3df(0.5f, 0.25f, 0.125f));
        EXPECT_STREQ(node->getUID(), "lamp");
        EXPECT_STREQ(node->getDatabase().getText(node->getLightID()->Id), "lamp");
    }
}

TEST_F(ColladaCameraLightTest, LightKinds)
{
    struct SCase
    {
        int32_t Kind;
        bool HasParameters;
        video::E_LIGHT_TYPE Type;
        float DiffuseRed, AmbientRed, OuterCone, Falloff, Constant;
    };
    // An ambient light puts its colour in AmbientColor and leaves the diffuse one black. Of these
    // rows only the spot light with parameters takes 0.5, 30 and 4 from the record; the others
    // keep the defaults 1, 45 and 2. The unknown kind 7 becomes a point light, but its parameters
    // are not applied.
    for (const SCase& c : {SCase{0, true, video::ELT_AMBIENT, 0.0f, 1.0f, 45.0f, 2.0f, 1.0f},
                           SCase{2, true, video::ELT_SPOT, 1.0f, 0.0f, 30.0f, 4.0f, 0.5f},
                           SCase{2, false, video::ELT_SPOT, 1.0f, 0.0f, 45.0f, 2.0f, 1.0f},
                           SCase{1, false, video::ELT_POINT, 1.0f, 0.0f, 45.0f, 2.0f, 1.0f},
                           SCase{3, true, video::ELT_DIRECTIONAL, 1.0f, 0.0f, 45.0f, 2.0f, 1.0f},
                           SCase{7, true, video::ELT_POINT, 1.0f, 0.0f, 45.0f, 2.0f, 1.0f}})
    {
        CBdaeWriter writer;
        CBdaeWriter::SLight light;
        light.Id = "lamp";
        light.Kind = c.Kind;
        // With colour bytes of 1 this gives 1 * 255 / 255 = 1, so the expected reds are plain ones
        // and zeros.
        light.Intensity = 255.0f;
        light.Color = {{1, 1, 1, 1}};
        light.HasParameters = c.HasParameters;
        light.Parameters = {{0.5f, 0.25f, 0.125f, 30.0f, 4.0f}};
        writer.Lights.push_back(light);
        auto* node = static_cast<collada::CLightSceneNode*>(build(writer, CBdaeWriter::EK_LIGHT, "lamp"));
        ASSERT_NE(node, nullptr);
        const video::SLight& data = node->getLightData();
        EXPECT_EQ(data.Type, c.Type) << c.Kind;
        EXPECT_FLOAT_EQ(data.DiffuseColor.r, c.DiffuseRed) << c.Kind;
        EXPECT_FLOAT_EQ(data.AmbientColor.r, c.AmbientRed) << c.Kind;
        EXPECT_FLOAT_EQ(data.OuterCone, c.OuterCone) << c.Kind;
        EXPECT_FLOAT_EQ(data.Falloff, c.Falloff) << c.Kind;
        EXPECT_FLOAT_EQ(data.Attenuation.X, c.Constant) << c.Kind;
        auto* root = dynamic_cast<collada::IRootSceneNode*>(scene);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Lights.size(), 1u);
    }
}

} // namespace
} // namespace test
} // namespace irr
