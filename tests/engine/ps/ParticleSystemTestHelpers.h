// A scene-file particle system with the quad template, set up as the scene node does, for the library's tests.
#pragma once

#include "engine/ps/CPSQuadMeshBuffer.h"
#include "engine/ps/IParticleSystem.h"
#include "engine/ps/PRenderDataBillboardModel.h"
#include "engine/scene/IMeshBuffer.h"

#include <cstring>

namespace irr
{
namespace test
{

class CTestParticleSystem
{
public:
    //! A system at the origin with the given cap and rate, lives of life seconds, size 1 and no motion.
    explicit CTestParticleSystem(s32 maxParticles = 100, f32 birthRate = 10.0f, f32 life = 100.0f)
        : System(ps::PSManager::createParticleSystem()), Quad(new ps::CPSQuadMeshBuffer())
    {
        set("MaxParticles", maxParticles);
        System->setParameter("BirthRate", birthRate);
        System->setParameter("Life", life);
        System->setParameter("Speed", 0.0f);
        set("Direction", core::vector3df(0.0f, 1.0f, 0.0f));
        set("RenderMesh", static_cast<scene::IMeshBuffer*>(Quad));
        System->WorldMatrix = &World;
        System->reset();
    }
    ~CTestParticleSystem()
    {
        delete System;
        Quad->drop();
    }

    template <typename T> void set(const c8* name, const T& value)
    {
        void* storage = System->getParameter(name);
        if (storage)
            std::memcpy(storage, &value, sizeof(T));
    }

    ps::PRenderDataBillboardModel& renderData() { return *dynamic_cast<ps::PRenderDataBillboardModel*>(System); }

    ps::IParticleSystem* System;
    ps::CPSQuadMeshBuffer* Quad;
    core::CMatrix4 World;
};

} // namespace test
} // namespace irr
