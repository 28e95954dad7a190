/*
 * Supplies the door classes with helpers for a moving collision box, crush tests, a ground shadow,
 * sounds and a small save block. A door finds its leaf's node and adds a geom, then has the geom
 * follow that node as the clip plays. The geom's box, put in order, feeds one of the two crush
 * tests, which fetch the stage hero and strike him. Most helpers accept a null node, geom or box
 * and then do less or nothing.
 */
#include "game/props/CActor_DoorBase.h"

#include "game/audio/CVazManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstdio>

using irr::core::aabbox3df;
using irr::core::vector3df;

irr::scene::ISceneNode* CActor_DoorBase::FindDoorNode(const char* name)
{
    irr::scene::ISceneNode* node = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(name) : nullptr;
    // The flag covers the whole door, not one name: after the first missing node is logged, a
    // lookup of another missing name returns null silently.
    if (!node && !m_bMissingNodeLogged)
    {
        m_bMissingNodeLogged = true;
        char line[96];
        std::snprintf(line, sizeof line, "door of type %d: its model has no node %s, its box stays at the door",
                      m_nType, name);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    return node;
}

CM3DXPhysicsGeom* CActor_DoorBase::AddDoorGeom(float width, float height, float depth)
{
    if (!m_pBackGround || !m_pBackGround->m_pPhysics)
        return nullptr;
    CM3DXPhysicsGeom* geom =
        m_pBackGround->m_pPhysics->AddOnePhysicsGeom(m_vPos, 0.0f, door_tables::GEOM_KIND_BOX, width, height, depth);
    if (geom)
    {
        geom->SetMask(door_tables::GEOM_FLAG);
        geom->m_pOwner = this;
    }
    return geom;
}

void CActor_DoorBase::FollowNode(CM3DXPhysicsGeom* geom, irr::scene::ISceneNode* node, bool turned)
{
    if (!geom)
        return;
    // getAbsolutePosition returns the transform stored at the last refresh, so the door's whole
    // subtree is updated first; otherwise the box would trail behind the leaf.
    if (node && m_pSceneNode)
    {
        // The leaf's node moves with the clip under the door's node, which was placed just now.
        m_pSceneNode->updateAbsolutePosition(true);
        geom->m_vPosition = node->getAbsolutePosition();
    }
    else
        geom->m_vPosition = m_vPos;
    if (!turned)
        return;
    geom->SetRotationY(FacingDegrees(m_nAngleY));
    // The box has to be rebuilt after the rotation, or crush tests would read the extent of the
    // earlier facing.
    geom->UpdateAABB();
}

aabbox3df* CActor_DoorBase::OrderedGeomBox(const CM3DXPhysicsGeom* geom, aabbox3df& box)
{
    if (!geom)
        return nullptr;
    const aabbox3df& b = geom->m_Box;
    // Each axis is ordered by itself: corners with X 50 and -30 become a minimum of -30 and a
    // maximum of 50. The position test in CrushHeroAtPosition would find no point inside a swapped
    // pair. The result lives in the caller's box, so the returned pointer lasts as long as that
    // does.
    box.MinEdge.set(std::fmin(b.MinEdge.X, b.MaxEdge.X), std::fmin(b.MinEdge.Y, b.MaxEdge.Y),
                    std::fmin(b.MinEdge.Z, b.MaxEdge.Z));
    box.MaxEdge.set(std::fmax(b.MinEdge.X, b.MaxEdge.X), std::fmax(b.MinEdge.Y, b.MaxEdge.Y),
                    std::fmax(b.MinEdge.Z, b.MaxEdge.Z));
    return &box;
}

void CActor_DoorBase::CrushHeroInBox(const aabbox3df* box)
{
    CActorBase* hero = GetStageHero();
    if (box && TargetTouches(hero, *box, ATTACKTER_TYPE_MECHANISM))
        HitTarget(hero, door_tables::CRUSH_TYPE, door_tables::CRUSH_DAMAGE);
}

void CActor_DoorBase::CrushHeroAtPosition(const aabbox3df* box)
{
    CActorBase* hero = GetStageHero();
    if (!box || !hero || !hero->IsAttackAble(ATTACKTER_TYPE_COMBAT) || !hero->GetBeAttackBox())
        return;
    const vector3df& p = hero->m_vPos;
    // Only the hero's position point counts, not his box's overlap, and a point exactly on a face
    // is inside.
    if (box->MinEdge.X <= p.X && p.X <= box->MaxEdge.X && box->MinEdge.Y <= p.Y && p.Y <= box->MaxEdge.Y &&
        box->MinEdge.Z <= p.Z && p.Z <= box->MaxEdge.Z)
        HitTarget(hero, door_tables::STONE_CRUSH_TYPE, door_tables::CRUSH_DAMAGE);
}

void CActor_DoorBase::PlaceDoorShadow(const float (&scale)[3], bool turnedByFacing)
{
    LoadGroundShadow();
    if (!m_pShadowNode)
        return;
    m_pShadowNode->setVisible(true);
    float ground = m_vPos.Y; // kept without ground below
    _M3DXIntersect_Info info;
    const bool found = m_pBackGround && m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z,
                                                                          door_tables::SHADOW_QUERY_TOP, &ground,
                                                                          this, 1, &info);
    m_pShadowNode->setScale(vector3df(scale[0], scale[1], scale[2]));
    m_pShadowNode->setPosition(vector3df(m_vPos.X, ground + door_tables::SHADOW_LIFT, m_vPos.Z));
    // Without ground the shadow is still shown and scaled at the door's own height, but there is
    // no normal to tilt by, so its rotation stays as it was.
    if (!found)
        return;
    const irr::core::quaternion tilt = ShadowTilt(info.m_vNormal);
    if (!turnedByFacing)
    {
        m_pShadowNode->setRotation(tilt);
        return;
    }
    // A full turn is 65536 units and a quaternion takes half the angle, hence pi over 65536 rather
    // than 2 pi. A facing of 16384, a quarter turn, gives pi/4, so sine and cosine are both about
    // 0.707.
    const double h = static_cast<double>(m_nAngleY) * 3.14159265358979323846 / 65536.0;
    const irr::core::quaternion yaw(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h)));
    // The engine's product a * yaw is the Hamilton product yaw (x) a.
    m_pShadowNode->setRotation(tilt * yaw);
}

void CActor_DoorBase::PlayClip(int clip, bool loop)
{
    if (clip >= 0)
        SetCurrentAnimation(clip, loop);
}

void CActor_DoorBase::PlayDoorSound(int id, float range, float fadeIn) const
{
    // The range itself is already too far: with a range of 500, a hero at 499 hears the sound and
    // one at 500 does not.
    if (range >= 0.0f && !(m_fHeroDistance < range))
        return;
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySound(id, false, fadeIn);
}

void CActor_DoorBase::SaveStateBlock(void* buffer, int* size, int state)
{
    if (!BlockSize(buffer, size, door_tables::STATE_BLOCK_SIZE))
        return;
    PutInt(buffer, 0, 0);
    PutInt(buffer, 4, state);
    PutInt(buffer, 8, 0);
    PutInt(buffer, 12, 0);
    PutInt(buffer, 16, 0);
}

bool CActor_DoorBase::LoadStateBlock(void* buffer, int* size, int& state)
{
    if (!BlockSize(buffer, size, door_tables::STATE_BLOCK_SIZE))
        return false;
    // The value is handed over unchecked, so a caller should pass it through SavedStateKnown
    // before acting on it; on failure state keeps what the caller put there.
    state = GetInt(buffer, 4);
    return true;
}

bool CActor_DoorBase::SavedStateKnown(int type, int state, int first, int last)
{
    if (state >= first && state <= last)
        return true;
    char line[96];
    std::snprintf(line, sizeof line, "actor of type %d: saved state %d outside %d to %d, nothing restored", type,
                  state, first, last);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    return false;
}
