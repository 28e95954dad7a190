#include "engine/collada/CColladaFactory.h"

#include "engine/collada/CBillboardSceneNode.h"
#include "engine/collada/CRootSceneNode.h"
#include "engine/collada/CSceneNode.h"
#include "engine/core/irrAllocator.h"

namespace irr
{
namespace collada
{

scene::ISceneNode* CColladaFactory::createNode(const CColladaDatabase& db, SNode* node)
{
    return new (EMH_DEFAULT) CSceneNode(db, node);
}

scene::ISceneNode* CColladaFactory::createBillboard(const CColladaDatabase& db, SNode* node)
{
    return new (EMH_DEFAULT) CBillboardSceneNode(db, node);
}

IRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& db)
{
    return new (EMH_DEFAULT) CRootSceneNode(db);
}

} // namespace collada
} // namespace irr
