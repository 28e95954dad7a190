#include "engine/scene/CQuake3ShaderSceneNode.h"

#include "engine/io/IFileSystem.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

using namespace quake3;

// s' = A s + B t + C, t' = D s + E t + F.
struct SAffine2D
{
    f32 A = 1.0f, B = 0.0f, C = 0.0f, D = 0.0f, E = 1.0f, F = 0.0f;

    //! This map followed by next.
    SAffine2D then(const SAffine2D& next) const
    {
        SAffine2D r;
        r.A = next.A * A + next.B * D;
        r.B = next.A * B + next.B * E;
        r.C = next.A * C + next.B * F + next.C;
        r.D = next.D * A + next.E * D;
        r.E = next.D * B + next.E * E;
        r.F = next.D * C + next.E * F + next.F;
        return r;
    }
};

video::SColor stageColour(const SShaderStage& stage, video::SColor vertexColour)
{
    switch (stage.RgbGen)
    {
    case ERG_VERTEX:
    case ERG_EXACT_VERTEX:
        return vertexColour;
    case ERG_CONST:
        return video::SColor(255, static_cast<u32>(stage.ConstColor[0] * 255.0f + 0.5f),
                             static_cast<u32>(stage.ConstColor[1] * 255.0f + 0.5f),
                             static_cast<u32>(stage.ConstColor[2] * 255.0f + 0.5f));
    default:
        return video::SColor(255, 255, 255, 255);
    }
}

} // namespace

CQuake3ShaderSceneNode::CQuake3ShaderSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id,
                                               io::IFileSystem* fileSystem, IMeshBuffer* meshBuffer,
                                               const SShader& shader)
    : ISceneNode(parent, mgr, id), m_shader(shader), m_box(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
{
    if (!meshBuffer || meshBuffer->getIndexType() != video::EIT_16BIT)
        return;
    const u32 vertexCount = meshBuffer->getVertexCount();
    const video::E_VERTEX_TYPE type = meshBuffer->getVertexType();
    // The faces once, as lightmap vertices; each stage takes its copy below.
    std::vector<video::S3DVertex2TCoords> faces(vertexCount);
    for (u32 v = 0; v < vertexCount; ++v)
    {
        video::S3DVertex2TCoords& out = faces[v];
        if (type == video::EVT_2TCOORDS)
            out = static_cast<const video::S3DVertex2TCoords*>(meshBuffer->getVertices())[v];
        else
        {
            out.Pos = meshBuffer->getPosition(v);
            out.Normal = meshBuffer->getNormal(v);
            out.TCoords = out.TCoords2 = meshBuffer->getTCoords(v, 0);
            out.Color = type == video::EVT_STANDARD
                            ? static_cast<const video::S3DVertex*>(meshBuffer->getVertices())[v].Color
                            : video::SColor(255, 255, 255, 255);
        }
    }
    const u16* indices = meshBuffer->getIndices();
    for (u32 i = 0; i + 2 < meshBuffer->getIndexCount(); i += 3)
        if (indices[i] < vertexCount && indices[i + 1] < vertexCount && indices[i + 2] < vertexCount)
            m_indices.insert(m_indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    m_box = meshBuffer->getBoundingBox();

    video::IVideoDriver* driver = mgr ? mgr->getVideoDriver() : nullptr;
    video::ITexture* lightmap = meshBuffer->getMaterial().getTexture(1);
    for (size_t s = 0; s < m_shader.Stages.size(); ++s)
    {
        const SShaderStage& stage = m_shader.Stages[s];
        SStagePass pass;
        pass.Material = stageMaterial(stage, m_shader.Cull, s == 0);
        const bool lightmapStage = stage.Map.equals_ignore_case("$lightmap");
        if (lightmapStage)
            pass.Material.setTexture(0, lightmap);
        else if (driver && stage.Map.size() > 0 && stage.Map[0] != '$')
        {
            const core::stringc& name = stage.File.size() ? stage.File : stage.Map;
            if (!fileSystem || fileSystem->existFile(name))
                pass.Material.setTexture(0, driver->getTexture(name));
        }
        pass.Vertices = faces;
        for (video::S3DVertex2TCoords& v : pass.Vertices)
        {
            if (lightmapStage)
                v.TCoords = v.TCoords2;
            v.Color = stageColour(stage, v.Color);
        }
        m_stages.push_back(pass);
    }
}

CQuake3ShaderSceneNode::~CQuake3ShaderSceneNode() = default;

video::SMaterial CQuake3ShaderSceneNode::stageMaterial(const SShaderStage& stage, E_CULL cull, bool firstStage)
{
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, cull == ECULL_FRONT);
    material.setFlag(video::EMF_FRONT_FACE_CULLING, cull == ECULL_BACK);
    if (stage.AlphaFunc != EAF_NONE)
        material.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
    else if (stage.Blend)
    {
        material.setMaterialType(video::EMT_ONETEXTURE_BLEND);
        // Colour scale 1, then the source and destination factors.
        material.setMaterialTypeParam(static_cast<f32>((1u << 16) | (static_cast<u32>(stage.Source) << 8) |
                                                       static_cast<u32>(stage.Destination)));
    }
    else
        material.setMaterialType(video::EMT_SOLID);
    // A pass over what earlier passes drew keeps their depth unless it asks to write its own.
    material.setFlag(video::EMF_ZWRITE_ENABLE, firstStage || stage.DepthWrite || (!stage.Blend && stage.AlphaFunc == EAF_NONE));
    return material;
}

core::CMatrix4 CQuake3ShaderSceneNode::textureMatrix(const SShaderStage& stage, f32 seconds)
{
    SAffine2D map;
    for (const STcMod& mod : stage.TcMods)
    {
        SAffine2D step;
        switch (mod.Type)
        {
        case ETM_SCROLL:
            // Only the fraction matters, and keeping it small keeps the precision.
            step.C = std::fmod(mod.Values[0] * seconds, 1.0f);
            step.F = std::fmod(mod.Values[1] * seconds, 1.0f);
            break;
        case ETM_SCALE:
            step.A = mod.Values[0];
            step.E = mod.Values[1];
            break;
        case ETM_ROTATE:
        {
            // Turns about the texture's middle, clockwise for positive speeds.
            const f64 radians = -static_cast<f64>(mod.Values[0]) * seconds * 3.14159265358979323846 / 180.0;
            const f32 c = static_cast<f32>(std::cos(radians)), s = static_cast<f32>(std::sin(radians));
            step.A = c;
            step.B = -s;
            step.C = 0.5f - 0.5f * c + 0.5f * s;
            step.D = s;
            step.E = c;
            step.F = 0.5f - 0.5f * s - 0.5f * c;
            break;
        }
        }
        map = map.then(step);
    }
    core::CMatrix4 matrix;
    if (stage.TcMods.empty())
        return matrix;
    matrix[0] = map.A;
    matrix[4] = map.B;
    matrix[1] = map.D;
    matrix[5] = map.E;
    // Texture matrices keep their translation in 8 and 9 (the driver hands them to GL as a 2D matrix).
    matrix[8] = map.C;
    matrix[9] = map.F;
    matrix.setDefinitelyIdentityMatrix(false);
    return matrix;
}

video::SMaterial* CQuake3ShaderSceneNode::getMaterial(u32 index)
{
    return index < m_stages.size() ? &m_stages[index].Material : nullptr;
}

void CQuake3ShaderSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager && !m_stages.empty() && !m_indices.empty())
    {
        const video::SMaterial& first = m_stages[0].Material;
        const bool blends = first.MaterialType != video::EMT_SOLID;
        SceneManager->registerNodeForRendering(this, &first, nullptr, blends ? ESNRP_TRANSPARENT : ESNRP_SOLID);
    }
    ISceneNode::OnRegisterSceneNode();
}

void CQuake3ShaderSceneNode::OnAnimate(u32 timeMs)
{
    m_timeMs = timeMs;
    ISceneNode::OnAnimate(timeMs);
}

void CQuake3ShaderSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver || m_indices.empty())
        return;
    const f32 seconds = static_cast<f32>(m_timeMs) / 1000.0f;
    driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
    for (size_t s = 0; s < m_stages.size(); ++s)
    {
        SStagePass& pass = m_stages[s];
        if (!m_shader.Stages[s].TcMods.empty())
            pass.Material.setTextureMatrix(0, textureMatrix(m_shader.Stages[s], seconds));
        driver->setMaterial(pass.Material);
        driver->drawVertexPrimitiveList(pass.Vertices.data(), m_indices.data(), 0,
                                        static_cast<u32>(pass.Vertices.size()),
                                        static_cast<u32>(m_indices.size() / 3), video::EVT_2TCOORDS, EPT_TRIANGLES,
                                        video::EIT_16BIT);
    }
}

} // namespace scene
} // namespace irr
