// The dummy transformation node: draws nothing, and places its children by a free matrix instead of position,
// rotation and scale.
#pragma once

#include "engine/scene/IDummyTransformationSceneNode.h"

namespace irr
{
namespace scene
{

class CDummyTransformationSceneNode : public IDummyTransformationSceneNode
{
public:
    //! A detached node with the identity matrix.
    explicit CDummyTransformationSceneNode(s32 id);

    core::CMatrix4& getRelativeTransformationMatrix() override;
    //! The free matrix; position, rotation and scale play no part.
    const core::CMatrix4& getRelativeTransformation() const override { return m_matrix; }

    void render(void* context) override { (void)context; }
    //! A point at the origin: the node has no extent of its own.
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_DUMMY_TRANSFORMATION; }

    ISceneNode* clone() override;

private:
    core::CMatrix4 m_matrix;
    core::aabbox3df m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
};

} // namespace scene
} // namespace irr
