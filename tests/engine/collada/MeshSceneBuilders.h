// Small scene files for the mesh tests, written with the content builder: a textured quad, its material and
// effect, and a scene placing it.
#pragma once

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CTgaWriter.h"

#include <string>

namespace irr
{
namespace test
{

using content::CBdaeWriter;

//! A node with a name, an id and a place.
inline content::CBdaeWriter::SNode makeNode(const std::string& name, float x = 0.0f, float y = 0.0f, float z = 0.0f)
{
    content::CBdaeWriter::SNode node;
    node.Id = name + "-id";
    node.Name = name;
    node.Sid = name + "-sid";
    node.Position = {{x, y, z}};
    return node;
}

//! A quad from (x0, y0) to (x1, y1) at depth z, counter-clockwise seen from +z, texture v growing downwards.
inline CBdaeWriter::SGeometry makeQuad(const std::string& id, float x0 = -0.5f, float y0 = -0.5f, float x1 = 0.5f,
                                       float y1 = 0.5f, float z = 0.0f)
{
    CBdaeWriter::SGeometry g;
    g.Id = id;
    g.Positions = {{{x0, y0, z}}, {{x1, y0, z}}, {{x1, y1, z}}, {{x0, y1, z}}};
    g.Normals = {{{0, 0, 1}}, {{0, 0, 1}}, {{0, 0, 1}}, {{0, 0, 1}}};
    g.TexCoords = {{{0, 1}}, {{1, 1}}, {{1, 0}}, {{0, 0}}};
    CBdaeWriter::SGeometryBuffer buffer;
    buffer.Indices = {0, 1, 2, 0, 2, 3};
    g.Buffers.push_back(buffer);
    return g;
}

//! An effect with a diffuse colour.
inline CBdaeWriter::SEffect colourEffect(const std::string& id, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    CBdaeWriter::SEffect effect;
    effect.Id = id;
    effect.Diffuse.Color = {{r, g, b, a}};
    return effect;
}

//! An effect whose diffuse layer 0 is image, with a texture transform.
inline CBdaeWriter::SEffect textureEffect(const std::string& id, int32_t image,
                                          std::array<float, 5> transform = {{0, 0, 0, 1, 1}})
{
    CBdaeWriter::SEffect effect;
    effect.Id = id;
    effect.Diffuse.IsTexture = true;
    CBdaeWriter::STextureRef ref;
    ref.Sampler = effect.addSampler(image);
    ref.Transform = transform;
    effect.Diffuse.Textures.push_back(ref);
    return effect;
}

//! A material over effect, without face culling.
inline CBdaeWriter::SMaterial makeMaterial(const std::string& id, int32_t effect)
{
    CBdaeWriter::SMaterial material;
    material.Id = id;
    material.Effect = effect;
    material.BackfaceCulling = 0;
    return material;
}

//! A node instancing geometry id with materials bound to its buffers in order.
inline CBdaeWriter::SNode meshNode(const std::string& name, const std::string& geometry, std::vector<int32_t> materials,
                                   float x = 0.0f, float y = 0.0f, float z = 0.0f)
{
    CBdaeWriter::SNode node;
    node.Id = name + "-id";
    node.Name = name;
    node.Sid = name;
    node.Position = {{x, y, z}};
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_GEOMETRY;
    instance.Url = "#" + geometry;
    for (int32_t m : materials)
        instance.Bindings.push_back(CBdaeWriter::SMaterialBinding{"", "", m});
    node.Instances.push_back(instance);
    return node;
}

//! A node instancing controller id with materials bound to its buffers in order.
inline CBdaeWriter::SNode controllerNode(const std::string& name, const std::string& controller,
                                         std::vector<int32_t> materials)
{
    CBdaeWriter::SNode node = meshNode(name, controller, std::move(materials));
    node.Instances[0].Kind = CBdaeWriter::EK_CONTROLLER;
    return node;
}

//! A scene of one visual scene holding nodes.
inline void addVisualScene(CBdaeWriter& writer, std::vector<CBdaeWriter::SNode> nodes)
{
    CBdaeWriter::SVisualScene scene;
    scene.Id = "scene";
    scene.Name = "scene";
    scene.Nodes = std::move(nodes);
    writer.VisualScenes.push_back(scene);
}

//! A bar along x from 0 to 1, 0.1 thick, moved by two joints: "jointA" at the origin holds x 0 and 0.5, its child
//! "jointB" at x 0.5 holds x 1. The scene gets the geometry, the skin "bar-skin", a colour material and the
//! nodes: "armature" (joint A with joint B below it) and "bar" instancing the skin.
inline void addBendingBar(CBdaeWriter& writer, uint8_t red = 255)
{
    CBdaeWriter::SGeometry g;
    g.Id = "bar";
    for (float x : {0.0f, 0.5f, 1.0f})
        for (float y : {-0.05f, 0.05f})
        {
            g.Positions.push_back({{x, y, 0.0f}});
            g.Normals.push_back({{0.0f, 0.0f, 1.0f}});
        }
    CBdaeWriter::SGeometryBuffer buffer;
    buffer.Indices = {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3};
    g.Buffers.push_back(buffer);
    writer.Geometries.push_back(g);

    CBdaeWriter::SSkin skin;
    skin.Id = "bar-skin";
    skin.Source = "#bar";
    skin.Joints = {"jointA", "jointB"};
    skin.InverseBind = {CBdaeWriter::inverseBindOf(0, 0, 0), CBdaeWriter::inverseBindOf(0.5f, 0, 0)};
    skin.Weights = {1.0f};
    skin.InfluenceCounts = {1, 1, 1, 1, 1, 1};
    skin.Influences = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    writer.Skins.push_back(skin);

    writer.Effects.push_back(colourEffect("bar-effect", red, 255, 255));
    writer.Materials.push_back(makeMaterial("bar-material", static_cast<int32_t>(writer.Effects.size() - 1)));

    CBdaeWriter::SNode jointA = makeNode("armature");
    jointA.Sid = "jointA";
    CBdaeWriter::SNode jointB = makeNode("jointB", 0.5f, 0.0f, 0.0f);
    jointB.Sid = "jointB";
    jointA.Children.push_back(jointB);
    CBdaeWriter::SNode bar = makeNode("bar");
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_CONTROLLER;
    instance.Url = "#bar-skin";
    instance.Bindings.push_back({"", "", static_cast<int32_t>(writer.Materials.size() - 1)});
    bar.Instances.push_back(instance);
    addVisualScene(writer, {jointA, bar});
}

//! A 2 x 2 picture: red, green on top; blue, white below.
inline content::SPixelImage fourColours()
{
    content::SPixelImage image(2, 2);
    image.at(0, 0) = 0xFFFF0000u;
    image.at(1, 0) = 0xFF00FF00u;
    image.at(0, 1) = 0xFF0000FFu;
    image.at(1, 1) = 0xFFFFFFFFu;
    return image;
}

} // namespace test
} // namespace irr
