/*
 * Judges whether a game camera shows the hero properly, using geometry, heading and pixels. The
 * geometric checks aim at one point on him, his body position raised by a fixed height, and test
 * it against the view cone, the stage's surfaces and given props. Those that look for a fault
 * answer with text, where an empty string means nothing was found. The heading watch carries state
 * from one step to the next, while the pixel count draws the scene twice, hiding nodes for a
 * moment and showing them again.
 */
#include "tests/game/flow/CHeroSight.h"

#include "tools/content/CStageScenery.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"

#include "tests/game/menu/MenuScreenView.h"

#include "game/camera/CGameCamera.h"
#include "game/system/CIrrDevice.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using irr::core::vector3df;

vector3df CHeroSight::Middle(const CActor_Hero* hero)
{
    return hero->GetBodyPosition() + vector3df(0.0f, HERO_MIDDLE, 0.0f);
}

// Projects the hero's middle onto the camera's own axes instead of using its matrices. Only that
// point is tested, so he counts as in the picture even when parts of him are cut off.
bool CHeroSight::InPicture(const irr::scene::ICameraSceneNode* camera, const CActor_Hero* hero)
{
    const vector3df eye = camera->getPosition();
    const vector3df ahead = (camera->getTarget() - eye).normalize();
    const vector3df side = ahead.crossProduct(vector3df(0, 1, 0)).normalize();
    const vector3df above = side.crossProduct(ahead);
    const vector3df to = Middle(hero) - eye;
    const float along = to.dotProduct(ahead);
    // Half the picture's height at the hero's depth. With a vertical field of view of 90 degrees
    // and a depth of 100 it is 100; an aspect ratio of 1.5 then allows 150 to either side.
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
    // Being past the line on one side is enough, and an eye exactly on the line already counts as
    // beyond.
    return eye.X <= x0 - fence || eye.X >= x1 + fence || eye.Z <= z0 - fence || eye.Z >= z1 + fence;
}

// Names the first thing found on the line from the eye to the hero's middle. Stage surfaces are
// tried before props, so a surface is reported even if a prop stands nearer to the eye. Without
// physics or ground bounds the answer is empty and the props are not tried.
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
    // Each pass may step through one unseen border wall; the limit keeps the loop finite.
    for (int tries = 0; tries < 8; ++tries)
    {
        _M3DXIntersect_Info info;
        if (!physics->_IntersectTestLine(true, from, middle, -1, 0, hero, &info))
            break;
        // The query gives the surface's plane (a point of it and its normal): cut the line with it.
        const vector3df& normal = info.m_vMeshNormal;
        // How far the line runs along the normal. From height 100 to height 0 with a level surface
        // at 25, across is -100 and the cut is at -75 / -100 = 0.75 of the way. A line almost
        // parallel to the surface would divide by nearly zero, so the reported point is used
        // instead.
        const float across = (middle - from).dotProduct(normal);
        const vector3df at = std::fabs(across) < 1e-4f
                                 ? info.m_vMeshPoint
                                 : from + (middle - from) * ((info.m_vMeshPoint - from).dotProduct(normal) / across);
        const bool border = at.X < x0 + 2.0f || at.X > x1 - 2.0f || at.Z < z0 + 2.0f || at.Z > z1 - 2.0f;
        // Starts at the hit's own height, which stands if the query writes nothing. The lookup is
        // moved 10 inside the ground's edge, and std::clamp needs ordered limits, so the ground
        // must be at least 20 wide both ways.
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
    // Props are tested on the whole line from the original eye, not from where the wall loop
    // stopped.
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

namespace
{
//! Whether the line crosses a surface or a solid fixed shape of the stage other than a border wall (an upright
//! surface within 2 of the ground's extent, which is not drawn).
bool CrossesSolid(const CM3DXPhysics& world, const vector3df& from, const vector3df& to)
{
    float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    const bool bounds = world.GetGroundBounds(x0, z0, x1, z1);
    const _M3DXIntersect_Segment seg(from, to);
    if (seg.IsDegenerate())
        return false;
    for (const CM3DXPhysicsGeom* geom : world.m_Geoms)
    {
        // Shapes of type 7 are always tested; others only when they have no owner and bit 2 of
        // their mask is set.
        if (geom->m_nType != 7 && (geom->m_pOwner || !(geom->GetMask() & 2)))
            continue;
        float end = seg.length;
        for (int tries = 0; tries < 4 && end > 0.5f; ++tries)
        {
            const _M3DXIntersect_Segment part(from, from + seg.dir * end);
            float t = -1.0f;
            _M3DXIntersect_Info info;
            if (!geom->IsIntersectSegment(part, t, &info) || t < 0.0f || t >= end)
                break;
            const vector3df at = from + seg.dir * t;
            // If the ground's bounds are unknown, no wall is excused and a hit on one counts as
            // solid.
            const bool border = geom->m_nType == 7 && bounds && std::fabs(info.m_vMeshNormal.Y) < 0.5f &&
                                (at.X < x0 + 2.0f || at.X > x1 - 2.0f || at.Z < z0 + 2.0f || at.Z > z1 - 2.0f);
            if (!border)
                return true;
            // After a border wall, search again only the part before it. A hit must lie below the
            // new end, so the same wall cannot be accepted twice.
            end = t;
        }
    }
    return false;
}

std::string Place(const vector3df& p)
{
    return "(" + std::to_string(int(p.X)) + ", " + std::to_string(int(p.Y)) + ", " + std::to_string(int(p.Z)) + ")";
}

float TurnBetween(float a, float b)
{
    // Brings the difference into -pi to pi, so crossing the atan2 seam is not taken for a full
    // turn: from 3.0 to -3.0 is about 0.28, not -6.
    return std::remainder(b - a, 6.2831853f);
}
} // namespace

// Returns the first fault in the order distance, blocked line, clearance, ground height. Border
// walls do not count in the line and clearance tests, as CrossesSolid passes over them.
std::string CHeroSight::EyeFault(const CM3DXPhysics& world, const vector3df& eye, const CActor_Hero* hero)
{
    const vector3df middle = Middle(hero);
    if (eye.getDistanceFrom(middle) < EYE_DISTANCE)
        return "the eye at " + Place(eye) + " only " + std::to_string(int(eye.getDistanceFrom(middle))) +
               " from the hero's middle " + Place(middle);
    if (CrossesSolid(world, middle, eye))
        return "the eye at " + Place(eye) + " behind a surface from the hero's middle " + Place(middle);
    const vector3df probes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const vector3df& probe : probes)
        if (CrossesSolid(world, eye, eye + probe * EYE_CLEARANCE))
            return "the eye at " + Place(eye) + " nearer than " + std::to_string(int(EYE_CLEARANCE)) +
                   " to a surface toward " + Place(probe);
    // The height query reaches up to the clearance above the eye, so ground slightly over the eye
    // is caught as well as ground close below it.
    float ground = 0.0f;
    if (world.GetHeight(eye.X, eye.Z, eye.Y + EYE_CLEARANCE, &ground, nullptr, nullptr, nullptr, 0) &&
        ground > eye.Y - EYE_CLEARANCE)
        return "the eye at " + Place(eye) + " with the ground at " + std::to_string(int(ground));
    return "";
}

// Compares how far the picture and the route turned since the previous call, in the horizontal
// plane only. The first call just records both headings. The sizes are compared without direction,
// and a picture that turns less than the route is no fault.
std::string CHeroSight::CHeadingWatch::Step(const CGameCamera* camera)
{
    const irr::scene::ICameraSceneNode* node = camera->m_pCameraNode;
    const vector3df look = node->getTarget() - node->getPosition();
    const float picture = std::atan2(look.Z, look.X);
    const float route = std::atan2(camera->m_vViewDir.Z, camera->m_vViewDir.X);
    std::string fault;
    if (m_bStarted)
    {
        const float turned = std::fabs(TurnBetween(m_fPicture, picture));
        const float routeTurned = std::fabs(TurnBetween(m_fRoute, route));
        if (turned > routeTurned + HEADING_SLACK)
            fault = "the picture's heading turned " + std::to_string(turned * 57.29578f) + " degrees, the route's " +
                    std::to_string(routeTurned * 57.29578f);
    }
    // Stored after a fault too, so each step is judged against the one just before it and a single
    // jump is not reported again.
    m_bStarted = true;
    m_fPicture = picture;
    m_fRoute = route;
    return fault;
}

// Counts the hero's pixels as the scene leaves them visible, then with him drawn alone, so the two
// numbers can be compared.
CHeroSight::SPixels CHeroSight::DrawnPixels(CMenuScreenView& view, CGameCamera* camera, const CActor_Hero* hero)
{
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    irr::scene::ISceneNode* body = hero->m_pSceneNode;
    SPixels pixels;
    if (!scene || !body)
        return pixels;
    std::vector<irr::scene::ISceneNode*> others;
    const auto alone = [&]
    {
        // Only direct children of the root are hidden, and hiding a node hides what hangs below
        // it, so the hero's node must itself be a direct child. Remembering just the nodes that
        // were visible keeps back() from revealing others.
        for (irr::scene::ISceneNode* node : scene->getRootSceneNode()->getChildren())
            if (node != body && node != scene->getActiveCamera() && node->isVisible())
            {
                node->setVisible(false);
                others.push_back(node);
            }
    };
    const auto back = [&]
    {
        for (irr::scene::ISceneNode* node : others)
            node->setVisible(true);
        others.clear();
    };
    // The key colour under him: what is not it is his.
    const auto keyed = []
    {
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        // Clears colour but not depth, so in the first drawing the scene's depth still covers the
        // parts of the hero behind it.
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    };
    const auto count = [&view]
    {
        int n = 0;
        for (int y = 0; y < CMenuScreenView::HEIGHT; ++y)
            for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
                n += view.at(x, y) != 0xFF00FFu;
        return n;
    };
    view.drawWorld(
        [&]
        {
            // Near actors are hidden only while the full scene is drawn, so they leave no depth
            // that would cover him.
            camera->HideNearActors();
            scene->drawAll();
            camera->ShowNearActors();
            keyed();
            alone();
            scene->drawAll();
            back();
        },
        [] {});
    pixels.Seen = count();
    view.drawWorld(
        [&]
        {
            keyed();
            alone();
            scene->drawAll();
            back();
        },
        [] {});
    pixels.Whole = count();
    return pixels;
}
