// Value types of the attribute container, and the options handed to attribute exchange.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{

//! Types of attribute values. Each has a type string (see CAttributes::getTypeString).
enum E_ATTRIBUTE_TYPE
{
    EAT_INT = 0,     //!< "int"
    EAT_FLOAT,       //!< "float"
    EAT_STRING,      //!< "string"
    EAT_BOOL,        //!< "bool"
    EAT_ENUM,        //!< "enum": one literal of a list of names
    EAT_COLOR,       //!< "color": video::SColor
    EAT_COLORF,      //!< "colorf": video::SColorf
    EAT_VECTOR3D,    //!< "vector3d": core::vector3df
    EAT_POSITION2D,  //!< "position": core::position2di
    EAT_DIMENSION2D, //!< "dimension2d": core::dimension2di
    EAT_RECT,        //!< "rect": core::recti
    EAT_MATRIX,      //!< "matrix": core::CMatrix4
    EAT_QUATERNION,  //!< "quaternion": core::quaternion
    EAT_BBOX,        //!< "box3d": core::aabbox3df
    EAT_TEXTURE,     //!< "texture": a video::ITexture pointer
    EAT_UNKNOWN      //!< no such attribute
};

//! Bits of SAttributeReadWriteOptions::Flags.
enum E_ATTRIBUTE_READ_WRITE_FLAGS
{
    EARWF_FOR_FILE = 0x1,
    EARWF_FOR_EDITOR = 0x2,
    EARWF_USE_RELATIVE_PATHS = 0x4
};

//! Options of serializeAttributes / deserializeAttributes.
struct SAttributeReadWriteOptions
{
    s32 Flags = 0;
    //! The file being read or written, for relative paths; may be null.
    const c8* Filename = nullptr;
};

} // namespace io
} // namespace irr
