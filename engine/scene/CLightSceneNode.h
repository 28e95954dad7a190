// A dynamic light in the scene: keeps its light record in step with the node's world transformation and hands it
// to the driver when the light pass draws it.
#pragma once

#include "engine/scene/ILightSceneNode.h"

namespace irr
{
namespace scene
{

class CLightSceneNode : public ILightSceneNode
{
public:
    //! A detached point light of the given diffuse colour and radius; the specular colour is that colour blended
    //! towards white.
    CLightSceneNode(s32 id, const core::vector3df& position, video::SColorf color, f32 radius);

    ~CLightSceneNode() override = default;

    void setLightData(const video::SLight& light) override;
    const video::SLight& getLightData() const override;
    video::SLight& getLightData() override;

    //! Renews the light from the node (even when invisible), then queues it for the light pass when visible.
    void OnRegisterSceneNode() override;

    //! Draws the debug shape when asked to, then hands the light to the driver.
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override;

    ESCENE_NODE_TYPE getType() const override;

    //! A detached copy of the node and its subtree, of which the caller holds one reference.
    ISceneNode* clone() override;
    ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager) override;

    //! Writes the node's attributes, the colours, "Attenuation", "Radius", the cone values, "CastShadows" and
    //! "LightType".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Attenuation and cone values are read only when present; the node's attributes come last.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

protected:
    //! Copies the absolute transformation into the light and derives direction, position, box and culling from
    //! it by the light type.
    void doLightRecalc();

private:
    CLightSceneNode* makeCopy();

    video::SLight LightData;
    core::aabbox3df Box;
};

} // namespace scene
} // namespace irr
