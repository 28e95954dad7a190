#include "engine/scene/CBillboardSceneNode.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>

namespace irr
{
namespace scene
{

CBillboardSceneNode::CBillboardSceneNode(s32 id, const core::vector3df& position, const core::dimension2d<f32>& size,
                                         video::SColor topColor, video::SColor bottomColor)
    : ISceneNode(id, position)
{
    setSize(size);
    m_vertices[0].TCoords.set(1.0f, 1.0f);
    m_vertices[0].Color = bottomColor;
    m_vertices[1].TCoords.set(1.0f, 0.0f);
    m_vertices[1].Color = topColor;
    m_vertices[2].TCoords.set(0.0f, 0.0f);
    m_vertices[2].Color = topColor;
    m_vertices[3].TCoords.set(0.0f, 1.0f);
    m_vertices[3].Color = bottomColor;
}

void CBillboardSceneNode::setSize(const core::dimension2d<f32>& size)
{
    m_size = core::dimension2d<f32>(std::fabs(size.Width), std::fabs(size.Height));
    // The quad turns with the camera, so the box holds it in every direction.
    const f32 half = 0.5f * (m_size.Width > m_size.Height ? m_size.Width : m_size.Height);
    m_box = core::aabbox3df(-half, -half, -half, half, half, half);
}

void CBillboardSceneNode::setColor(const video::SColor& color)
{
    for (video::S3DVertex& vertex : m_vertices)
        vertex.Color = color;
}

void CBillboardSceneNode::getColor(video::SColor& top, video::SColor& bottom) const
{
    top = m_vertices[1].Color;
    bottom = m_vertices[0].Color;
}

void CBillboardSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager)
        SceneManager->registerNodeForRendering(this, &m_material, nullptr, ESNRP_AUTOMATIC);
    ISceneNode::OnRegisterSceneNode();
}

void CBillboardSceneNode::getFacingAxes(const ICameraSceneNode& camera, core::vector3df& horizontal,
                                        core::vector3df& vertical, core::vector3df& view)
{
    view = camera.getTarget() - camera.getAbsolutePosition();
    view.normalize();
    const core::vector3df& up = camera.getUpVector();
    horizontal = up.crossProduct(view);
    if (horizontal.getLengthSQ() == 0.0f)
        horizontal = core::vector3df(up.Y, up.X, up.Z);
    horizontal.normalize();
    vertical = horizontal.crossProduct(view);
    vertical.normalize();
}

void CBillboardSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera)
        return;

    const core::vector3df position = getAbsolutePosition();
    core::vector3df horizontal, vertical, view;
    getFacingAxes(*camera, horizontal, vertical, view);
    horizontal *= 0.5f * m_size.Width;
    vertical *= 0.5f * m_size.Height;

    const core::vector3df normal = -view;
    const core::vector3df corners[4] = {position + horizontal + vertical, position + horizontal - vertical,
                                        position - horizontal - vertical, position - horizontal + vertical};
    for (u32 i = 0; i < 4; ++i)
    {
        m_vertices[i].Pos = corners[i];
        m_vertices[i].Normal = normal;
    }

    static const u16 indices[6] = {0, 2, 1, 0, 3, 2};
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    driver->setMaterial(m_material);
    driver->drawVertexPrimitiveList(m_vertices, indices, 0, 4, 2, video::EVT_STANDARD, EPT_TRIANGLES, video::EIT_16BIT);
}

} // namespace scene
} // namespace irr
