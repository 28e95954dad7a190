// Writes a mesh as stereolithography triangles (".stl"): text by default, binary with EMWF_WRITE_BINARY. The file is
// right-handed with Z up, as the ".stl" loader reads it back.
#pragma once

#include "engine/scene/IMeshWriter.h"

namespace irr
{
namespace scene
{

class ISceneManager;

class CSTLMeshWriter : public IMeshWriter
{
public:
    //! The manager is borrowed (it makes the writer and outlives what it is used for).
    explicit CSTLMeshWriter(ISceneManager* sceneManager) : m_sceneManager(sceneManager) {}

    EMESH_WRITER_TYPE getType() const override { return EMWT_STL; }
    //! Every triangle of every buffer; false for a null mesh or file, or when the file takes fewer bytes.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = EMWF_NONE) override;

private:
    ISceneManager* m_sceneManager;
};

} // namespace scene
} // namespace irr
