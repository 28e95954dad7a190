// The interface of every mesh built from a scene file (static, morphing, skinned, modular): a mesh with a type
// code, the material records bound to its buffers, a per-frame hook and a two-step hook that lets a mesh compute
// vertex data into driver process buffers around drawing.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/core/irrArray.h"
#include "engine/scene/IMesh.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{

//! What a mesh is asked to prepare a buffer for.
enum E_PREPARE_BUFFER_STEP
{
    //! The node registers the buffer for drawing.
    EPBS_REGISTER = 0,
    //! The node draws the buffer.
    EPBS_RENDER = 1
};

//! getType codes.
enum E_COLLADA_MESH_TYPE
{
    ECMT_STATIC = 0,
    ECMT_MORPHING = 1,
    ECMT_SKINNED = 2,
    ECMT_MODULAR_SKINNED = 3
};

class IColladaMesh : public IMesh, public collada::IObject
{
public:
    explicit IColladaMesh(const collada::CColladaDatabase& database) : collada::IObject(database) {}
    ~IColladaMesh() override = default;

    virtual E_COLLADA_MESH_TYPE getType() const = 0;

    //! Advances what the mesh computes per frame; nothing by default.
    virtual void onAnimate(u32 timeMs) { (void)timeMs; }

    //! The driver's getProcessBuffer answer, or 16 (nothing to prepare): 16 and 4 can be drawn, the bit 4 asks for
    //! releaseProcessBuffer after drawing, 5 means the data went into a hardware buffer.
    virtual s32 onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver, u32 buffer)
    {
        (void)step;
        (void)driver;
        (void)buffer;
        return 16;
    }

    virtual void releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
    {
        (void)driver;
        (void)buffer;
    }

    //! Entry i: the material record bound to buffer i, or null; sized to the buffer count by the concrete mesh.
    core::array<collada::SMaterial*> MaterialBindings;
    //! True while the buffers point at prepared vertex data.
    bool BuffersPrepared = false;
};

} // namespace scene
} // namespace irr
