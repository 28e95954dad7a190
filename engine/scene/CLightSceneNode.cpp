#include "engine/scene/CLightSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{

namespace
{

// A colour channel of 0..1 as a byte, truncated; values outside the range are held at its ends.
u32 channelByte(f32 value)
{
    const f32 scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<u32>(scaled);
}

// The debug shape's flags: the default material's without lighting.
constexpr u32 DebugMaterialFlags = 901;

// The debug-data bit that asks for the light's shape.
constexpr s32 DebugBoundingBox = 1;

} // namespace

CLightSceneNode::CLightSceneNode(s32 id, const core::vector3df& position, video::SColorf color, f32 radius)
    : ILightSceneNode(id, position)
{
    LightData.AmbientColor = video::SColorf(0.0f, 0.0f, 0.0f, 1.0f);
    LightData.DiffuseColor = color;
    // The diffuse colour blended towards white.
    LightData.SpecularColor =
        video::SColorf(color.r * 0.7f + 0.3f, color.g * 0.7f + 0.3f, color.b * 0.7f + 0.3f, color.a * 0.7f + 0.3f);
    LightData.Attenuation = core::vector3df(1.0f, 0.0f, 0.0f);
    LightData.Radius = radius;
    LightData.OuterCone = 45.0f;
    LightData.InnerCone = 0.0f;
    LightData.Falloff = 2.0f;
    LightData.Transform = core::CMatrix4();
    LightData.Position = core::vector3df(0.0f, 0.0f, 0.0f);
    LightData.Direction = core::vector3df(0.0f, 0.0f, 1.0f);
    LightData.Type = video::ELT_POINT;
    LightData.CastShadows = true;
    doLightRecalc();
}

void CLightSceneNode::setLightData(const video::SLight& light)
{
    LightData = light;
}

const video::SLight& CLightSceneNode::getLightData() const
{
    return LightData;
}

video::SLight& CLightSceneNode::getLightData()
{
    return LightData;
}

void CLightSceneNode::doLightRecalc()
{
    LightData.Transform = getAbsoluteTransformation();
    const video::E_LIGHT_TYPE type = LightData.Type;

    if (type == video::ELT_SPOT || type == video::ELT_DIRECTIONAL)
    {
        // The node's z axis in world space.
        const core::CMatrix4& m = LightData.Transform;
        LightData.Direction.set(m[8], m[9], m[10]);
        if (LightData.Direction.getLengthSQ() != 0.0f)
            LightData.Direction.normalize();
    }

    if (type == video::ELT_POINT || type == video::ELT_SPOT)
    {
        const f32 r = LightData.Radius * LightData.Radius * 0.5f;
        Box = core::aabbox3df(-r, -r, -r, r, r, r);
        setAutomaticCulling(EAC_BOX);
        LightData.Position = getAbsolutePosition();
    }
    else if (type == video::ELT_DIRECTIONAL)
    {
        Box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        setAutomaticCulling(EAC_OFF);
    }
}

void CLightSceneNode::OnRegisterSceneNode()
{
    doLightRecalc();
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_LIGHT);
    ISceneNode::OnRegisterSceneNode();
}

void CLightSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;

    if (DebugDataVisible & DebugBoundingBox)
    {
        driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
        video::SMaterial material;
        material.setFlag(video::EMF_LIGHTING, false);
        material.Flags = DebugMaterialFlags;
        driver->setMaterial(material);

        const video::SColorf& diffuse = LightData.DiffuseColor;
        const video::SColor color(channelByte(diffuse.a), channelByte(diffuse.r), channelByte(diffuse.g),
                                  channelByte(diffuse.b));
        switch (LightData.Type)
        {
        case video::ELT_POINT:
        case video::ELT_SPOT:
            driver->draw3DBox(Box, color);
            break;
        case video::ELT_DIRECTIONAL:
            driver->draw3DLine(core::vector3df(0.0f, 0.0f, 0.0f), LightData.Direction * LightData.Radius, color);
            break;
        default:
            break;
        }
    }

    driver->addDynamicLight(LightData);
}

const core::aabbox3df& CLightSceneNode::getBoundingBox() const
{
    return Box;
}

ESCENE_NODE_TYPE CLightSceneNode::getType() const
{
    return ESNT_LIGHT;
}

// --- copies -------------------------------------------------------------------------------------------------------

CLightSceneNode* CLightSceneNode::makeCopy()
{
    CLightSceneNode* copy = new (EMH_DEFAULT) CLightSceneNode(ID, Position, LightData.DiffuseColor, LightData.Radius);
    if (!copy)
        return nullptr;
    copy->cloneMembers(this);
    copy->LightData = LightData;
    copy->Box = Box;
    return copy;
}

ISceneNode* CLightSceneNode::clone()
{
    // The copy goes wherever the caller puts it and takes the scene manager of its future parent.
    return makeCopy();
}

ISceneNode* CLightSceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;

    CLightSceneNode* copy = makeCopy();
    if (!copy)
        return nullptr;
    if (newParent)
        newParent->addChild(copy);
    // The copy and its subtree belong to the scene they were made for.
    copy->adoptSceneManager(newManager);
    if (copy->getParent())
        copy->drop();
    return copy;
}

// --- attributes ---------------------------------------------------------------------------------------------------

void CLightSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addColorf("AmbientColor", LightData.AmbientColor);
    out->addColorf("DiffuseColor", LightData.DiffuseColor);
    out->addColorf("SpecularColor", LightData.SpecularColor);
    out->addVector3d("Attenuation", LightData.Attenuation);
    out->addFloat("Radius", LightData.Radius);
    out->addFloat("OuterCone", LightData.OuterCone);
    out->addFloat("InnerCone", LightData.InnerCone);
    out->addFloat("Falloff", LightData.Falloff);
    out->addBool("CastShadows", LightData.CastShadows);
    out->addEnum("LightType", static_cast<s32>(LightData.Type), video::LightTypeNames);
}

void CLightSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    LightData.AmbientColor = in->getAttributeAsColorf("AmbientColor");
    LightData.DiffuseColor = in->getAttributeAsColorf("DiffuseColor");
    LightData.SpecularColor = in->getAttributeAsColorf("SpecularColor");
    if (in->existsAttribute("Attenuation"))
        LightData.Attenuation = in->getAttributeAsVector3d("Attenuation");
    if (in->existsAttribute("OuterCone"))
        LightData.OuterCone = in->getAttributeAsFloat("OuterCone");
    if (in->existsAttribute("InnerCone"))
        LightData.InnerCone = in->getAttributeAsFloat("InnerCone");
    if (in->existsAttribute("Falloff"))
        LightData.Falloff = in->getAttributeAsFloat("Falloff");
    LightData.Radius = in->getAttributeAsFloat("Radius");
    LightData.CastShadows = in->getAttributeAsBool("CastShadows");
    // A name that is not a light type leaves the type as it was rather than storing an invalid one.
    const s32 type = in->getAttributeAsEnumeration("LightType", video::LightTypeNames);
    if (type >= 0)
        LightData.Type = static_cast<video::E_LIGHT_TYPE>(type);
    ISceneNode::deserializeAttributes(in, options);
}

} // namespace scene
} // namespace irr
