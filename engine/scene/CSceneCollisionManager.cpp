#include "engine/scene/CSceneCollisionManager.h"

#include "engine/core/irrMath.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SViewFrustum.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

//! Nearest whole number; halves go up.
s32 roundToInt(f32 v)
{
    const f32 r = std::floor(v + 0.5f);
    // Points far outside the view project beyond int range: keep them at its ends.
    if (!(r > -2147483520.0f))
        return -2147483647 - 1;
    if (!(r < 2147483520.0f))
        return 2147483647;
    return static_cast<s32>(r);
}

} // namespace

CSceneCollisionManager::CSceneCollisionManager(ISceneManager* smgr, video::IVideoDriver* driver)
    : SceneManager(smgr), Driver(driver)
{
}

ICameraSceneNode* CSceneCollisionManager::cameraOrActive(ICameraSceneNode* camera) const
{
    if (camera)
        return camera;
    return SceneManager ? SceneManager->getActiveCamera() : nullptr;
}

core::line3d<f32> CSceneCollisionManager::getRayFromScreenCoordinates(const core::position2d<s32>& pos,
                                                                      ICameraSceneNode* camera)
{
    core::line3d<f32> ray(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    camera = cameraOrActive(camera);
    if (!camera || !Driver)
        return ray;
    const core::rect<s32>& viewPort = Driver->getViewPort();
    const s32 width = viewPort.getWidth();
    const s32 height = viewPort.getHeight();
    if (width <= 0 || height <= 0)
        return ray;

    // The screen pixel in the framebuffer's own (unturned) frame, which is the frame the camera's frustum is in.
    s32 x = pos.X;
    s32 y = pos.Y;
    Driver->Orientation3D_ScreenPos2Internal(x, y);

    const SViewFrustum* frustum = camera->getViewFrustum();
    const core::vector3df farLeftUp = frustum->getFarCorner(SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_LEFT_PLANE);
    const core::vector3df leftToRight =
        frustum->getFarCorner(SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_RIGHT_PLANE) - farLeftUp;
    const core::vector3df upToDown =
        frustum->getFarCorner(SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_LEFT_PLANE) - farLeftUp;
    const f32 dx = static_cast<f32>(x) / static_cast<f32>(width);
    const f32 dy = static_cast<f32>(y) / static_cast<f32>(height);

    if (camera->isOrthogonal())
        ray.start = frustum->cameraPosition + leftToRight * (dx - 0.5f) + upToDown * (dy - 0.5f);
    else
        ray.start = frustum->cameraPosition;
    ray.end = farLeftUp + leftToRight * dx + upToDown * dy;
    return ray;
}

core::position2d<s32> CSceneCollisionManager::getScreenCoordinatesFrom3DPosition(const core::vector3df& pos,
                                                                                 ICameraSceneNode* camera)
{
    camera = cameraOrActive(camera);
    if (!camera || !Driver)
        return core::position2d<s32>(NO_CAMERA, NO_CAMERA);
    const core::rect<s32>& viewPort = Driver->getViewPort();
    const f32 halfWidth = static_cast<f32>(viewPort.getWidth()) / 2.0f;
    const f32 halfHeight = static_cast<f32>(viewPort.getHeight()) / 2.0f;

    const core::CMatrix4 clip = camera->getProjectionMatrix() * camera->getViewMatrix();
    f32 v[4];
    clip.transformVect(v, pos);
    if (v[3] < 0.0f)
        return core::position2d<s32>(BEHIND_CAMERA, BEHIND_CAMERA);
    const f32 w = v[3] == 0.0f ? 1.0f : 1.0f / v[3];
    s32 x = roundToInt(halfWidth + halfWidth * v[0] * w);
    s32 y = roundToInt(halfHeight - halfHeight * v[1] * w);
    // Back from the framebuffer's frame to the screen as the player holds it.
    Driver->Orientation3D_Internal2ScreenPos(x, y);
    return core::position2d<s32>(x, y);
}

} // namespace scene
} // namespace irr
