// How a mesh buffer wants its vertices and indices kept in GPU buffers, and which of the two a call means.
#pragma once

namespace irr
{
namespace scene
{

enum E_HARDWARE_MAPPING
{
    //! Drawn from client memory.
    EHM_NEVER = 0,
    //! Rarely changed.
    EHM_STATIC,
    //! Changed now and then.
    EHM_DYNAMIC,
    //! Changed every frame.
    EHM_STREAM
};

enum E_BUFFER_TYPE
{
    EBT_NONE = 0,
    EBT_VERTEX,
    EBT_INDEX,
    EBT_VERTEX_AND_INDEX
};

} // namespace scene
} // namespace irr
