#include "tools/content/CDemoEnemiesAnimals.h"

#include "tools/content/CDemoHeroPoses.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace content
{

namespace
{

using SAnimalBox = CDemoBreakables::SBox;
using SAnimalDrum = CDemoBreakables::SDrum;
using SAnimalPart = CDemoBreakables::SPart;
using SAnimalPose = CDemoBreakables::SPose;
using AnimalTurn = std::array<float, 4>;

constexpr float AnimalPi = 3.14159265358979f;
constexpr float AnimalDegree = AnimalPi / 180.0f;

// Palette cells: the key colour, a dark one, a light one and a detail colour.
enum EAnimalCell
{
    KEY,
    DARK,
    LIGHT,
    DETAIL
};

SAnimalBox Block(float x0, float y0, float z0, float x1, float y1, float z1, int cell)
{
    return {{{x0, y0, z0}}, {{x1, y1, z1}}, cell};
}

//! A box and its mirror across x = 0.
void Pair(std::vector<SAnimalBox>& boxes, float x0, float y0, float z0, float x1, float y1, float z1, int cell)
{
    boxes.push_back(Block(x0, y0, z0, x1, y1, z1, cell));
    boxes.push_back(Block(-x1, y0, z0, -x0, y1, z1, cell));
}

//! A turn by degrees about axis 0 (x: a positive turn lifts the front), 1 (y) or 2 (z: a positive turn carries +x
//! up towards +y on the far side from the viewer, so an arm at +x swings out and up by a negative one).
AnimalTurn About(int axis, float degrees)
{
    return CDemoHeroPoses::turn(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f,
                                degrees * AnimalDegree);
}

float Swing(float t, float cycles)
{
    return std::sin(2.0f * AnimalPi * cycles * t);
}

//! 0 at both ends of a clip, 1 in its middle.
float Bell(float t)
{
    return std::sin(AnimalPi * std::clamp(t, 0.0f, 1.0f));
}

//! From 0 to 1 over [from, to] of the clip, eased at both ends.
float Ease(float t, float from = 0.0f, float to = 1.0f)
{
    const float u = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

SAnimalPose Posed(std::array<float, 3> move, const AnimalTurn& turn, float scale = 1.0f)
{
    SAnimalPose pose;
    pose.Move = move;
    pose.Turn = turn;
    pose.Scale = scale;
    return pose;
}

SAnimalPose Turned(const AnimalTurn& turn)
{
    return Posed({{0.0f, 0.0f, 0.0f}}, turn);
}

//! A leg's stride: front left with back right, front right with back left.
float Stride(int leg, float t, float degrees)
{
    const bool first = leg == 0 || leg == 3;
    return (first ? 1.0f : -1.0f) * degrees * Swing(t, 1.0f);
}

// ---- the porcupine: a brown body 180 wide under a back of dark quills, a pale snout, 120 high ----

enum EPorcupinePart
{
    PORCUPINE_BODY,
    PORCUPINE_QUILLS,
    PORCUPINE_HEAD,
    PORCUPINE_LEG,
    PORCUPINE_TAIL = PORCUPINE_LEG + 4
};

constexpr std::array<float, 3> PORCUPINE_LEGS[4] = {
    {{55, -40, 55}}, {{-55, -40, 55}}, {{55, -40, -55}}, {{-55, -40, -55}}};

std::vector<SAnimalPart> PorcupineParts()
{
    SAnimalPart body{"body", -1, {{0, 70, 0}}, {}, {}};
    body.Boxes = {Block(-80, -45, -90, 80, 40, 95, KEY), Block(-60, 40, -70, 60, 52, 70, KEY),
                  Block(-62, -52, -60, 62, -45, 70, LIGHT)};
    SAnimalPart quills{"quills", PORCUPINE_BODY, {{0, 40, -10}}, {}, {}};
    for (int ix = -4; ix <= 4; ++ix)
        for (int iz = -3; iz <= 3; ++iz)
        {
            const float x = 19.0f * static_cast<float>(ix), z = 25.0f * static_cast<float>(iz);
            const bool side = ix == -4 || ix == 4;
            // Longer towards the middle of the back, every other one a little longer still, leaning back.
            const float h = (side ? 22.0f : 42.0f) + 10.0f * static_cast<float>((ix + iz + 8) % 2) -
                            3.0f * static_cast<float>(std::abs(ix));
            quills.Boxes.push_back(Block(x - 4, side ? -28.0f : -4.0f, z - 14, x + 4, h, z + 4, DARK));
            quills.Boxes.push_back(Block(x - 2, h, z - 18, x + 2, h + 10, z - 6, LIGHT));
        }
    SAnimalPart head{"head", PORCUPINE_BODY, {{0, -5, 95}}, {}, {}};
    head.Boxes = {Block(-38, -30, 0, 38, 25, 55, LIGHT), Block(-12, -8, 55, 12, 8, 70, DETAIL)};
    Pair(head.Boxes, 18, 8, 40, 30, 20, 56, DETAIL);
    Pair(head.Boxes, 33, 15, 5, 45, 30, 18, KEY);
    std::vector<SAnimalPart> parts = {body, quills, head};
    for (int leg = 0; leg < 4; ++leg)
        parts.push_back({"leg" + std::to_string(leg),
                         PORCUPINE_BODY,
                         PORCUPINE_LEGS[leg],
                         {Block(-14, -30, -14, 14, 0, 14, DARK)},
                         {}});
    parts.push_back({"tail", PORCUPINE_BODY, {{0, 10, -90}}, {Block(-10, -8, -40, 10, 8, 0, DARK)}, {}});
    return parts;
}

//! Head, legs and tail drawn into the body by u (0 out, 1 curled up).
SAnimalPose PorcupineTucked(int part, float u)
{
    if (part == PORCUPINE_HEAD)
        return Posed({{0.0f, 0.0f, -70.0f * u}}, About(0, -40.0f * u), 1.0f - 0.6f * u);
    if (part == PORCUPINE_QUILLS)
        return Posed({{0.0f, -10.0f * u, 10.0f * u}}, About(0, 0.0f), 1.0f + 0.25f * u);
    if (part >= PORCUPINE_LEG && part < PORCUPINE_TAIL)
    {
        const std::array<float, 3>& at = PORCUPINE_LEGS[part - PORCUPINE_LEG];
        return Posed({{-0.8f * at[0] * u, -0.8f * at[1] * u, -0.8f * at[2] * u}}, About(0, 0.0f), 1.0f - 0.9f * u);
    }
    if (part == PORCUPINE_TAIL)
        return Posed({{0.0f, 0.0f, 60.0f * u}}, About(0, 0.0f), 1.0f - 0.9f * u);
    return SAnimalPose();
}

SAnimalPose PorcupineMotion(int part, int clip, float t)
{
    const bool leg = part >= PORCUPINE_LEG && part < PORCUPINE_TAIL;
    switch (clip)
    {
    case 0: // walk: legs in stride, the body bobbing, the snout nodding
        if (leg)
            return Turned(About(0, Stride(part - PORCUPINE_LEG, t, 28.0f)));
        if (part == PORCUPINE_BODY)
            return Posed({{0.0f, 4.0f * std::fabs(Swing(t, 1.0f)), 0.0f}}, About(2, 3.0f * Swing(t, 1.0f)));
        if (part == PORCUPINE_HEAD)
            return Turned(About(0, 6.0f * Swing(t, 2.0f)));
        return SAnimalPose();
    case 1: // flung: tumbling head over heels, legs thrown out
        if (part == PORCUPINE_BODY)
            return Turned(About(0, 360.0f * t));
        if (leg)
            return Turned(About(2, (part % 2 ? 40.0f : -40.0f)));
        return SAnimalPose();
    case 2: // landed on its back, legs kicking less and less
        if (part == PORCUPINE_BODY)
            return Posed({{0.0f, -15.0f, 0.0f}}, About(2, 180.0f));
        if (leg)
            return Turned(About(0, 25.0f * Swing(t, 3.0f) * (1.0f - t)));
        return SAnimalPose();
    case 3: // dying: tipping over onto its side and lying still
        if (part == PORCUPINE_BODY)
            return Posed({{0.0f, -20.0f * Ease(t, 0.2f, 0.8f), 0.0f}}, About(2, 90.0f * Ease(t, 0.2f, 0.8f)));
        if (leg)
            return Turned(About(0, 30.0f * Ease(t)));
        if (part == PORCUPINE_HEAD)
            return Turned(About(0, -25.0f * Ease(t, 0.5f, 1.0f)));
        return SAnimalPose();
    case 4: // standing: breathing, looking about
        if (part == PORCUPINE_BODY)
            return Posed({{0.0f, 3.0f * Swing(t, 1.0f), 0.0f}}, About(1, 0.0f));
        if (part == PORCUPINE_HEAD)
            return Turned(About(1, 14.0f * Swing(t, 1.0f)));
        if (part == PORCUPINE_QUILLS)
            return Posed({{0.0f, 0.0f, 0.0f}}, About(1, 0.0f), 1.0f + 0.03f * Swing(t, 2.0f));
        return SAnimalPose();
    case 5: // alert: snout up, quills raised
        if (part == PORCUPINE_HEAD)
            return Turned(About(0, 22.0f * Ease(t, 0.0f, 0.5f)));
        if (part == PORCUPINE_QUILLS)
            return Posed({{0.0f, 8.0f * Ease(t, 0.0f, 0.5f), 0.0f}}, About(1, 0.0f),
                         1.0f + 0.35f * Ease(t, 0.0f, 0.5f));
        if (part == PORCUPINE_BODY)
            return Posed({{0.0f, 12.0f * Bell(t * 2.0f), 0.0f}}, About(1, 0.0f));
        return SAnimalPose();
    case 6: // rolling: curled into a ball of quills, turning over and over
        if (part == PORCUPINE_BODY)
            return Turned(About(0, 360.0f * t));
        return PorcupineTucked(part, 1.0f);
    case 7: // standing up: uncurling
        return PorcupineTucked(part, 1.0f - Ease(t, 0.0f, 0.7f));
    case 8: // scared: a startled hop back, quills flat
        if (part == PORCUPINE_BODY)
            return Posed({{0.0f, 60.0f * Bell(t), -40.0f * Bell(t)}}, About(0, 15.0f * Bell(t)));
        if (part == PORCUPINE_QUILLS)
            return Posed({{0.0f, -8.0f * Bell(t), 0.0f}}, About(1, 0.0f), 1.0f - 0.2f * Bell(t));
        if (leg)
            return Turned(About(0, 35.0f * Bell(t) * (part < PORCUPINE_LEG + 2 ? -1.0f : 1.0f)));
        return SAnimalPose();
    case 9: // dizzy: swaying in circles, the head going round
        if (part == PORCUPINE_BODY)
            return Turned(
                CDemoHeroPoses::then(About(2, 10.0f * Swing(t, 1.0f)), About(0, 6.0f * Swing(t + 0.25f, 1.0f))));
        if (part == PORCUPINE_HEAD)
            return Turned(
                CDemoHeroPoses::then(About(1, 30.0f * Swing(t, 2.0f)), About(2, 15.0f * Swing(t + 0.125f, 2.0f))));
        if (part == PORCUPINE_QUILLS)
            return Posed({{0.0f, -6.0f, 0.0f}}, About(1, 0.0f), 0.85f);
        return SAnimalPose();
    case 10: // recovering: shaking the head clear, quills rising again
        if (part == PORCUPINE_HEAD)
            return Turned(About(1, 25.0f * Swing(t, 2.0f) * (1.0f - t)));
        if (part == PORCUPINE_QUILLS)
            return Posed({{0.0f, -6.0f * (1.0f - Ease(t)), 0.0f}}, About(1, 0.0f), 0.85f + 0.15f * Ease(t));
        return SAnimalPose();
    default:
        return SAnimalPose();
    }
}

// ---- the fire pig: a ruddy pig 440 long with a crest of flames along its back, 420 high ----

enum EPigPart
{
    PIG_BODY,
    PIG_HEAD,
    PIG_LEG,
    PIG_TAIL = PIG_LEG + 4
};

std::vector<SAnimalPart> PigParts()
{
    SAnimalPart body{"body", -1, {{0, 230, 0}}, {}, {}};
    body.Boxes = {Block(-110, -95, -190, 110, 95, 190, KEY), Block(-95, -105, -150, 95, -95, 150, LIGHT),
                  Block(-20, 95, -150, 20, 130, 120, DETAIL)};
    // The crest: tongues of flame of different heights.
    for (int i = 0; i < 5; ++i)
    {
        const float z = -130.0f + 60.0f * static_cast<float>(i);
        const float h = 165.0f + 25.0f * static_cast<float>(i % 2);
        body.Boxes.push_back(Block(-12, 130, z - 14, 12, h, z + 14, DETAIL));
    }
    SAnimalPart head{"head", PIG_BODY, {{0, 40, 190}}, {}, {}};
    head.Boxes = {Block(-85, -75, 0, 85, 75, 120, KEY), Block(-50, -45, 120, 50, 20, 170, LIGHT)};
    Pair(head.Boxes, 10, -20, 170, 30, 0, 175, DARK);
    Pair(head.Boxes, 35, 20, 118, 55, 40, 124, DARK);
    Pair(head.Boxes, 55, 55, 20, 85, 105, 50, KEY);
    std::vector<SAnimalPart> parts = {body, head};
    const float legX[4] = {70, -70, 70, -70}, legZ[4] = {120, 120, -120, -120};
    for (int leg = 0; leg < 4; ++leg)
        parts.push_back({"leg" + std::to_string(leg),
                         PIG_BODY,
                         {{legX[leg], -95, legZ[leg]}},
                         {Block(-28, -115, -28, 28, 0, 28, KEY), Block(-30, -135, -30, 30, -115, 30, DARK)},
                         {}});
    parts.push_back({"tail",
                     PIG_BODY,
                     {{0, 60, -190}},
                     {Block(-8, -8, -50, 8, 8, 0, LIGHT), Block(-8, 8, -50, 8, 30, -38, LIGHT)},
                     {}});
    return parts;
}

SAnimalPose PigMotion(int part, int clip, float t)
{
    const bool leg = part >= PIG_LEG && part < PIG_TAIL;
    switch (clip)
    {
    case 0: // idle: breathing, a sniff, the tail twitching
        if (part == PIG_BODY)
            return Posed({{0.0f, 4.0f * Swing(t, 1.0f), 0.0f}}, About(1, 0.0f));
        if (part == PIG_HEAD)
            return Turned(About(0, 6.0f * Swing(t, 2.0f)));
        if (part == PIG_TAIL)
            return Turned(About(1, 25.0f * Swing(t, 2.0f)));
        return SAnimalPose();
    case 1: // trotting
        if (leg)
            return Turned(About(0, Stride(part - PIG_LEG, t, 30.0f)));
        if (part == PIG_BODY)
            return Posed({{0.0f, 8.0f * std::fabs(Swing(t, 1.0f)), 0.0f}}, About(1, 0.0f));
        return SAnimalPose();
    case 2: // squealing: rearing up, snout to the sky, shaking
        if (part == PIG_BODY)
            return Turned(About(0, 14.0f * Bell(t)));
        if (part == PIG_HEAD)
            return Turned(CDemoHeroPoses::then(About(0, 35.0f * Bell(t)), About(1, 15.0f * Swing(t, 4.0f))));
        if (part == PIG_TAIL)
            return Turned(About(0, -40.0f * Bell(t)));
        return SAnimalPose();
    case 3: // alarmed: hopping on the spot, kicking, looking left and right
        if (part == PIG_BODY)
            return Posed({{0.0f, 40.0f * Bell(t), 0.0f}}, About(1, 0.0f));
        if (leg)
            return Turned(About(0, 20.0f * Bell(t) * (part < PIG_LEG + 2 ? -1.0f : 1.0f)));
        if (part == PIG_HEAD)
            return Turned(About(1, 20.0f * Swing(t, 1.0f)));
        return SAnimalPose();
    default:
        return SAnimalPose();
    }
}

// ---- the wolf: grey-blue, 400 long with a pale ruff and muzzle and yellow eyes, 520 to the ears ----

enum EWolfPart
{
    WOLF_BODY,
    WOLF_HEAD,
    WOLF_LEG,
    WOLF_TAIL = WOLF_LEG + 4
};

std::vector<SAnimalPart> WolfParts()
{
    SAnimalPart body{"body", -1, {{0, 260, 0}}, {}, {}};
    body.Boxes = {Block(-85, -80, -210, 85, 85, 190, KEY), Block(-90, -90, 120, 90, 95, 200, LIGHT),
                  Block(-70, -90, -150, 70, -80, 100, LIGHT)};
    SAnimalPart head{"head", WOLF_BODY, {{0, 70, 190}}, {}, {}};
    head.Boxes = {Block(-70, -55, 0, 70, 70, 100, KEY), Block(-35, -50, 100, 35, 5, 200, LIGHT),
                  Block(-14, -10, 200, 14, 8, 212, DARK)};
    Pair(head.Boxes, 30, 20, 98, 50, 35, 104, DETAIL);
    Pair(head.Boxes, 30, 70, 20, 60, 140, 50, DARK);
    Pair(head.Boxes, 38, 140, 28, 52, 165, 42, DARK);
    std::vector<SAnimalPart> parts = {body, head};
    const float legX[4] = {55, -55, 55, -55}, legZ[4] = {140, 140, -140, -140};
    for (int leg = 0; leg < 4; ++leg)
        parts.push_back({"leg" + std::to_string(leg),
                         WOLF_BODY,
                         {{legX[leg], -80, legZ[leg]}},
                         {Block(-20, -160, -20, 20, 0, 20, KEY), Block(-24, -180, -24, 24, -160, 30, DARK)},
                         {}});
    parts.push_back({"tail",
                     WOLF_BODY,
                     {{0, 60, -210}},
                     {Block(-18, -18, -180, 18, 18, 0, KEY), Block(-14, -14, -220, 14, 14, -180, LIGHT)},
                     {}});
    return parts;
}

SAnimalPose WolfMotion(int part, int clip, float t)
{
    const bool leg = part >= WOLF_LEG && part < WOLF_TAIL;
    // The tail hangs down a little at rest.
    const AnimalTurn hanging = About(0, 25.0f);
    switch (clip)
    {
    case 0: // idle: breathing, the tail swaying
        if (part == WOLF_BODY)
            return Posed({{0.0f, 3.0f * Swing(t, 1.0f), 0.0f}}, About(1, 0.0f));
        if (part == WOLF_TAIL)
            return Turned(CDemoHeroPoses::then(hanging, About(1, 20.0f * Swing(t, 2.0f))));
        if (part == WOLF_HEAD)
            return Turned(About(1, 10.0f * Swing(t, 1.0f)));
        return SAnimalPose();
    case 1: // running: a gallop, the body rocking
        if (leg)
            return Turned(About(0, (part < WOLF_LEG + 2 ? 1.0f : -1.0f) * 35.0f * Swing(t, 1.0f)));
        if (part == WOLF_BODY)
            return Posed({{0.0f, 10.0f * std::fabs(Swing(t, 1.0f)), 0.0f}}, About(0, 5.0f * Swing(t, 1.0f)));
        if (part == WOLF_TAIL)
            return Turned(About(0, 10.0f));
        return SAnimalPose();
    case 2: // howling: sitting back, muzzle raised to the sky and down again
        if (part == WOLF_BODY)
            return Posed({{0.0f, -30.0f * Bell(t), 0.0f}}, About(0, 12.0f * Bell(t)));
        if (part == WOLF_HEAD)
            return Turned(About(0, 55.0f * Ease(t, 0.0f, 0.3f) * (1.0f - Ease(t, 0.8f, 1.0f))));
        if (part == WOLF_TAIL)
            return Turned(About(0, 25.0f + 20.0f * Bell(t)));
        return SAnimalPose();
    case 3: // dying: keeling over onto its side, the head dropping
        if (part == WOLF_BODY)
            return Posed({{0.0f, -170.0f * Ease(t, 0.1f, 0.7f), 0.0f}}, About(2, 90.0f * Ease(t, 0.1f, 0.7f)));
        if (part == WOLF_HEAD)
            return Turned(About(0, -25.0f * Ease(t, 0.5f, 1.0f)));
        if (leg)
            return Turned(About(0, 20.0f * Ease(t)));
        return Turned(hanging);
    default:
        return SAnimalPose();
    }
}

// ---- the hole: a ring of mossy earth about a dark pit, 350 across (drawn at twice that) ----

std::vector<SAnimalPart> HoleParts()
{
    SAnimalPart mound{"mound", -1, {{0, -25, 0}}, {}, {}};
    mound.Boxes = {Block(-140, 0, -140, 140, 28, -80, KEY),  Block(-140, 0, 80, 140, 28, 140, KEY),
                   Block(-140, 0, -80, -80, 28, 80, KEY),    Block(80, 0, -80, 140, 28, 80, KEY),
                   Block(-175, 0, -175, 175, 12, -140, KEY), Block(-175, 0, 140, 175, 12, 175, KEY),
                   Block(-175, 0, -140, -140, 12, 140, KEY), Block(140, 0, -140, 175, 12, 140, KEY),
                   Block(-80, 2, -80, 80, 4, 80, DARK)};
    // Stones and moss on the rim.
    mound.Boxes.push_back(Block(-120, 28, -130, -90, 40, -100, LIGHT));
    mound.Boxes.push_back(Block(95, 28, 90, 130, 38, 125, LIGHT));
    mound.Boxes.push_back(Block(-130, 28, 60, -95, 32, 120, DETAIL));
    mound.Boxes.push_back(Block(60, 28, -130, 120, 32, -95, DETAIL));
    SAnimalPart crumbs{"crumbs", 0, {{0, 28, 0}}, {}, {}};
    for (int i = 0; i < 6; ++i)
    {
        const float a = 2.0f * AnimalPi * static_cast<float>(i) / 6.0f;
        const float x = 95.0f * std::cos(a), z = 95.0f * std::sin(a);
        crumbs.Boxes.push_back(Block(x - 6, 0, z - 6, x + 6, 10, z + 6, LIGHT));
    }
    return {mound, crumbs};
}

//! The crumbs on the rim stir as if something moved below.
SAnimalPose HoleMotion(int part, int /*clip*/, float t)
{
    if (part != 1)
        return SAnimalPose();
    return Posed({{0.0f, 3.0f * std::fabs(Swing(t, 3.0f)), 0.0f}}, About(1, 10.0f * Swing(t, 1.0f)));
}

// ---- the heads: a creature rising from the hole to 420 or so, its shoulders in the hole ----

enum EHeadPart
{
    HEAD_TORSO,
    HEAD_HEAD,
    HEAD_ARM_L,
    HEAD_ARM_R,
    HEAD_EXTRA
};

//! Torso, head and two arms of a creature of width w, with the head's boxes given.
std::vector<SAnimalPart> Creature(float w, std::vector<SAnimalBox> headBoxes, int armCell)
{
    SAnimalPart torso{"torso", -1, {{0, 0, 0}}, {Block(-w, -60, -80, w, 230, 80, KEY)}, {}};
    SAnimalPart head{"head", HEAD_TORSO, {{0, 230, 0}}, std::move(headBoxes), {}};
    SAnimalPart left{"arm_l", HEAD_TORSO, {{w + 15, 200, 0}}, {Block(-25, -130, -25, 25, 0, 25, armCell)}, {}};
    SAnimalPart right{"arm_r", HEAD_TORSO, {{-w - 15, 200, 0}}, {Block(-25, -130, -25, 25, 0, 25, armCell)}, {}};
    return {torso, head, left, right};
}

//! The gold troll (kind 0): a golden head under a crown set with red stones.
std::vector<SAnimalPart> GoldParts()
{
    std::vector<SAnimalBox> head = {Block(-120, 0, -100, 120, 190, 100, KEY), Block(-105, 190, -85, 105, 212, 85, KEY),
                                    Block(-60, 40, 98, 60, 55, 104, DARK)};
    Pair(head, 30, 100, 98, 70, 135, 104, DARK);
    for (int i = -2; i <= 2; ++i)
    {
        const float x = 45.0f * static_cast<float>(i);
        head.push_back(Block(x - 12, 212, -12, x + 12, 262, 12, KEY));
        head.push_back(Block(x - 8, 192, 84, x + 8, 208, 90, DETAIL));
    }
    return Creature(115, head, LIGHT);
}

//! The bomb (kind 1): a black ball with angry red eyes, a fuse and its spark on top.
std::vector<SAnimalPart> BombParts()
{
    SAnimalPart ball{"torso", -1, {{0, 0, 0}}, {}, {}};
    ball.Drums = {{{{0, 60, 0}}, 1, 130, 80, KEY, KEY},
                  {{{0, 190, 0}}, 1, 170, 50, KEY, KEY},
                  {{{0, 280, 0}}, 1, 140, 40, KEY, KEY},
                  {{{0, 345, 0}}, 1, 90, 25, KEY, DARK}};
    Pair(ball.Boxes, 40, 200, 158, 100, 235, 176, LIGHT);
    Pair(ball.Boxes, 35, 240, 156, 105, 252, 172, DARK);
    ball.Boxes.push_back(Block(-50, 140, 156, 50, 155, 174, DARK));
    SAnimalPart fuse{"fuse", HEAD_TORSO, {{0, 370, 0}}, {Block(-10, 0, -10, 10, 70, 10, DETAIL)}, {}};
    SAnimalPart spark{"spark", 1, {{0, 90, 0}}, {Block(-22, -20, -22, 22, 20, 22, LIGHT)}, {}};
    return {ball, fuse, spark};
}

//! The goblin (kind 2): green, with big ears, round pale eyes and a toothy grin.
std::vector<SAnimalPart> GoblinParts()
{
    std::vector<SAnimalBox> head = {Block(-100, 0, -90, 100, 170, 90, KEY), Block(-50, 30, 88, 50, 45, 94, DARK)};
    Pair(head, 100, 80, -20, 175, 125, 20, KEY);
    Pair(head, 25, 90, 88, 70, 130, 96, DETAIL);
    Pair(head, 40, 100, 96, 58, 118, 100, DARK);
    for (int i = -2; i <= 1; ++i)
        head.push_back(
            Block(20.0f * static_cast<float>(i) + 2, 24, 92, 20.0f * static_cast<float>(i) + 16, 34, 98, DETAIL));
    return Creature(95, head, KEY);
}

//! The friend (kind 3): a villager child in a blue shirt with a straw hat and a flower.
std::vector<SAnimalPart> FriendParts()
{
    std::vector<SAnimalBox> head = {Block(-85, 0, -80, 85, 160, 80, LIGHT), Block(-90, 150, -85, 90, 175, 85, DARK),
                                    Block(-130, 175, -125, 130, 185, 125, DETAIL),
                                    Block(-70, 185, -65, 70, 235, 65, DETAIL), Block(-40, 40, 78, 40, 50, 84, DARK)};
    Pair(head, 25, 80, 78, 50, 105, 84, DARK);
    head.push_back(Block(60, 190, 60, 80, 215, 80, KEY));
    std::vector<SAnimalPart> parts = Creature(90, head, LIGHT);
    return parts;
}

//! Up (0): looking about, bobbing; moving (1): wobbling as it rises or sinks; waving (2): both arms over the head.
SAnimalPose HeadMotion(int part, int clip, float t)
{
    switch (part)
    {
    case HEAD_TORSO:
        if (clip == 0)
            return Posed({{0.0f, 6.0f * Swing(t, 1.0f), 0.0f}}, About(1, 0.0f));
        return Turned(About(2, 8.0f * Swing(t, 2.0f)));
    case HEAD_HEAD:
        if (clip == 0)
            return Turned(About(1, 18.0f * Swing(t, 1.0f)));
        return Turned(About(0, 6.0f * Swing(t, 2.0f)));
    case HEAD_ARM_L:
    case HEAD_ARM_R:
    {
        const float side = part == HEAD_ARM_L ? 1.0f : -1.0f;
        if (clip == 2)
            return Turned(About(2, -side * (140.0f + 25.0f * Swing(t, 2.0f))));
        return Turned(About(2, -side * (15.0f + 10.0f * Swing(t, clip == 0 ? 1.0f : 2.0f))));
    }
    default:
        break;
    }
    return SAnimalPose();
}

//! The bomb: the spark flickers all the time; the ball trembles more as it moves.
SAnimalPose BombMotion(int part, int clip, float t)
{
    if (part == 2)
        return Posed({{0.0f, 0.0f, 0.0f}}, About(1, 360.0f * t), 1.0f + 0.35f * std::fabs(Swing(t, 4.0f)));
    if (part == 1)
        return Turned(About(2, 12.0f * Swing(t, clip == 0 ? 1.0f : 3.0f)));
    return Turned(About(2, (clip == 0 ? 2.0f : 6.0f) * Swing(t, clip == 0 ? 2.0f : 4.0f)));
}

const std::vector<CDemoBreakables::SClip>& HeadClips()
{
    static const std::vector<CDemoBreakables::SClip> clips = {{"up", 1600}, {"moving", 500}, {"waving", 500}};
    return clips;
}

} // namespace

const std::vector<CDemoBreakables::SModel>& CDemoEnemiesAnimals::models()
{
    static const std::vector<CDemoBreakables::SModel> all = {
        // The porcupine: brown fur, near-black quills tipped pale, a pale snout.
        {"Actors/porcupine_anim.bdae",
         "Actors/porcupine_anim.tga",
         {{{{128, 96, 64}}, {{52, 40, 30}}, {{214, 186, 150}}, {{24, 20, 20}}}},
         PorcupineParts(),
         {{"walk", 800},
          {"flung", 600},
          {"landed", 500},
          {"die", 1200},
          {"stand", 1600},
          {"alert", 700},
          {"roll", 600},
          {"stand up", 800},
          {"scared", 600},
          {"dizzy", 1000},
          {"recover", 800}},
         PorcupineMotion,
         false},
        // The fire pig: ruddy hide, dark hooves, a pale snout and a crest of orange flames.
        {"Actors/enemy_pig_anim.bdae",
         "Actors/enemy_pig_anim.tga",
         {{{{236, 128, 104}}, {{96, 40, 30}}, {{250, 196, 180}}, {{255, 150, 30}}}},
         PigParts(),
         {{"idle", 1600}, {"trot", 700}, {"squeal", 900}, {"alarm", 600}},
         PigMotion,
         false},
        // The wolf: grey-blue coat, dark ears and paws, a pale ruff and muzzle, yellow eyes.
        {"Actors/worf_anim.bdae",
         "Actors/worf_anim.tga",
         {{{{120, 124, 140}}, {{44, 44, 54}}, {{218, 218, 224}}, {{240, 200, 60}}}},
         WolfParts(),
         {{"idle", 1600}, {"run", 600}, {"howl", 1400}, {"die", 1000}},
         WolfMotion,
         false},
        // The hole: mossy earth about a black pit, grey stones and green moss on its rim.
        {"Actors/swamp_rathole.bdae",
         "Actors/swamp_rathole.tga",
         {{{{60, 110, 70}}, {{16, 12, 10}}, {{150, 146, 136}}, {{96, 170, 60}}}},
         HoleParts(),
         {{"idle", 2000}},
         HoleMotion,
         false},
        // The heads, by kind: gold (0), the bomb (1), the goblin (2), the friend (3).
        {"Actors/boss1.bdae",
         "Actors/boss1.tga",
         {{{{236, 192, 48}}, {{110, 70, 20}}, {{250, 226, 150}}, {{200, 30, 40}}}},
         GoldParts(),
         HeadClips(),
         HeadMotion,
         false},
        {"Actors/boss2.bdae",
         "Actors/boss2.tga",
         {{{{40, 40, 48}}, {{14, 14, 18}}, {{240, 70, 30}}, {{150, 110, 60}}}},
         BombParts(),
         HeadClips(),
         BombMotion,
         false},
        {"Actors/boss3.bdae",
         "Actors/boss3.tga",
         {{{{96, 176, 72}}, {{36, 60, 26}}, {{190, 220, 150}}, {{250, 244, 224}}}},
         GoblinParts(),
         HeadClips(),
         HeadMotion,
         false},
        {"Actors/boss4.bdae",
         "Actors/boss4.tga",
         {{{{70, 120, 220}}, {{60, 40, 30}}, {{240, 200, 170}}, {{236, 214, 120}}}},
         FriendParts(),
         HeadClips(),
         HeadMotion,
         false},
    };
    return all;
}

const CDemoBreakables::SModel* CDemoEnemiesAnimals::findModel(const std::string& file)
{
    for (const CDemoBreakables::SModel& model : models())
        if (model.File == file)
            return &model;
    return nullptr;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemiesAnimals::getFiles()
{
    return CDemoBreakables::filesOf(models());
}

} // namespace content
