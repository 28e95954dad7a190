// What the driver offers the material renderers while they set up a material.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace video
{

class IVideoDriver;
class SMaterial;

class IMaterialRendererServices
{
public:
    virtual ~IMaterialRendererServices() = default;

    //! Sends the fixed-function state that every material shares (depth, culling, colours) for material, given the
    //! material last applied; resetAllRenderstates sends all of it.
    virtual void setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                                      bool resetAllRenderstates) = 0;

    // Shader constants; drivers without shader programs refuse them.
    virtual bool setVertexShaderConstant(const c8* name, const f32* floats, s32 count) = 0;
    virtual void setVertexShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) = 0;
    virtual bool setPixelShaderConstant(const c8* name, const f32* floats, s32 count) = 0;
    virtual void setPixelShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) = 0;

    virtual IVideoDriver* getVideoDriver() = 0;
};

} // namespace video
} // namespace irr
