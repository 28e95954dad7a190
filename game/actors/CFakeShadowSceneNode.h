// A node that draws another node's meshes flattened onto a ground plane along a light direction, in one flat colour.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/plane3d.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/SMaterial.h"

namespace irr::video
{
class IVideoDriver;
}

class CFakeShadowSceneNode : public irr::scene::ISceneNode
{
public:
    //! The node type "shad".
    static constexpr irr::u32 TYPE_ID = 0x64616873u;
    //! The game's constant-colour material renderer.
    static constexpr int MATERIAL_CONST_COLOR = 27;

    CFakeShadowSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* mgr, int id);
    ~CFakeShadowSceneNode() override = default;

    void OnRegisterSceneNode() override;
    void render(void* context) override;
    const irr::core::aabbox3df& getBoundingBox() const override { return m_Box; }
    irr::video::SMaterial* getMaterial(irr::u32) override { return &m_Material; }
    irr::u32 getMaterialCount() const override { return 1; }
    irr::scene::ESCENE_NODE_TYPE getType() const override { return static_cast<irr::scene::ESCENE_NODE_TYPE>(TYPE_ID); }

    //! The node whose shadow is drawn (not owned); its box becomes this node's.
    void SetSource(irr::scene::ISceneNode* node);
    //! 0xAARRGGBB, kept as the ambient colour with red and blue exchanged.
    void SetColor(int argb);
    //! The plane through point with the given normal, taken as it is.
    void SetupGroundPlane(const irr::core::vector3df* point, const irr::core::vector3df* normal);
    //! The projection along light onto plane; false (out untouched) when light runs parallel to the plane.
    static bool buildShadowMatrix(irr::core::CMatrix4& out, const irr::core::vector3df& light,
                                  irr::core::plane3df plane);
    //! Draws node and its subtree through matrix; stops at the hero's wind node.
    void renderNode(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* node, const irr::core::CMatrix4& matrix);

    irr::core::plane3df m_GroundPlane{irr::core::vector3df(0.0f, 1.0f, 0.0f), -0.0f};
    irr::core::aabbox3df m_Box{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    irr::video::SMaterial m_Material;
    irr::scene::ISceneNode* m_pSource = nullptr;
    irr::core::vector3df m_vLightDir{1.0f, -1.0f, 1.0f};
    //! The node the walk stops at (the hero's wind model); looked up from the stage's hero when not set.
    irr::scene::ISceneNode* m_pStopNode = nullptr;

private:
    //! renderNode's walk below node with its stop node found.
    void walkNode(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* node, const irr::core::CMatrix4& matrix,
                  irr::scene::ISceneNode* stop);
};
