// Writes a mesh as a COLLADA 1.4.1 text document (".dae"): one geometry and one material (a phong effect with the
// diffuse colour, or the texture by name) a buffer, instanced by one node. Right-handed with Y up, as the format
// wants: X is mirrored out of our axes.
#pragma once

#include "engine/scene/IMeshWriter.h"

namespace irr
{
namespace scene
{

class CColladaMeshWriter : public IMeshWriter
{
public:
    EMESH_WRITER_TYPE getType() const override { return EMWT_COLLADA; }
    //! Buffers of standard and lightmap vertices (others are left out); false for a null mesh or file, or when
    //! the file takes fewer bytes.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = EMWF_NONE) override;
};

} // namespace scene
} // namespace irr
