// The stock billboard: a coloured, textured quad of a given size that always faces the active camera.
#pragma once

#include "engine/core/dimension2d.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/S3DVertex.h"

namespace irr
{
namespace scene
{

class ICameraSceneNode;

class CBillboardSceneNode : public ISceneNode
{
public:
    //! A detached billboard; topColor tints the upper edge, bottomColor the lower one.
    CBillboardSceneNode(s32 id, const core::vector3df& position, const core::dimension2d<f32>& size,
                        video::SColor topColor, video::SColor bottomColor);
    ~CBillboardSceneNode() override = default;

    //! Queues the node for the automatic pass while it is visible.
    void OnRegisterSceneNode() override;
    //! Draws the quad turned to the active camera; nothing without one or without a driver.
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    video::SMaterial* getMaterial(u32 index) override { return index == 0 ? &m_material : nullptr; }
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_BILLBOARD; }

    //! Negative sizes count as their magnitude.
    void setSize(const core::dimension2d<f32>& size);
    const core::dimension2d<f32>& getSize() const { return m_size; }

    //! Both edges take the colour (alpha in the top byte).
    void setColor(const video::SColor& color);
    void getColor(video::SColor& top, video::SColor& bottom) const;

    //! Unit axes of a quad facing camera: horizontal (right on screen), vertical (down on screen) and the view
    //! direction. Shared with the other camera-facing nodes.
    static void getFacingAxes(const ICameraSceneNode& camera, core::vector3df& horizontal, core::vector3df& vertical,
                              core::vector3df& view);

    //! The four corners of the last quad drawn (texture corners (1, 1), (1, 0), (0, 0), (0, 1)).
    const video::S3DVertex* getVertices() const { return m_vertices; }

private:
    core::dimension2d<f32> m_size;
    core::aabbox3df m_box;
    video::SMaterial m_material;
    video::S3DVertex m_vertices[4];
};

} // namespace scene
} // namespace irr
