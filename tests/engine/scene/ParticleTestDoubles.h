// Stand-ins for the particle node tests: a driver that keeps the last indexed draw, and an emitter that hands out
// particles chosen by the test.
#pragma once

#include "engine/scene/CParticlePointEmitter.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

#include <vector>

namespace irr
{
namespace test
{

class CDrawRecordingDriver : public CRecordingDriver
{
public:
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexIndexStart, u32 vertexIndexEnd,
                                 u32 primitiveCount, video::E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 video::E_INDEX_TYPE iType, video::IDriverBinding** binding) override
    {
        (void)indexList;
        (void)vertexIndexStart;
        (void)vType;
        (void)pType;
        (void)iType;
        (void)binding;
        ++draws;
        lastVertexCount = vertexIndexEnd;
        lastPrimitiveCount = primitiveCount;
        lastVertices = static_cast<const video::S3DVertex*>(vertices);
    }

    u32 draws = 0;
    u32 lastVertexCount = 0;
    u32 lastPrimitiveCount = 0;
    const video::S3DVertex* lastVertices = nullptr;
};

//! Emits the queued particles (start times set to now) on its next call, whatever its rate says.
class CScriptedEmitter : public scene::CParticlePointEmitter
{
public:
    CScriptedEmitter()
        : CParticlePointEmitter(core::vector3df(0.0f, 0.0f, 0.0f), 10, 10, video::SColor(0xFFFFFFFF),
                                video::SColor(0xFFFFFFFF), 1000, 1000, 0)
    {
    }

    s32 emitt(u32 now, u32 timeSinceLastCall, scene::SParticle*& outArray) override
    {
        (void)timeSinceLastCall;
        ++calls;
        m_out = queued;
        queued.clear();
        for (scene::SParticle& p : m_out)
        {
            p.startTime = now;
            p.endTime += now;
            p.startVector = p.vector;
            p.startColor = p.color;
        }
        outArray = m_out.empty() ? nullptr : m_out.data();
        return static_cast<s32>(m_out.size());
    }

    //! endTime is taken as the life from now.
    std::vector<scene::SParticle> queued;
    u32 calls = 0;

private:
    std::vector<scene::SParticle> m_out;
};

} // namespace test
} // namespace irr
