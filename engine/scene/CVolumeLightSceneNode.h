// The stock volume light: a shaft of light faked by crossing slices that glow additively, bright in the foot colour
// on the ground and fading to the tail colour at the top, where the shaft narrows towards its light.
#pragma once

#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

class CVolumeLightSceneNode : public ISceneNode
{
public:
    //! subdivU slices across X and subdivV across Z (each at most 256).
    CVolumeLightSceneNode(s32 id, u32 subdivU = 32, u32 subdivV = 32,
                          video::SColor foot = video::SColor(51, 0, 230, 180),
                          video::SColor tail = video::SColor(0, 0, 0, 0),
                          const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                          const core::quaternion& rotation = core::quaternion(),
                          const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CVolumeLightSceneNode() override;

    //! Queued for the transparent pass.
    void OnRegisterSceneNode() override;
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override { return m_buffer->getBoundingBox(); }
    video::SMaterial* getMaterial(u32 index) override { return index == 0 ? &m_buffer->Material : nullptr; }
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_VOLUME_LIGHT; }

    void setSubDivideU(u32 inU);
    void setSubDivideV(u32 inV);
    u32 getSubDivideU() const { return m_subdivU; }
    u32 getSubDivideV() const { return m_subdivV; }
    void setFootColor(video::SColor color);
    void setTailColor(video::SColor color);
    video::SColor getFootColor() const { return m_foot; }
    video::SColor getTailColor() const { return m_tail; }
    //! Distance from the shaft's top to its light: the shorter, the more the shaft narrows.
    void setLightDistance(f32 distance);
    f32 getLightDistance() const { return m_lightDistance; }
    //! The foot's width (X) and depth (Z) and the shaft's height (Y).
    void setLightDimension(const core::vector3df& dimension);
    const core::vector3df& getLightDimension() const { return m_lightDimension; }

    //! The slices (four vertices each); borrowed.
    const IMeshBuffer* getMeshBuffer() const { return m_buffer; }

    //! "lpDistance", "subDivideU", "subDivideV", "footColor", "tailColor", "lightDimension".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    void buildMesh();

    SMeshBuffer* m_buffer;
    u32 m_subdivU;
    u32 m_subdivV;
    video::SColor m_foot;
    video::SColor m_tail;
    f32 m_lightDistance = 8.0f;
    core::vector3df m_lightDimension = core::vector3df(1.0f, 1.2f, 1.0f);
};

} // namespace scene
} // namespace irr
