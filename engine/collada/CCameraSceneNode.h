// A camera of a scene file: the engine camera set up from its record, looking at a node of the scene or straight
// ahead along its local -Z axis.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/core/irrString.h"
#include "engine/scene/CCameraSceneNode.h"

namespace irr
{
namespace collada
{

class CCameraSceneNode : public scene::CCameraSceneNode, public IObject
{
public:
    //! camera must have passed check.
    CCameraSceneNode(const CColladaDatabase& database, SCamera& camera);
    ~CCameraSceneNode() override;

    //! Whether the record's aspect can make a projection; else false with the reason in why.
    static bool check(const SCamera& camera, core::stringc& why);

    //! Points the camera at its target node, or 100 units down its local -Z axis, then registers as a camera.
    void OnRegisterSceneNode() override;

    const c8* getUID() const override { return m_id; }
    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_CAMERA; }

    const scene::ISceneNode* getTargetNode() const override { return m_targetNode; }
    scene::ISceneNode* getTargetNode() override { return m_targetNode; }
    //! Takes a reference on node (may be null) and gives back the previous one's.
    void setTargetNode(scene::ISceneNode* node);

    SCamera& getCameraRecord() const { return m_camera; }

private:
    scene::ISceneNode* m_targetNode = nullptr;
    SCamera& m_camera;
};

} // namespace collada
} // namespace irr
