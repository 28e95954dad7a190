/*
 * Turns a camera record into an engine camera and aims it anew at each registration. The
 * constructor divides by the record's aspect, so check has to accept the record first. The target
 * node is set later, once the scene's nodes exist, and is held by reference count until it is
 * replaced or the camera is destroyed.
 */
#include "engine/collada/CCameraSceneNode.h"

#include <cmath>

namespace irr
{
namespace collada
{

CCameraSceneNode::CCameraSceneNode(const CColladaDatabase& database, SCamera& camera)
    : scene::CCameraSceneNode(-1, core::vector3df(0.0f, 0.0f, 0.0f), core::vector3df(0.0f, 0.0f, 100.0f)),
      IObject(database), m_camera(camera)
{
    const c8* id = m_database.getText(camera.Id);
    m_id = id ? id : "";
    if (const SCollada* root = m_database.getRoot())
    {
        switch (root->UpAxis)
        {
        case 0:
            setUpVector(core::vector3df(1.0f, 0.0f, 0.0f));
            break;
        case 1:
            setUpVector(core::vector3df(0.0f, 1.0f, 0.0f));
            break;
        case 2:
            setUpVector(core::vector3df(0.0f, 0.0f, 1.0f));
            break;
        default:
            break;
        }
    }
    // Aspect divides in both branches. An orthogonal camera takes its magnification from Fov /
    // Aspect, so Fov is a width there and not an angle.
    if (camera.Projection != 0)
    {
        IsOrthogonal = true;
        setAspectRatio(camera.Aspect);
        setMAG(camera.Fov / camera.Aspect);
    }
    else
    {
        // The record gives the horizontal field of view in degrees; the camera wants the vertical one in radians.
        const double horizontal = static_cast<double>(camera.Fov) * 0.017453292 * 0.5;
        // The half-angle tangent is divided by the aspect, not the angle itself: 90 degrees at
        // aspect 2 gives tan(45) / 2 = 0.5, so about 53.1 degrees or 0.927 radians.
        setFOV(static_cast<f32>(2.0 * std::atan(std::tan(horizontal) / static_cast<double>(camera.Aspect))));
    }
}

CCameraSceneNode::~CCameraSceneNode()
{
    setTargetNode(nullptr);
}

bool CCameraSceneNode::check(const SCamera& camera, core::stringc& why)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(camera.Aspect > 0.0f) || !std::isfinite(camera.Aspect))
    {
        why = "aspect not above 0 or not finite";
        return false;
    }
    return true;
}

void CCameraSceneNode::setTargetNode(scene::ISceneNode* node)
{
    // Grabbing before dropping keeps the node alive when it is set again as its own replacement.
    if (node)
        node->grab();
    if (m_targetNode)
        m_targetNode->drop();
    m_targetNode = node;
}

void CCameraSceneNode::OnRegisterSceneNode()
{
    if (IsVisible)
    {
        if (m_targetNode)
        {
            const core::vector3df target = m_targetNode->getAbsolutePosition();
            setTarget(target);
            // Brings the camera's own absolute position up to date before it is subtracted from
            // the target.
            updateAbsolutePosition(false);
            const core::vector3df angles = target - getAbsolutePosition();
            // The node's rotation follows the direction to its target read as Euler angles.
            const double sx = std::sin(angles.X * 0.5), cx = std::cos(angles.X * 0.5);
            const double sy = std::sin(angles.Y * 0.5), cy = std::cos(angles.Y * 0.5);
            const double sz = std::sin(angles.Z * 0.5), cz = std::cos(angles.Z * 0.5);
            core::quaternion q(
                static_cast<f32>(sx * cy * cz - cx * sy * sz), static_cast<f32>(cx * sy * cz + sx * cy * sz),
                static_cast<f32>(cx * cy * sz - sx * sy * cz), static_cast<f32>(cx * cy * cz + sx * sy * sz));
            const f32 length = q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W;
            // length is the squared length; a zero quaternion is left alone, as it has no inverse.
            if (length != 1.0f && length > 0.0f)
            {
                const f32 inverse = 1.0f / std::sqrt(length);
                q = core::quaternion(q.X * inverse, q.Y * inverse, q.Z * inverse, q.W * inverse);
            }
            setRotation(q);
        }
        else
        {
            core::vector3df ahead(0.0f, 0.0f, -100.0f);
            getAbsoluteTransformation().transformVect(ahead);
            setTarget(ahead);
        }
    }
    scene::CCameraSceneNode::OnRegisterSceneNode();
}

} // namespace collada
} // namespace irr
