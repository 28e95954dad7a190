// Writes a mesh in the XML mesh format (".irrmesh"): every buffer with its material, textures by name, vertices and
// indices, as the ".irrmesh" loader reads it back.
#pragma once

#include "engine/scene/IMeshWriter.h"

namespace irr
{
namespace scene
{

class CIrrMeshWriter : public IMeshWriter
{
public:
    EMESH_WRITER_TYPE getType() const override { return EMWT_IRR_MESH; }
    //! Buffers of standard and lightmap vertices (others are left out); false for a null mesh or file, or when
    //! the file takes fewer bytes.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = EMWF_NONE) override;
};

} // namespace scene
} // namespace irr
