// The node that a scene-file node record becomes when it is no camera, light or mesh: an empty node named and
// placed from the record, answering the record's ids and user property.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/scene/CEmptySceneNode.h"

namespace irr
{
namespace collada
{

class CSceneNode : public scene::CEmptySceneNode, public IObject
{
public:
    //! A node with id -1; with a record, named and placed from it.
    CSceneNode(const CColladaDatabase& database, SNode* node);
    ~CSceneNode() override = default;

    scene::ESCENE_NODE_TYPE getType() const override;

    //! The record's Id, or "" without a record.
    const c8* getUID() const override;
    //! The record's Sid, or "" without a record.
    const c8* getScopeID() const override;

    //! The record's user-property record, or null.
    const void* getUserProperty() const override;
    //! The text of the user-property record, or null.
    const c8* getUserPropertyStr() const override;

    //! Sets position, rotation and scale from the record again; recursive: every child too.
    void resetTransform(bool recursive) override;

    SNode* getNodeRecord() const { return m_node; }

protected:
    //! Applies the record's position, rotation and scale through the virtual setters.
    void applyRecordTransform();

    SNode* m_node;
};

} // namespace collada
} // namespace irr
