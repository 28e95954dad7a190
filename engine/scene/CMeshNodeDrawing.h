// What the mesh-drawing nodes share: the node's copies of a mesh's materials, queuing each buffer for its pass and
// drawing it with the material it was queued with, and the name under which the mesh cache holds a mesh.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{

class IMesh;
class ISceneManager;
class ISceneNode;

class CMeshNodeDrawing
{
public:
    //! Replaces materials with copies of the materials of mesh's buffers (none for a null mesh).
    static void copyMaterials(const IMesh* mesh, core::array<video::SMaterial>& materials);

    //! The material buffer index draws with: the node's copy, or the buffer's own without copies (null: the
    //! materials are read-only) or past them.
    static video::SMaterial* material(IMesh* mesh, core::array<video::SMaterial>* copies, u32 index);

    //! Queues each buffer of mesh for its pass (chosen by its material's renderer), with the buffer's index + 1
    //! as the context. The node is tested against the view once as a whole, not once a buffer.
    static void registerBuffers(ISceneNode* node, ISceneManager* manager, IMesh* mesh,
                                core::array<video::SMaterial>* copies);

    //! Draws the buffer that context names with the node's transformation and its material.
    static void drawBuffer(ISceneNode* node, ISceneManager* manager, IMesh* mesh,
                           core::array<video::SMaterial>* copies, void* context);

    //! The buffer's vertex count for a context, 0 for none.
    static s32 vertexCount(const IMesh* mesh, void* context);

    //! The name under which the manager's mesh cache holds mesh (as an animated mesh or as its first frame); empty
    //! when it holds it under none.
    static core::stringc cachedName(ISceneManager* manager, const IMesh* mesh);
};

} // namespace scene
} // namespace irr
