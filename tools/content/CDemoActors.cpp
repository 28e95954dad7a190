/*
 * Builds a blocky hero as a skinned scene with a small texture, and holds the mesh, material and
 * node makers that other model code calls. heroWriter adds a box per body part, ties its vertices
 * to one joint, and joins mesh, skin, material and skeleton in a scene that buildHero turns into
 * bytes. The table from heroJoints feeds both the skin and the node tree, and its indices stand as
 * plain numbers in the parts list and in heroSkeleton, so these must change together. The shape
 * makers append to the caller's geometry, so several shapes can share one mesh.
 */
#include "tools/content/CDemoActors.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CTgaWriter.h"

#include <cmath>

namespace content
{

namespace
{

// Appends a box from lo to hi to g and its triangles to buffer: four vertices a face, faces counter-clockwise seen
// from outside, each face's texture running over the whole image. Returns the first vertex.
uint16_t addBox(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, std::array<float, 3> lo,
                std::array<float, 3> hi)
{
    // Each face: its normal and two axes spanning it, so that (u x v) = normal.
    const float faces[6][3][3] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                  {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    // The corners go round counter-clockwise in the (u, v) plane; with u x v equal to the normal
    // this gives the outward winding. The uvs below pair with them by index, so reorder both or
    // neither.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Indices are 16 bits wide, so a geometry must stay within 65536 vertices; beyond that this
    // cast wraps round to earlier ones.
    const uint16_t first = static_cast<uint16_t>(g.Positions.size());
    for (const auto& face : faces)
    {
        const uint16_t start = static_cast<uint16_t>(g.Positions.size());
        for (int c = 0; c < 4; ++c)
        {
            std::array<float, 3> p{};
            for (int a = 0; a < 3; ++a)
            {
                // -1..1 along the face's axes, then onto lo..hi.
                const float unit = face[0][a] + corners[c][0] * face[1][a] + corners[c][1] * face[2][a];
                // With lo 60 and hi 240, unit -1 gives 60 and unit 1 gives 240. lo must not exceed
                // hi on an axis, or the box is mirrored and its faces wind the wrong way.
                p[a] = lo[a] + (unit + 1.0f) * 0.5f * (hi[a] - lo[a]);
            }
            g.Positions.push_back(p);
            g.Normals.push_back({{face[0][0], face[0][1], face[0][2]}});
            g.TexCoords.push_back({{uvs[c][0], uvs[c][1]}});
        }
        // Two triangles share the diagonal from corner 0 to corner 2. Corners aren't shared
        // between faces, as each face needs its own normal and uvs: 24 vertices and 36 indices a
        // box.
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            buffer.Indices.push_back(static_cast<uint16_t>(start + i));
    }
    return first;
}

// A textured material over image 0 of writer, lit, its ambient white.
void addTexturedMaterial(CBdaeWriter& writer, const std::string& name, const std::string& file)
{
    // The sampler below names image 0 whatever the writer already holds, so this must be the first
    // image added to it.
    writer.Images.push_back({name + "-image", file, 0});
    CBdaeWriter::SEffect effect;
    effect.Id = name + "-effect";
    effect.Diffuse.IsTexture = true;
    effect.Diffuse.Textures.push_back({effect.addSampler(0), {{0, 0, 0, 1, 1}}});
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material;
    material.Id = name + "-material";
    writer.Materials.push_back(material);
}

// A node at the origin instancing kind #id with material 0 on its buffer.
CBdaeWriter::SNode instanceNode(const std::string& name, int32_t kind, const std::string& id)
{
    CBdaeWriter::SNode node = CDemoActors::namedNode(name, {{0.0f, 0.0f, 0.0f}});
    CBdaeWriter::SInstance instance;
    instance.Kind = kind;
    // The id comes in without the '#', and must equal the Id of a geometry or skin in the same
    // file, according to kind.
    instance.Url = "#" + id;
    instance.Bindings.push_back({"", "", 0});
    node.Instances.push_back(instance);
    return node;
}

} // namespace

uint16_t CDemoActors::appendBox(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer,
                                std::array<float, 3> lo, std::array<float, 3> hi)
{
    return addBox(g, buffer, lo, hi);
}

// Lays stacks + 1 rings of slices + 1 vertices from the +y pole to the -y pole. The last vertex of
// a ring repeats the place of the first, so that u can end at 1 instead of jumping back to 0. Both
// counts are divisors and must be at least 1. With 2 stacks and 4 slices it adds 15 vertices and
// 48 indices.
uint16_t CDemoActors::appendBall(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer,
                                 const std::array<float, 3>& c, const std::array<float, 3>& r, int stacks, int slices,
                                 float v0, float v1)
{
    constexpr float pi = 3.14159265f;
    const uint16_t first = static_cast<uint16_t>(g.Positions.size());
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j <= slices; ++j)
        {
            // t is the angle down from +y, 0 to pi, and s the angle round y from +x towards +z.
            const float t = pi * static_cast<float>(i) / static_cast<float>(stacks);
            const float s = 2.0f * pi * static_cast<float>(j) / static_cast<float>(slices);
            const std::array<float, 3> n{{std::sin(t) * std::cos(s), std::cos(t), std::sin(t) * std::sin(s)}};
            g.Positions.push_back({{c[0] + r[0] * n[0], c[1] + r[1] * n[1], c[2] + r[2] * n[2]}});
            g.Normals.push_back(n);
            g.TexCoords.push_back({{static_cast<float>(j) / static_cast<float>(slices),
                                    v0 + (v1 - v0) * static_cast<float>(i) / static_cast<float>(stacks)}});
        }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j)
        {
            // a is a vertex of the upper ring and b the one right below it: with 4 slices, i = 1
            // and j = 2 give a = 7 and b = 12. At each pole one triangle of the quad collapses to
            // no area, which keeps the indexing uniform.
            const int a = i * (slices + 1) + j, b = a + slices + 1;
            for (int k : {a, a + 1, b, a + 1, b + 1, b})
                buffer.Indices.push_back(static_cast<uint16_t>(first + k));
        }
    return first;
}

// Only the ball uses stacks and slices; a box ignores them.
uint16_t CDemoActors::appendBandedShape(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, bool ball,
                                        const std::array<float, 3>& c, const std::array<float, 3>& r, float v0,
                                        float v1, int stacks, int slices)
{
    if (ball)
        return appendBall(g, buffer, c, r, stacks, slices, v0, v1);
    const uint16_t first =
        addBox(g, buffer, {{c[0] - r[0], c[1] - r[1], c[2] - r[2]}}, {{c[0] + r[0], c[1] + r[1], c[2] + r[2]}});
    // addBox leaves v running 0 to 1, so it is squeezed into the band here: for a band from 0.5 to
    // 0.75, v = 1 becomes 0.75. Starting at first spares shapes already in g, and relies on
    // texture coordinates and positions having equal counts.
    for (size_t v = first; v < g.TexCoords.size(); ++v)
        g.TexCoords[v][1] = v0 + (v1 - v0) * g.TexCoords[v][1];
    return first;
}

void CDemoActors::texturedMaterial(CBdaeWriter& writer, const std::string& name, const std::string& file)
{
    addTexturedMaterial(writer, name, file);
}

CBdaeWriter::SNode CDemoActors::geometryNode(const std::string& name, const std::string& id)
{
    return instanceNode(name, CBdaeWriter::EK_GEOMETRY, id);
}

// A joint's index is its identity elsewhere: Parent, the Joint of heroWriter's parts and the
// literal nodes in heroSkeleton all count on this order. Inserting a joint in the middle means
// renumbering them all.
const std::vector<CDemoActors::SHeroJoint>& CDemoActors::heroJoints()
{
    // A T-shaped bind pose: the arms straight out along x, the legs straight down. Children follow their parents.
    static const std::vector<SHeroJoint> joints = {
        {"Bip01", -1, {{0, 1000, 0}}},
        {"Bip01_Spine", 0, {{0, 1200, 0}}},
        {"Bip01_Head", 1, {{0, 1650, 0}}},
        {"Bip01_L_UpperArm", 1, {{300, 1550, 0}}},
        {"Bip01_L_Forearm", 3, {{520, 1550, 0}}},
        {"Bip01_L_Hand", 4, {{750, 1550, 0}}},
        {"Bip01_R_UpperArm", 1, {{-300, 1550, 0}}},
        {"Bip01_R_Forearm", 6, {{-520, 1550, 0}}},
        {"Bip01_R_Hand", 7, {{-750, 1550, 0}}},
        {"Bip01_L_Thigh", 0, {{150, 950, 0}}},
        {"Bip01_L_Calf", 9, {{150, 480, 0}}},
        {"Bip01_L_Foot", 10, {{150, 60, 0}}},
        {"Bip01_R_Thigh", 0, {{-150, 950, 0}}},
        {"Bip01_R_Calf", 12, {{-150, 480, 0}}},
        {"Bip01_R_Foot", 13, {{-150, 60, 0}}},
    };
    return joints;
}

// The places are taken in the hero's space, not relative to the parent, as the mesh is modelled
// there too. Call it on a skin without joints, so that a skin's joint index equals the index in
// heroJoints.
void CDemoActors::addHeroJoints(CBdaeWriter::SSkin& skin)
{
    for (const SHeroJoint& joint : heroJoints())
    {
        skin.Joints.push_back(joint.Name);
        skin.InverseBind.push_back(CBdaeWriter::inverseBindOf(joint.At[0], joint.At[1], joint.At[2]));
    }
}

CBdaeWriter::SNode CDemoActors::heroSkeleton()
{
    const std::vector<SHeroJoint>& joints = heroJoints();
    std::vector<CBdaeWriter::SNode> nodes;
    for (const SHeroJoint& joint : joints)
    {
        // The table holds places in the hero's space while a node's position is relative to its
        // parent: the left forearm at x 520 under the upper arm at 300 gets 220. The root has no
        // parent and keeps its place.
        std::array<float, 3> at = joint.At;
        if (joint.Parent >= 0)
            for (int a = 0; a < 3; ++a)
                at[a] -= joints[static_cast<size_t>(joint.Parent)].At[a];
        nodes.push_back(CDemoActors::namedNode(joint.Name, at));
    }
    // The mouth, where the hero's roar comes from.
    nodes[2].Children.push_back(namedNode("roar", {{0, 120, 150}}));
    // The points the weapon trails follow at the fists, and where the broom hangs on the back.
    nodes[8].Children.push_back(namedNode("Trace_R", {{-80, 0, 0}}));
    // The hand joint is at x 750, so this lands at 830, near the middle of the fist's box from 750
    // to 900.
    nodes[5].Children.push_back(namedNode("Trace_L", {{80, 0, 0}}));
    nodes[1].Children.push_back(namedNode("saoba", {{0, 100, -150}}));
    // Parents come before their children: filled from the last joint up, each subtree is whole when it moves.
    for (size_t j = joints.size() - 1; j > 0; --j)
    {
        // Going backwards and inserting at the front keeps siblings in table order, ahead of the
        // helper nodes added above: the spine ends up with head, left arm, right arm, then
        // "saoba". The root has no parent, so the loop stops before it.
        auto& siblings = nodes[static_cast<size_t>(joints[j].Parent)].Children;
        siblings.insert(siblings.begin(), nodes[j]);
    }
    return nodes[0];
}

std::vector<uint8_t> CDemoActors::buildHero()
{
    return heroWriter().build();
}

CBdaeWriter CDemoActors::heroWriter()
{
    // Boxes: joint moving it, corners. The nose and the toes point along +z, the way the hero faces.
    struct SPart
    {
        int Joint;
        std::array<float, 3> Lo, Hi;
    };
    // Corners are in the hero's space, like the joints' places. Limb boxes meet at the joint that
    // bends them: the left upper arm ends at x 520, where the forearm's joint and box begin.
    const SPart parts[] = {
        {0, {{-220, 850, -110}}, {{220, 1000, 110}}},  {1, {{-250, 1000, -120}}, {{250, 1600, 120}}},
        {2, {{-150, 1600, -150}}, {{150, 1950, 150}}}, {2, {{-40, 1720, 150}}, {{40, 1800, 200}}},
        {3, {{250, 1480, -60}}, {{520, 1620, 60}}},    {4, {{520, 1485, -55}}, {{750, 1615, 55}}},
        {5, {{750, 1470, -70}}, {{900, 1630, 70}}},    {6, {{-520, 1480, -60}}, {{-250, 1620, 60}}},
        {7, {{-750, 1485, -55}}, {{-520, 1615, 55}}},  {8, {{-900, 1470, -70}}, {{-750, 1630, 70}}},
        {9, {{60, 480, -80}}, {{240, 850, 80}}},       {10, {{70, 60, -75}}, {{230, 480, 75}}},
        {11, {{60, 0, -90}}, {{240, 60, 170}}},        {12, {{-240, 480, -80}}, {{-60, 850, 80}}},
        {13, {{-230, 60, -75}}, {{-70, 480, 75}}},     {14, {{-240, 0, -90}}, {{-60, 60, 170}}},
    };
    CBdaeWriter writer;
    CBdaeWriter::SGeometry body;
    body.Id = "garvo-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    CBdaeWriter::SSkin skin;
    skin.Id = "garvo-skin";
    skin.Source = "#garvo-mesh";
    // The skin is rigid: one weight of 1 is shared by all vertices, each following a single joint.
    skin.Weights = {1.0f};
    addHeroJoints(skin);
    for (const SPart& part : parts)
    {
        addBox(body, buffer, part.Lo, part.Hi);
        // Catches the skin up with the vertices the box just added, 24 of them, so that there is
        // one influence count per vertex. It must run before the next part, or these vertices
        // would follow that part's joint.
        while (skin.InfluenceCounts.size() < body.Positions.size())
        {
            skin.InfluenceCounts.push_back(1);
            // An influence is a pair: the joint's index, then the index into Weights, where 0 is
            // the full weight.
            skin.Influences.insert(skin.Influences.end(), {static_cast<uint16_t>(part.Joint), 0});
        }
    }
    body.Buffers.push_back(buffer);
    writer.Geometries.push_back(body);
    writer.Skins.push_back(skin);
    addTexturedMaterial(writer, "garvo", "garvo_skin.tga");

    // The scene has two top nodes, the skeleton and the one that draws the skin. The skin's joint
    // names match the skeleton's node names because both come from heroJoints.
    writer.VisualScenes.push_back(
        {"garvo-scene", "garvo", {heroSkeleton(), instanceNode("garvo", CBdaeWriter::EK_CONTROLLER, "garvo-skin")}});
    return writer;
}

// addBox spreads the whole image over each face, so every box of the hero, head and hands
// included, shows all three bands: four rows of blue, one of belt and three of brown.
std::vector<uint8_t> CDemoActors::buildHeroTexture()
{
    // Shirt blue above, trousers brown below, a light band for the belt.
    SPixelImage image(8, 8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            image.at(x, y) =
                y < 4 ? SPixelImage::argb(255, 60, 110, 200)
                      : (y == 4 ? SPixelImage::argb(255, 230, 220, 160) : SPixelImage::argb(255, 120, 80, 40));
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoActors::getFiles()
{
    // The texture's name must match the one heroWriter gives its material, and both files must
    // share a folder.
    return {{"Actors/garvo_skin.bdae", buildHero()},
            {"Actors/garvo_skin.tga", buildHeroTexture()}};
}

// Since the name also becomes the id, it should be unique within a scene file.
CBdaeWriter::SNode CDemoActors::namedNode(const std::string& name, std::array<float, 3> position)
{
    CBdaeWriter::SNode node;
    node.Id = name;
    node.Name = name;
    node.Sid = name;
    node.Position = position;
    return node;
}

std::array<float, 4> CDemoActors::axisTurn(float x, float y, float z, double angle)
{
    // A quaternion holds half the angle: a quarter turn about y gives (0, 0.707, 0, 0.707), and
    // angle 0 gives (0, 0, 0, 1). An axis that isn't of unit length would give a quaternion that
    // isn't either.
    const float s = static_cast<float>(std::sin(angle / 2.0));
    return {{x * s, y * s, z * s, static_cast<float>(std::cos(angle / 2.0))}};
}

} // namespace content
