// Scene files with particles for the tests: an additive material, a box emitter instanced on one node and a gravity
// force on another, the emitter's force list naming the force's node.
#pragma once

#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tools/content/CBdaeParticleWriter.h"

namespace irr
{
namespace test
{

struct SParticleScene
{
    content::CBdaeWriter Writer;
    content::CBdaeParticleWriter Particles;

    //! Writes the particle libraries into the scene; call once, before build.
    std::vector<u8> build()
    {
        Particles.writeInto(Writer);
        return Writer.build();
    }
};

//! Node "Sparks" (UID "Sparks-id") instances emitter "sparks" with material 0; node "Down" (UID "Down-id") holds
//! the gravity force "fall" (strength 10 along -y), listed in the emitter's force list.
inline SParticleScene particleScene(bool withForce = true, bool withMaterial = true)
{
    SParticleScene scene;
    content::CBdaeWriter& writer = scene.Writer;
    writer.Effects.push_back(colourEffect("spark-effect", 255, 200, 100));
    content::CBdaeWriter::SMaterial material = makeMaterial("spark", 0);
    material.Additive = 1;
    writer.Materials.push_back(material);

    content::CBdaeParticleWriter::SEmitter emitter;
    emitter.Id = "sparks";
    emitter.MaxParticles = 50;
    emitter.BirthRate = 20.0f;
    emitter.Life = 2.0f;
    emitter.TargetSize = 0.5f;
    emitter.Speed = 2.0f;
    scene.Particles.Emitters.push_back(emitter);

    content::CBdaeWriter::SNode sparks = makeNode("Sparks");
    content::CBdaeWriter::SInstance instance;
    instance.Kind = content::CBdaeWriter::EK_EMITTER;
    instance.Url = "#sparks";
    if (withMaterial)
        instance.Bindings.push_back({"", "", 0});
    if (withForce)
        instance.Forces.push_back("#Down-id");
    sparks.Instances.push_back(instance);

    content::CBdaeWriter::SNode down = makeNode("Down");
    // z axis along -y: a quarter turn about x.
    down.Rotation = {{-0.70710678f, 0.0f, 0.0f, 0.70710678f}};
    if (withForce)
    {
        scene.Particles.Forces.push_back({"fall", 0, {10.0f, 0.0f, 0.0f}});
        content::CBdaeWriter::SInstance force;
        force.Kind = content::CBdaeWriter::EK_FORCE;
        force.Url = "#fall";
        down.Instances.push_back(force);
    }
    writer.VisualScenes.push_back({"vs", "Scene", {sparks, down}});
    return scene;
}

} // namespace test
} // namespace irr
