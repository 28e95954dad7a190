// Turns the material type of a material into render state; the driver keeps one per material type number.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/video/EVertexTypes.h"

namespace irr
{
namespace video
{

class IMaterialRendererServices;
class SMaterial;

class IMaterialRenderer : public virtual IReferenceCounted
{
public:
    //! Sets the state of material; lastMaterial is the one applied before, resetAllRenderstates asks for all state.
    virtual void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                               IMaterialRendererServices* services)
    {
        (void)material;
        (void)lastMaterial;
        (void)resetAllRenderstates;
        (void)services;
    }

    //! Called before drawing with the vertex type; the driver ignores the answer.
    virtual bool onRender(IMaterialRendererServices* services, E_VERTEX_TYPE vertexType)
    {
        (void)services;
        (void)vertexType;
        return true;
    }

    //! Undoes what onSetMaterial set, before a material of another type is applied.
    virtual void onUnsetMaterial() {}

    //! Transparent types are drawn in the scene manager's transparent pass, after the solid ones.
    virtual bool isTransparent() const { return false; }

    //! The vertex streams the renderer reads: E_VERTEX_ATTRIBUTE bits (0x1 positions, 0x2 normals, 0x4 colours,
    //! 0x10 << n texture coordinates of layer n).
    virtual u32 getVertexAttributeMask() const = 0;

    //! 0 when the material can be drawn.
    virtual s32 getRenderCapability() const { return 0; }

    ~IMaterialRenderer() override = default;
};

} // namespace video
} // namespace irr
