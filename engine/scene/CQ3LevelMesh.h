// A level map as its loader gives it: frame 0 holds the faces drawn with their texture and lightmap, the shader
// mesh holds the faces whose texture names a scripted shader (one buffer a texture and lightmap pair, each with
// its shader), for shader scene nodes to draw stage by stage.
#pragma once

#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SQ3Shader.h"

#include <vector>

namespace irr
{
namespace scene
{

class SMesh;

class CQ3LevelMesh : public SAnimatedMesh
{
public:
    //! What getMeshType answers for a level map.
    static constexpr u32 EAMT_BSP = 4;

    //! Takes the references of both meshes (either may be null) and the shaders the level's scripts define.
    CQ3LevelMesh(SMesh* geometry, SMesh* shaderMesh, std::vector<quake3::SShader> shaders);
    ~CQ3LevelMesh() override;

    u32 getMeshType() const override { return EAMT_BSP; }

    u32 getShaderCount() const { return static_cast<u32>(m_shaders.size()); }
    //! By index (the shader's ID), null out of range.
    const quake3::SShader* getShader(u32 index) const;
    //! By name, case ignored; null when no script defines it.
    const quake3::SShader* getShader(const c8* name) const;

    //! The faces drawn through shaders; never null (it may have no buffers).
    SMesh* getShaderMesh() const { return m_shaderMesh; }
    //! The shader of the shader mesh's buffer, or null.
    const quake3::SShader* getShaderOfBuffer(u32 buffer) const;
    void setShaderOfBuffer(u32 buffer, s32 shaderId);

private:
    SMesh* m_shaderMesh;
    std::vector<quake3::SShader> m_shaders;
    std::vector<s32> m_bufferShaders;
};

} // namespace scene
} // namespace irr
