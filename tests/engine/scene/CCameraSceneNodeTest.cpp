// The camera: projection and view matrices as the engine builds them, the frustum's planes and box, the matrices
// that follow the view and world, the driver's orientation, attributes and events.
#include "engine/scene/CCameraSceneNode.h"

#include <gtest/gtest.h>

#include "engine/io/CAttributes.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::CMatrix4;
using irr::core::vector3df;
using irr::test::CQueuedNode;
using irr::test::CRecordingDriver;

// Checks the camera node's matrices, frustum, scene behaviour, attributes and event routing
// against values worked out by hand. Projection setters rebuild the projection at once, while the
// view and the frustum follow when the camera registers, so view tests call OnRegisterSceneNode
// before they read anything. The first tests use cameras outside a scene. The fixture tests put
// them under a scene manager whose recording driver supplies the render target size and logs the
// transforms it receives. The last part sends events through a list of logging animators.
constexpr f32 Tolerance = 0.0001f;

// A tolerance of exactly zero selects exact comparison, which suits views whose axes are whole
// numbers. The expected vector must hold 16 values, as it is indexed without a check. Elements 12
// to 14 hold the translation. The final check matters because a matrix still marked as identity
// can be skipped in later products even though its elements differ.
void expectMatrix(const CMatrix4& actual, const std::vector<f32>& expected, const char* what, f32 tolerance = 0.0f)
{
    for (u32 i = 0; i < 16; ++i)
    {
        if (tolerance == 0.0f)
            EXPECT_EQ(actual[i], expected[i]) << what << " element " << i;
        else
            EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " element " << i;
    }
    EXPECT_FALSE(actual.getDefinitelyIdentityMatrix()) << what;
}

void expectVector(const vector3df& actual, const vector3df& expected, const std::string& what,
                  f32 tolerance = Tolerance)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
    EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

// The caller owns the one reference and has to drop it. The node has no parent and no scene
// manager, so the aspect ratio stays at its default until it is set or the camera joins a scene.
CCameraSceneNode* newCamera(const vector3df& position, const vector3df& target)
{
    return new (EMH_DEFAULT) CCameraSceneNode(-1, position, target);
}

// --- projection ---------------------------------------------------------------------------------------------------

TEST(CameraSceneNodeTest, NewCameraIsADetachedPerspectiveCamera)
{
    CCameraSceneNode* camera = newCamera(vector3df(1.0f, 2.0f, 3.0f), vector3df(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(camera->getType(), ESNT_CAMERA);
    EXPECT_EQ(static_cast<u32>(camera->getType()), 0x5F6D6163u);
    EXPECT_EQ(camera->getParent(), nullptr);
    EXPECT_EQ(camera->getSceneManager(), nullptr);
    EXPECT_EQ(camera->getPosition(), vector3df(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(camera->getAbsolutePosition(), vector3df(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(camera->getTarget(), vector3df(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(camera->getUpVector(), vector3df(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(camera->getFOV(), 1.2566371f);
    EXPECT_EQ(camera->getAspectRatio(), 1.3333334f);
    EXPECT_EQ(camera->getNearValue(), 1.0f);
    EXPECT_EQ(camera->getFarValue(), 3000.0f);
    EXPECT_FALSE(camera->isOrthogonal());
    EXPECT_TRUE(camera->isInputReceiverEnabled());
    EXPECT_EQ(camera->getTargetNode(), nullptr);

    const CMatrix4& p = camera->getProjectionMatrix();
    // Element 5 is 1 / tan(fov / 2), here 1 / tan(0.6283) = 1.3764, and element 0 is that divided
    // by the aspect ratio, 1.0322. Depth uses far / (far - near) = 3000 / 2999 = 1.000333, and
    // element 14 is the same value times -near.
    EXPECT_NEAR(p[0], 1.0322f, Tolerance);
    EXPECT_NEAR(p[5], 1.3764f, Tolerance);
    EXPECT_NEAR(p[10], 1.000333f, 0.000001f);
    EXPECT_NEAR(p[14], -1.000333f, 0.000001f);
    EXPECT_EQ(p[11], 1.0f);
    EXPECT_EQ(p[15], 0.0f);
    for (u32 i : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 12u, 13u})
        EXPECT_EQ(p[i], 0.0f) << i;
    EXPECT_FALSE(p.getDefinitelyIdentityMatrix());

    // The view is built only when the camera registers: the frustum is still the initial one.
    const SViewFrustum* frustum = camera->getViewFrustum();
    for (const core::plane3df& plane : frustum->planes)
    {
        EXPECT_EQ(plane.Normal, vector3df(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(plane.D, 0.0f);
        // Negative zero compares equal to zero, so the sign has to be tested on its own to pin
        // down the exact initial value.
        EXPECT_TRUE(std::signbit(plane.D));
    }
    EXPECT_EQ(camera->getBoundingBox(), core::aabbox3df(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(camera->getViewMatrix().getDefinitelyIdentityMatrix());
    camera->drop();
}

TEST(CameraSceneNodeTest, ProjectionSettersRebuildThePerspective)
{
    CCameraSceneNode* camera = newCamera(vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    camera->setFOV(core::PI / 2.0f);
    camera->setAspectRatio(2.0f);
    camera->setNearValue(1.0f);
    camera->setFarValue(11.0f);
    // With a 90 degree field of view 1 / tan(45 degrees) is 1, halved to 0.5 across by the aspect
    // ratio of 2. Depth is 11 / (11 - 1) = 1.1. No registration is needed between the setters and
    // this read.
    expectMatrix(camera->getProjectionMatrix(), {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0},
                 "perspective", 0.000001f);
    camera->drop();
}

TEST(CameraSceneNodeTest, MagnificationIsAnOrthographicHalfHeightOnlyWithTheFlag)
{
    CCameraSceneNode* camera = newCamera(vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    camera->setAspectRatio(2.0f);
    camera->setFarValue(11.0f);

    // Without the flag the magnification lands in the field of view: a perspective of 10 radians.
    camera->setMAG(10.0f);
    EXPECT_FALSE(camera->isOrthogonal());
    EXPECT_EQ(camera->getFOV(), 10.0f);
    // The value is taken as radians without clamping: half of 10 is 5, whose tangent is negative,
    // so the vertical scale comes out near -0.296.
    EXPECT_NEAR(camera->getProjectionMatrix()[5], 1.0 / std::tan(5.0), 0.00001);
    EXPECT_EQ(camera->getProjectionMatrix()[11], 1.0f);

    // A projection given as orthographic is kept as it is, then the flag makes setMAG orthographic.
    CMatrix4 given(CMatrix4::EM4CONST_ZERO);
    // A lone 7 in a zero matrix is nothing the camera would build itself, so equality below shows
    // that the given matrix was not recalculated.
    given[0] = 7.0f;
    camera->setProjectionMatrix(given, true);
    EXPECT_TRUE(camera->isOrthogonal());
    EXPECT_EQ(camera->getProjectionMatrix(), given);

    camera->setMAG(10.0f); // a view volume 40 wide and 20 high
    // The scales are 2 / 40 = 0.05 and 2 / 20 = 0.1. Depth is 1 / (11 - 1) = 0.1 with an offset of
    // -near / (far - near) = -0.1. Elements 11 and 15 swap their perspective values, so w stays 1.
    expectMatrix(camera->getProjectionMatrix(), {0.05f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, -0.1f, 1},
                 "orthographic", 0.000001f);
    camera->drop();
}

// --- view ---------------------------------------------------------------------------------------------------------

// The sideways axis is d x u, so x comes out mirrored against a left-handed look-at: looking along +z the view's
// x axis is world -x.
TEST(CameraSceneNodeTest, ViewMatrixOfACameraLookingAlongZ)
{
    CCameraSceneNode* camera = newCamera(vector3df(1.0f, 2.0f, 3.0f), vector3df(1.0f, 2.0f, 13.0f));
    camera->OnRegisterSceneNode();
    // The axes fill the columns, and the last row holds minus their dot products with the position
    // (1, 2, 3): 1 for the mirrored x axis, then -2 and -3.
    expectMatrix(camera->getViewMatrix(), {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, -2, -3, 1}, "view");
    camera->drop();
}

TEST(CameraSceneNodeTest, ViewMatrixOfATurnedCamera)
{
    // d = (0.6, 0, 0.8), u = (0, 1, 0): x = d x u = (-0.8, 0, 0.6), y = x x d = (0, 1, 0).
    CCameraSceneNode* camera = newCamera(vector3df(1.0f, 0.0f, 1.0f), vector3df(4.0f, 0.0f, 5.0f));
    camera->OnRegisterSceneNode();
    // The translation again is minus each axis dotted with (1, 0, 1): x gives -(-0.8 + 0.6) = 0.2
    // and d gives -(0.6 + 0.8) = -1.4.
    expectMatrix(camera->getViewMatrix(), {-0.8f, 0, 0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0, 0.2f, 0, -1.4f, 1}, "view",
                 0.000001f);
    camera->drop();
}

TEST(CameraSceneNodeTest, LookingAlongTheUpVectorTiltsOnlyTheWorkingCopy)
{
    // The direction equals the default up vector, so d x u would be zero and leave no sideways
    // axis to normalise. The stored up vector must survive the tilt, or the camera would keep a
    // skewed up after it turns away.
    CCameraSceneNode* camera = newCamera(vector3df(0.0f, 0.0f, 0.0f), vector3df(0.0f, 10.0f, 0.0f));
    camera->OnRegisterSceneNode();
    // Built with up (0.5, 1, 0): x = (0, 0, -1), y = (1, 0, 0), d = (0, 1, 0).
    expectMatrix(camera->getViewMatrix(), {0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 0, 0, 1}, "view", 0.000001f);
    EXPECT_EQ(camera->getUpVector(), vector3df(0.0f, 1.0f, 0.0f));
    camera->drop();
}

TEST(CameraSceneNodeTest, FrustumPlanesAndBoxOfAKnownCamera)
{
    // A 90 degree square view from 1 to 100 along +z, from (10, 20, 30).
    CCameraSceneNode* camera = newCamera(vector3df(10.0f, 20.0f, 30.0f), vector3df(10.0f, 20.0f, 40.0f));
    camera->setFOV(core::PI / 2.0f);
    camera->setAspectRatio(1.0f);
    camera->setFarValue(100.0f);
    camera->OnRegisterSceneNode();

    const SViewFrustum* f = camera->getViewFrustum();
    EXPECT_EQ(f->cameraPosition, vector3df(10.0f, 20.0f, 30.0f));
    const f32 s = std::sqrt(0.5f);
    const struct
    {
        SViewFrustum::VFPLANES plane;
        const char* name;
        vector3df normal;
        f32 d;
    } expected[] = {
        {SViewFrustum::VF_FAR_PLANE, "far", {0, 0, 1}, -130.0f},
        {SViewFrustum::VF_NEAR_PLANE, "near", {0, 0, -1}, 31.0f},
        // The mirrored x axis puts the left plane on the world's +x side.
        {SViewFrustum::VF_LEFT_PLANE, "left", {s, 0, -s}, -s * 10.0f + s * 30.0f},
        {SViewFrustum::VF_RIGHT_PLANE, "right", {-s, 0, -s}, s * 10.0f + s * 30.0f},
        {SViewFrustum::VF_BOTTOM_PLANE, "bottom", {0, -s, -s}, s * 20.0f + s * 30.0f},
        {SViewFrustum::VF_TOP_PLANE, "top", {0, s, -s}, -s * 20.0f + s * 30.0f},
    };
    for (const auto& e : expected)
    {
        expectVector(f->planes[e.plane].Normal, e.normal, e.name);
        EXPECT_NEAR(f->planes[e.plane].D, e.d, 0.001f) << e.name;
    }
    // The camera and the far corners (+-100, +-100) around the axis, 100 ahead.
    expectVector(f->boundingBox.MinEdge, vector3df(-90.0f, -80.0f, 30.0f), "box min", 0.01f);
    expectVector(f->boundingBox.MaxEdge, vector3df(110.0f, 120.0f, 130.0f), "box max", 0.01f);
    // The addresses are compared, not the values: the node hands out the frustum's own box, so
    // there is no second copy to keep in step.
    EXPECT_EQ(&camera->getBoundingBox(), &f->boundingBox);

    // Points inside lie behind every plane.
    for (const vector3df& p : {vector3df(10.0f, 20.0f, 80.0f), vector3df(100.0f, 20.0f, 125.0f)})
        for (const core::plane3df& plane : f->planes)
            EXPECT_LE(plane.getDistanceTo(p), 0.001f);
    camera->drop();
}

TEST(CameraSceneNodeTest, FrustumMatricesFollowViewAndWorld)
{
    CCameraSceneNode* camera = newCamera(vector3df(3.0f, -2.0f, 5.0f), vector3df(-1.0f, 4.0f, 20.0f));
    camera->OnRegisterSceneNode();
    // A copy, so that the world changes below do not reach the camera. The two references point
    // into this copy and stay valid as long as it does.
    SViewFrustum f = *camera->getViewFrustum();
    const CMatrix4& view = f.Matrices[video::ETS_VIEW];
    const CMatrix4& projection = f.Matrices[video::ETS_PROJECTION];

    // View-projection: the view applied first.
    const vector3df point(1.0f, 2.0f, 30.0f);
    f32 viewed[4];
    view.transformVect(viewed, point);
    f32 expected[4] = {0, 0, 0, 0};
    for (u32 c = 0; c < 4; ++c)
        for (u32 k = 0; k < 4; ++k)
            expected[c] += viewed[k] * projection[4 * k + c];
    f32 actual[4];
    f.Matrices[SViewFrustum::EFM_VIEW_PROJECTION].transformVect(actual, point);
    for (u32 c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], 0.001f) << c;

    // The inverse view takes the view back to the identity.
    const CMatrix4 product = f.Matrices[SViewFrustum::EFM_VIEW_INVERSE] * view;
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], core::IdentityMatrix[i], 0.0001f) << i;

    // World: identity-marked world gives the view-projection; a moved world applies first.
    f.setTransformState(video::ETS_WORLD);
    // Exact equality is expected because an identity-marked world leads to a plain copy rather
    // than a product with rounding.
    EXPECT_EQ(f.Matrices[SViewFrustum::EFM_CURRENT], f.Matrices[SViewFrustum::EFM_VIEW_PROJECTION]);
    f.Matrices[video::ETS_WORLD].setTranslation(vector3df(0.0f, 0.0f, 7.0f));
    // Changing the world matrix does not by itself refresh the combined one, so the state has to
    // be announced again. The point (1, 2, 30) is then expected where the view-projection alone
    // puts (1, 2, 37).
    f.setTransformState(video::ETS_WORLD);
    f.Matrices[SViewFrustum::EFM_CURRENT].transformVect(actual, point);
    f.Matrices[SViewFrustum::EFM_VIEW_PROJECTION].transformVect(expected, point + vector3df(0.0f, 0.0f, 7.0f));
    for (u32 c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], 0.001f) << c;

    // An identity-marked view-projection hands the world through.
    SViewFrustum fresh;
    fresh.Matrices[video::ETS_WORLD].setTranslation(vector3df(1.0f, 2.0f, 3.0f));
    fresh.setTransformState(video::ETS_WORLD);
    EXPECT_EQ(fresh.Matrices[SViewFrustum::EFM_CURRENT], fresh.Matrices[video::ETS_WORLD]);
    camera->drop();
}

TEST(CameraSceneNodeTest, AZeroLengthViewDirectionLeavesAFiniteMatrix)
{
    // Position and target coincide, so the direction has no length and a plain division by it
    // would fill the matrix with NaN. The test asks for finite elements and does not fix which
    // view results.
    CCameraSceneNode* camera = newCamera(vector3df(1.0f, 1.0f, 1.0f), vector3df(1.0f, 1.0f, 1.0f));
    camera->OnRegisterSceneNode();
    for (u32 i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(camera->getViewMatrix()[i])) << i;
    camera->drop();
}

// --- in a scene ---------------------------------------------------------------------------------------------------

class CameraInSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size is taller than wide on purpose: 768 / 1024 = 0.75 cannot be mistaken for the
        // default aspect ratio of 4 / 3.
        driver = new (EMH_DEFAULT) CRecordingDriver(core::dimension2d<s32>(768, 1024));
        smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
    }
    void TearDown() override
    {
        // The scene manager goes first, since it was created with the driver and may still use it
        // while it is torn down.
        smgr->drop();
        driver->drop();
    }

    // Returns a borrowed pointer. After the drop the root node holds the remaining reference, so
    // callers must not drop the camera, and must grab it before taking it out of the scene.
    CCameraSceneNode* addCamera(const vector3df& position, const vector3df& target)
    {
        CCameraSceneNode* camera = newCamera(position, target);
        smgr->getRootSceneNode()->addChild(camera);
        camera->drop();
        return camera;
    }

    CRecordingDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
};

TEST_F(CameraInSceneTest, JoiningASceneTakesTheAspectRatioOfTheRenderTarget)
{
    CCameraSceneNode* camera = addCamera(vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera->getAspectRatio(), 0.75f);
    const f64 h = 1.0 / std::tan(1.2566371 / 2.0);
    EXPECT_NEAR(camera->getProjectionMatrix()[0], h / 0.75, 0.00001);

    // Taken out of the scene and put into one without a driver: back to 4 / 3.
    camera->grab();
    camera->remove();
    CSceneManager* bare = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr);
    bare->getRootSceneNode()->addChild(camera);
    EXPECT_EQ(camera->getAspectRatio(), 1.3333334f);
    camera->drop();
    bare->drop();
}

TEST_F(CameraInSceneTest, TheActiveCameraDrawsAndAnInactiveOneOnlyUpdatesItsView)
{
    CCameraSceneNode* active = addCamera(vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    CCameraSceneNode* inactive = addCamera(vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    smgr->setActiveCamera(active);
    // The inactive camera is moved away from the active one so that its view is recognisably its
    // own and the recorded matrices cannot match both.
    inactive->setPosition(vector3df(5.0f, 0.0f, 0.0f));
    inactive->setTarget(vector3df(5.0f, 0.0f, 10.0f));
    smgr->update(0.0f, false);
    smgr->drawAll();

    EXPECT_EQ(inactive->getViewMatrix()[12], 5.0f) << "-(x . p) with x = (-1, 0, 0)";
    EXPECT_EQ(inactive->getViewFrustum()->cameraPosition, vector3df(5.0f, 0.0f, 0.0f));
    // Exactly two transforms arrive although two cameras register, projection first and then view.
    // The inactive camera refreshes its view without sending anything to the driver.
    ASSERT_EQ(driver->transforms.size(), 2u);
    EXPECT_EQ(driver->transforms[0].State, video::ETS_PROJECTION);
    EXPECT_EQ(driver->transforms[0].Matrix, active->getProjectionMatrix());
    EXPECT_EQ(driver->transforms[1].State, video::ETS_VIEW);
    EXPECT_EQ(driver->transforms[1].Matrix, active->getViewMatrix());
}

TEST_F(CameraInSceneTest, AnInvisibleCameraNeitherUpdatesNorLetsItsChildrenRegister)
{
    CCameraSceneNode* camera = addCamera(vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    smgr->setActiveCamera(camera);
    std::vector<irr::test::SDrawRecord> log;
    CQueuedNode* child = new (EMH_DEFAULT) CQueuedNode("child", &log, ESNRP_SOLID);
    // With culling off, the child's absence from the log can be put down to the invisible parent
    // and not to a visibility test against the frustum.
    child->setAutomaticCulling(EAC_OFF);
    camera->addChild(child);
    child->drop();
    camera->setVisible(false);
    smgr->drawAll();
    // The identity mark is the state of a view that was never built, which shows that drawing did
    // not touch the camera even though it is the active one.
    EXPECT_TRUE(camera->getViewMatrix().getDefinitelyIdentityMatrix());
    EXPECT_TRUE(driver->transforms.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(CameraInSceneTest, MatricesPassThroughTheDriversOrientation)
{
    CCameraSceneNode* camera = addCamera(vector3df(1.0f, 2.0f, 3.0f), vector3df(4.0f, 2.0f, 7.0f));
    camera->OnRegisterSceneNode();
    // Taken by value before the driver turns. The driver's own transforms are applied to these
    // copies below, so the exact comparison covers the same arithmetic the camera is expected to
    // use.
    CMatrix4 projection = camera->getProjectionMatrix();
    CMatrix4 view = camera->getViewMatrix();

    driver->setOrientation3D(video::EOO_90);
    // The test refreshes both matrices after the driver turns: the projection through its
    // recalculation, the view through registration.
    camera->recalculateProjectionMatrix();
    camera->OnRegisterSceneNode();
    driver->Orientation3DProjectionTransform(projection.pointer(), video::EOO_90);
    driver->Orientation3DViewTransform(view.pointer(), video::EOO_90);
    EXPECT_EQ(camera->getProjectionMatrix(), projection);
    EXPECT_EQ(camera->getViewMatrix(), view);
    EXPECT_NE(camera->getViewMatrix()[0], camera->getViewMatrix()[1]) << "the turn changed something";

    // A projection given whole is taken as it is.
    CMatrix4 given;
    given[5] = 3.0f;
    // The driver is still turned by 90 degrees at this point, so equality shows that the
    // orientation is not applied to a matrix supplied from outside.
    camera->setProjectionMatrix(given, false);
    EXPECT_EQ(camera->getProjectionMatrix(), given);
}

TEST_F(CameraInSceneTest, AttributesRoundTripButTheAspectComesFromTheRenderTarget)
{
    CCameraSceneNode* source = newCamera(vector3df(1.0f, 2.0f, 3.0f), vector3df(7.0f, 8.0f, 9.0f));
    source->setName("cam");
    source->setUpVector(vector3df(0.0f, 0.0f, 1.0f));
    source->setFOV(0.5f);
    // The value is written out as 2.5 but must not come back: the reading camera sits in a scene
    // whose render target gives 0.75.
    source->setAspectRatio(2.5f);
    source->setNearValue(2.0f);
    source->setFarValue(500.0f);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    source->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsVector3d("Target"), vector3df(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(attributes->getAttributeAsVector3d("UpVector"), vector3df(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(attributes->getAttributeAsFloat("Fovy"), 0.5f);
    EXPECT_EQ(attributes->getAttributeAsFloat("Aspect"), 2.5f);
    EXPECT_EQ(attributes->getAttributeAsFloat("ZNear"), 2.0f);
    EXPECT_EQ(attributes->getAttributeAsFloat("ZFar"), 500.0f);
    EXPECT_STREQ(attributes->getAttributeAsString("Name").c_str(), "cam");

    CCameraSceneNode* target = addCamera(vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    target->deserializeAttributes(attributes);
    EXPECT_STREQ(target->getName(), "cam");
    // No scene update runs between reading the attributes and these checks, so deserializing has
    // to refresh the absolute position and, further down, the frustum by itself.
    EXPECT_EQ(target->getAbsolutePosition(), vector3df(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(target->getTarget(), vector3df(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(target->getUpVector(), vector3df(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(target->getFOV(), 0.5f);
    EXPECT_EQ(target->getNearValue(), 2.0f);
    EXPECT_EQ(target->getFarValue(), 500.0f);
    EXPECT_EQ(target->getAspectRatio(), 0.75f);
    // The projection combines the field of view that was read, half of 0.5 being 0.25, with the
    // render target's aspect ratio. A rebuild from stale values would miss one of the two.
    EXPECT_NEAR(target->getProjectionMatrix()[0], (1.0 / std::tan(0.25)) / 0.75, 0.0001);
    EXPECT_EQ(target->getViewFrustum()->cameraPosition, vector3df(1.0f, 2.0f, 3.0f));
    attributes->drop();
    source->drop();
}

// --- events -------------------------------------------------------------------------------------------------------

class CEventAnimator : public ISceneNodeAnimator
{
public:
    // The log is borrowed and has to outlive each event sent to the animator. The two flags are
    // separate so that a test can have an animator that would take an event but does not listen.
    CEventAnimator(const char* name, bool enabled, bool takes, std::vector<std::string>* log)
        : m_name(name), m_enabled(enabled), m_takes(takes), m_log(log)
    {
    }
    void animateNode(ISceneNode*, u32) override {}
    ISceneNodeAnimator* createClone() override { return nullptr; }
    bool isEventReceiverEnabled() const override { return m_enabled; }
    // The name is logged before the answer is given, so the log lists each animator that was
    // asked, including those that pass the event on.
    bool OnEvent(const SEvent&) override
    {
        m_log->push_back(m_name);
        return m_takes;
    }

private:
    std::string m_name;
    bool m_enabled;
    bool m_takes;
    std::vector<std::string>* m_log;
};

TEST(CameraSceneNodeTest, EventsGoToTheListeningAnimatorsUntilOneTakesThem)
{
    CCameraSceneNode* camera = newCamera(vector3df(), vector3df(0.0f, 0.0f, 1.0f));
    std::vector<std::string> log;
    const struct
    {
        const char* name;
        bool enabled;
        // The order carries the test: "deaf" would take the event but is not listening, "passes"
        // is asked and declines, "takes" ends the search, and "late" must never be reached.
        bool takes;
    } animators[] = {{"deaf", false, true}, {"passes", true, false}, {"takes", true, true}, {"late", true, true}};
    for (const auto& a : animators)
    {
        ISceneNodeAnimator* animator = new (EMH_DEFAULT) CEventAnimator(a.name, a.enabled, a.takes, &log);
        camera->addAnimator(animator);
        animator->drop();
    }
    SEvent event;
    EXPECT_TRUE(camera->OnEvent(event));
    EXPECT_EQ(log, (std::vector<std::string>{"passes", "takes"}));

    log.clear();
    // Switching the receiver off makes the camera refuse before any animator is asked, which the
    // empty log confirms.
    camera->setInputReceiverEnabled(false);
    EXPECT_FALSE(camera->isInputReceiverEnabled());
    EXPECT_FALSE(camera->OnEvent(event));
    EXPECT_TRUE(log.empty());

    // Switched on again first, so that the refusal below comes from the empty animator list and
    // not from the disabled receiver.
    camera->setInputReceiverEnabled(true);
    camera->removeAnimators();
    EXPECT_FALSE(camera->OnEvent(event));
    camera->drop();
}

} // namespace
