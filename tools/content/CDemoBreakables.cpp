#include "tools/content/CDemoBreakables.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using SBox = CDemoBreakables::SBox;
using SDrum = CDemoBreakables::SDrum;
using SBreakablePose = CDemoBreakables::SPose;
constexpr float Degree = kPi / 180.0f;

SBox MakeBox(float x0, float y0, float z0, float x1, float y1, float z1, int cell)
{
    return {{{x0, y0, z0}}, {{x1, y1, z1}}, cell};
}

//! A turn by angle (radians) about axis 0 (x), 1 (y) or 2 (z).
std::array<float, 4> AxisTurn(int axis, float angle)
{
    std::array<float, 4> q = {{0.0f, 0.0f, 0.0f, std::cos(angle / 2.0f)}};
    q[axis] = std::sin(angle / 2.0f);
    return q;
}

//! a after b.
std::array<float, 4> Then(const std::array<float, 4>& b, const std::array<float, 4>& a)
{
    return {
        {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
         a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]}};
}

float Wave(float t, float cycles)
{
    return std::sin(2.0f * kPi * cycles * t);
}

//! 0 until start, then rising to 1 at the end as a fall does (slow, then fast).
float Fall(float t, float start)
{
    const float u = std::clamp((t - start) / (1.0f - start), 0.0f, 1.0f);
    return u * u;
}

SBreakablePose Moved(float x, float y, float z)
{
    SBreakablePose pose;
    pose.Move = {{x, y, z}};
    return pose;
}

// ---- carts ----

enum ECartLoad
{
    CART_HAY,
    CART_MELONS,
    CART_FRUIT
};

//! A four-wheeled cart 420 long (x), its load on the bed; the bed's floor 110 up, wheels of radius 80.
std::vector<CDemoBreakables::SPart> CartParts(ECartLoad load)
{
    CDemoBreakables::SPart bed{"bed", -1, {{0, 95, 0}}, {}, {}};
    bed.Boxes = {MakeBox(-210, 15, -120, 210, 40, 120, 0),   MakeBox(-210, 40, -120, 210, 120, -104, 0),
                 MakeBox(-210, 40, 104, 210, 120, 120, 0),   MakeBox(194, 40, -104, 210, 120, 104, 0),
                 MakeBox(-210, 40, -104, -194, 120, 104, 0), MakeBox(-214, 120, -124, 214, 130, -100, 2),
                 MakeBox(-214, 120, 100, 214, 130, 124, 2),  MakeBox(210, 20, -70, 320, 34, -58, 2),
                 MakeBox(210, 20, 58, 320, 34, 70, 2),       MakeBox(-150, -10, -132, -130, 15, 132, 3),
                 MakeBox(130, -10, -132, 150, 15, 132, 3)};
    CDemoBreakables::SPart cargo{"load", 0, {{0, 40, 0}}, {}, {}};
    if (load == CART_HAY)
        cargo.Boxes = {MakeBox(-190, 0, -100, 190, 80, 100, 1), MakeBox(-140, 80, -70, 140, 125, 70, 1),
                       MakeBox(40, 80, -40, 130, 150, 40, 3)};
    else if (load == CART_MELONS)
    {
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 3; ++i)
                cargo.Drums.push_back({{{-120.0f + 120.0f * i, 45.0f, row == 0 ? -52.0f : 52.0f}}, 0, 45, 50, 1, 3});
        cargo.Drums.push_back({{{-60, 125, 0}}, 0, 45, 50, 1, 3});
        cargo.Drums.push_back({{{60, 125, 0}}, 0, 45, 50, 1, 3});
    }
    else
        for (int layer = 0; layer < 2; ++layer)
            for (int i = 0; i < (layer == 0 ? 7 : 5); ++i)
                for (int k = 0; k < (layer == 0 ? 4 : 2); ++k)
                {
                    const float x = -180.0f + 60.0f * i + 60.0f * layer, z = -90.0f + 60.0f * k + 60.0f * layer;
                    const float y = 50.0f * layer;
                    cargo.Boxes.push_back(MakeBox(x - 24, y, z - 24, x + 24, y + 48, z + 24, (i + k) % 3 == 0 ? 3 : 1));
                }
    std::vector<CDemoBreakables::SPart> parts = {bed, cargo};
    for (int w = 0; w < 4; ++w)
    {
        CDemoBreakables::SPart wheel{
            "wheel" + std::to_string(w), 0, {{w < 2 ? -140.0f : 140.0f, -15.0f, w % 2 ? 132.0f : -132.0f}}, {}, {}};
        wheel.Drums = {{{{0, 0, 0}}, 2, 80, 10, 2, 0}, {{{0, 0, 0}}, 2, 22, 16, 3, 3}};
        parts.push_back(wheel);
    }
    return parts;
}

//! The cart nudged to and fro on its wheels, which roll with it, its load jolting.
SBreakablePose CartMotion(int part, int /*clip*/, float t)
{
    const float shift = 12.0f * Wave(t, 1.0f);
    if (part == 0)
    {
        SBreakablePose pose = Moved(shift, 0.0f, 0.0f);
        pose.Turn = AxisTurn(0, 1.2f * Degree * Wave(t, 2.0f));
        return pose;
    }
    if (part == 1)
        return Moved(0.0f, 4.0f * (1.0f - std::cos(4.0f * kPi * t)) / 2.0f, 0.0f);
    SBreakablePose wheel;
    wheel.Turn = AxisTurn(2, -shift / 80.0f);
    return wheel;
}

// ---- wood pile ----

//! Five logs 1100 long (x) in rows of three and two, a sixth loose on top, between stakes at the ends and the middle:
//! the pile fills its collision box, so no part of the box stands unseen and no drawn log stands outside it. The pile
//! turns its box half a turn and a quarter further than its node (half sides 200, 400, 550 along its x, y and z), so
//! the box's long side lies along the model's x.
std::vector<CDemoBreakables::SPart> WoodParts()
{
    CDemoBreakables::SPart pile{"pile", -1, {{0, 0, 0}}, {}, {}};
    for (float z : {-130.0f, 0.0f, 130.0f})
        pile.Drums.push_back({{{0, 62, z}}, 0, 62, 550, 0, 1});
    for (float z : {-65.0f, 65.0f})
        pile.Drums.push_back({{{0, 172, z}}, 0, 62, 550, 0, 1});
    for (float z : {-200.0f, 184.0f})
        for (float x : {-530.0f, -8.0f, 514.0f})
            pile.Boxes.push_back(MakeBox(x, 0, z, x + 16, 290, z + 16, 2));
    CDemoBreakables::SPart top{"toplog", 0, {{0, 282, 0}}, {}, {}};
    top.Drums = {{{{0, 0, 0}}, 0, 62, 540, 0, 1}, {{{-300, 0, 0}}, 0, 64, 12, 3, 3}, {{{300, 0, 0}}, 0, 64, 12, 3, 3}};
    return {pile, top};
}

//! The loose top log rolls back and forth in its groove.
SBreakablePose WoodMotion(int part, int /*clip*/, float t)
{
    if (part != 1)
        return SBreakablePose();
    const float roll = 0.2f * Wave(t, 1.0f);
    SBreakablePose pose = Moved(0.0f, 0.0f, 62.0f * roll);
    pose.Turn = AxisTurn(0, roll);
    return pose;
}

// ---- statue ----

//! A stone figure raising one arm on a plinth 200 high, 860 in all.
std::vector<CDemoBreakables::SPart> StatueParts()
{
    CDemoBreakables::SPart plinth{"plinth", -1, {{0, 0, 0}}, {}, {}};
    plinth.Boxes = {MakeBox(-190, 0, -190, 190, 170, 190, 1), MakeBox(-215, 170, -215, 215, 200, 215, 2),
                    MakeBox(-120, 20, 190, -20, 60, 196, 3)};
    CDemoBreakables::SPart figure{"figure", -1, {{0, 200, 0}}, {}, {}};
    CDemoBreakables::SPart legs{"legs", 1, {{0, 0, 0}}, {}, {}};
    legs.Boxes = {MakeBox(-60, 0, -40, -10, 230, 40, 0), MakeBox(10, 0, -40, 60, 230, 40, 0),
                  MakeBox(-75, 0, -60, 75, 20, 60, 0)};
    CDemoBreakables::SPart body{"body", 1, {{0, 230, 0}}, {}, {}};
    body.Boxes = {MakeBox(-90, 0, -55, 90, 220, 55, 0), MakeBox(-92, 20, -57, 92, 40, 57, 2)};
    CDemoBreakables::SPart head{"head", 1, {{0, 450, 0}}, {}, {}};
    head.Boxes = {MakeBox(-25, 0, -25, 25, 20, 25, 0), MakeBox(-50, 20, -50, 50, 130, 50, 0),
                  MakeBox(-55, 130, -55, 55, 160, 55, 2)};
    CDemoBreakables::SPart armL{"armL", 1, {{-90, 430, 0}}, {MakeBox(-45, -200, -35, 0, 0, 35, 0)}, {}};
    CDemoBreakables::SPart armR{
        "armR", 1, {{90, 430, 0}}, {MakeBox(0, 0, -35, 45, 180, 35, 0), MakeBox(-10, 180, -30, 55, 230, 30, 2)}, {}};
    return {plinth, figure, legs, body, head, armL, armR};
}

//! Still (clip 0); shaken on its plinth (1); broken into rubble on and before the plinth (2).
SBreakablePose StatueMotion(int part, int clip, float t)
{
    SBreakablePose pose;
    if (clip == 1 && part == 1)
        pose.Turn = AxisTurn(2, 3.0f * Degree * Wave(t, 3.0f) * (1.0f - t));
    if (clip != 2)
        return pose;
    // Where each piece comes to rest (its move) and how it lies (one turn), falling in turn from the top.
    struct SRest
    {
        float X, Y, Z;
        int Axis;
        float Angle, Start;
    };
    static const SRest rests[7] = {{0, 0, 0, 1, 0, 0},
                                   {0, 0, 0, 1, 0, 0},
                                   {150, 75, 170, 2, 90, 0.3f},
                                   {-40, -175, -130, 0, 90, 0.2f},
                                   {60, -670, 270, 2, 25, 0},
                                   {-110, -380, 110, 2, 90, 0.1f},
                                   {120, -425, -180, 2, 90, 0.05f}};
    const SRest& r = rests[part];
    const float e = Fall(t, r.Start);
    pose.Move = {{r.X * e, r.Y * e + (part == 4 ? 160.0f * std::sin(kPi * e) : 0.0f), r.Z * e}};
    pose.Turn = AxisTurn(r.Axis, r.Angle * Degree * e);
    return pose;
}

// ---- vases ----

std::vector<CDemoBreakables::SPart> VaseParts(bool amphora)
{
    CDemoBreakables::SPart whole{"vase", -1, {{0, 0, 0}}, {}, {}};
    if (!amphora)
        return {whole,
                {"foot", 0, {{0, 0, 0}}, {MakeBox(-45, 0, -45, 45, 22, 45, 2)}, {}},
                {"belly",
                 0,
                 {{0, 22, 0}},
                 {MakeBox(-80, 0, -80, 80, 115, 80, 0), MakeBox(-83, 48, -83, 83, 66, 83, 1)},
                 {}},
                {"shoulder", 0, {{0, 137, 0}}, {MakeBox(-58, 0, -58, 58, 30, 58, 0)}, {}},
                {"neck", 0, {{0, 167, 0}}, {MakeBox(-30, 0, -30, 30, 55, 30, 1)}, {}},
                {"lip", 0, {{0, 222, 0}}, {MakeBox(-46, 0, -46, 46, 14, 46, 3)}, {}}};
    return {
        whole,
        {"foot", 0, {{0, 0, 0}}, {MakeBox(-40, 0, -40, 40, 25, 40, 2)}, {}},
        {"belly",
         0,
         {{0, 25, 0}},
         {MakeBox(-70, 0, -70, 70, 140, 70, 0), MakeBox(-73, 95, -73, 73, 112, 73, 1),
          MakeBox(-73, 20, -73, 73, 30, 73, 1)},
         {}},
        {"shoulder", 0, {{0, 165, 0}}, {MakeBox(-50, 0, -50, 50, 25, 50, 0)}, {}},
        {"neck",
         0,
         {{0, 190, 0}},
         {MakeBox(-24, 0, -24, 24, 70, 24, 0), MakeBox(-60, 40, -8, -24, 52, 8, 2), MakeBox(24, 40, -8, 60, 52, 8, 2),
          MakeBox(-60, -30, -8, -50, 40, 8, 2), MakeBox(50, -30, -8, 60, 40, 8, 2)},
         {}},
        {"lip", 0, {{0, 260, 0}}, {MakeBox(-38, 0, -38, 38, 14, 38, 3)}, {}}};
}

//! Still (0); wobbling on its foot (1); burst into shards that fly out, drop and shrink away (2).
SBreakablePose VaseMotion(int part, int clip, float t)
{
    SBreakablePose pose;
    if (clip == 1 && part == 0)
        pose.Turn = AxisTurn(2, 7.0f * Degree * Wave(t, 2.0f) * (1.0f - t));
    if (clip != 2 || part == 0)
        return pose;
    const float a = (72.0f * part + 20.0f) * Degree;
    const float height = 40.0f * part;
    pose.Move = {{170.0f * t * std::cos(a), 80.0f * std::sin(kPi * t) - height * t * t, 170.0f * t * std::sin(a)}};
    pose.Turn = AxisTurn(part % 2 ? 0 : 2, 200.0f * Degree * t);
    pose.Scale = 1.0f - 0.9f * t * t;
    return pose;
}

// ---- palace slab ----

//! A base and six blocks, two across and three high (1100 in all), the middle pair carved with an emblem.
std::vector<CDemoBreakables::SPart> SlabParts()
{
    std::vector<CDemoBreakables::SPart> parts = {
        {"base", -1, {{0, 0, 0}}, {MakeBox(-760, 0, -150, 760, 50, 150, 2)}, {}}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
        {
            // Each block turns about its lower front edge.
            CDemoBreakables::SPart block{"block" + std::to_string(2 * row + col),
                        -1,
                        {{col ? 350.0f : -350.0f, 50.0f + 350.0f * row, 110.0f}},
                        {},
                        {}};
            block.Boxes.push_back(MakeBox(-346, 0, -220, 346, 350, 0, 0));
            const float inner = col ? -1.0f : 1.0f; // toward the slab's middle
            if (row == 1)
            {
                block.Boxes.push_back(
                    MakeBox(std::min(200 * inner, 350 * inner), 75, 0, std::max(200 * inner, 350 * inner), 275, 18, 1));
                block.Boxes.push_back(MakeBox(std::min(280 * inner, 350 * inner), 135, 18,
                                              std::max(280 * inner, 350 * inner), 215, 26, 3));
            }
            else if (row == 2)
                block.Boxes.push_back(MakeBox(-350, 310, 0, 350, 350, 12, 3));
            else
                block.Boxes.push_back(MakeBox(-350, 0, 0, 350, 30, 8, 2));
            parts.push_back(block);
        }
    return parts;
}

//! Collapsing forward, the top row first, into a row of fallen blocks before the base (0); trembling (1); standing
//! (2).
SBreakablePose SlabMotion(int part, int clip, float t)
{
    SBreakablePose pose;
    if (part == 0 || clip == 2)
        return pose;
    const int row = (part - 1) / 2, col = (part - 1) % 2;
    if (clip == 1)
        return Moved((col ? 4.0f : -4.0f) * Wave(t, 5.0f) * (1.0f - t), 0.0f, 0.0f);
    const float e = Fall(t, 0.15f * (2 - row));
    const float side = (col ? 1.0f : -1.0f) * 20.0f * row;
    pose.Move = {{side * e, -350.0f * row * e, 370.0f * row * e}};
    pose.Turn = Then(AxisTurn(0, 90.0f * Degree * e), AxisTurn(1, (col ? -6.0f : 6.0f) * row * Degree * e));
    return pose;
}

// ---- bridge plank ----

//! A section of a hanging bridge, 1400 by 800 about (100, 0, -200): seven boards across two stringers, rope rails
//! on hangers.
std::vector<CDemoBreakables::SPart> PlankParts()
{
    CDemoBreakables::SPart deck{"deck", -1, {{100, 0, -200}}, {}, {}};
    for (int k = 0; k < 7; ++k)
        deck.Boxes.push_back(MakeBox(-690.0f + 200.0f * k, -12, -390, -510.0f + 200.0f * k, 22, 390, 0));
    for (float z : {-360.0f, 330.0f})
        deck.Boxes.push_back(MakeBox(-700, -36, z, 700, -12, z + 30, 2));
    for (float z : {-394.0f, 378.0f})
    {
        deck.Boxes.push_back(MakeBox(-700, 228, z, 700, 242, z + 16, 1));
        for (float x : {-690.0f, -8.0f, 674.0f})
            deck.Boxes.push_back(MakeBox(x, -12, z, x + 16, 228, z + 16, 1));
    }
    return {deck};
}

//! Swaying on its ropes (0); dropping away, tipping as it goes (1).
SBreakablePose PlankMotion(int /*part*/, int clip, float t)
{
    SBreakablePose pose;
    if (clip == 0)
    {
        pose.Move = {{0.0f, 8.0f * Wave(t, 2.0f), 0.0f}};
        pose.Turn = AxisTurn(0, 2.5f * Degree * Wave(t, 1.0f));
        return pose;
    }
    pose.Move = {{80.0f * t, -1800.0f * t * t, 0.0f}};
    pose.Turn = Then(AxisTurn(2, 35.0f * Degree * t), AxisTurn(0, 20.0f * Degree * t));
    return pose;
}

// ---- building ----

//! The uv of a face corner (0..1) inside a palette cell, one texel in from its edges.
std::array<float, 2> CellUv(int cell, float u, float v)
{
    const float cu = static_cast<float>(cell % 2) * 0.5f, cv = static_cast<float>(cell / 2) * 0.5f;
    return {{cu + (1.0f + 14.0f * u) / 32.0f, cv + (1.0f + 14.0f * v) / 32.0f}};
}

void AddBox(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, const SBox& box)
{
    const size_t first = CDemoActors::appendBox(g, buffer, box.Lo, box.Hi);
    for (size_t i = first; i < g.TexCoords.size(); ++i)
        g.TexCoords[i] = CellUv(box.Cell, g.TexCoords[i][0], g.TexCoords[i][1]);
}

void AddDrum(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, const SDrum& drum)
{
    constexpr int Sides = 8;
    // a along the drum; (b, c) across it, with b x c = a.
    const int a = drum.Axis, b = (drum.Axis + 1) % 3, c = (drum.Axis + 2) % 3;
    auto point = [&](float angle, float along)
    {
        std::array<float, 3> p = drum.Centre;
        p[a] += along;
        p[b] += drum.Radius * std::cos(angle);
        p[c] += drum.Radius * std::sin(angle);
        return p;
    };
    auto vertex = [&](const std::array<float, 3>& p, const std::array<float, 3>& n, std::array<float, 2> uv)
    {
        g.Positions.push_back(p);
        g.Normals.push_back(n);
        g.TexCoords.push_back(uv);
        return static_cast<uint16_t>(g.Positions.size() - 1);
    };
    const float h = drum.HalfLength;
    for (int i = 0; i < Sides; ++i)
    {
        const float a0 = 2.0f * kPi * i / Sides, a1 = 2.0f * kPi * (i + 1) / Sides, mid = (a0 + a1) / 2.0f;
        std::array<float, 3> n{};
        n[b] = std::cos(mid);
        n[c] = std::sin(mid);
        const uint16_t v0 = vertex(point(a0, -h), n, CellUv(drum.SideCell, 0, 0));
        const uint16_t v1 = vertex(point(a1, -h), n, CellUv(drum.SideCell, 1, 0));
        const uint16_t v2 = vertex(point(a1, h), n, CellUv(drum.SideCell, 1, 1));
        const uint16_t v3 = vertex(point(a0, h), n, CellUv(drum.SideCell, 0, 1));
        buffer.Indices.insert(buffer.Indices.end(), {v0, v1, v2, v0, v2, v3});
    }
    for (float side : {1.0f, -1.0f})
    {
        std::array<float, 3> n{}, centre = drum.Centre;
        n[a] = side;
        centre[a] += side * h;
        const uint16_t middle = vertex(centre, n, CellUv(drum.EndCell, 0.5f, 0.5f));
        std::vector<uint16_t> ring;
        for (int i = 0; i < Sides; ++i)
        {
            const float angle = 2.0f * kPi * i / Sides;
            ring.push_back(vertex(point(angle, side * h), n,
                                  CellUv(drum.EndCell, 0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle))));
        }
        for (int i = 0; i < Sides; ++i)
        {
            const uint16_t r0 = ring[i], r1 = ring[(i + 1) % Sides];
            // Counter-clockwise seen from outside the end.
            if (side > 0)
                buffer.Indices.insert(buffer.Indices.end(), {middle, r0, r1});
            else
                buffer.Indices.insert(buffer.Indices.end(), {middle, r1, r0});
        }
    }
}

CBdaeWriter::SNode PartNode(const std::vector<CDemoBreakables::SPart>& parts, int index)
{
    const CDemoBreakables::SPart& part = parts[index];
    CBdaeWriter::SNode node;
    if (!part.Boxes.empty() || !part.Drums.empty())
        node = CDemoActors::geometryNode(part.Name, part.Name + "-mesh");
    else
        node.Id = node.Name = node.Sid = part.Name;
    node.Position = part.Pivot;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i)
        if (parts[i].Parent == index)
            node.Children.push_back(PartNode(parts, i));
    return node;
}

bool IsRest(const SBreakablePose& pose)
{
    return pose.Move == std::array<float, 3>{{0.0f, 0.0f, 0.0f}} &&
           pose.Turn == std::array<float, 4>{{0.0f, 0.0f, 0.0f, 1.0f}} && pose.Scale == 1.0f;
}

std::vector<int16_t> Delayed(std::vector<int16_t> samples, double seconds, int rate)
{
    samples.insert(samples.begin(), static_cast<size_t>(seconds * rate), 0);
    return samples;
}

} // namespace

const std::vector<CDemoBreakables::SModel>& CDemoBreakables::models()
{
    static const std::vector<SClip> cartClips = {{"idle", 2400}};
    static const std::vector<SModel> all = {
        // The forest cart: weathered ochre wood under a load of hay and a sack.
        {"Actors/obj_forest_cart.bdae",
         "Actors/obj_forest_cart.tga",
         {{{{170, 112, 48}}, {{232, 204, 98}}, {{88, 60, 34}}, {{150, 140, 120}}}},
         CartParts(CART_HAY),
         cartClips,
         CartMotion,
         true},
        // The melon cart: painted blue, heaped with striped melons.
        {"Actors/obj_village_cart1.bdae",
         "Actors/obj_village_cart1.tga",
         {{{{62, 108, 178}}, {{70, 160, 60}}, {{52, 44, 40}}, {{196, 210, 90}}}},
         CartParts(CART_MELONS),
         cartClips,
         CartMotion,
         true},
        // The fruit cart: painted red, full of oranges and apples.
        {"Actors/obj_village_cart2.bdae",
         "Actors/obj_village_cart2.tga",
         {{{{176, 56, 46}}, {{246, 152, 40}}, {{60, 40, 34}}, {{200, 30, 40}}}},
         CartParts(CART_FRUIT),
         cartClips,
         CartMotion,
         true},
        // The wood pile: dark bark with pale cut ends, a rope round the loose top log.
        {"Actors/obj_forest_wood.bdae",
         "Actors/obj_forest_wood.tga",
         {{{{122, 78, 40}}, {{222, 182, 122}}, {{78, 54, 30}}, {{205, 178, 112}}}},
         WoodParts(),
         {{"idle", 3000}},
         WoodMotion,
         true},
        // The statue: pale grey stone on a darker plinth with a patch of moss.
        {"Actors/Statue_anim.bdae",
         "Actors/Statue_anim.tga",
         {{{{182, 180, 166}}, {{126, 118, 110}}, {{86, 86, 82}}, {{104, 140, 74}}}},
         StatueParts(),
         {{"stand", 2000}, {"shake", 400}, {"break", 1200}},
         StatueMotion,
         true},
        // The first vase: blue porcelain with a white band and a gilt lip.
        {"Actors/obj_vase_01.bdae",
         "Actors/obj_vase_01.tga",
         {{{{50, 90, 196}}, {{234, 236, 244}}, {{30, 45, 110}}, {{226, 186, 70}}}},
         VaseParts(false),
         {{"stand", 2000}, {"wobble", 500}, {"break", 700}},
         VaseMotion,
         true},
        // The second vase: a terracotta amphora with black bands and handles.
        {"Actors/obj_vase_02.bdae",
         "Actors/obj_vase_02.tga",
         {{{{202, 100, 52}}, {{46, 32, 26}}, {{146, 68, 36}}, {{230, 206, 156}}}},
         VaseParts(true),
         {{"stand", 2000}, {"wobble", 500}, {"break", 700}},
         VaseMotion,
         true},
        // The palace slab: sandstone blocks with a red and gold emblem and a gilt top.
        {"Actors/palace_stone_4_anim.bdae",
         "Actors/palace_stone_4_anim.tga",
         {{{{220, 194, 138}}, {{176, 52, 62}}, {{122, 100, 70}}, {{234, 194, 82}}}},
         SlabParts(),
         {{"collapse", 1400}, {"tremble", 500}, {"stand", 1000}},
         SlabMotion,
         true},
        // The hanging-bridge plank: pale boards on dark stringers, hemp ropes.
        {"Actors/hanging_bridge.bdae",
         "Actors/hanging_bridge.tga",
         {{{{172, 130, 76}}, {{210, 190, 134}}, {{98, 66, 36}}, {{112, 112, 122}}}},
         PlankParts(),
         {{"sway", 2400}, {"fall", 1500}},
         PlankMotion,
         false},
    };
    return all;
}

std::vector<uint8_t> CDemoBreakables::build(const SModel& model)
{
    CBdaeWriter writer;
    for (const CDemoBreakables::SPart& part : model.Parts)
    {
        if (part.Boxes.empty() && part.Drums.empty())
            continue;
        CBdaeWriter::SGeometry mesh;
        mesh.Id = part.Name + "-mesh";
        CBdaeWriter::SGeometryBuffer buffer;
        for (const SBox& box : part.Boxes)
            AddBox(mesh, buffer, box);
        for (const SDrum& drum : part.Drums)
            AddDrum(mesh, buffer, drum);
        mesh.Buffers.push_back(buffer);
        writer.Geometries.push_back(mesh);
    }
    CDemoActors::texturedMaterial(writer, "prop", model.Texture.substr(model.Texture.rfind('/') + 1));

    CBdaeWriter::SNode root, frame;
    root.Id = root.Name = root.Sid = "prop";
    frame.Id = frame.Name = frame.Sid = "frame";
    frame.Rotation = AxisTurn(1, -90.0f * Degree);
    CBdaeWriter::SNode& top = model.FrameTurned ? frame : root;
    for (int i = 0; i < static_cast<int>(model.Parts.size()); ++i)
        if (model.Parts[i].Parent < 0)
            top.Children.push_back(PartNode(model.Parts, i));
    if (model.FrameTurned)
        root.Children.push_back(frame);
    writer.VisualScenes.push_back({"prop-scene", "prop", {root}});

    // The clips one after the other, CLIP_GAP_MS apart; each part that moves in any of them gets its place, turn and
    // (when it changes) scale keyed KEYS_PER_CLIP times a clip.
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    int32_t start = 0;
    for (const SClip& clip : model.Clips)
    {
        animation.Clips.push_back({clip.Name, start, start + clip.Length});
        for (int k = 0; k < KEYS_PER_CLIP; ++k)
            times.push_back(start + clip.Length * k / (KEYS_PER_CLIP - 1));
        start += clip.Length + CLIP_GAP_MS;
    }
    for (int p = 0; p < static_cast<int>(model.Parts.size()); ++p)
    {
        const CDemoBreakables::SPart& part = model.Parts[p];
        std::vector<std::array<float, 3>> places, scales;
        std::vector<std::array<float, 4>> turns;
        bool moves = false, scaled = false;
        for (int c = 0; c < static_cast<int>(model.Clips.size()); ++c)
            for (int k = 0; k < KEYS_PER_CLIP; ++k)
            {
                const SBreakablePose pose = model.Move(p, c, static_cast<float>(k) / (KEYS_PER_CLIP - 1));
                moves = moves || !IsRest(pose);
                scaled = scaled || pose.Scale != 1.0f;
                places.push_back(
                    {{part.Pivot[0] + pose.Move[0], part.Pivot[1] + pose.Move[1], part.Pivot[2] + pose.Move[2]}});
                turns.push_back(pose.Turn);
                scales.push_back({{pose.Scale, pose.Scale, pose.Scale}});
            }
        if (!moves)
            continue;
        animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(part.Name, 1, times, places)}, {}, {}});
        animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(part.Name, times, turns)}, {}, {}});
        if (scaled)
            animation.Animations.push_back(
                {{CBdaeAnimationWriter::vectorChannel(part.Name, 10, times, scales)}, {}, {}});
    }
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoBreakables::buildTexture(const SModel& model)
{
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            const auto& k = model.Palette[(y / 16) * 2 + x / 16];
            // A faint grain: every fourth row a shade darker.
            const int shade = y % 4 == 3 ? 88 : 100;
            image.at(x, y) = SPixelImage::argb(255, k[0] * shade / 100, k[1] * shade / 100, k[2] * shade / 100);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoBreakables::getFiles()
{
    return filesOf(models());
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoBreakables::filesOf(const std::vector<SModel>& models)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const SModel& model : models)
    {
        files.push_back({model.File, build(model)});
        files.push_back({model.Texture, buildTexture(model)});
    }
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoBreakables::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples) {
        entries.push_back({"Sound/sfx/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)});
    };
    // Stone breaking: a crack, then a low rumble of falling pieces.
    std::vector<int16_t> stone = CSoundGenerator::burst(2500.0, 0.1, rate, 410u, 0.6, 4.0);
    CSoundGenerator::mixInto(stone, CSoundGenerator::burst(450.0, 0.7, rate, 4101u, 0.6, 3.0));
    CSoundGenerator::mixInto(stone, CSoundGenerator::sweep(90.0, 45.0, 0.6, rate, 0.4, 3.0));
    add("bonus/sfx_bonus_statue_2", stone);
    // Porcelain shattering: a bright crash with shards tinkling after it.
    std::vector<int16_t> vase = CSoundGenerator::burst(7000.0, 0.25, rate, 411u, 0.6, 5.0);
    double at = 0.05;
    for (double hz : {2640.0, 3300.0, 4150.0, 3700.0})
    {
        CSoundGenerator::mixInto(vase, Delayed(CSoundGenerator::sweep(hz, hz * 0.98, 0.12, rate, 0.25, 4.0), at, rate));
        at += 0.07;
    }
    add("bonus/sfx_bonus_vase_2", vase);
    // A bridge plank giving way: a creak, then the snap; the second creaks downward.
    for (int n = 1; n <= 2; ++n)
    {
        std::vector<int16_t> creak = n == 1 ? CSoundGenerator::sweep(180.0, 320.0, 0.3, rate, 0.35, 1.0)
                                            : CSoundGenerator::sweep(280.0, 150.0, 0.3, rate, 0.35, 1.0);
        CSoundGenerator::mixInto(creak,
                                 Delayed(CSoundGenerator::burst(3500.0, 0.15, rate, 360u + n, 0.7, 5.0), 0.28, rate));
        add("objects/sfx_wood_bridge_break_" + std::to_string(n), creak);
    }
    return entries;
}

} // namespace content
