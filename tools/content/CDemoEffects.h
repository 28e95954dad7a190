// The effects' demo files: the effect models (each a textured plate under a named node with a short clip that
// grows it), the three effect sprite banks and every particle and trail texture the effects name.
#pragma once

#include "tools/content/SPixelImage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEffects
{
public:
    //! Length of every effect model's clip in ms.
    static constexpr int CLIP_MS = 400;
    //! Half the side of an effect model's plate.
    static constexpr float HALF = 60.0f;
    //! How an effect model's plate mixes with the scene behind it.
    enum EBlend
    {
        BLEND_ALPHA, //!< by its picture's alpha
        BLEND_ADD    //!< added, as light
    };

    //! An effect model: a plate of 2 x HALF in the x-y plane facing +z under the nodes parents (a node per name,
    //! the plate under each; one node "plate" when none), textured by texture, unlit and blended as blend says,
    //! with clip 0 of CLIP_MS growing the root from half to full size. The plate's half side is half.
    static std::vector<uint8_t> buildModel(const std::string& name, const std::string& texture,
                                           const std::vector<std::string>& parents, float half = HALF,
                                           EBlend blend = BLEND_ALPHA);
    //! The model files the effects load, with their textures (archive names as the game opens them): each texture
    //! a picture of what its effect shows (chips, glints, sparks, rings, dust, fire, splashes), clear at its rim.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! The colour of the particle or trail texture of that archive name (opaque, never near black).
    static uint32_t textureColour(const std::string& name);
    //! A particle or trail texture of that archive name: 32 x 32 in its colour, a puff, spark, ring, streak or glow
    //! by its name, its alpha falling to 0 at every edge (colour falling with it unless it is a smoke puff).
    static SPixelImage buildSoftTexture(const std::string& name);
};

} // namespace content
