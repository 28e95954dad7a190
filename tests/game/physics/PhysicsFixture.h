// Collision worlds for the physics tests, built with the content builder's collision file writer.
#pragma once

#include "game/physics/CM3DXPhysics.h"

#include "tools/content/CCollisionFileWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace physics_test
{

using content::SCollisionMesh;
using content::SCollisionPoint;
using content::SCollisionTriangle;

inline SCollisionTriangle Tri(uint16_t a, uint16_t b, uint16_t c, uint16_t flags = 0, uint16_t group = 0)
{
    SCollisionTriangle t;
    t.Index[0] = a;
    t.Index[1] = b;
    t.Index[2] = c;
    t.EdgeFlags = flags;
    t.Group = group;
    return t;
}

inline std::vector<uint8_t> FileBytes(const content::CCollisionFileWriter& writer)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(writer.write(bytes, &error)) << error;
    return bytes;
}

//! A world holding the writer's file (expected to load).
inline std::unique_ptr<CM3DXPhysics> LoadWorld(const content::CCollisionFileWriter& writer)
{
    auto world = std::make_unique<CM3DXPhysics>(nullptr);
    const std::vector<uint8_t> bytes = FileBytes(writer);
    EXPECT_EQ(world->LoadPhysicsFromMemory(bytes.data(), bytes.size(), 0, 0, "test"), CM3DXPhysics::LOAD_OK);
    return world;
}

//! The square 0..1000 x 0..1000 at height 0 in two upward triangles: (0,0)-(0,1000)-(1000,1000) with edge flags
//! flags1 (bit 1: the edge z = 1000) and (0,0)-(1000,1000)-(1000,0) with flags2 (bit 1: the edge x = 1000).
inline SCollisionMesh FlatSquare(uint16_t flags1 = 0, uint16_t flags2 = 0, uint16_t group = 0, int height = 0)
{
    SCollisionMesh mesh;
    mesh.Vertices = {{0, height, 0}, {0, height, 1000}, {1000, height, 1000}, {1000, height, 0}};
    mesh.Triangles = {Tri(0, 1, 2, flags1, group), Tri(0, 2, 3, flags2, group)};
    return mesh;
}

} // namespace physics_test
