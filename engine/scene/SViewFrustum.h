// A camera's view volume: its position, six clipping planes, the box around them, and the matrices that the camera
// builds every frame.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/plane3d.h"
#include "engine/core/vector3d.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace scene
{

struct SViewFrustum
{
    //! Plane order; every normal points out of the volume.
    enum VFPLANES
    {
        VF_FAR_PLANE = 0,
        VF_NEAR_PLANE,
        VF_LEFT_PLANE,
        VF_RIGHT_PLANE,
        VF_BOTTOM_PLANE,
        VF_TOP_PLANE,
        VF_PLANE_COUNT
    };

    //! Matrix slots after the three of video::E_TRANSFORMATION_STATE (view, world, projection).
    enum E_FRUSTUM_MATRIX
    {
        EFM_VIEW_PROJECTION = 3,
        //! The inverse of the view.
        EFM_VIEW_INVERSE = 4,
        //! View-projection times world.
        EFM_CURRENT = 5,
        EFM_COUNT = 6
    };

    SViewFrustum();

    //! Renews the matrices that depend on state: the view (0) renews the view-projection and the inverse view, the
    //! world (1) renews the current matrix; other states change nothing.
    void setTransformState(video::E_TRANSFORMATION_STATE state);

    //! Extracts the six planes from the view-projection matrix, normalised so that their normals point out.
    void recalculatePlanes();

    //! Resets the box to the camera position and grows it to take in the four corners of the far plane.
    void recalculateBoundingBox();

    //! The point where the far plane meets planes a and b; (0, 0, 0) when they leave no single point.
    core::vector3df getFarCorner(VFPLANES a, VFPLANES b) const;

    core::CMatrix4& getTransform(u32 slot) { return Matrices[slot]; }
    const core::CMatrix4& getTransform(u32 slot) const { return Matrices[slot]; }

    core::vector3df cameraPosition;
    core::plane3df planes[VF_PLANE_COUNT];
    core::aabbox3df boundingBox;
    core::CMatrix4 Matrices[EFM_COUNT];
};

} // namespace scene
} // namespace irr
