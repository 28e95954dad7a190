// Loaders that fill a material's buffer piece by piece: 16-bit indices reach 65536 vertices, so another buffer of the
// same material opens once the next piece would not fit.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/scene/SMesh.h"
#include "engine/video/SMaterial.h"

#include <cstddef>

namespace irr
{
namespace scene
{

//! `open` when `vertices` more still fit in it; else a new buffer with `material`, added to `mesh` (which holds it)
//! and made the open one.
template <class TBuffer>
TBuffer* bufferWithRoom(TBuffer*& open, SMesh* mesh, const video::SMaterial& material, std::size_t vertices)
{
    if (open && open->Vertices.size() + vertices > 65536)
        open = nullptr;
    if (!open)
    {
        open = new (EMH_DEFAULT) TBuffer();
        open->Material = material;
        mesh->addMeshBuffer(open);
        open->drop(); // the mesh holds it
    }
    return open;
}

} // namespace scene
} // namespace irr
