// The manager's own node factory: the node types the engine builds without arguments.
#pragma once

#include "engine/scene/ISceneNodeFactory.h"

namespace irr
{
namespace scene
{

class ISceneManager;

class CDefaultSceneNodeFactory : public ISceneNodeFactory
{
public:
    //! The manager is not grabbed: the manager owns its factories.
    explicit CDefaultSceneNodeFactory(ISceneManager* manager);

    ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent = nullptr) override;
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent = nullptr) override;
    u32 getCreatableSceneNodeTypeCount() const override;
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 idx) const override;
    const c8* getCreateableSceneNodeTypeName(u32 idx) const override;
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override;

private:
    ISceneManager* m_manager;
};

} // namespace scene
} // namespace irr
