// Writes a mesh into a file in one mesh format; made by the scene manager's createMeshWriter.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{
class IWriteFile;
} // namespace io

namespace scene
{

class IMesh;

//! Writer type codes: four letters, the first in the low byte.
enum EMESH_WRITER_TYPE
{
    EMWT_IRR_MESH = 0x6D727269, // "irrm"
    EMWT_COLLADA = 0x6C6C6F63,  // "coll"
    EMWT_STL = 0x6C7473         // "stl"
};

//! Flags of writeMesh; writers ignore those they do not know.
enum E_MESH_WRITER_FLAGS
{
    EMWF_NONE = 0,
    //! Binary output where the format has one (STL).
    EMWF_WRITE_BINARY = 4
};

class IMeshWriter : public virtual IReferenceCounted
{
public:
    //! The writer's type code.
    virtual EMESH_WRITER_TYPE getType() const = 0;

    //! Writes mesh into file; false when nothing sensible could be written (null mesh or file, write error).
    virtual bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = EMWF_NONE) = 0;
};

} // namespace scene
} // namespace irr
