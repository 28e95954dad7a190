#include "tests/game/flow/CHeroSight.h"

#include "tools/content/CStageScenery.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"

#include "engine/scene/ICameraSceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using irr::core::vector3df;

vector3df CHeroSight::Middle(const CActor_Hero* hero)
{
    return vector3df(hero->m_vPos.X, hero->m_fBodyY + HERO_MIDDLE, hero->m_vPos.Z);
}

bool CHeroSight::InPicture(const irr::scene::ICameraSceneNode* camera, const CActor_Hero* hero)
{
    const vector3df eye = camera->getPosition();
    const vector3df ahead = (camera->getTarget() - eye).normalize();
    const vector3df side = ahead.crossProduct(vector3df(0, 1, 0)).normalize();
    const vector3df above = side.crossProduct(ahead);
    const vector3df to = Middle(hero) - eye;
    const float along = to.dotProduct(ahead);
    const float slope = std::tan(camera->getFOV() * 0.5f) * along;
    return along > 10.0f && std::fabs(to.dotProduct(above)) <= slope &&
           std::fabs(to.dotProduct(side)) <= slope * camera->getAspectRatio();
}

bool CHeroSight::BeyondTheFence(const CM3DXPhysics& world, const vector3df& eye)
{
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    if (!world.GetGroundBounds(x0, z0, x1, z1))
        return false;
    const float fence = content::CStageScenery::FENCE_LINE;
    return eye.X <= x0 - fence || eye.X >= x1 + fence || eye.Z <= z0 - fence || eye.Z >= z1 + fence;
}

std::string CHeroSight::Hider(CBackGround* ground, CActorsManager* actors, CActor_Hero* hero, const vector3df& eye,
                              const std::vector<int>& props)
{
    const vector3df middle = Middle(hero);
    const CM3DXPhysics* physics = ground->m_pPhysics;
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    if (!physics || !physics->GetGroundBounds(x0, z0, x1, z1))
        return "";
    char text[128];
    vector3df from = eye;
    for (int tries = 0; tries < 8; ++tries)
    {
        _M3DXIntersect_Info info;
        if (!physics->_IntersectTestLine(true, from, middle, -1, 0, hero, &info))
            break;
        // The query gives the surface's plane (a point of it and its normal): cut the line with it.
        const vector3df& normal = info.m_vMeshNormal;
        const float across = (middle - from).dotProduct(normal);
        const vector3df at = std::fabs(across) < 1e-4f
                                 ? info.m_vMeshPoint
                                 : from + (middle - from) * ((info.m_vMeshPoint - from).dotProduct(normal) / across);
        const bool border = at.X < x0 + 2.0f || at.X > x1 - 2.0f || at.Z < z0 + 2.0f || at.Z > z1 - 2.0f;
        float y = at.Y;
        ground->GetHeight(std::clamp(at.X, x0 + 10.0f, x1 - 10.0f), std::clamp(at.Z, z0 + 10.0f, z1 - 10.0f), 65535.0f,
                          &y, nullptr, nullptr, nullptr, 0, nullptr);
        if (!border || at.Y <= y + content::CStageScenery::FENCE_HEIGHT)
        {
            std::snprintf(text, sizeof text, "the %s at (%.0f, %.0f, %.0f)", border ? "border fence" : "ground", at.X,
                          at.Y, at.Z);
            return text;
        }
        // Over the fence's top: go on from just past the unseen wall.
        from = at + (middle - at).normalize() * 5.0f;
    }
    const _M3DXIntersect_Segment seg(eye, middle);
    for (int id : props)
    {
        const CActorBase* prop = actors->FindActor(id);
        float t = -1.0f;
        _M3DXIntersect_Info info;
        if (prop && prop->m_pPhysicsGeom && prop->m_pPhysicsGeom->IsIntersectSegment(seg, t, &info))
            return "prop " + std::to_string(id) + "'s collision shape";
    }
    return "";
}
