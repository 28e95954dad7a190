// Draws one group of level faces through its shader: each stage is one pass over the faces with the stage's
// texture ("$lightmap" takes the faces' lightmap and lightmap coordinates), blend factors, alpha test, vertex
// colours, culling and texture-coordinate animation (scroll, scale, rotate) at the scene's time.
#pragma once

#include "engine/scene/ISceneNode.h"
#include "engine/scene/SQ3Shader.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

#include <vector>

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{

class IMeshBuffer;

class CQuake3ShaderSceneNode : public ISceneNode
{
public:
    //! Attaches itself to parent (when given). The faces are copied from meshBuffer (standard or lightmap
    //! vertices, 16-bit indices) and the shader is copied, so neither needs to outlive the node; stage textures
    //! are looked up through the file system and the manager's driver when the node is made.
    CQuake3ShaderSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, io::IFileSystem* fileSystem,
                           IMeshBuffer* meshBuffer, const quake3::SShader& shader);
    ~CQuake3ShaderSceneNode() override;

    //! Queued once: in the solid pass unless the first stage blends.
    void OnRegisterSceneNode() override;
    //! Keeps the scene time the texture animation runs on.
    void OnAnimate(u32 timeMs) override;
    //! Every stage in order, one draw call each.
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_Q3SHADER_SCENE_NODE; }

    //! One material a stage.
    u32 getMaterialCount() const override { return static_cast<u32>(m_stages.size()); }
    video::SMaterial* getMaterial(u32 index) override;

    const quake3::SShader& getShader() const { return m_shader; }

    //! The texture matrix of a stage's tcMod list at a time in seconds (identity without tcMods).
    static core::CMatrix4 textureMatrix(const quake3::SShaderStage& stage, f32 seconds);
    //! The material a stage draws with, texture set by the caller.
    static video::SMaterial stageMaterial(const quake3::SShaderStage& stage, quake3::E_CULL cull, bool firstStage);

private:
    struct SStagePass
    {
        video::SMaterial Material;
        //! The faces' vertices as this stage draws them: coordinates and colours chosen by the stage.
        std::vector<video::S3DVertex2TCoords> Vertices;
    };

    quake3::SShader m_shader;
    std::vector<SStagePass> m_stages;
    std::vector<u16> m_indices;
    core::aabbox3df m_box;
    u32 m_timeMs = 0;
};

} // namespace scene
} // namespace irr
