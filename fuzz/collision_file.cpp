// Fuzzes the collision file loader and the queries over whatever it accepts: the input is loaded as a main file
// and as a piece, then heights are asked over a lattice of points and a few walking and falling moves are made.
#include "game/actors/CActorBase.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/os/Printer.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_collision_file
{

using irr::core::vector3df;

void exercise(CM3DXPhysics& world)
{
    // The lattice covers the file's whole value range and beyond it.
    for (int ix = -40000; ix <= 40000; ix += 8000)
        for (int iz = -40000; iz <= 40000; iz += 8000)
        {
            const float x = static_cast<float>(ix) + 0.5f;
            const float z = static_cast<float>(iz) + 0.25f;
            float y = 0;
            int ground = 0;
            vector3df normal;
            world.GetHeight(x, z, 40000, &y, nullptr, &ground, &normal, 0);
            _M3DXIntersect_Info info;
            world.GetHeightWithActor(x, z, 40000, &y, nullptr, 0, &info);
            world.GetInitiaHeightWithActor(x, z, 40000, &y, nullptr, 0, &info);
        }
    static const float MOVES[][7] = {
        {0, 0, 0, 300, 0, 200, 1},           {100, 50, 100, -500, 0, 20, 1}, {0, 1000, 0, 30, -200, 30, 0},
        {-3000, 0, 2000, 4000, 0, -3000, 1}, {500, -200, -500, 1, -1, 1, 0},
    };
    for (const float* m : MOVES)
    {
        vector3df position(m[0], m[1], m[2]);
        int ground = 0;
        vector3df normal;
        world.Move(position, vector3df(m[3], m[4], m[5]), nullptr, &ground, &normal, nullptr, m[6] != 0, 1.5f, 2.0f);
        world.Move(position, vector3df(m[5], m[4], m[3]), nullptr, nullptr, nullptr, nullptr, m[6] != 0, 1.5f, 2.0f);
    }
}


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused files log; without a logger the lines cost nothing.
    irr::os::Printer::setLogger(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // An exact-size copy, so that any read past the input is caught.
    std::vector<uint8_t> copy(data, data + size);
    CM3DXPhysics world(nullptr);
    if (world.LoadPhysicsFromMemory(copy.data(), copy.size(), 0, 0, "fuzz") == CM3DXPhysics::LOAD_OK)
        exercise(world);
    // As the third piece of stage 6, on top of what the main file left.
    CActorBase actor;
    CM3DXPhysicsGeom* box = world.AddOnePhysicsGeom(vector3df(0, 0, 0), 30, 3, 100, 50, 100);
    box->m_pOwner = &actor;
    box->SetMask(0x43);
    world.LoadPhysicsFromMemory(copy.data(), copy.size(), CM3DXPhysics::index_6[3][0], CM3DXPhysics::index_6[3][1],
                                "fuzz piece");
    exercise(world);
    return 0;
}

} // namespace fuzz_collision_file
