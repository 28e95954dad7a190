/*
 * Saves and restores the chosen module of each category by name, with the category name as the
 * attribute name. Both directions run the base class first and stop there if the node's mesh is
 * not modular.
 */
#include "engine/collada/CModularSkinnedMeshSceneNode.h"

#include "engine/collada/CColladaModularSkinnedMesh.h"
#include "engine/io/IAttributes.h"

namespace irr
{
namespace collada
{

void CModularSkinnedMeshSceneNode::serializeAttributes(io::IAttributes* out,
                                                       io::SAttributeReadWriteOptions* options) const
{
    scene::ISceneNode::serializeAttributes(out, options);
    auto* mesh = dynamic_cast<CColladaModularSkinnedMesh*>(m_mesh);
    if (!out || !mesh)
        return;
    core::array<const c8*> literals;
    for (s32 c = 0; c < mesh->getCategoryCount(); ++c)
    {
        const c8* name = mesh->getCategoryName(c);
        // The array is reused, so the previous category's names must go first.
        literals.clear();
        for (s32 m = 0; m < mesh->getCategoryModuleCount(c); ++m)
        {
            const c8* module = mesh->getModuleName(c, m);
            literals.push_back(module ? module : "");
        }
        literals.push_back(NotUsed);
        // The null entry ends the list, since addEnum receives only a pointer and no count.
        literals.push_back(nullptr);
        // An empty slot is the last literal.
        const s32 current = mesh->getCurrentModuleId(c);
        // With three modules the literals 0 to 2 are modules and 3 is NotUsed, so a current id of
        // -1 is written as 3.
        out->addEnum(name ? name : "", current < 0 ? mesh->getCategoryModuleCount(c) : current, literals.pointer());
    }
}

void CModularSkinnedMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    scene::ISceneNode::deserializeAttributes(in, options);
    auto* mesh = dynamic_cast<CColladaModularSkinnedMesh*>(m_mesh);
    if (!in || !mesh)
        return;
    for (s32 c = 0; c < mesh->getCategoryCount(); ++c)
    {
        const c8* name = mesh->getCategoryName(c);
        const c8* literal = in->getAttributeAsEnumeration(name ? name : "");
        mesh->setCategoryModule(c, mesh->getModuleId(literal));
    }
    // Runs after the loop so that the materials are built once, from the final choice of all
    // categories.
    prepareMaterial();
}

} // namespace collada
} // namespace irr
