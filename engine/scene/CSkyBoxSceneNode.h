// The sky box: six textured quads around the active camera, drawn in the sky-box pass before the solid geometry,
// unlit, without depth test or depth writes, so that everything drawn later lies in front of it.
#pragma once

#include "engine/scene/ISceneNode.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace scene
{

class CSkyBoxSceneNode : public ISceneNode
{
public:
    //! The faces in the order of their materials.
    enum E_FACE
    {
        EF_FRONT = 0, //!< +Z
        EF_LEFT,      //!< +X: on the left of a camera looking along +Z with +Y up
        EF_BACK,      //!< -Z
        EF_RIGHT,     //!< -X
        EF_TOP,       //!< +Y
        EF_BOTTOM,    //!< -Y
        EF_COUNT
    };

    //! A detached sky box; each texture may be null (its face is then drawn white). The textures are grabbed
    //! and clamped to their edges.
    CSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left, video::ITexture* right,
                     video::ITexture* front, video::ITexture* back, s32 id = -1);

    //! Queues the node for the sky-box pass while it is visible.
    void OnRegisterSceneNode() override;
    //! Draws the six faces centred on the active camera, turned as the node is turned; nothing without a camera or
    //! a driver.
    void render(void* context) override;

    //! The box never culls: it is wherever the camera is.
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    video::SMaterial* getMaterial(u32 index) override { return index < EF_COUNT ? &m_materials[index] : nullptr; }
    u32 getMaterialCount() const override { return EF_COUNT; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SKY_BOX; }

    //! Half the side of the box drawn for a camera with these clipping planes: inside the far plane even at its
    //! corners, and outside the near plane where the far plane allows.
    static f32 halfSide(f32 nearValue, f32 farValue);

    //! The world matrix of a sky drawn around the camera: the rotation of the node's absolute transformation (its
    //! scale and translation left out: the sky's size follows the clipping planes), size along every axis, and the
    //! camera's position.
    static core::CMatrix4 aroundCamera(const core::CMatrix4& absolute, const core::vector3df& cameraPosition, f32 size);

    //! The four corners of a face on the unit box (side 2), in the order drawn.
    const video::S3DVertex* getFaceVertices(E_FACE face) const { return &m_vertices[face * 4]; }

private:
    core::aabbox3df m_box;
    video::SMaterial m_materials[EF_COUNT];
    video::S3DVertex m_vertices[EF_COUNT * 4];
};

} // namespace scene
} // namespace irr
