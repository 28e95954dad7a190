// The rides' hold on the fenced ground: the border walls stand on the ground's very edge and stop only the line a
// ride's place follows, while its drawn body reaches out ahead, behind and to the sides as it is turned.
#include "game/hero/CActor_Hero.h"

#include "game/common/CVectorHelper.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"

#include <algorithm>

using irr::core::vector3df;

namespace
{

//! Room left between the body and the ground's edge, so that it is seen clear of the fence's posts.
constexpr float kFenceClearance = 30.0f;
constexpr float kTwoPi = 6.28318530718f;

//! Where a ride's place may be: the ground's extent less the body's reach on each side (a line in the middle where
//! the ground is narrower than the body); false without a collision world.
bool RideField(const CBackGround* bg, const CActor_Hero::SRideBody& body, int heading, float turn, float& x0,
               float& z0, float& x1, float& z1)
{
    const CM3DXPhysics* world = bg ? bg->m_pPhysics : nullptr;
    if (!world || !world->GetGroundBounds(x0, z0, x1, z1))
        return false;
    // The body's four corners about its place, turned as it is drawn.
    const int turned = heading + static_cast<int>(turn * 65536.0f / kTwoPi);
    const vector3df ahead = CVectorHelper::Vec3FromDegreeAndLen(1.0f, turned);
    const vector3df side = CVectorHelper::Vec3FromDegreeAndLen(1.0f, turned + 0x4000);
    float lx = 0.0f, hx = 0.0f, lz = 0.0f, hz = 0.0f;
    for (float along : {body.Front, -body.Back})
        for (float across : {body.HalfWidth, -body.HalfWidth})
        {
            const vector3df c = ahead * along + side * across;
            lx = std::min(lx, c.X);
            hx = std::max(hx, c.X);
            lz = std::min(lz, c.Z);
            hz = std::max(hz, c.Z);
        }
    const float mx = 0.5f * (x0 + x1), mz = 0.5f * (z0 + z1);
    x0 = std::min(x0 - lx + kFenceClearance, mx);
    x1 = std::max(x1 - hx - kFenceClearance, mx);
    z0 = std::min(z0 - lz + kFenceClearance, mz);
    z1 = std::max(z1 - hz - kFenceClearance, mz);
    return true;
}

} // namespace

void CActor_Hero::ClipRideMove(const vector3df& from, vector3df& move, const SRideBody& body, int heading,
                               float turn) const
{
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    if (!RideField(m_pBackGround, body, heading, turn, x0, z0, x1, z1))
        return;
    move.X = std::clamp(from.X + move.X, x0, x1) - from.X;
    move.Z = std::clamp(from.Z + move.Z, z0, z1) - from.Z;
}

void CActor_Hero::KeepRideInside(vector3df& pos, const SRideBody& body, int heading, float turn) const
{
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    if (!RideField(m_pBackGround, body, heading, turn, x0, z0, x1, z1))
        return;
    pos.X = std::clamp(pos.X, x0, x1);
    pos.Z = std::clamp(pos.Z, z0, z1);
}
