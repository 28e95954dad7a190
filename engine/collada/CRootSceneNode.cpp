/*
 * Ties a scene's node tree to its lists of cameras and skinned meshes: meshes added during
 * construction are only listed, later ones are also attached.
 */
#include "engine/collada/CRootSceneNode.h"

#include "engine/collada/CCameraSceneNode.h"
#include "engine/collada/CColladaSkinnedMesh.h"

#include "engine/collada/CResFile.h"
#include "engine/io/IAttributes.h"

namespace irr
{
namespace collada
{

CRootSceneNode::CRootSceneNode(const CColladaDatabase& database)
    : IRootSceneNode(database), CSceneNode(database, nullptr)
{
    setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
}

CRootSceneNode::~CRootSceneNode()
{
    // The list holds general cameras, so the type is checked before the cast to the class that has
    // a target node.
    for (scene::ICameraSceneNode* camera : Cameras)
        if (camera->getType() == scene::ESNT_COLLADA_CAMERA)
            static_cast<CCameraSceneNode*>(camera)->setTargetNode(nullptr);
}

void CRootSceneNode::addSkinnedMesh(CColladaSkinnedMesh* mesh)
{
    IRootSceneNode::addSkinnedMesh(mesh);
    if (m_constructed && mesh)
        mesh->attach(this);
}

// The pointer leads into the file's own name, so it must not outlive the file.
const c8* CRootSceneNode::getUID() const
{
    const CResFile* file = CSceneNode::m_database.getResFile();
    return file ? file->getName().c_str() : nullptr;
}

scene::ESCENE_NODE_TYPE CRootSceneNode::getType() const
{
    return scene::ESNT_COLLADA_ROOT;
}

void CRootSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addString("Source", getUID());
}

} // namespace collada
} // namespace irr
