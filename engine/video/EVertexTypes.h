// Vertex record kinds and index widths shared by mesh buffers and the video driver.
#pragma once

namespace irr
{
namespace video
{

enum E_VERTEX_TYPE
{
    //! Position, normal, colour, one texture coordinate (36 bytes).
    EVT_STANDARD = 0,
    //! As standard with a second texture coordinate (44 bytes).
    EVT_2TCOORDS = 1,
    //! As standard with tangent and binormal (60 bytes).
    EVT_TANGENTS = 2,
    //! Separate component streams (S3DVertexComponentArrays).
    EVT_COMPONENT_ARRAYS = 3
};

enum E_INDEX_TYPE
{
    EIT_16BIT = 0,
    EIT_32BIT = 1
};

} // namespace video
} // namespace irr
