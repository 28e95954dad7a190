// Creates scene-node animators by type code or type name, so that scene files can name the animators they hold.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/scene/ESceneNodeAnimatorTypes.h"

namespace irr
{
namespace scene
{

class ISceneNode;
class ISceneNodeAnimator;

class ISceneNodeAnimatorFactory : public virtual IReferenceCounted
{
public:
    //! A new animator of the type with one reference for the caller, added to target when target is not null;
    //! null for a type this factory does not make.
    virtual ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) = 0;
    virtual ISceneNodeAnimator* createSceneNodeAnimator(const c8* typeName, ISceneNode* target) = 0;

    //! The types this factory makes, by index.
    virtual u32 getCreatableSceneNodeAnimatorTypeCount() const = 0;
    virtual ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 idx) const = 0;

    //! The name of a type, by index or by code; null when out of range or unknown to this factory.
    virtual const c8* getCreateableSceneNodeAnimatorTypeName(u32 idx) const = 0;
    virtual const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const = 0;

    ~ISceneNodeAnimatorFactory() override = default;
};

} // namespace scene
} // namespace irr
