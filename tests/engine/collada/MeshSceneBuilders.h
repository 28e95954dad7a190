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

//! A bar along x from 0 to 1, 0.1 thick around height y, as geometry id and the skin id + "-skin" that moves it by
//! two joints: "jointA" at the origin holds x 0 and 0.5, "jointB" at x 0.5 holds x 1.
inline void addBarSkin(CBdaeWriter& writer, const std::string& id, float y = 0.0f)
{
    CBdaeWriter::SGeometry g;
    g.Id = id;
    for (float x : {0.0f, 0.5f, 1.0f})
        for (float dy : {-0.05f, 0.05f})
        {
            g.Positions.push_back({{x, y + dy, 0.0f}});
            g.Normals.push_back({{0.0f, 0.0f, 1.0f}});
        }
    CBdaeWriter::SGeometryBuffer buffer;
    buffer.Indices = {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3};
    g.Buffers.push_back(buffer);
    writer.Geometries.push_back(g);

    CBdaeWriter::SSkin skin;
    skin.Id = id + "-skin";
    skin.Source = "#" + id;
    skin.Joints = {"jointA", "jointB"};
    skin.InverseBind = {CBdaeWriter::inverseBindOf(0, 0, 0), CBdaeWriter::inverseBindOf(0.5f, 0, 0)};
    skin.Weights = {1.0f};
    skin.InfluenceCounts = {1, 1, 1, 1, 1, 1};
    skin.Influences = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    writer.Skins.push_back(skin);
}

//! The armature that bar skins follow: "armature" (joint A) with "jointB" at x 0.5 below it.
inline CBdaeWriter::SNode makeArmature()
{
    CBdaeWriter::SNode jointA = makeNode("armature");
    jointA.Sid = "jointA";
    CBdaeWriter::SNode jointB = makeNode("jointB", 0.5f, 0.0f, 0.0f);
    jointB.Sid = "jointB";
    jointA.Children.push_back(jointB);
    return jointA;
}

//! A bar skin (addBarSkin) "bar-skin" with a colour material, and the nodes: the armature and "bar" instancing
//! the skin.
inline void addBendingBar(CBdaeWriter& writer, uint8_t red = 255)
{
    addBarSkin(writer, "bar");
    writer.Effects.push_back(colourEffect("bar-effect", red, 255, 255));
    writer.Materials.push_back(makeMaterial("bar-material", static_cast<int32_t>(writer.Effects.size() - 1)));

    CBdaeWriter::SNode bar = makeNode("bar");
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_CONTROLLER;
    instance.Url = "#bar-skin";
    instance.Bindings.push_back({"", "", static_cast<int32_t>(writer.Materials.size() - 1)});
    bar.Instances.push_back(instance);
    addVisualScene(writer, {makeArmature(), bar});
}

//! A controller instance of skin id bound to material.
inline CBdaeWriter::SInstance skinInstance(const std::string& skin, int32_t material)
{
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_CONTROLLER;
    instance.Url = "#" + skin;
    instance.Bindings.push_back({"", "", material});
    return instance;
}

//! A modular hero on the bar armature: category "body" offers bars "#barA-skin" (y 0, the default) and
//! "#barB-skin" (y 0.5), both red; category "hat" offers the green "#barC-skin" (y -0.5); one extra slot.
inline CBdaeWriter::SInstance addModularBars(CBdaeWriter& writer)
{
    addBarSkin(writer, "barA", 0.0f);
    addBarSkin(writer, "barB", 0.5f);
    addBarSkin(writer, "barC", -0.5f);
    writer.Effects.push_back(colourEffect("red-effect", 255, 0, 0));
    writer.Materials.push_back(makeMaterial("red", static_cast<int32_t>(writer.Effects.size() - 1)));
    const int32_t red = static_cast<int32_t>(writer.Materials.size() - 1);
    writer.Effects.push_back(colourEffect("green-effect", 0, 255, 0));
    writer.Materials.push_back(makeMaterial("green", static_cast<int32_t>(writer.Effects.size() - 1)));
    const int32_t green = static_cast<int32_t>(writer.Materials.size() - 1);

    CBdaeWriter::SInstance modular;
    modular.Kind = CBdaeWriter::EK_MODULAR_SKIN;
    modular.ExtraSlots = 1;
    modular.Categories.push_back(
        {"body", "#barA-skin", {skinInstance("barA-skin", red), skinInstance("barB-skin", red)}});
    modular.Categories.push_back({"hat", "#barC-skin", {skinInstance("barC-skin", green)}});
    return modular;
}

//! The scene of a modular instance: the armature and a node "hero" holding it.
inline void addModularScene(CBdaeWriter& writer, const CBdaeWriter::SInstance& modular)
{
    CBdaeWriter::SNode hero = makeNode("hero");
    hero.Instances.push_back(modular);
    addVisualScene(writer, {makeArmature(), hero});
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
