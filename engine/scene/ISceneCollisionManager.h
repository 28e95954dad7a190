// Interface of the scene collision manager: the link between the screen and the 3D scene through a camera.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/line3d.h"
#include "engine/core/triangle3d.h"
#include "engine/core/vector2d.h"
#include "engine/core/vector3d.h"

namespace irr
{
namespace scene
{

class ICameraSceneNode;
class ITriangleSelector;

class ISceneCollisionManager : public virtual IReferenceCounted
{
public:
    //! Returned by getScreenCoordinatesFrom3DPosition when there is no camera to project with.
    static constexpr s32 NO_CAMERA = -1000;
    //! Returned by getScreenCoordinatesFrom3DPosition for a point behind the camera.
    static constexpr s32 BEHIND_CAMERA = -10000;

    ~ISceneCollisionManager() override = default;

    //! The ray from the camera (the active one when null) through a screen pixel, in the driver's current 3D
    //! orientation: from the camera's position (an orthographic camera: from the pixel's point on its own plane) to
    //! the pixel's point on the far plane. Both ends (0, 0, 0) without a camera.
    virtual core::line3d<f32> getRayFromScreenCoordinates(const core::position2d<s32>& pos,
                                                          ICameraSceneNode* camera = nullptr) = 0;

    //! The screen pixel of a world position seen by the camera (the active one when null), in the driver's current
    //! 3D orientation; (NO_CAMERA, NO_CAMERA) without a camera, (BEHIND_CAMERA, BEHIND_CAMERA) behind it.
    virtual core::position2d<s32> getScreenCoordinatesFrom3DPosition(const core::vector3df& pos,
                                                                     ICameraSceneNode* camera = nullptr) = 0;

    //! Moves an ellipsoid (centre ellipsoidPosition, radii ellipsoidRadius) by ellipsoidDirectionAndSpeed through
    //! the triangles of selector, sliding along what it touches, then by gravityDirectionAndSpeed, and returns where
    //! its centre ends. The last triangle touched and the point of contact go to triout and hitPosition (unchanged
    //! when nothing was touched); outFalling says whether the gravity step touched nothing. slidingSpeed is the gap
    //! kept to the surfaces, in ellipsoid radii. Without a selector or with a zero radius the position comes back.
    virtual core::vector3df getCollisionResultPosition(ITriangleSelector* selector,
                                                       const core::vector3df& ellipsoidPosition,
                                                       const core::vector3df& ellipsoidRadius,
                                                       const core::vector3df& ellipsoidDirectionAndSpeed,
                                                       core::triangle3df& triout, core::vector3df& hitPosition,
                                                       bool& outFalling, f32 slidingSpeed = 0.0005f,
                                                       const core::vector3df& gravityDirectionAndSpeed =
                                                           core::vector3df(0.0f, 0.0f, 0.0f)) = 0;
};

} // namespace scene
} // namespace irr
