// The root of a scene built from a scene file: a plain node without record that also keeps the scene's lists.
#pragma once

#include "engine/collada/CSceneNode.h"
#include "engine/collada/IRootSceneNode.h"

namespace irr
{
namespace collada
{

//! Destruction runs the scene-node part first (its handle, then the tree), then gives back the materials and
//! images, and releases the root's own handle last, which unloads the file when nothing else built from it remains.
class CRootSceneNode : public IRootSceneNode, public CSceneNode
{
public:
    explicit CRootSceneNode(const CColladaDatabase& database);
    //! Lets the cameras go of their targets first: cameras that look at each other's branches would otherwise keep
    //! the tree, and the scene file, alive.
    ~CRootSceneNode() override;

    //! Appends to the skinned-mesh list; once the scene is built the mesh attaches to its joints at once.
    void addSkinnedMesh(CColladaSkinnedMesh* mesh) override;

    scene::ISceneNode* getSceneNode() override { return this; }
    bool isConstructed() const override { return m_constructed; }
    void setConstructed(bool constructed) override { m_constructed = constructed; }

    //! The cache key of the scene file, or null without a file.
    const c8* getUID() const override;

    scene::ESCENE_NODE_TYPE getType() const override;

    //! The node's attributes, then "Source": the scene file's name.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

private:
    bool m_constructed = false;
};

} // namespace collada
} // namespace irr
