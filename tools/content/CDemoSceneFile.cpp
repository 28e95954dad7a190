/*
 * Builds a small Irrlicht scene as XML text in memory and hands it out as bytes paired with a
 * path. The text is put together from top to bottom: scene attributes, a group with a turning sign
 * inside it, a lamp and a camera. Attribute blocks go through one formatter, fed by lists of typed
 * values, while the node, material and animator tags around them are written by hand. An element
 * opened in one statement may therefore be closed several statements later, so the order of the
 * appends is the nesting of the scene.
 */
#include "tools/content/CDemoSceneFile.h"

namespace content
{

namespace
{

// One attribute: Type becomes the element's tag, the other two its name and value. Type and Name
// are bare pointers, so they must point at text that outlives the list, as string literals do.
struct SValue
{
    const char* Type;
    const char* Name;
    std::string Value;
};

// Values are pasted in without XML escaping, so none may hold a quote, an ampersand or an angle
// bracket. An empty list still gives an opening and a closing tag.
std::string attributes(const std::vector<SValue>& values, const std::string& indent)
{
    std::string text = indent + "<attributes>\n";
    for (const SValue& v : values)
        text += indent + "  <" + v.Type + " name=\"" + v.Name + "\" value=\"" + v.Value + "\" />\n";
    return text + indent + "</attributes>\n";
}

// What every node keeps: a value left out of the file would read as zero (a node of scale 0, invisible).
std::vector<SValue> nodeValues(const char* name, int id, const std::string& position, const std::string& rotation)
{
    return {{"string", "Name", name},
            {"int", "Id", std::to_string(id)},
            {"vector3d", "Position", position},
            {"vector3d", "Rotation", rotation}, // Euler angles in degrees, as people write them
            {"vector3d", "Scale", "1, 1, 1"},
            {"bool", "Visible", "true"},
            {"enum", "AutomaticCulling", "box"},
            {"int", "DebugDataVisible", "0"},
            {"bool", "IsDebugObject", "false"}};
}

// Takes the list by value, so the caller's stays as it was. Nothing is replaced: a name found in
// both lists would be written twice.
std::vector<SValue> with(std::vector<SValue> values, const std::vector<SValue>& more)
{
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

std::string materialText(const std::string& indent)
{
    return attributes({{"enum", "Type", "trans_alphach_ref"},
                       {"color", "Ambient", "ffffffff"},
                       {"color", "Diffuse", "ffffffff"},
                       {"color", "Emissive", "00000000"},
                       {"color", "Specular", "ffffffff"},
                       {"float", "Shininess", "0"},
                       {"float", "Param1", "0"},
                       {"float", "Param2", "0"},
                       {"texture", "Texture1", CDemoSceneFile::SIGN_TEXTURE},
                       {"texture", "Texture2", ""},
                       {"bool", "Wireframe", "false"},
                       {"bool", "GouraudShading", "true"},
                       {"bool", "Lighting", "false"},
                       {"bool", "ZWriteEnable", "true"},
                       {"bool", "ZBuffer", "true"},
                       {"int", "ZBufferFunc", "1"},
                       {"bool", "BackfaceCulling", "true"},
                       {"bool", "FrontfaceCulling", "false"},
                       {"bool", "FogEnable", "false"},
                       {"bool", "NormalizeNormals", "false"}},
                      indent);
}

} // namespace

std::string CDemoSceneFile::write()
{
    std::string text = "<?xml version=\"1.0\"?>\n<irr_scene>\n";
    text += attributes({{"string", "Name", "yard"}, {"int", "Id", "-1"}, {"colorf", "AmbientLight", "0.2, 0.2, 0.25, 1"}},
                       "  ");

    // A group holding a sign that turns slowly.
    text += "  <node type=\"empty\">\n" + attributes(nodeValues("props", 1, "0, 0, 10", "0, 0, 0"), "    ");
    // The position is relative to the group: 0, 4, 0 under a group at 0, 0, 10 puts the sign at 0,
    // 4, 10 in the scene.
    text += "    <node type=\"billBoard\">\n" + attributes(nodeValues("sign", 2, "0, 4, 0", "0, 0, 0"), "      ");
    text += "      <materials>\n" + materialText("        ") + "      </materials>\n";
    // The quaternion is one degree about y: sin 0.5° = 0.0087265 and cos 0.5° = 0.99996192.
    text += "      <animators>\n" +
            attributes({{"string", "Type", "rotation"}, {"quaternion", "Rotation", "0, 0.0087265, 0, 0.99996192"}},
                       "        ") +
            "      </animators>\n";
    // Closes the sign and then its group, so the lamp and the camera sit directly under the scene
    // and their positions are scene positions.
    text += "    </node>\n  </node>\n";

    text += "  <node type=\"light\">\n" +
            attributes(with(nodeValues("lamp", 3, "5, 12, 0", "0, 0, 0"),
                            {{"colorf", "AmbientColor", "0, 0, 0, 1"},
                             {"colorf", "DiffuseColor", "1, 0.9, 0.7, 1"},
                             {"colorf", "SpecularColor", "1, 1, 1, 1"},
                             {"float", "Radius", std::to_string(LAMP_RADIUS)},
                             {"bool", "CastShadows", "false"},
                             {"enum", "LightType", "Point"}}),
                       "    ") +
            "  </node>\n";

    // Fovy is in radians, unlike the node's Rotation: 1.2566371 is 72 degrees.
    text += "  <node type=\"camera\">\n" +
            attributes(with(nodeValues("view", 4, "0, 6, -20", "0, 0, 0"),
                            {{"vector3d", "Target", "0, 2, 10"},
                             {"vector3d", "UpVector", "0, 1, 0"},
                             {"float", "Fovy", "1.2566371"},
                             {"float", "ZNear", "1"},
                             {"float", "ZFar", std::to_string(CAMERA_FAR)}}),
                       "    ") +
            "  </node>\n";
    return text + "</irr_scene>\n";
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoSceneFile::getFiles()
{
    const std::string text = write();
    return {{PATH, std::vector<uint8_t>(text.begin(), text.end())}};
}

} // namespace content
