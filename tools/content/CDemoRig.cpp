#include "tools/content/CDemoRig.h"

#include "tools/content/CDemoActors.h"
#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <utility>

namespace content
{

CBdaeWriter::SSkin CDemoRig::skinOf(const std::string& id, const std::string& source, const std::vector<SJoint>& joints)
{
    CBdaeWriter::SSkin skin;
    skin.Id = id;
    skin.Source = source;
    skin.Weights = {1.0f};
    for (const SJoint& joint : joints)
    {
        skin.Joints.push_back(joint.Name);
        skin.InverseBind.push_back(CBdaeWriter::inverseBindOf(joint.At[0], joint.At[1], joint.At[2]));
    }
    return skin;
}

std::vector<CBdaeWriter::SNode> CDemoRig::jointNodes(const std::vector<SJoint>& joints)
{
    std::vector<CBdaeWriter::SNode> nodes;
    for (const SJoint& joint : joints)
    {
        std::array<float, 3> at = joint.At;
        if (joint.Parent >= 0)
            for (int a = 0; a < 3; ++a)
                at[a] -= joints[static_cast<size_t>(joint.Parent)].At[a];
        nodes.push_back(CDemoActors::namedNode(joint.Name, at));
    }
    return nodes;
}

CBdaeWriter::SNode CDemoRig::nest(std::vector<CBdaeWriter::SNode> nodes, const std::vector<SJoint>& joints)
{
    // From the last joint back, so that a child is complete before it is copied under its parent.
    for (size_t j = joints.size() - 1; j > 0; --j)
    {
        auto& siblings = nodes[static_cast<size_t>(joints[j].Parent)].Children;
        siblings.insert(siblings.begin(), nodes[j]);
    }
    return nodes[0];
}

void CDemoRig::addPiece(const SPiece& piece, CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer,
                        CBdaeWriter::SSkin& skin)
{
    // The band's rows less one at either edge, so that filtering never reaches the next band.
    const float v0 = static_cast<float>(piece.Band * 8 + 1) / 32.0f;
    const float v1 = static_cast<float>(piece.Band * 8 + 7) / 32.0f;
    const size_t first = CDemoActors::appendBandedShape(g, buffer, piece.Ball, piece.C, piece.R, v0, v1, 8, 12);
    for (size_t v = first; v < g.Positions.size(); ++v)
    {
        skin.InfluenceCounts.push_back(1);
        skin.Influences.insert(skin.Influences.end(), {static_cast<uint16_t>(piece.Joint), 0});
    }
}

void CDemoRig::addSkinnedModel(CBdaeWriter& writer, const std::string& name, const std::string& material,
                               const std::string& texture, const std::vector<SJoint>& joints,
                               const std::vector<SPiece>& pieces, std::vector<CBdaeWriter::SNode> nodes)
{
    CBdaeWriter::SGeometry body;
    body.Id = name + "-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    CBdaeWriter::SSkin skin = skinOf(name + "-skin", "#" + body.Id, joints);
    for (const SPiece& piece : pieces)
        addPiece(piece, body, buffer, skin);
    body.Buffers.push_back(buffer);
    writer.Geometries.push_back(body);
    writer.Skins.push_back(skin);
    CDemoActors::texturedMaterial(writer, material, texture);
    CBdaeWriter::SNode mesh = CDemoActors::geometryNode(material, skin.Id);
    mesh.Instances[0].Kind = CBdaeWriter::EK_CONTROLLER;
    writer.VisualScenes.push_back({name + "-scene", name, {nest(std::move(nodes), joints), mesh}});
}

std::vector<uint8_t> CDemoRig::bandedTexture(const float (&bands)[4][3],
                                             const std::function<float(uint32_t, uint32_t)>& shade)
{
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            const float* c = bands[y / 8];
            const float f = shade(x, y);
            image.at(x, y) = SPixelImage::argb(255, static_cast<uint32_t>(c[0] * f), static_cast<uint32_t>(c[1] * f),
                                               static_cast<uint32_t>(c[2] * f));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

void CDemoRig::addMotions(CBdaeAnimationWriter& animation, const std::vector<SJoint>& joints,
                          const std::vector<SMotion>& motions)
{
    std::vector<int32_t> times;
    std::vector<std::vector<std::array<float, 4>>> turns(joints.size());
    std::vector<std::array<float, 3>> places;
    const std::array<float, 3>& rest = joints[0].At;
    for (const SMotion& motion : motions)
        for (int32_t t = 0;; t = std::min(motion.Length, t + 50))
        {
            const SFrame frame = motion.FrameAt(static_cast<float>(t) / static_cast<float>(motion.Length));
            times.push_back(motion.Start + t);
            for (size_t j = 0; j < joints.size(); ++j)
                turns[j].push_back(frame.Turns[j]);
            places.push_back({{rest[0] + frame.Shift[0], rest[1] + frame.Shift[1], rest[2] + frame.Shift[2]}});
            if (t == motion.Length)
                break;
        }
    for (size_t j = 0; j < joints.size(); ++j)
        animation.Animations.push_back(
            {{CBdaeAnimationWriter::rotationChannel(joints[j].Name, times, turns[j])}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(joints[0].Name, 1, times, places)}, {}, {}});
}

std::string CDemoRig::clipFile(const std::string& folder, int n)
{
    return "Actors/" + folder + "/" + std::to_string(n) + ".bdae";
}

std::vector<uint8_t> CDemoRig::buildClip(const std::vector<SJoint>& joints, const std::string& name,
                                         const SMotion& motion)
{
    CBdaeAnimationWriter animation;
    addMotions(animation, joints, {motion});
    animation.Clips.push_back({name, motion.Start, motion.Start + motion.Length});
    CBdaeWriter writer;
    animation.writeInto(writer);
    return writer.build();
}

} // namespace content
