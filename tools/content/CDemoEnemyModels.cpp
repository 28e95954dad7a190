#include "tools/content/CDemoEnemyModels.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

constexpr float kEnemyPi = 3.14159265f;
constexpr int kBandRows = 8;

// Texture bands.
constexpr int B_KEY = CDemoEnemyModels::BAND_KEY;
constexpr int B_DARK = CDemoEnemyModels::BAND_DARK;
constexpr int B_SKIN = CDemoEnemyModels::BAND_SKIN;
constexpr int B_DETAIL = CDemoEnemyModels::BAND_DETAIL;

using SEnemyPart = CDemoEnemyModels::SPart;

using Parts = std::vector<SEnemyPart>;

void mirrored(Parts& parts, int leftJoint, int rightJoint, bool ball, std::array<float, 3> c, std::array<float, 3> r,
              int band)
{
    parts.push_back({leftJoint, ball, c, r, band});
    parts.push_back({rightJoint, ball, {{-c[0], c[1], c[2]}}, r, band});
}

//! Head with eyes, nose and mouth, arms, legs and a body of the given width.
Parts peasant(float belly, float head)
{
    Parts p;
    p.push_back({0, true, {{0, 930, 0}}, {{230 * belly, 130, 150 * belly}}, B_DARK});
    p.push_back({1, true, {{0, 1330, 0}}, {{270 * belly, 330, 190 * belly}}, B_KEY});
    p.push_back({1, false, {{0, 1020, 0}}, {{250 * belly, 30, 175 * belly}}, B_DETAIL}); // belt
    p.push_back({2, true, {{0, 1800, 0}}, {{170 * head, 195 * head, 170 * head}}, B_SKIN});
    p.push_back({2, true, {{0, 1790, 170 * head}}, {{35, 45, 45}}, B_SKIN});
    p.push_back({2, false, {{0, 1715, 150 * head}}, {{60, 12, 15}}, B_DETAIL});
    mirrored(p, 2, 2, true, {{65, 1850, 148 * head}}, {{30, 35, 20}}, B_DETAIL);
    mirrored(p, 3, 6, false, {{400, 1550, 0}}, {{110, 80, 80}}, B_KEY);
    mirrored(p, 4, 7, false, {{635, 1550, 0}}, {{115, 60, 60}}, B_SKIN);
    mirrored(p, 5, 8, true, {{810, 1550, 0}}, {{75, 70, 70}}, B_SKIN);
    mirrored(p, 9, 12, false, {{150, 715, 0}}, {{95, 235, 95}}, B_DARK);
    mirrored(p, 10, 13, false, {{150, 270, 0}}, {{80, 210, 80}}, B_DARK);
    mirrored(p, 11, 14, false, {{150, 30, 40}}, {{95, 30, 130}}, B_DETAIL);
    return p;
}

Parts witch(bool broom)
{
    Parts p = peasant(0.9f, 1.0f);
    p.push_back({0, false, {{0, 640, 0}}, {{250, 330, 210}}, B_KEY}); // skirt
    p.push_back({2, true, {{0, 1830, -120}}, {{190, 210, 120}}, B_DETAIL}); // hair
    p.push_back({2, false, {{0, 1960, 0}}, {{290, 20, 290}}, B_DETAIL});    // hat: brim and a stepped crown
    p.push_back({2, false, {{0, 2060, 0}}, {{150, 80, 150}}, B_DETAIL});
    p.push_back({2, false, {{0, 2190, -25}}, {{95, 60, 95}}, B_DETAIL});
    p.push_back({2, false, {{0, 2300, -60}}, {{45, 55, 45}}, B_KEY});
    if (broom)
    {
        p.push_back({0, false, {{0, 860, 100}}, {{32, 32, 820}}, B_DETAIL});
        p.push_back({0, false, {{0, 860, -860}}, {{130, 100, 190}}, B_SKIN});
    }
    return p;
}

Parts partsOf(const CDemoEnemyModels::SKind& kind)
{
    Parts p;
    switch (kind.Plan)
    {
    case CDemoEnemyModels::EP_OWN:
        p = kind.Body;
        break;
    case CDemoEnemyModels::EP_VILLAGER:
        p = peasant(1.15f, 1.0f);
        p.push_back({2, true, {{0, 1950, -10}}, {{185, 80, 185}}, B_DARK}); // cap
        break;
    case CDemoEnemyModels::EP_BRUTE:
        p = peasant(1.35f, 0.9f);
        p.push_back({2, true, {{0, 1930, 0}}, {{175, 70, 175}}, B_DETAIL}); // helmet
        break;
    case CDemoEnemyModels::EP_FARMER:
        p = peasant(1.1f, 1.0f);
        p.push_back({2, false, {{0, 1955, 0}}, {{330, 18, 330}}, B_KEY}); // straw hat
        p.push_back({2, true, {{0, 1990, 0}}, {{160, 70, 160}}, B_KEY});
        break;
    case CDemoEnemyModels::EP_WITCH:
        p = witch(false);
        break;
    case CDemoEnemyModels::EP_BROOM:
        p = witch(true);
        break;
    case CDemoEnemyModels::EP_BEAST:
        p.push_back({1, true, {{0, 950, -100}}, {{260, 230, 420}}, B_KEY});
        p.push_back({2, true, {{0, 1050, 380}}, {{200, 190, 230}}, B_KEY});
        p.push_back({2, true, {{0, 1010, 610}}, {{80, 70, 90}}, B_SKIN});
        p.push_back({2, true, {{0, 1030, 700}}, {{30, 30, 30}}, B_DETAIL});
        mirrored(p, 2, 2, true, {{150, 1270, 330}}, {{85, 110, 25}}, B_SKIN);
        mirrored(p, 2, 2, true, {{90, 1120, 560}}, {{32, 36, 22}}, B_DETAIL);
        p.push_back({1, false, {{0, 900, -760}}, {{25, 25, 260}}, B_SKIN});
        mirrored(p, 9, 12, false, {{150, 560, 150}}, {{70, 380, 70}}, B_DARK);
        mirrored(p, 11, 14, false, {{150, 30, 200}}, {{80, 30, 110}}, B_SKIN);
        mirrored(p, 0, 0, false, {{150, 420, -380}}, {{70, 420, 70}}, B_DARK);
        break;
    case CDemoEnemyModels::EP_PLANT:
        // The stalk up to the biting head, which is drawn apart (heldParts, pathParts).
        p.push_back({0, false, {{0, 500, 0}}, {{70, 420, 70}}, B_DARK});
        mirrored(p, 9, 12, false, {{330, 700, 0}}, {{200, 22, 110}}, B_DARK); // leaves
        p.push_back({0, false, {{0, 80, 0}}, {{320, 80, 320}}, B_DETAIL}); // pot
        break;
    case CDemoEnemyModels::EP_SKULL:
        p.push_back({2, true, {{0, 1820, 0}}, {{240, 250, 260}}, B_SKIN});
        p.push_back({2, false, {{0, 1620, 90}}, {{160, 55, 150}}, B_SKIN});
        mirrored(p, 2, 2, true, {{95, 1860, 215}}, {{60, 70, 40}}, B_DETAIL);
        p.push_back({2, false, {{0, 1640, 235}}, {{110, 14, 14}}, B_DETAIL});
        p.push_back({1, false, {{0, 1380, 0}}, {{80, 160, 40}}, B_KEY}); // chain links
        p.push_back({0, false, {{0, 1090, 0}}, {{40, 140, 80}}, B_KEY});
        p.push_back({0, false, {{0, 800, 0}}, {{80, 160, 40}}, B_KEY});
        p.push_back({0, false, {{0, 510, 0}}, {{40, 140, 80}}, B_KEY});
        p.push_back({0, true, {{0, 150, 0}}, {{280, 150, 280}}, B_DARK});
        break;
    case CDemoEnemyModels::EP_WHEEL:
        for (int i = 0; i < 12; ++i)
        {
            const float a = 2.0f * kEnemyPi * static_cast<float>(i) / 12.0f;
            p.push_back({0, true, {{0, 1000 + 780 * std::sin(a), 780 * std::cos(a)}}, {{110, 200, 200}}, B_KEY});
            p.push_back(
                {0, true, {{0, 1000 + 990 * std::sin(a), 990 * std::cos(a)}}, {{50, 70, 70}}, B_DETAIL}); // spikes
        }
        p.push_back({0, false, {{0, 1000, 0}}, {{60, 760, 60}}, B_DARK});
        p.push_back({0, false, {{0, 1000, 0}}, {{60, 60, 760}}, B_DARK});
        p.push_back({0, true, {{0, 1000, 0}}, {{150, 210, 210}}, B_DETAIL});
        mirrored(p, 0, 0, true, {{130, 1080, 90}}, {{20, 40, 30}}, B_SKIN);
        break;
    case CDemoEnemyModels::EP_PUMPKIN:
        p.push_back({0, true, {{0, 950, 0}}, {{520, 440, 520}}, B_KEY});
        mirrored(p, 0, 0, true, {{260, 950, 0}}, {{290, 420, 450}}, B_KEY);
        p.push_back({2, false, {{0, 1450, 0}}, {{55, 120, 55}}, B_DARK});
        mirrored(p, 0, 0, false, {{190, 1080, 515}}, {{85, 70, 30}}, B_DETAIL);
        p.push_back({0, false, {{0, 790, 505}}, {{250, 40, 30}}, B_DETAIL});
        mirrored(p, 10, 13, false, {{150, 270, 0}}, {{80, 210, 80}}, B_DARK);
        mirrored(p, 11, 14, false, {{150, 30, 40}}, {{95, 30, 130}}, B_DARK);
        mirrored(p, 5, 8, true, {{620, 1150, 0}}, {{110, 40, 90}}, B_DARK);
        break;
    }
    return p;
}

//! The biting plant's head about its middle (in the hero's space): a bulb with lips, mouth and eyes, all within
//! 200 of the middle on every axis, so that at the plant's scale it fits the bite's attack box.
Parts plantHead()
{
    Parts p;
    p.push_back({0, true, {{0, 0, 0}}, {{180, 170, 180}}, B_KEY});
    p.push_back({0, true, {{0, -60, 140}}, {{150, 45, 55}}, B_SKIN}); // lips
    p.push_back({0, false, {{0, -30, 175}}, {{110, 10, 20}}, B_DETAIL});
    mirrored(p, 0, 0, true, {{80, 80, 150}}, {{30, 35, 25}}, B_DETAIL);
    return p;
}

//! What the right hand holds (in the hero's space, on the hand's joint): the brute's club, the farmer's rake; the
//! plant's head, on the body's joint where its bite path rests.
Parts heldParts(const CDemoEnemyModels::SKind& kind)
{
    if (!kind.Held.empty())
        return kind.Held;
    switch (kind.Plan)
    {
    case CDemoEnemyModels::EP_PLANT:
    {
        Parts head = plantHead();
        for (SEnemyPart& part : head)
            for (int a = 0; a < 3; ++a)
                part.C[a] += kind.WeaponPath[0].aPosition[a] / kind.Scale[a];
        return head;
    }
    case CDemoEnemyModels::EP_BRUTE:
        return {{8, false, {{-1010, 1550, 0}}, {{260, 55, 55}}, B_DETAIL},
                {8, true, {{-1280, 1550, 0}}, {{120, 120, 120}}, B_DARK}};
    case CDemoEnemyModels::EP_FARMER:
        return {{8, false, {{-810, 1550, 250}}, {{28, 28, 650}}, B_DETAIL},
                {8, false, {{-810, 1550, 900}}, {{210, 25, 30}}, B_DARK}};
    default:
        return {};
    }
}

//! What a kind without a box-shaped weapon draws on its weapon path, about the striking part: the farmer's rake
//! about its head, the handle rising back toward the farmer; the plant's head (in the hero's space, before the
//! kind's scale).
Parts pathParts(CDemoEnemyModels::EPlan plan)
{
    if (plan == CDemoEnemyModels::EP_PLANT)
        return plantHead();
    if (plan != CDemoEnemyModels::EP_FARMER)
        return {};
    const float lift = 35.0f * kEnemyPi / 180.0f;
    return {{0, false, {{0, 0, 0}}, {{210, 25, 30}}, B_DARK},
            {0, false, {{0, 650 * std::sin(lift), -650 * std::cos(lift)}}, {{28, 28, 650}}, B_DETAIL, 35.0f}};
}

//! The weapon drawn in the attack box, in the box's own units (its corners before the path's scale): a handle
//! along the box's length to its middle and a head filling its far half.
Parts boxWeaponParts(const float* corners)
{
    const float cx = (corners[0] + corners[3]) / 2, cy = (corners[1] + corners[4]) / 2;
    const float hx = (corners[3] - corners[0]) / 2, hy = (corners[4] - corners[1]) / 2;
    const float z0 = corners[2], length = corners[5] - corners[2];
    return {{0, false, {{cx, cy, z0 + length * 0.3f}}, {{hx * 0.22f, hy * 0.22f, length * 0.3f}}, B_DETAIL},
            {0, true, {{cx, cy, z0 + length * 0.72f}}, {{hx, hy, length * 0.28f}}, B_DARK}};
}

//! Vertices of part, moved by -origin and scaled, its texture inside its band; skinned to its joint when skin is
//! given.
void addPart(const SEnemyPart& part, const std::array<float, 3>& origin, const std::array<float, 3>& scale,
             CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& b, CBdaeWriter::SSkin* skin)
{
    const size_t first = g.Positions.size();
    const float v0 = static_cast<float>(part.Band * kBandRows + 1) / 32.0f;
    const float v1 = static_cast<float>(part.Band * kBandRows + kBandRows - 1) / 32.0f;
    CDemoActors::appendBandedShape(g, b, part.Ball, part.C, part.R, v0, v1, 6, 10);
    if (part.Pitch != 0.0f)
    {
        const float c = std::cos(part.Pitch * kEnemyPi / 180.0f), s = std::sin(part.Pitch * kEnemyPi / 180.0f);
        for (size_t v = first; v < g.Positions.size(); ++v)
        {
            std::array<float, 3>& p = g.Positions[v];
            const float y = p[1] - part.C[1], z = p[2] - part.C[2];
            p[1] = part.C[1] + y * c - z * s;
            p[2] = part.C[2] + y * s + z * c;
            std::array<float, 3>& n = g.Normals[v];
            const float ny = n[1], nz = n[2];
            n[1] = ny * c - nz * s;
            n[2] = ny * s + nz * c;
        }
    }
    for (size_t v = first; v < g.Positions.size(); ++v)
    {
        std::array<float, 3>& n = g.Normals[v];
        float len = 0.0f;
        for (int a = 0; a < 3; ++a)
        {
            g.Positions[v][a] = (g.Positions[v][a] - origin[a]) * scale[a];
            n[a] /= scale[a];
            len += n[a] * n[a];
        }
        len = std::sqrt(len);
        for (int a = 0; a < 3; ++a)
            n[a] /= len;
        if (!skin)
            continue;
        skin->InfluenceCounts.push_back(1);
        skin->Influences.insert(skin->Influences.end(), {static_cast<uint16_t>(part.Joint), 0});
    }
}

//! A geometry of its own (for a node that carries it) made of parts.
CBdaeWriter::SGeometry partsGeometry(const std::string& id, const Parts& parts, const std::array<float, 3>& origin,
                                     const std::array<float, 3>& scale)
{
    CBdaeWriter::SGeometry g;
    g.Id = id;
    CBdaeWriter::SGeometryBuffer b;
    for (const SEnemyPart& part : parts)
        addPart(part, origin, scale, g, b, nullptr);
    g.Buffers.push_back(b);
    return g;
}

CBdaeWriter::SNode enemyNode(const std::string& name, std::array<float, 3> at)
{
    CBdaeWriter::SNode node;
    node.Id = node.Name = node.Sid = name;
    node.Position = at;
    return node;
}

std::array<float, 3> scaled(const std::array<float, 3>& p, const std::array<float, 3>& s)
{
    return {{p[0] * s[0], p[1] * s[1], p[2] * s[2]}};
}

std::string baseName(const std::string& file)
{
    const size_t slash = file.rfind('/'), dot = file.rfind('.');
    return file.substr(slash + 1, dot - slash - 1);
}

//! The joint (CDemoActors::heroJoints()) carrying what the kind holds: the right hand, or the plant's body.
size_t heldJoint(const CDemoEnemyModels::SKind& kind)
{
    const Parts held = heldParts(kind);
    return held.empty() ? 8 : static_cast<size_t>(held[0].Joint);
}

//! The hero's skeleton scaled to the kind, with the looked-up nodes: "Effect" over the head, "beattack" before the
//! face, "Dummy_hand" and "Dummy01" in the right hand and "trace" at the tip of what it holds; held, when given,
//! goes on the right hand.
CBdaeWriter::SNode enemySkeleton(const CDemoEnemyModels::SKind& kind, const CBdaeWriter::SNode* held)
{
    const std::vector<CDemoActors::SHeroJoint>& joints = CDemoActors::heroJoints();
    std::vector<CBdaeWriter::SNode> nodes;
    for (const CDemoActors::SHeroJoint& joint : joints)
    {
        std::array<float, 3> at = joint.At;
        if (joint.Parent >= 0)
            for (int a = 0; a < 3; ++a)
                at[a] -= joints[static_cast<size_t>(joint.Parent)].At[a];
        nodes.push_back(enemyNode(joint.Name, scaled(at, kind.Scale)));
    }
    // The weapon node of a kind with a path stands apart at the top (weaponNode).
    const auto attach = [&kind, &nodes](size_t joint, const char* name, std::array<float, 3> at)
    {
        if (!kind.WeaponNode || std::string(kind.WeaponNode) != name)
            nodes[joint].Children.push_back(enemyNode(name, scaled(at, kind.Scale)));
    };
    attach(2, "Effect", {{0, 500, 0}});
    attach(2, "beattack", {{0, 150, 250}});
    attach(8, "Dummy_hand", {{-80, 0, 0}});
    attach(8, "Dummy01", {{-80, 0, 0}});
    attach(8, "trace", {{-600, 0, 0}});
    for (const CDemoEnemyModels::SPoint& point : kind.Points)
    {
        std::array<float, 3> at = point.At;
        for (int a = 0; a < 3; ++a)
            at[a] -= joints[static_cast<size_t>(point.Joint)].At[a];
        nodes[static_cast<size_t>(point.Joint)].Children.push_back(enemyNode(point.Name, scaled(at, kind.Scale)));
    }
    if (held)
        nodes[heldJoint(kind)].Children.push_back(*held);
    for (size_t j = joints.size() - 1; j > 0; --j)
    {
        auto& siblings = nodes[static_cast<size_t>(joints[j].Parent)].Children;
        siblings.insert(siblings.begin(), nodes[j]);
    }
    return nodes[0];
}

//! The frame the game reads at a timeline time: the nearest at 30 a second.
int frameAt(int32_t ms)
{
    return static_cast<int>((static_cast<int64_t>(ms) * 30 + 500) / 1000);
}

//! The turn of a path's key about the model's vertical axis, as the attack box turns: by the angle in the facing's
//! sense.
std::array<float, 4> pathTurn(const SAttackPathKey& key)
{
    return CDemoHeroPoses::turn(0.0f, 1.0f, 0.0f, key.fAngle * kEnemyPi / 180.0f);
}

bool pathTurns(const CDemoEnemyModels::SKind& kind)
{
    for (int k = 0; k < kind.WeaponPathKeys; ++k)
        if (kind.WeaponPath[k].fAngle != 0.0f)
            return true;
    return false;
}

bool pathScales(const CDemoEnemyModels::SKind& kind)
{
    for (int k = 0; k < kind.WeaponPathKeys; ++k)
        for (float s : kind.WeaponPath[k].aScale)
            if (s != 1.0f)
                return true;
    return false;
}

std::string meshName(const CDemoEnemyModels::SKind& kind, const char* node)
{
    return baseName(kind.File) + "-" + node;
}

//! What the kind draws on its weapon path, in the weapon node's space: filling the attack box, or its own shape
//! in its scale; nothing without a path.
Parts drawnParts(const CDemoEnemyModels::SKind& kind)
{
    if (!kind.WeaponNode)
        return {};
    if (kind.WeaponCorners)
        return kind.Drawn.empty() ? boxWeaponParts(kind.WeaponCorners) : kind.Drawn;
    return pathParts(kind.Plan);
}

std::array<float, 3> drawnScale(const CDemoEnemyModels::SKind& kind)
{
    return kind.WeaponCorners ? std::array<float, 3>{{1, 1, 1}} : kind.Scale;
}

//! Whether the held weapon shows at all: not when the drawn one is out in every clip.
bool heldShown(const CDemoEnemyModels::SKind& kind)
{
    if (heldParts(kind).empty())
        return false;
    if (drawnParts(kind).empty())
        return true;
    for (size_t i = 0; i < kind.Clips.size(); ++i)
        if (!CDemoEnemyModels::strikeClip(kind, i))
            return true;
    return false;
}

//! The weapon node at the top of the model (under its turn, when the path turns), carrying the drawn weapon: its
//! place is in the model's own space, as the attack boxes are.
CBdaeWriter::SNode weaponNode(const CDemoEnemyModels::SKind& kind)
{
    SAttackPathKey first;
    SampleAttackPath(kind.WeaponPath, kind.WeaponPathKeys, 0.0f, first);
    CBdaeWriter::SNode weapon =
        enemyNode(kind.WeaponNode, {{first.aPosition[0], first.aPosition[1], first.aPosition[2]}});
    weapon.Scale = {{first.aScale[0], first.aScale[1], first.aScale[2]}};
    if (!drawnParts(kind).empty())
        weapon.Children.push_back(CDemoActors::geometryNode(CDemoEnemyModels::WEAPON_MESH_NODE,
                                                            meshName(kind, CDemoEnemyModels::WEAPON_MESH_NODE)));
    if (!pathTurns(kind))
        return weapon;
    CBdaeWriter::SNode turn = enemyNode(std::string(kind.WeaponNode) + CDemoEnemyModels::TURN_SUFFIX, {{0, 0, 0}});
    turn.Rotation = pathTurn(first);
    turn.Children.push_back(weapon);
    return turn;
}

//! The weapon's channels: keys on every frame from 0 to the later of the path's last key and the timeline's end,
//! each at the time whose nearest frame it is, so that the node stands, turns and scales as the attack box of that
//! frame does.
std::vector<CBdaeAnimationWriter::SChannel> weaponChannels(const CDemoEnemyModels::SKind& kind, int32_t timelineEnd)
{
    const int last = std::max(kind.WeaponPath[kind.WeaponPathKeys - 1].nFrame, frameAt(timelineEnd));
    std::vector<int32_t> times;
    std::vector<std::array<float, 3>> places, scales;
    std::vector<std::array<float, 4>> turns;
    for (int frame = 0; frame <= last; ++frame)
    {
        SAttackPathKey at;
        SampleAttackPath(kind.WeaponPath, kind.WeaponPathKeys, static_cast<float>(frame), at);
        times.push_back(CDemoEnemyModels::frameTime(frame));
        places.push_back({{at.aPosition[0], at.aPosition[1], at.aPosition[2]}});
        scales.push_back({{at.aScale[0], at.aScale[1], at.aScale[2]}});
        turns.push_back(pathTurn(at));
    }
    std::vector<CBdaeAnimationWriter::SChannel> channels = {
        CBdaeAnimationWriter::vectorChannel(kind.WeaponNode, 1, times, places)};
    if (pathScales(kind))
        channels.push_back(CBdaeAnimationWriter::vectorChannel(kind.WeaponNode, 10, times, scales));
    if (pathTurns(kind))
        channels.push_back(CBdaeAnimationWriter::rotationChannel(
            std::string(kind.WeaponNode) + CDemoEnemyModels::TURN_SUFFIX, times, turns));
    return channels;
}

//! The drawn weapon shows over the striking clips and the held one over the others: a step at each clip's start.
std::vector<CBdaeAnimationWriter::SChannel> weaponShownChannels(const CDemoEnemyModels::SKind& kind,
                                                                const std::vector<std::pair<int32_t, int32_t>>& spans)
{
    std::vector<int32_t> times;
    std::vector<float> drawn, held;
    for (size_t i = 0; i < spans.size(); ++i)
    {
        const bool strike = CDemoEnemyModels::strikeClip(kind, i);
        times.push_back(spans[i].first);
        drawn.push_back(strike ? 1.0f : 0.0f);
        held.push_back(strike ? 0.0f : 1.0f);
    }
    std::vector<CBdaeAnimationWriter::SChannel> channels = {
        CBdaeAnimationWriter::floatChannel(CDemoEnemyModels::WEAPON_MESH_NODE, 20, times, drawn),
        CBdaeAnimationWriter::floatChannel(CDemoEnemyModels::HELD_NODE, 20, times, held)};
    for (CBdaeAnimationWriter::SChannel& channel : channels)
        channel.Interpolation = 0;
    return channels;
}

using Clip = CDemoEnemyModels::SClip;

//! The plant's head is drawn on its path over the bite's clip and on its body over the others.
constexpr SAttackPathSpan kPlantBiteSpan = {PLANT_BITE_FIRST_FRAME, PLANT_BITE_LAST_FRAME};

} // namespace

const std::vector<CDemoEnemyModels::SKind>& CDemoEnemyModels::kinds()
{
    // Attack frames: the melee villager's and farmer's swings 172-174 and 222-224, the thrower's 147-149, the
    // strong villager's charge 90-106 and its spinning swing 400-515, the plant's bite 108-129, the witch's hand
    // 106-125 (the broom witch's throw, 123-150, falls in her clip 4 as laid out). The kinds with a weapon path move
    // that node along it; the brutes' clubs fill their boxes on it and the farmer's rake strikes through his.
    static const std::vector<SKind> list = {
        {"Actors/Villager_1_anim.bdae", "", "Actors/Villager_1.tga", {{200, 40, 40}}, EP_VILLAGER, {{0.22f, 0.22f, 0.22f}},
         {{P_IDLE, 1600}, {P_WALK, 1000}, {P_RUN, 600}, {P_JAB, 800, 172, 174}, {P_HOOK, 900, 222, 224},
          {P_HURT, 600}, {P_DIE, 1200}, {P_FLAIL, 800}, {P_DIE, 1000}, {P_STAGGER, 1000}, {P_KNOCKED, 800},
          {P_SLIP, 1000}}},
        {"Actors/Villager_2_anim.bdae", "Actors/Villager_2.bdae", "Actors/Villager_2.tga", {{30, 160, 150}},
         EP_VILLAGER, {{0.21f, 0.21f, 0.21f}},
         {{P_IDLE, 1600}, {P_DIZZY, 1200}, {P_SLAM, 900, 147, 149}, {P_HURT, 600}, {P_DIE, 1200}, {P_FLAIL, 800},
          {P_DIE, 1000}, {P_KNOCKED, 800}, {P_SLIP, 1000}, {P_WALK, 1000}}},
        {"Actors/Villager_3_anim.bdae", "", "Actors/Villager_3.tga", {{100, 120, 145}}, EP_BRUTE, {{0.28f, 0.27f, 0.28f}},
         {{P_IDLE, 1600}, {P_DASH, 900, 90, 106}, {P_STAGGER, 1000}, {P_HURT, 600}, {P_DIE, 1200}, {P_STRETCH, 1000},
          {P_SPIN, 4200, 400, 515}, {P_CHEER, 1200}, {P_FLAIL, 800}},
         "trace", g_VillagerStrongWeaponPath, g_VillagerStrongWeaponPathKeys, g_VillagerStrongAttackCorners,
         g_VillagerStrongAttackSpans, g_VillagerStrongAttackSpanCount},
        {"Actors/farmer_1.bdae", "", "Actors/farmer_1.tga", {{230, 215, 90}}, EP_FARMER, {{0.23f, 0.23f, 0.23f}},
         {{P_IDLE, 1600}, {P_WALK, 1000}, {P_RUN, 600}, {P_SLAM, 900, 172, 174}, {P_HOOK, 900, 222, 224},
          {P_HURT, 600}, {P_DIE, 1200}, {P_FLAIL, 800}, {P_DIE, 1000}, {P_STAGGER, 1000}, {P_KNOCKED, 800},
          {P_SLIP, 1000}},
         "trace", g_FarmerRakePath, g_FarmerRakePathKeys, nullptr, g_VillagerNormalBlowSpans,
         g_VillagerNormalBlowSpanCount},
        {"Actors/Villager_boss_anim.bdae", "", "Actors/Villager_boss.tga", {{230, 60, 160}}, EP_BRUTE,
         {{0.42f, 0.4f, 0.42f}},
         {{P_IDLE, 1600}, {P_DASH, 1000}, {P_DIZZY, 600}, {P_HURT, 1000}, {P_JAB, 800}, {P_HOOK, 900}, {P_HURT, 600},
          {P_STAGGER, 1000}, {P_STAGGER, 1500}, {P_SKID, 900}, {P_SLIP, 800}, {P_LAND, 500}, {P_CHEER, 1200},
          {P_KNOCKED, 800}, {P_DIE, 1200}, {P_CROUCH, 800}, {P_STRETCH, 1000}, {P_LOOK, 1400}, {P_KNOCKED, 800}},
         "trace", g_VillagerStrongBossClubPath, g_VillagerStrongBossClubPathKeys, g_VillagerStrongBossAttackCorners,
         &g_VillagerStrongBossAttackSpan, 1},
        {"Actors/mouse_anim.bdae", "", "Actors/mouse.tga", {{170, 150, 120}}, EP_BEAST, {{0.08f, 0.08f, 0.08f}},
         {{P_RUN, 1200}, {P_FLAIL, 500}, {P_DIE, 500}, {P_DIE, 900}}},
        {"Actors/enemy_plant.bdae", "", "Actors/enemy_plant.tga", {{120, 200, 40}}, EP_PLANT, {{0.2f, 0.2f, 0.2f}},
         {{P_IDLE, 1600}, {P_SLAM, 1000, PLANT_BITE_FIRST_FRAME, PLANT_BITE_LAST_FRAME}, {P_DIE, 600}, {P_DIE, 1200}},
         "beattack", g_PlantHeadPath, g_PlantHeadPathKeys, nullptr, &kPlantBiteSpan, 1},
        // The skull chain strikes with clip 0 (its strike lasts to 3200 ms), dies with 1 or 2 and waits with 3.
        {"Actors/skullchain_anim.bdae", "", "Actors/skullchain.tga", {{60, 60, 220}}, EP_SKULL, {{0.18f, 0.18f, 0.18f}},
         {{P_SLAM, 3600}, {P_DIE, 1200}, {P_SLIP, 800}, {P_IDLE, 1600}}},
        // The witch: wait, cast (her hand box's frames), hurt, flung (looped), falling, fallen, dying where she
        // stands, a spare, flying down (looped), landing.
        {"Actors/enemy_witch_anim.bdae", "", "Actors/enemy_witch.tga", {{40, 120, 70}}, EP_WITCH, {{0.22f, 0.22f, 0.22f}},
         {{P_IDLE, 1600}, {P_SLAM, 1000, WITCH_HAND_FIRST_FRAME, WITCH_HAND_LAST_FRAME}, {P_HURT, 600}, {P_FLAIL, 800},
          {P_KNOCKED, 800}, {P_DIE, 1200}, {P_DIE, 1000}, {P_LOOK, 1400}, {P_STRETCH, 1000}, {P_LAND, 500}}},
        {"Actors/flywitch_anim.bdae", "", "Actors/flywitch.tga", {{90, 180, 240}}, EP_BROOM, {{0.22f, 0.22f, 0.22f}},
         {{P_IDLE, 1600}, {P_DASH, 900}, {P_LOOK, 600}, {P_DASH, 1000}, {P_SLAM, 900}, {P_HOOK, 900},
          {P_DIE, 800}, {P_WALK, 1400}, {P_ROLL, 800}, {P_SKID, 700}, {P_HURT, 600}, {P_KNOCKED, 800},
          {P_FLAIL, 1200}, {P_FLAIL, 800}, {P_DIE, 1500}, {P_SLIP, 800}, {P_LAND, 500}, {P_CHEER, 1200},
          {P_ROLL, 800}, {P_WALK, 1000}},
         "Dummy_hand", g_WitchBesomHandPath, g_WitchBesomHandPathKeys},
        {"Actors/shackleswitch_anim.bdae", "", "Actors/shackleswitch.tga", {{110, 40, 140}}, EP_WITCH,
         {{0.22f, 0.22f, 0.22f}},
         {{P_IDLE, 1600}, {P_DASH, 900}, {P_LOOK, 900}, {P_STRETCH, 1000}, {P_JAB, 800}, {P_RECOIL, 1400},
          {P_HURT, 600}, {P_KNOCKED, 800}, {P_DIE, 1200}, {P_FLAIL, 800}, {P_FLAIL, 1400}, {P_DIE, 1200},
          {P_SLIP, 1000}},
         "Dummy_hand", g_WitchChainHandPath, g_WitchChainHandPathKeys},
        {"Actors/wheel_anim.bdae", "", "Actors/wheel.tga", {{140, 90, 40}}, EP_WHEEL, {{0.12f, 0.12f, 0.12f}},
         {{P_ROLL, 800}, {P_ROLL, 1200}, {P_LAND, 1000}}},
        {"Actors/pumpkin_anim.bdae", "", "Actors/pumpkin.tga", {{240, 140, 20}}, EP_PUMPKIN, {{0.15f, 0.15f, 0.15f}},
         {{P_IDLE, 1600}, {P_JUMP, 800}, {P_LAND, 500}, {P_HURT, 800}, {P_KNOCKED, 600}, {P_HOP, 1200}}},
    };
    return list;
}

const CDemoEnemyModels::SKind* CDemoEnemyModels::findKind(const std::string& file)
{
    for (const SKind& kind : kinds())
        if (kind.File == file)
            return &kind;
    return nullptr;
}

std::vector<std::pair<int32_t, int32_t>> CDemoEnemyModels::layout(const SKind& kind)
{
    std::vector<std::pair<int32_t, int32_t>> spans;
    int32_t cursor = 0;
    for (const SClip& clip : kind.Clips)
    {
        int32_t start = cursor, length = clip.Length;
        if (clip.StrikeFirst >= 0)
        {
            // The times whose nearest frame at 30 a second is the first and the last attack frame.
            const int32_t first = (clip.StrikeFirst * 1000 - 500 + 29) / 30;
            const int32_t last = ((clip.StrikeLast + 1) * 1000 - 500 + 29) / 30 - 1;
            // The blow lands at 40% of the clip, where the swing is at its fullest.
            start = std::max(cursor, first - length * 2 / 5);
            length = std::max(length, last - start + length / 5);
        }
        spans.push_back({start, start + length});
        cursor = start + length;
    }
    return spans;
}

int32_t CDemoEnemyModels::frameTime(int frame)
{
    return (frame * 1000 + 15) / 30;
}

bool CDemoEnemyModels::strikeClip(const SKind& kind, size_t i)
{
    const std::vector<std::pair<int32_t, int32_t>> spans = layout(kind);
    if (i >= spans.size())
        return false;
    const int first = frameAt(spans[i].first), last = frameAt(spans[i].second - 1);
    for (int s = 0; s < kind.WeaponSpanCount; ++s)
        if (kind.WeaponSpans[s].nFirst <= last && kind.WeaponSpans[s].nLast >= first)
            return true;
    return false;
}

std::vector<uint8_t> CDemoEnemyModels::build(const SKind& kind, bool withClips)
{
    const std::string name = baseName(kind.File);
    CBdaeWriter writer;
    CBdaeWriter::SGeometry body;
    body.Id = name + "-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    CBdaeWriter::SSkin skin;
    skin.Id = name + "-skin";
    skin.Source = "#" + body.Id;
    skin.Weights = {1.0f};
    for (const CDemoActors::SHeroJoint& joint : CDemoActors::heroJoints())
    {
        skin.Joints.push_back(joint.Name);
        const std::array<float, 3> at = scaled(joint.At, kind.Scale);
        skin.InverseBind.push_back(CBdaeWriter::inverseBindOf(at[0], at[1], at[2]));
    }
    for (const SEnemyPart& part : partsOf(kind))
        addPart(part, {{0, 0, 0}}, kind.Scale, body, buffer, &skin);
    body.Buffers.push_back(buffer);
    writer.Geometries.push_back(body);
    writer.Skins.push_back(skin);
    CDemoActors::texturedMaterial(writer, name, baseName(kind.Texture) + ".tga");

    // What the hand holds sits on the hand's joint, in the joint's own space.
    const bool held = heldShown(kind);
    CBdaeWriter::SNode heldNode = CDemoActors::geometryNode(HELD_NODE, meshName(kind, HELD_NODE));
    if (held)
        writer.Geometries.push_back(partsGeometry(meshName(kind, HELD_NODE), heldParts(kind),
                                                  CDemoActors::heroJoints()[heldJoint(kind)].At, kind.Scale));
    const Parts drawn = drawnParts(kind);
    if (!drawn.empty())
        writer.Geometries.push_back(
            partsGeometry(meshName(kind, WEAPON_MESH_NODE), drawn, {{0, 0, 0}}, drawnScale(kind)));

    CBdaeWriter::SNode mesh = CDemoActors::geometryNode(name, skin.Id);
    mesh.Instances[0].Kind = CBdaeWriter::EK_CONTROLLER;
    std::vector<CBdaeWriter::SNode> top = {enemySkeleton(kind, held ? &heldNode : nullptr), mesh};
    if (kind.WeaponNode)
        top.push_back(weaponNode(kind));
    writer.VisualScenes.push_back({name + "-scene", name, top});
    if (withClips)
    {
        CBdaeAnimationWriter animation;
        const std::vector<std::pair<int32_t, int32_t>> spans = layout(kind);
        std::vector<CDemoHeroPoses::STimedClip> clips;
        for (size_t i = 0; i < spans.size(); ++i)
            clips.push_back({kind.Clips[i].Pose, spans[i].first, spans[i].second - spans[i].first,
                             "clip" + std::to_string(i)});
        CDemoHeroPoses::addClips(animation, clips, kind.Scale);
        if (kind.WeaponNode)
            for (const CBdaeAnimationWriter::SChannel& channel : weaponChannels(kind, spans.back().second))
                animation.Animations.push_back({{channel}, {}, {}});
        if (held && !drawn.empty())
            for (const CBdaeAnimationWriter::SChannel& channel : weaponShownChannels(kind, spans))
                animation.Animations.push_back({{channel}, {}, {}});
        animation.writeInto(writer);
    }
    return writer.build();
}

std::vector<CDemoEnemyModels::SPart> CDemoEnemyModels::villagerBody(float belly, float head)
{
    return peasant(belly, head);
}

std::vector<uint8_t> CDemoEnemyModels::buildTexture(const SKind& kind)
{
    SPixelImage image(32, 32);
    const auto shade = [](uint8_t c, float f) { return static_cast<uint32_t>(std::min(255.0f, c * f)); };
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            // A woven cloth: every other texel a little lighter.
            const float weave = ((x + y) & 1) ? 1.0f : 0.9f;
            uint32_t pixel = 0;
            switch (static_cast<int>(y) / kBandRows)
            {
            case B_KEY:
                pixel = SPixelImage::argb(255, shade(kind.Key[0], weave), shade(kind.Key[1], weave),
                                          shade(kind.Key[2], weave));
                break;
            case B_DARK:
                pixel = SPixelImage::argb(255, shade(kind.Key[0], 0.55f * weave), shade(kind.Key[1], 0.55f * weave),
                                          shade(kind.Key[2], 0.55f * weave));
                break;
            case B_SKIN:
                pixel = SPixelImage::argb(255, 236, 196, 158);
                break;
            default:
                pixel = SPixelImage::argb(255, 48, 36, 30);
                break;
            }
            image.at(x, y) = pixel;
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemyModels::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const SKind& kind : kinds())
    {
        files.push_back({kind.File, build(kind)});
        if (!kind.PlainFile.empty())
            files.push_back({kind.PlainFile, build(kind, false)});
        files.push_back({kind.Texture, buildTexture(kind)});
    }
    return files;
}

} // namespace content
