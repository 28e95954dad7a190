// The sample scene file of the stock scene format ("Samples/Scenes/yard.irr"): a few nodes of the types the engine
// builds by name, with a material, an animator and nested nodes, so scene loading is tried on a real file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoSceneFile
{
public:
    static constexpr const char* PATH = "Samples/Scenes/yard.irr";
    //! The sign's texture: the crate picture of the mesh samples.
    static constexpr const char* SIGN_TEXTURE = "Samples/Meshes/crate.png";
    static constexpr float LAMP_RADIUS = 250.0f;
    static constexpr float CAMERA_FAR = 900.0f;

    //! The scene's text.
    static std::string write();

    //! Archive names and bytes for data.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
