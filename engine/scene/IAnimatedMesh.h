// A mesh with frames, as the mesh loaders and the named-mesh operations of the scene manager give them.
#pragma once

#include "engine/scene/IMesh.h"

namespace irr
{
namespace scene
{

class IAnimatedMesh : public IMesh
{
public:
    //! A mesh file's user-property text; empty unless the loader set it.
    core::stringc getUserProperty() const override { return m_userProperty; }

    virtual u32 getFrameCount() const = 0;

    //! The mesh of a frame; the other arguments are for loaders that blend frames.
    virtual IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) = 0;

    //! The loader's mesh type code; 0 here.
    virtual u32 getMeshType() const { return 0; }

protected:
    core::stringc m_userProperty;
};

} // namespace scene
} // namespace irr
