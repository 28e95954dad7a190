// What the level fuzz targets read from their input alike: property values, way-point chains
// (rings, lone points, links to missing ids), checkpoint status blocks written and read back (now and then
// overwritten with input bytes), and the sanity check of an actor's place.
#pragma once

#include "fuzz/FuzzReader.h"

#include "game/actors/CActorBase.h"
#include "game/input/CPad.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CDesignFileWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzz_level
{

//! The demo stage's ground lies around here.
constexpr int CENTRE = 2400;

//! Properties are mostly small, now and then anything.
inline int32_t Property(SFuzzReader& in)
{
    const uint8_t how = in.get<uint8_t>();
    if (how < 200)
        return static_cast<int8_t>(in.get<uint8_t>()) * (how % 4 == 0 ? 100 : 1);
    return in.get<int32_t>();
}

//! Up to maxPoints way points near the centre.
inline content::SDesignElement WayPoints(SFuzzReader& in, int maxPoints)
{
    content::SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    const int pointCount = in.get<uint8_t>() % (maxPoints + 1);
    for (int i = 0; i < pointCount; ++i)
    {
        content::SDesignWayPoint w;
        // Ids with gaps now and then, links to any id, to none, to themselves or back round a ring.
        w.Record.ID = i + (in.get<uint8_t>() % 8 == 0 ? 40 : 0);
        w.Record.Pos[0] = CENTRE + in.get<int16_t>() / 8;
        w.Record.Pos[1] = 200 + in.get<int8_t>() * 4;
        w.Record.Pos[2] = CENTRE + in.get<int16_t>() / 8;
        w.Record.Link = in.get<int8_t>() % (maxPoints + 4);
        std::snprintf(w.Record.Name, sizeof w.Record.Name, in.get<uint8_t>() % 4 == 0 ? "Boss_Trace_%d" : "way_%d",
                      in.get<uint8_t>() % 3);
        points.WayPoints.push_back(w);
    }
    return points;
}

//! The actor's status block: Save(null), Save and Load must report one size; now and then the block read back is
//! the input's.
inline void StatusBlock(CActorBase* actor, SFuzzReader& in)
{
    int size = -1;
    actor->Save(nullptr, &size);
    if (size < 0 || size > 4096)
        std::abort();
    std::vector<uint8_t> block(static_cast<size_t>(size) + 1);
    int written = -1;
    actor->Save(block.data(), &written);
    if (written != size)
        std::abort();
    if (in.get<uint8_t>() % 2)
        for (int i = 0; i < size; ++i)
            block[static_cast<size_t>(i)] = in.get<uint8_t>();
    int read = -1;
    actor->Load(block.data(), &read);
    if (read != size)
        std::abort();
}

//! One frame's pad byte: a key of the hero's pressed (top bit clear) or let go; gives the frame's action, 0 to 7.
inline int PadStep(SFuzzReader& in, CPad& pad)
{
    static const int keys[] = {1, 2, 3, 4, 8, 10, 11, 12, 13, 22};
    const uint8_t op = in.get<uint8_t>();
    pad.KeyClick(keys[(op & 0x0F) % 10], (op & 0x80) == 0);
    return (op >> 4) & 7;
}

//! An actor's place stays finite whatever the input.
inline void CheckFinite(const CActorBase* actor)
{
    if (actor && (!std::isfinite(actor->m_vPos.X) || !std::isfinite(actor->m_vPos.Y) || !std::isfinite(actor->m_vPos.Z)))
    {
        std::fprintf(stderr, "actor of type %d at (%g, %g, %g)\n", actor->m_nType, actor->m_vPos.X, actor->m_vPos.Y,
                     actor->m_vPos.Z);
        std::abort();
    }
}

//! Any actor of the level but the hero, chosen by the input (null for the hero or an empty level).
inline CActorBase* PickActor(CActorsManager* actors, const CActorBase* hero, SFuzzReader& in)
{
    const uint8_t which = in.get<uint8_t>();
    if (actors->m_nActorCount <= 0)
        return nullptr;
    CActorBase* actor = actors->m_ppActors[which % actors->m_nActorCount];
    return actor == hero ? nullptr : actor;
}

//! A hit of any type with the input's damage, from the hero or from no one, on an actor that takes ordinary hits.
inline void HitActor(CActorBase* actor, CActorBase* hero, SFuzzReader& in)
{
    ATTACK_PARAM hit;
    hit.Type = in.get<uint8_t>() % 20;
    hit.Damage = Property(in);
    hit.Attacker = in.get<uint8_t>() % 2 ? hero : nullptr;
    if (actor && actor->IsAttackAble(ATTACKTER_TYPE_COMBAT))
    {
        hit.Point = actor->m_vPos;
        actor->BeAttacked(&hit);
    }
}

//! Every actor of the level keeps a finite place.
inline void CheckAllFinite(const CActorsManager* actors)
{
    for (int i = 0; i < actors->m_nActorCount; ++i)
        CheckFinite(actors->m_ppActors[i]);
}

} // namespace fuzz_level
