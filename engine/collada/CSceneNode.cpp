/*
 * Turns a scene-file record into a placed, named node and answers queries from that record. The
 * constructor and resetTransform share one routine for the transform, and the text getters resolve
 * the record's references through the database. The record may be null: the getters then fall back
 * to "" or null, and the transform is left alone.
 */
#include "engine/collada/CSceneNode.h"

#include "engine/res/File.h"

namespace irr
{
namespace collada
{

CSceneNode::CSceneNode(const CColladaDatabase& database, SNode* node)
    : scene::CEmptySceneNode(-1), IObject(database), m_node(node)
{
    if (!m_node)
        return;
    setName(m_database.getText(m_node->Name));
    applyRecordTransform();
}

void CSceneNode::applyRecordTransform()
{
    // Reads the record without a check, so callers test m_node first.
    const SNode& n = *m_node;
    setPosition(core::vector3df(n.Position[0], n.Position[1], n.Position[2]));
    setRotation(core::quaternion(n.Rotation[0], n.Rotation[1], n.Rotation[2], n.Rotation[3]));
    setScale(core::vector3df(n.Scale[0], n.Scale[1], n.Scale[2]));
}

scene::ESCENE_NODE_TYPE CSceneNode::getType() const
{
    return scene::ESNT_COLLADA_NODE;
}

const c8* CSceneNode::getUID() const
{
    const c8* id = m_node ? m_database.getText(m_node->Id) : nullptr;
    return id ? id : "";
}

const c8* CSceneNode::getScopeID() const
{
    const c8* sid = m_node ? m_database.getText(m_node->Sid) : nullptr;
    return sid ? sid : "";
}

const void* CSceneNode::getUserProperty() const
{
    return m_node ? m_database.getContainer().at<res::String>(m_node->UserProperty) : nullptr;
}

const c8* CSceneNode::getUserPropertyStr() const
{
    const auto* property = static_cast<const res::String*>(getUserProperty());
    return property ? m_database.getText(*property) : nullptr;
}

void CSceneNode::resetTransform(bool recursive)
{
    if (m_node)
        applyRecordTransform();
    // A node without a record still passes a recursive reset on to its children.
    if (!recursive)
        return;
    for (ISceneNode* child : Children)
        child->resetTransform(true);
}

} // namespace collada
} // namespace irr
