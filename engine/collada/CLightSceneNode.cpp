/*
 * Translates a light record into the engine's light description once, at construction. The
 * record's kind selects the light type, which colours are filled and how many parameters are read;
 * the result then goes to the base light.
 */
#include "engine/collada/CLightSceneNode.h"

namespace irr
{
namespace collada
{

CLightSceneNode::CLightSceneNode(const CColladaDatabase& database, SLight& light)
    : scene::CLightSceneNode(-1, core::vector3df(0.0f, 0.0f, 0.0f), video::SColorf(1.0f, 1.0f, 1.0f, 1.0f), 1.0f),
      IObject(database), m_light(light)
{
    video::SLight data;
    // Brings 0..255 components to 0..1 and applies the intensity in one factor: a component of 255
    // gives 1.0 at intensity 1 and 2.0 at intensity 2, as nothing here clamps it.
    const f32 factor = light.Intensity / 255.0f;
    const video::SColorf colour(light.Color[0] * factor, light.Color[1] * factor, light.Color[2] * factor,
                                light.Color[3] * factor);
    data.SpecularColor = colour;
    // Point and spot lights read their parameters; a light without them keeps the defaults.
    const f32* parameters = m_database.getContainer().at<f32>(light.Parameters, light.Kind == 2 ? 5u : 3u);
    switch (light.Kind)
    {
    case 0:
        data.Type = video::ELT_AMBIENT;
        data.AmbientColor = colour;
        // Diffuse and the specular colour set above are cleared so that this light contributes
        // ambient only.
        data.DiffuseColor = video::SColorf(0.0f, 0.0f, 0.0f, 0.0f);
        data.SpecularColor = video::SColorf(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case 1:
    case 2:
        data.Type = light.Kind == 1 ? video::ELT_POINT : video::ELT_SPOT;
        data.DiffuseColor = colour;
        if (parameters)
        {
            data.Attenuation = core::vector3df(parameters[0], parameters[1], parameters[2]);
            // Only a spot light asked the block for five floats; for a point light entries 3 and 4
            // have not been range-checked.
            if (light.Kind == 2)
            {
                data.OuterCone = parameters[3];
                data.Falloff = parameters[4];
            }
        }
        break;
    case 3:
        data.Type = video::ELT_DIRECTIONAL;
        data.DiffuseColor = colour;
        break;
    default:
        break;
    }
    // The description must be set first, since the recalculation works on it.
    setLightData(data);
    doLightRecalc();
}

const c8* CLightSceneNode::getUID() const
{
    const c8* id = m_database.getText(m_light.Id);
    return id ? id : "";
}

} // namespace collada
} // namespace irr
