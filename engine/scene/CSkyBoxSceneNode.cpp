#include "engine/scene/CSkyBoxSceneNode.h"

#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/ICameraSceneNode.h"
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

struct SFaceFrame
{
    //! Outward centre of the face on the unit box, and the directions of the texture's right and top edge as seen
    //! from inside.
    core::vector3df Normal;
    core::vector3df Right;
    core::vector3df Up;
};

// Seen from inside with the engine's camera (whose screen right is the view direction crossed with the up vector,
// so world -X when looking along +Z with +Y up): the front lies along +Z, the left side on the viewer's left (+X),
// and every picture shows upright and unmirrored; the top picture's lower edge meets the front's upper edge and the
// bottom picture's upper edge meets the front's lower edge.
const SFaceFrame FACES[CSkyBoxSceneNode::EF_COUNT] = {
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, // front
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  // left
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, // back
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, // right
    {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}}, // top
    {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}}, // bottom
};

} // namespace

CSkyBoxSceneNode::CSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                   video::ITexture* right, video::ITexture* front, video::ITexture* back, s32 id)
    : ISceneNode(id)
{
    // Never culled: the box has no extent of its own.
    setAutomaticCulling(EAC_OFF);
    m_box = core::aabbox3df(0, 0, 0, 0, 0, 0);

    video::ITexture* const textures[EF_COUNT] = {front, left, back, right, top, bottom};
    for (u32 f = 0; f < EF_COUNT; ++f)
    {
        video::SMaterial& material = m_materials[f];
        material.setFlag(video::EMF_LIGHTING, false);
        material.setFlag(video::EMF_ZBUFFER, false);
        material.setFlag(video::EMF_ZWRITE_ENABLE, false);
        material.setFlag(video::EMF_BACK_FACE_CULLING, false);
        material.setTexture(0, textures[f]);
        // Clamped, so that the filtering at a face's edge does not fetch the opposite edge's texels (a seam).
        if (textures[f])
        {
            textures[f]->setWrapU(video::ETW_CLAMP_TO_EDGE);
            textures[f]->setWrapV(video::ETW_CLAMP_TO_EDGE);
        }

        const SFaceFrame& frame = FACES[f];
        const core::vector3df inward = -frame.Normal;
        const video::SColor white(0xFFFFFFFFu);
        video::S3DVertex* v = &m_vertices[f * 4];
        v[0] = video::S3DVertex(frame.Normal - frame.Right + frame.Up, inward, white, core::vector2df(0.0f, 0.0f));
        v[1] = video::S3DVertex(frame.Normal + frame.Right + frame.Up, inward, white, core::vector2df(1.0f, 0.0f));
        v[2] = video::S3DVertex(frame.Normal + frame.Right - frame.Up, inward, white, core::vector2df(1.0f, 1.0f));
        v[3] = video::S3DVertex(frame.Normal - frame.Right - frame.Up, inward, white, core::vector2df(0.0f, 1.0f));
    }
}

f32 CSkyBoxSceneNode::halfSide(f32 nearValue, f32 farValue)
{
    // The corners lie sqrt(3) half sides away: halfway between the planes keeps them well inside the far one.
    return 0.5f * (nearValue + farValue) / std::sqrt(3.0f);
}

core::CMatrix4 CSkyBoxSceneNode::aroundCamera(const core::CMatrix4& absolute, const core::vector3df& cameraPosition,
                                              f32 size)
{
    core::CMatrix4 world;
    for (u32 axis = 0; axis < 3; ++axis)
    {
        // Each row is an axis's image: its length is the scale, its direction the rotation.
        core::vector3df row(absolute[axis * 4], absolute[axis * 4 + 1], absolute[axis * 4 + 2]);
        const f32 length = row.getLength();
        if (length > 0.0f && std::isfinite(length))
            row *= size / length;
        else // a node scaled to nothing in this axis keeps the axis unturned
            row = core::vector3df(axis == 0 ? size : 0.0f, axis == 1 ? size : 0.0f, axis == 2 ? size : 0.0f);
        world[axis * 4] = row.X;
        world[axis * 4 + 1] = row.Y;
        world[axis * 4 + 2] = row.Z;
    }
    world.setTranslation(cameraPosition);
    return world;
}

void CSkyBoxSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager)
        SceneManager->registerNodeForRendering(this, &m_materials[0], nullptr, ESNRP_SKY_BOX);
    ISceneNode::OnRegisterSceneNode();
}

void CSkyBoxSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera)
        return;

    const f32 half = halfSide(camera->getNearValue(), camera->getFarValue());
    driver->setTransform(video::ETS_WORLD, aroundCamera(AbsoluteTransformation, camera->getAbsolutePosition(), half));

    static const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    for (u32 f = 0; f < EF_COUNT; ++f)
    {
        driver->setMaterial(m_materials[f]);
        driver->drawVertexPrimitiveList(&m_vertices[f * 4], indices, 0, 4, 2, video::EVT_STANDARD, EPT_TRIANGLES,
                                        video::EIT_16BIT);
    }
}

} // namespace scene
} // namespace irr
