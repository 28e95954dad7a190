// Shader-material services. The fixed-function drivers of this engine refuse every shader material; the interface
// stays so that callers written against it compile and get a clear refusal.
#pragma once

#include "engine/core/irrTypes.h"
#include "engine/video/EMaterialTypes.h"

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{

//! Receives the callback that sets shader constants; nothing in this engine implements it.
class IShaderConstantSetCallBack;

enum E_VERTEX_SHADER_TYPE
{
    EVST_VS_1_1 = 0,
    EVST_VS_2_0,
    EVST_VS_2_a,
    EVST_VS_3_0
};

enum E_PIXEL_SHADER_TYPE
{
    EPST_PS_1_1 = 0,
    EPST_PS_1_2,
    EPST_PS_1_3,
    EPST_PS_1_4,
    EPST_PS_2_0,
    EPST_PS_2_a,
    EPST_PS_2_b,
    EPST_PS_3_0
};

//! Each add operation answers the new material type number, or -1 (some drivers 0) when it adds nothing.
class IGPUProgrammingServices
{
public:
    virtual ~IGPUProgrammingServices() = default;

    //! Programs given as text.
    virtual s32 addShaderMaterial(const c8* vertexShaderProgram = nullptr, const c8* pixelShaderProgram = nullptr,
                                  IShaderConstantSetCallBack* callback = nullptr,
                                  E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;
    //! Programs read whole from open files (either may be null).
    virtual s32 addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                           IShaderConstantSetCallBack* callback = nullptr,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;
    //! Programs read from named files (either name may be null).
    virtual s32 addShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* pixelShaderProgramFileName,
                                           IShaderConstantSetCallBack* callback = nullptr,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    virtual s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                           E_VERTEX_SHADER_TYPE vsCompileTarget, const c8* pixelShaderProgram,
                                           const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
                                           IShaderConstantSetCallBack* callback = nullptr,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;
    virtual s32
    addHighLevelShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* vertexShaderEntryPointName,
                                        E_VERTEX_SHADER_TYPE vsCompileTarget, const c8* pixelShaderProgramFileName,
                                        const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
                                        IShaderConstantSetCallBack* callback = nullptr,
                                        E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;
    virtual s32 addHighLevelShaderMaterialFromFiles(
        io::IReadFile* vertexShaderProgram, const c8* vertexShaderEntryPointName, E_VERTEX_SHADER_TYPE vsCompileTarget,
        io::IReadFile* pixelShaderProgram, const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
        IShaderConstantSetCallBack* callback = nullptr, E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;
};

} // namespace video
} // namespace irr
