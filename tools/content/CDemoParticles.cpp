/*
 * Adds a fountain of glowing sparks to a model that is being written: its picture, effect,
 * material, emitter and force go into the writer, its nodes into the caller's list. The parts
 * refer to each other by index or by "#" name, and each index is taken as size() - 1 right after
 * the push, so the order of the steps matters. The names are fixed, so a second call on the same
 * writer would repeat them.
 */
#include "tools/content/CDemoParticles.h"

#include "tools/content/CBdaeParticleWriter.h"

namespace content
{

void CDemoParticles::addStageEmitter(CBdaeWriter& writer, std::vector<CBdaeWriter::SNode>& nodes,
                                     const std::array<float, 3>& position)
{
    // Round embers: without a picture every particle would be a flat square.
    writer.Images.push_back({"stage_sparks_image", "spark.tga", 0});
    CBdaeWriter::SEffect effect;
    effect.Id = "stage_sparks_effect";
    effect.Diffuse.IsTexture = true;
    effect.Diffuse.Textures.push_back({effect.addSampler(static_cast<int32_t>(writer.Images.size() - 1)),
                                       {{0, 0, 0, 1, 1}}});
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material;
    material.Id = "stage_sparks_material";
    material.Effect = static_cast<int32_t>(writer.Effects.size() - 1);
    material.Image = static_cast<int32_t>(writer.Images.size() - 1);
    material.Color = {{255, 190, 80, 255}};
    material.Additive = 1;
    material.BackfaceCulling = 0;
    writer.Materials.push_back(material);

    CBdaeParticleWriter particles;
    CBdaeParticleWriter::SEmitter emitter;
    emitter.Id = "stage_sparks";
    emitter.EmitterType = 2; // a cylinder: radius, height
    emitter.Shape = {30.0f, 10.0f};
    // A birth rate of 40 times a life of 2.5 makes about 100 particles at once, and 140 at a life
    // of 3.5, both below this limit.
    emitter.MaxParticles = 200;
    emitter.BirthRate = 40.0f;
    emitter.Life = 2.5f;
    emitter.LifeVariation = 1.0f;
    emitter.TargetSize = 12.0f;
    emitter.SizeVariation = 0.3f;
    emitter.SizeFadeTime = 0.8f;
    emitter.Speed = 160.0f;
    emitter.SpeedVariation = 0.3f;
    emitter.DirectionMode = 1;
    emitter.DirectionData = {0.0f, 1.0f, 0.0f, 0.15f};
    particles.Emitters.push_back(emitter);
    // Strength 200 along the holder's z axis, which the holder turns to point down.
    particles.Forces.push_back({"stage_gravity", 0, {200.0f, 0.0f, 0.0f}});
    particles.writeInto(writer);

    CBdaeWriter::SNode sparks;
    sparks.Id = sparks.Name = sparks.Sid = "StageSparks";
    sparks.Position = position;
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_EMITTER;
    instance.Url = "#stage_sparks";
    instance.Bindings.push_back({"", "", static_cast<int32_t>(writer.Materials.size() - 1)});
    // Names the node that holds the force, not the force "stage_gravity" itself, because that
    // node's rotation gives the pull its direction.
    instance.Forces.push_back("#StageGravity");
    sparks.Instances.push_back(instance);

    CBdaeWriter::SNode gravity;
    gravity.Id = gravity.Name = gravity.Sid = "StageGravity";
    gravity.Rotation = {{-0.70710678f, 0.0f, 0.0f, 0.70710678f}};
    CBdaeWriter::SInstance force;
    force.Kind = CBdaeWriter::EK_FORCE;
    force.Url = "#stage_gravity";
    gravity.Instances.push_back(force);
    sparks.Children.push_back(gravity);
    // The list takes a copy, so the gravity node must already be attached.
    nodes.push_back(sparks);
}

} // namespace content
