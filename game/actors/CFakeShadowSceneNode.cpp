// The planar shadow: the source's mesh buffers drawn again through a projection onto the ground plane.
#include "game/actors/CFakeShadowSceneNode.h"

#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <vector>

using irr::core::CMatrix4;
using irr::core::vector3df;

CFakeShadowSceneNode::CFakeShadowSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* mgr, int id)
    : irr::scene::ISceneNode(parent, mgr, id)
{
    m_Material.setMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(MATERIAL_CONST_COLOR));
    m_Material.setFlag(irr::video::EMF_LIGHTING, false);
    m_Material.setFlag(irr::video::EMF_GOURAUD_SHADING, false);
    m_Material.setFlag(irr::video::EMF_WIREFRAME, false);
    m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, true);
    m_Material.setTexture(0, nullptr);
    // m_Box is the box of the source and not of the flattened shadow, which can lie well outside
    // it, so culling by it could drop a shadow that is still in view.
    setAutomaticCulling(irr::scene::EAC_OFF);
}

void CFakeShadowSceneNode::SetSource(irr::scene::ISceneNode* node)
{
    // The box is copied here once, so the node keeps this box even if the source's own box changes
    // later. A null source leaves the last box in place, and both OnRegisterSceneNode and render
    // then skip the shadow.
    m_pSource = node;
    if (node)
        m_Box = node->getBoundingBox();
}

void CFakeShadowSceneNode::SetColor(int argb)
{
    const irr::u32 c = static_cast<irr::u32>(argb);
    // Alpha and green stay put while the lowest byte and the third byte trade places: 0x80112233
    // becomes 0x80332211.
    const irr::u32 swapped = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    if (m_Material.AmbientColor.color == swapped)
        return;
    m_Material.setAmbientColor(irr::video::SColor(swapped));
}

void CFakeShadowSceneNode::SetupGroundPlane(const vector3df* point, const vector3df* normal)
{
    if (!point || !normal)
        return;
    m_GroundPlane.Normal = *normal;
    // D is chosen so that Normal · x + D is zero for points x on the plane: point (0, 5, 0) with
    // normal (0, 1, 0) gives D = -5.
    m_GroundPlane.D = -normal->dotProduct(*point);
}

// With a unit normal n, a point x moves along the light to x - light * (n · x + D) / t, where t =
// n · light. For light (1, -1, 1) and the plane y = 0, t is -1 and the point (0, 2, 0) lands on
// (2, 0, 2). The light's length cancels out, so it need not be normalised.
bool CFakeShadowSceneNode::buildShadowMatrix(CMatrix4& out, const vector3df& light, irr::core::plane3df plane)
{
    vector3df n = plane.Normal;
    const float len = n.getLength();
    // A zero normal is left as it is, which avoids dividing by zero; t then comes out as 0 and the
    // function returns false.
    if (len != 0.0f)
        n /= len;
    const float t = n.dotProduct(light);
    // A light running along the plane never meets it: no shadow.
    if (t == 0.0f)
        return false;
    const float d = plane.D;
    // Rows 0 to 2 hold the images of the x, y and z axes and row 3 the translation, as the
    // engine's row-vector matrices expect.
    out(0, 0) = (t - n.X * light.X) / t;
    out(0, 1) = -n.X * light.Y / t;
    out(0, 2) = -n.X * light.Z / t;
    out(0, 3) = 0.0f;
    out(1, 0) = -n.Y * light.X / t;
    out(1, 1) = (t - n.Y * light.Y) / t;
    out(1, 2) = -n.Y * light.Z / t;
    out(1, 3) = 0.0f;
    out(2, 0) = -n.Z * light.X / t;
    out(2, 1) = -n.Z * light.Y / t;
    out(2, 2) = (t - n.Z * light.Z) / t;
    out(2, 3) = 0.0f;
    out(3, 0) = -d * light.X / t;
    out(3, 1) = -d * light.Y / t;
    out(3, 2) = -d * light.Z / t;
    out(3, 3) = 1.0f;
    // The matrix carries a flag that lets the engine skip work for an identity; it must be off
    // here, or the projection could be ignored.
    out.setDefinitelyIdentityMatrix(false);
    return true;
}

void CFakeShadowSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && m_pSource && SceneManager)
        SceneManager->registerNodeForRendering(this, &m_Material, reinterpret_cast<void*>(1),
                                               irr::scene::ESNRP_AUTOMATIC);
    // Runs even when the shadow itself is not registered, so the base class still handles this
    // node's children.
    irr::scene::ISceneNode::OnRegisterSceneNode();
}

void CFakeShadowSceneNode::render(void*)
{
    if (!m_pSource || !SceneManager || SceneManager->getSceneNodeRenderPass() == irr::scene::ESNRP_TRANSPARENT)
        return;
    CMatrix4 m(CMatrix4::EM4CONST_ZERO);
    // The matrix is rebuilt at each draw, so a changed light direction or ground plane takes
    // effect without any further call.
    if (!buildShadowMatrix(m, m_vLightDir, m_GroundPlane))
        return;
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!driver)
        return;
    // Set once for the whole walk: walkNode changes only the world transform and never applies the
    // meshes' own materials, which keeps the shadow in one flat colour.
    driver->setMaterial(m_Material);
    renderNode(driver, m_pSource, m);
}

void CFakeShadowSceneNode::renderNode(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* node,
                                      const CMatrix4& matrix)
{
    // A stop node set by the owner wins over the hero's. The one looked up below stays local, so
    // the next call asks for the current hero again.
    irr::scene::ISceneNode* stop = m_pStopNode;
    if (!stop)
    {
        // Without a hero on the stage nothing ends the walk early.
        CGame* game = CGame::GetGame();
        CAIManager* ai = game ? game->GetAIManager() : nullptr;
        CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
        CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
        stop = hero ? hero->m_pWindNode : nullptr;
    }
    // Looked up once for the whole walk, not at every node of it.
    walkNode(driver, node, matrix, stop);
}

void CFakeShadowSceneNode::walkNode(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* node,
                                    const CMatrix4& matrix, irr::scene::ISceneNode* stop)
{
    // A hidden node ends the walk for its whole subtree, so visible children below it cast no
    // shadow either.
    if (!node || !node->isVisible())
        return;
    const irr::u32 type = static_cast<irr::u32>(node->getType());
    if (type == static_cast<irr::u32>(irr::scene::ESNT_COLLADA_MESH) ||
        type == static_cast<irr::u32>(irr::scene::ESNT_COLLADA_SKIN))
    {
        irr::scene::IMesh* mesh = static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
        if (mesh)
        {
            // For a plain mesh the node's absolute transform applies first and the projection
            // second, so vertices reach the world before they are flattened. A skin's buffers go
            // through the projection alone.
            CMatrix4 world = matrix;
            if (type == static_cast<irr::u32>(irr::scene::ESNT_COLLADA_MESH))
                world.setbyproduct(matrix, node->getAbsoluteTransformation());
            driver->setTransform(irr::video::ETS_WORLD, world);
            for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
                if (const irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i))
                    driver->drawMeshBuffer(buffer);
        }
    }
    // A copy: drawing does not change the tree, but the list must not be walked while a child is re-parented.
    std::vector<irr::scene::ISceneNode*> children;
    for (irr::scene::ISceneNode* child : node->getChildren())
        children.push_back(child);
    for (irr::scene::ISceneNode* child : children)
    {
        // The stop node, its subtree and the siblings after it are left out: with children A,
        // stop, B only A is walked. The break ends this level only, and the caller's loop goes on
        // with its next child.
        if (stop && child == stop)
            break;
        walkNode(driver, child, matrix, stop);
    }
}
