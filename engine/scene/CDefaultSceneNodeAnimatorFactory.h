// The manager's own animator factory: the animator types the engine builds, made through the manager's creation
// operations with their default arguments (a scene file then loads each animator's attributes into it).
#pragma once

#include "engine/scene/ISceneNodeAnimatorFactory.h"

namespace irr
{
namespace gui
{
class ICursorControl;
} // namespace gui

namespace scene
{

class ISceneManager;

class CDefaultSceneNodeAnimatorFactory : public ISceneNodeAnimatorFactory
{
public:
    //! Neither is grabbed: the manager owns its factories and holds the cursor control.
    CDefaultSceneNodeAnimatorFactory(ISceneManager* manager, gui::ICursorControl* cursorControl);

    ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) override;
    ISceneNodeAnimator* createSceneNodeAnimator(const c8* typeName, ISceneNode* target) override;
    u32 getCreatableSceneNodeAnimatorTypeCount() const override;
    ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 idx) const override;
    const c8* getCreateableSceneNodeAnimatorTypeName(u32 idx) const override;
    const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const override;

private:
    ISceneManager* m_manager;
    gui::ICursorControl* m_cursorControl;
};

} // namespace scene
} // namespace irr
