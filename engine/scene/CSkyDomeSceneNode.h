// The sky dome: a sphere (or the upper part of one) around the active camera with one texture stretched over it,
// drawn in the sky-box pass, unlit, without depth test or depth writes.
#pragma once

#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

class CSkyDomeSceneNode : public ISceneNode
{
public:
    //! horiRes vertices around, vertRes rings down from the top; texturePercentage of the texture's height is laid
    //! from the top down to the lowest ring; spherePercentage says how far down the dome reaches (1 a half sphere, 2
    //! the whole one). Resolutions are kept between 3 (around) or 1 (down) and 255, the percentages within 0 to 1
    //! and 0 to 2. The texture may be null; it is grabbed and
    //! clamped from top to bottom.
    CSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                      f64 spherePercentage, s32 id = -1);
    ~CSkyDomeSceneNode() override;

    void OnRegisterSceneNode() override;
    //! Draws the dome centred on the active camera, turned as the node is turned; nothing without a camera or a
    //! driver.
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    video::SMaterial* getMaterial(u32 index) override { return index == 0 ? &m_buffer->Material : nullptr; }
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SKY_DOME; }

    //! The dome's shape as "HorizontalResolution", "VerticalResolution", "TexturePercentage", "SpherePercentage".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads the shape and builds the dome anew.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The dome on the unit sphere (texture coordinates included).
    const SMeshBuffer* getMeshBuffer() const { return m_buffer; }
    u32 getHorizontalResolution() const { return m_horiRes; }
    u32 getVerticalResolution() const { return m_vertRes; }
    f32 getTexturePercentage() const { return m_texturePercentage; }
    f32 getSpherePercentage() const { return m_spherePercentage; }

    //! Radius of the dome drawn for a camera with these clipping planes: halfway between them.
    static f32 radius(f32 nearValue, f32 farValue) { return 0.5f * (nearValue + farValue); }

private:
    void build(u32 horiRes, u32 vertRes, f64 texturePercentage, f64 spherePercentage);

    SMeshBuffer* m_buffer;
    core::aabbox3df m_box;
    u32 m_horiRes = 0;
    u32 m_vertRes = 0;
    f32 m_texturePercentage = 0.0f;
    f32 m_spherePercentage = 0.0f;
};

} // namespace scene
} // namespace irr
