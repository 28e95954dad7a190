// The carried hero's ropes: the anchors and material set up once, and the two ropes the dragon's hands hold drawn
// each frame as crossed quads straight through the video driver.
#include "game/hero/CActor_Hero.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/common/CRopeStrips.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

using irr::core::vector3df;

namespace
{
vector3df WayPointPos(const CGameObject_WayPoint* w)
{
    return vector3df(static_cast<float>(w->m_Record.Pos[0]), static_cast<float>(w->m_Record.Pos[1]),
                     static_cast<float>(w->m_Record.Pos[2]));
}
} // namespace

// Follows the level record's first way point ID to anchor 1 and that way point's link to anchor 2.
// A way point that isn't found leaves its anchor unchanged, and a missing first one also means no
// second, so the warning covers both cases.
void CActor_Hero::SetUpRope()
{
    CGameObjectManager* objects = GetGameObjectManager();
    const CGameObject_WayPoint* first =
        objects && objects->m_pWayPoints && m_pLevelObject
            ? objects->m_pWayPoints->GetWayPointFromID(m_pLevelObject->m_Record.WayPoint[0])
            : nullptr;
    const CGameObject_WayPoint* second = first ? first->GetLinkWayPoint() : nullptr;
    if (first)
        m_vRopeAnchor1 = WayPointPos(first);
    if (second)
        m_vRopeAnchor2 = WayPointPos(second);
    else
        irr::os::Printer::log("Hero: the carried hero's record names no linked way points for its ropes",
                              irr::ELL_WARNING);
    irr::video::IVideoDriver* driver = m_pBackGround ? m_pBackGround->m_pVideoDriver : nullptr;
    if (driver)
        m_RopeMaterial.setTexture(0, driver->getTexture("Actors/rope.tga"));
}

void CActor_Hero::Render()
{
    // Only the carried hero has ropes, and only from the dragon's second phase.
    if (m_nType != 193)
        return;
    // The cast gives null both when no dragon is held and when the actor is of another class, so
    // one test covers both.
    CBoss_Dragon* dragon = dynamic_cast<CBoss_Dragon*>(m_pDragon);
    if (!dragon || dragon->m_nPhase < 2 || !dragon->m_pSceneNode)
        return;
    static const char* const kHands[2] = {"Bip01_L_Hand", "Bip01_R_Hand"};
    for (int i = 0; i < 2; ++i)
    {
        // Each hand has its own flag, so one rope can be drawn without the other.
        if (!dragon->m_bRope[i])
            continue;
        irr::scene::ISceneNode* hand = dragon->m_pSceneNode->getSceneNodeFromName(kHands[i]);
        if (!hand)
            continue;
        // The pairing is crossed: index 0, the left hand, goes to anchor 2 and the right hand to
        // anchor 1. The offset is added in world space, so a hand at (100, 250, 30) ends its rope
        // at (100, 290, 30) however the hand is turned.
        DrawRope(i == 0 ? m_vRopeAnchor2 : m_vRopeAnchor1, hand->getAbsolutePosition() + vector3df(0, 40, 0));
    }
}

// The caller must supply room for eight vertices, as the array bound in the parameter is not
// enforced. The two sizes match those in DrawRope; change them together to keep both shapes the
// same.
void CActor_Hero::BuildRopeQuads(const vector3df& a, const vector3df& b, irr::video::S3DVertex out[8])
{
    CRopeStrips::Build(a, b, 10.0f, 200.0f, out);
}

void CActor_Hero::DrawRope(vector3df a, vector3df b)
{
    CRopeStrips::Draw(m_pBackGround ? m_pBackGround->m_pVideoDriver : nullptr, m_RopeMaterial, a, b, 10.0f, 200.0f);
}
