// The kinds of video driver the engine can create.
#pragma once

namespace irr
{
namespace video
{

//! A 32-bit driver kind; textures and driver bindings carry the kind of the driver that made them.
enum E_DRIVER_TYPE
{
    EDT_NULL = 0,
    //! What the common GL driver and its textures report.
    EDT_COMMON_GL = 8,
    EDT_OGLES1 = 9,
    //! What the OpenGL ES 1.1 driver and its textures report.
    EDT_OGLES1_TEXTURES = 10,
    EDT_FORCE_32_BIT = 0x7FFFFFFF
};

} // namespace video
} // namespace irr
