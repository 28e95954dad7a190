// The scene collision manager of the scene manager: rays through screen pixels and screen pixels of world points,
// from the camera's last view (the matrices and frustum it built when the scene last registered it).
#pragma once

#include "engine/scene/ISceneCollisionManager.h"

namespace irr
{
namespace video
{
class IVideoDriver;
}
namespace scene
{

class ISceneManager;

class CSceneCollisionManager : public ISceneCollisionManager
{
public:
    //! Keeps both without a reference: the scene manager owns this object and outlives it, and holds the driver.
    CSceneCollisionManager(ISceneManager* smgr, video::IVideoDriver* driver);

    core::line3d<f32> getRayFromScreenCoordinates(const core::position2d<s32>& pos,
                                                  ICameraSceneNode* camera = nullptr) override;
    core::position2d<s32> getScreenCoordinatesFrom3DPosition(const core::vector3df& pos,
                                                             ICameraSceneNode* camera = nullptr) override;

    //! Swept-sphere collision in the ellipsoid's own space, where it is a unit sphere. Triangles block from either
    //! side, but only while the ellipsoid moves towards them, so one that starts inside a surface can leave it.
    core::vector3df getCollisionResultPosition(ITriangleSelector* selector, const core::vector3df& ellipsoidPosition,
                                               const core::vector3df& ellipsoidRadius,
                                               const core::vector3df& ellipsoidDirectionAndSpeed,
                                               core::triangle3df& triout, core::vector3df& hitPosition,
                                               bool& outFalling, f32 slidingSpeed = 0.0005f,
                                               const core::vector3df& gravityDirectionAndSpeed =
                                                   core::vector3df(0.0f, 0.0f, 0.0f)) override;

private:
    ICameraSceneNode* cameraOrActive(ICameraSceneNode* camera) const;

    ISceneManager* SceneManager;
    video::IVideoDriver* Driver;
};

} // namespace scene
} // namespace irr
