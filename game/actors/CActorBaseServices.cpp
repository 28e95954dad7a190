// The services every actor family reaches the same way: the stage's hero, stage and way points, the geom it blocks
// with, hits and their boxes, the ground shadow's tilt and sounds near the hero.
#include "game/actors/CActorBase.h"

#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"

using irr::core::aabbox3df;
using irr::core::vector3df;

// Gives an actor its stage lookups, blocking geoms, hits and sounds. Lookups go through
// GetGameObjectManager and answer null or 0 when a link is missing. Geoms belong to the
// background's collision world and are held in m_pPhysicsGeom or in a caller's own pointer.
// TargetTouches only tests and HitTarget only strikes, so a caller wanting both must test first.
CActorBase* CActorBase::GetStageHero() const
{
    CGameObjectManager* objects = GetGameObjectManager();
    return objects ? objects->m_pHero : nullptr;
}

int CActorBase::GetCurrentStage() const
{
    CGameObjectManager* objects = GetGameObjectManager();
    return objects ? objects->GetCurrentStageID() : 0;
}

CGameObject_WayPoint* CActorBase::FindWayPoint(int id) const
{
    CGameObjectManager* objects = GetGameObjectManager();
    return objects && objects->m_pWayPoints ? objects->m_pWayPoints->GetWayPointFromID(id) : nullptr;
}

void CActorBase::AddBodyGeom(float width, float height, float depth, int kind, int flag)
{
    // An existing geom is kept and the new sizes are ignored; to resize, call RemoveBodyGeom
    // first.
    if (!m_pPhysicsGeom)
        m_pPhysicsGeom = AddOwnedGeom(m_vPos, width, height, depth, kind, flag);
}

CM3DXPhysicsGeom* CActorBase::AddOwnedGeom(const vector3df& at, float width, float height, float depth, int kind,
                                           int flag)
{
    if (!m_pBackGround || !m_pBackGround->m_pPhysics)
        return nullptr;
    CM3DXPhysicsGeom* geom = m_pBackGround->m_pPhysics->AddOnePhysicsGeom(at, 0.0f, kind, width, height, depth);
    if (geom)
    {
        geom->SetMask(flag);
        geom->m_pOwner = this;
    }
    return geom;
}

void CActorBase::RemoveBodyGeom()
{
    RemoveOwnedGeom(m_pPhysicsGeom);
}

void CActorBase::RemoveOwnedGeom(CM3DXPhysicsGeom*& geom)
{
    if (geom && m_pBackGround && m_pBackGround->m_pPhysics)
        m_pBackGround->m_pPhysics->UnRegisterGeom(geom, true);
    // Cleared through the reference even without a collision world, so the caller's pointer never
    // outlives this call.
    geom = nullptr;
}

void CActorBase::PlaceBodyGeom(const vector3df& at, float yawDegrees)
{
    if (!m_pPhysicsGeom)
        return;
    m_pPhysicsGeom->m_vPosition = at;
    m_pPhysicsGeom->SetRotationY(yawDegrees);
    // Comes last because the box has to follow the new position and turn.
    m_pPhysicsGeom->UpdateAABB();
}

bool CActorBase::BoxesOverlap(const aabbox3df& a, const aabbox3df& b)
{
    // With X ranges 0 to 10 and 10 to 20, 0 <= 20 and 10 >= 10 both hold, so touching faces
    // overlap.
    return a.MinEdge.X <= b.MaxEdge.X && a.MaxEdge.X >= b.MinEdge.X && a.MinEdge.Y <= b.MaxEdge.Y &&
           a.MaxEdge.Y >= b.MinEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z && a.MaxEdge.Z >= b.MinEdge.Z;
}

bool CActorBase::TargetTouches(CActorBase* target, const aabbox3df& box, ATTACKTER_TYPE type)
{
    if (!target || !target->IsAttackAble(type))
        return false;
    const aabbox3df* body = target->GetBeAttackBox();
    return body && BoxesOverlap(box, *body);
}

ATTACK_PARAM CActorBase::MakeHit(int type, int damage, const vector3df& point) const
{
    ATTACK_PARAM hit;
    hit.Type = type;
    hit.Point = point;
    hit.Damage = damage;
    hit.Reserved = 0;
    hit.Attacker = const_cast<CActorBase*>(this);
    return hit;
}

int CActorBase::HitTarget(CActorBase* target, int type, int damage)
{
    if (!target)
        return 0;
    // The hit lives on this stack frame, so BeAttacked must not keep its address.
    ATTACK_PARAM hit = MakeHit(type, damage);
    return target->BeAttacked(&hit);
}

irr::core::quaternion CActorBase::ShadowTilt(const vector3df& n)
{
    // A normal of (0.6, 0.8, 0) gives (-0.6, 0.8, 0); a zero normal skips the division and is
    // passed on as zero.
    vector3df v(-n.X, n.Y, -n.Z);
    const float len = v.getLength();
    if (len != 0.0f)
        v /= len;
    return CGameCamera::ShortestArc(vector3df(0.0f, 1.0f, 0.0f), v);
}

void CActorBase::PlaySoundInRange(int id, float range, bool channel, float fadeIn)
{
    // Uses the stored hero distance, not a fresh one. The test is strict: at distance 500 a range
    // of 500 stays silent, and a range of 0 does too.
    if (range >= 0.0f && !(m_fHeroDistance < range))
        return;
    CVazManager* vaz = CVazManager::GetVaz();
    if (!vaz)
        return;
    if (channel)
        vaz->PlaySoundChannel(id, false, fadeIn);
    else
        vaz->PlaySound(id, false, fadeIn);
}
