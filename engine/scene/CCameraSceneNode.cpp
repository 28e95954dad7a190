#include "engine/scene/CCameraSceneNode.h"

#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

constexpr f32 DefaultFovy = 1.2566371f; // 2 pi / 5
constexpr f32 DefaultAspect = 1.3333334f;

void normalizeUnlessZero(core::vector3df& v)
{
    if (v.getLengthSQ() != 0.0f)
        v.normalize();
}

} // namespace

CCameraSceneNode::CCameraSceneNode(s32 id, const core::vector3df& position, const core::vector3df& lookat)
    : ICameraSceneNode(id, position), Target(lookat), UpVector(0.0f, 1.0f, 0.0f), Fovy(DefaultFovy),
      Aspect(DefaultAspect), ZNear(1.0f), ZFar(3000.0f)
{
    recalculateProjectionMatrix();
}

video::IVideoDriver* CCameraSceneNode::getDriver() const
{
    return SceneManager ? SceneManager->getVideoDriver() : nullptr;
}

f32 CCameraSceneNode::aspectFromDriver() const
{
    if (video::IVideoDriver* driver = getDriver())
    {
        const core::dimension2d<s32>& size = driver->getCurrentRenderTargetSize();
        // A render target without height has no aspect ratio; the default keeps the projection finite.
        if (size.Height != 0)
            return static_cast<f32>(size.Width) / static_cast<f32>(size.Height);
    }
    return DefaultAspect;
}

// --- projection ---------------------------------------------------------------------------------------------------

void CCameraSceneNode::setProjectionMatrix(const core::CMatrix4& projection, bool isOrthogonal)
{
    IsOrthogonal = isOrthogonal;
    ViewArea.Matrices[video::ETS_PROJECTION] = projection;
    ViewArea.setTransformState(video::ETS_PROJECTION);
}

const core::CMatrix4& CCameraSceneNode::getProjectionMatrix() const
{
    return ViewArea.Matrices[video::ETS_PROJECTION];
}

const core::CMatrix4& CCameraSceneNode::getViewMatrix() const
{
    return ViewArea.Matrices[video::ETS_VIEW];
}

void CCameraSceneNode::recalculateProjectionMatrix()
{
    core::CMatrix4 projection(core::CMatrix4::EM4CONST_ZERO);
    f32* m = projection.pointer();
    if (isOrthogonal())
    {
        // The field-of-view slot holds the magnification: half the view height in world units.
        m[0] = 2.0f / (2.0f * Fovy * Aspect);
        m[5] = 2.0f / (2.0f * Fovy);
        m[10] = 1.0f / (ZFar - ZNear);
        m[14] = ZNear / (ZNear - ZFar);
        m[15] = 1.0f;
    }
    else
    {
        const f64 h = 1.0 / std::tan(Fovy / 2.0);
        m[0] = static_cast<f32>(h / Aspect);
        m[5] = static_cast<f32>(h);
        m[10] = ZFar / (ZFar - ZNear);
        m[11] = 1.0f;
        m[14] = -(ZNear * ZFar) / (ZFar - ZNear);
        m[15] = 0.0f;
    }

    if (video::IVideoDriver* driver = getDriver())
        driver->Orientation3DProjectionTransform(m, driver->getOrientation3D());

    ViewArea.Matrices[video::ETS_PROJECTION] = projection;
    ViewArea.setTransformState(video::ETS_PROJECTION);
}

// --- view ---------------------------------------------------------------------------------------------------------

void CCameraSceneNode::OnRegisterSceneNode()
{
    if (!isVisible())
        return;

    const core::vector3df position = getAbsolutePosition();
    core::vector3df d = Target - position;
    normalizeUnlessZero(d);
    core::vector3df u = UpVector;
    normalizeUnlessZero(u);

    // Looking along the up vector leaves no sideways axis: tilt the working copy.
    const f32 dp = std::fabs(d.dotProduct(u));
    if (dp + 0.000001f >= 1.0f && dp - 0.000001f <= 1.0f)
        u.X += 0.5f;

    // The sideways axis is d x u: the view mirrors x compared with a left-handed look-at.
    core::vector3df x = d.crossProduct(u);
    normalizeUnlessZero(x);
    const core::vector3df y = x.crossProduct(d);

    core::CMatrix4& view = ViewArea.Matrices[video::ETS_VIEW];
    f32* m = view.pointer();
    m[0] = x.X;
    m[4] = x.Y;
    m[8] = x.Z;
    m[12] = -x.dotProduct(position);
    m[1] = y.X;
    m[5] = y.Y;
    m[9] = y.Z;
    m[13] = -y.dotProduct(position);
    m[2] = d.X;
    m[6] = d.Y;
    m[10] = d.Z;
    m[14] = -d.dotProduct(position);
    m[3] = 0.0f;
    m[7] = 0.0f;
    m[11] = 0.0f;
    m[15] = 1.0f;
    view.setDefinitelyIdentityMatrix(false);

    if (video::IVideoDriver* driver = getDriver())
        driver->Orientation3DViewTransform(m, driver->getOrientation3D());

    ViewArea.setTransformState(video::ETS_VIEW);
    recalculateViewArea();

    if (SceneManager && SceneManager->getActiveCamera() == this)
        SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_CAMERA);

    ISceneNode::OnRegisterSceneNode();
}

void CCameraSceneNode::recalculateViewArea()
{
    ViewArea.cameraPosition = getAbsolutePosition();
    ViewArea.recalculatePlanes();
    ViewArea.recalculateBoundingBox();
}

void CCameraSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = getDriver();
    if (!driver)
        return;
    driver->setTransform(video::ETS_PROJECTION, ViewArea.Matrices[video::ETS_PROJECTION]);
    driver->setTransform(video::ETS_VIEW, ViewArea.Matrices[video::ETS_VIEW]);
}

// --- events -------------------------------------------------------------------------------------------------------

bool CCameraSceneNode::OnEvent(const SEvent& event)
{
    if (!InputReceiverEnabled)
        return false;
    for (ISceneNodeAnimator* animator : Animators)
    {
        // Entries removed while the node runs its animators read null until the walk ends.
        if (animator && animator->isEventReceiverEnabled() && animator->OnEvent(event))
            return true;
    }
    return false;
}

// --- plain fields -------------------------------------------------------------------------------------------------

void CCameraSceneNode::setTarget(const core::vector3df& target)
{
    Target = target;
}

const core::vector3df& CCameraSceneNode::getTarget() const
{
    return Target;
}

const ISceneNode* CCameraSceneNode::getTargetNode() const
{
    return nullptr;
}

ISceneNode* CCameraSceneNode::getTargetNode()
{
    return nullptr;
}

void CCameraSceneNode::setUpVector(const core::vector3df& up)
{
    UpVector = up;
}

const core::vector3df& CCameraSceneNode::getUpVector() const
{
    return UpVector;
}

f32 CCameraSceneNode::getNearValue() const
{
    return ZNear;
}

f32 CCameraSceneNode::getFarValue() const
{
    return ZFar;
}

f32 CCameraSceneNode::getAspectRatio() const
{
    return Aspect;
}

f32 CCameraSceneNode::getFOV() const
{
    return Fovy;
}

void CCameraSceneNode::setNearValue(f32 zn)
{
    ZNear = zn;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setFarValue(f32 zf)
{
    ZFar = zf;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setAspectRatio(f32 aspect)
{
    Aspect = aspect;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setFOV(f32 fovy)
{
    Fovy = fovy;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setMAG(f32 magnification)
{
    Fovy = magnification;
    recalculateProjectionMatrix();
}

const SViewFrustum* CCameraSceneNode::getViewFrustum() const
{
    return &ViewArea;
}

void CCameraSceneNode::setInputReceiverEnabled(bool enabled)
{
    InputReceiverEnabled = enabled;
}

bool CCameraSceneNode::isInputReceiverEnabled() const
{
    return InputReceiverEnabled;
}

const core::aabbox3df& CCameraSceneNode::getBoundingBox() const
{
    return ViewArea.boundingBox;
}

ESCENE_NODE_TYPE CCameraSceneNode::getType() const
{
    return ESNT_CAMERA;
}

void CCameraSceneNode::onChangedSceneManager()
{
    Aspect = aspectFromDriver();
    recalculateProjectionMatrix();
    recalculateViewArea();
}

// --- attributes ---------------------------------------------------------------------------------------------------

void CCameraSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addVector3d("Target", Target);
    out->addVector3d("UpVector", UpVector);
    out->addFloat("Fovy", Fovy);
    out->addFloat("Aspect", Aspect);
    out->addFloat("ZNear", ZNear);
    out->addFloat("ZFar", ZFar);
}

void CCameraSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    Target = in->getAttributeAsVector3d("Target");
    UpVector = in->getAttributeAsVector3d("UpVector");
    Fovy = in->getAttributeAsFloat("Fovy");
    ZNear = in->getAttributeAsFloat("ZNear");
    ZFar = in->getAttributeAsFloat("ZFar");
    // The stored aspect belonged to the screen the scene was saved on.
    Aspect = aspectFromDriver();
    recalculateProjectionMatrix();
    recalculateViewArea();
}

} // namespace scene
} // namespace irr
