// Creates scene nodes by type code or type name, so that scene files can name the nodes they hold.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/scene/ESceneNodeTypes.h"

namespace irr
{
namespace scene
{

class ISceneNode;

class ISceneNodeFactory : public virtual IReferenceCounted
{
public:
    //! A new node of the type under parent (the manager's root when null), held by its parent; null for a type
    //! this factory does not make.
    virtual ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent = nullptr) = 0;
    virtual ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent = nullptr) = 0;

    //! The types this factory makes, by index.
    virtual u32 getCreatableSceneNodeTypeCount() const = 0;
    virtual ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 idx) const = 0;

    //! The name of a type, by index or by code; null when out of range or unknown to this factory.
    virtual const c8* getCreateableSceneNodeTypeName(u32 idx) const = 0;
    virtual const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const = 0;

    ~ISceneNodeFactory() override = default;
};

} // namespace scene
} // namespace irr
