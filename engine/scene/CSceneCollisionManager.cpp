#include "engine/scene/CSceneCollisionManager.h"

#include "engine/core/irrMath.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/irrArray.h"
#include "engine/core/plane3d.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ITriangleSelector.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SViewFrustum.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <utility>

namespace irr
{
namespace scene
{

namespace
{

//! Nearest whole number; halves go up.
s32 roundToInt(f32 v)
{
    const f32 r = std::floor(v + 0.5f);
    // Points far outside the view project beyond int range: keep them at its ends.
    if (!(r > -2147483520.0f))
        return -2147483647 - 1;
    if (!(r < 2147483520.0f))
        return 2147483647;
    return static_cast<s32>(r);
}

//! One sweep of the ellipsoid through the world, in ellipsoid space (the ellipsoid is a unit sphere there).
struct SCollisionSweep
{
    // Fixed for the whole query.
    core::vector3df radius;
    ITriangleSelector* selector = nullptr;
    f32 slidingSpeed = 0.0f;
    // The step in world space, which picks the triangles worth testing.
    core::vector3df worldPosition;
    core::vector3df worldVelocity;
    // This pass.
    core::vector3df velocity;
    core::vector3df normalizedVelocity;
    core::vector3df basePoint;
    bool foundCollision = false;
    f32 nearestDistance = 0.0f;
    core::vector3df intersectionPoint;
    core::triangle3df intersectionTriangle;
    s32 triangleHits = 0;
    core::array<core::triangle3df> triangles;
};

//! The smaller root of a·t² + b·t + c = 0 in (0, maxRoot), if there is one.
bool lowestRoot(f32 a, f32 b, f32 c, f32 maxRoot, f32& root)
{
    const f32 determinant = b * b - 4.0f * a * c;
    if (determinant < 0.0f || a == 0.0f)
        return false;
    const f32 sqrtD = std::sqrt(determinant);
    f32 r1 = (-b - sqrtD) / (2.0f * a);
    f32 r2 = (-b + sqrtD) / (2.0f * a);
    if (r1 > r2)
        std::swap(r1, r2);
    if (r1 > 0.0f && r1 < maxRoot)
    {
        root = r1;
        return true;
    }
    if (r2 > 0.0f && r2 < maxRoot)
    {
        root = r2;
        return true;
    }
    return false;
}

//! Whether p, projected onto the triangle's plane, lies inside the triangle (edges included).
bool isPointInsideTriangle(const core::triangle3df& tri, const core::vector3df& p)
{
    const core::vector3df normal = (tri.pointB - tri.pointA).crossProduct(tri.pointC - tri.pointA);
    auto sameSide = [&normal](const core::vector3df& a, const core::vector3df& b, const core::vector3df& point)
    { return (b - a).crossProduct(point - a).dotProduct(normal) >= 0.0f; };
    return sameSide(tri.pointA, tri.pointB, p) && sameSide(tri.pointB, tri.pointC, p) &&
           sameSide(tri.pointC, tri.pointA, p);
}

//! Sweeps the unit sphere from the base point along the velocity against one triangle (ellipsoid space) and keeps
//! the hit when it is the nearest so far.
void sweepAgainstTriangle(SCollisionSweep& sweep, const core::triangle3df& tri)
{
    core::vector3df normal = (tri.pointB - tri.pointA).crossProduct(tri.pointC - tri.pointA);
    if (normal.getLengthSQ() == 0.0f)
        return; // degenerate: no surface to meet
    normal.normalize();
    core::plane3df plane(tri.pointA, normal);
    // Both sides block: the plane faces the side the sphere starts on.
    if (plane.getDistanceTo(sweep.basePoint) < 0.0f)
    {
        plane.Normal = -plane.Normal;
        plane.D = -plane.D;
    }
    if (!plane.isFrontFacing(sweep.normalizedVelocity))
        return;

    f32 t0 = 0.0f;
    bool embeddedInPlane = false;
    const f32 signedDistance = plane.getDistanceTo(sweep.basePoint);
    const f32 normalDotVelocity = plane.Normal.dotProduct(sweep.velocity);
    if (core::iszero(normalDotVelocity))
    {
        if (std::fabs(signedDistance) >= 1.0f)
            return; // moving parallel, out of reach
        embeddedInPlane = true;
    }
    else
    {
        f32 a = (-1.0f - signedDistance) / normalDotVelocity;
        f32 b = (1.0f - signedDistance) / normalDotVelocity;
        if (a > b)
            std::swap(a, b);
        if (a > 1.0f || b < 0.0f)
            return;
        t0 = core::clamp(a, 0.0f, 1.0f);
    }

    core::vector3df collisionPoint;
    bool found = false;
    f32 t = 1.0f;

    // The easy case: the sphere meets the inside of the triangle when it first touches the plane.
    if (!embeddedInPlane)
    {
        const core::vector3df planePoint = sweep.basePoint - plane.Normal + sweep.velocity * t0;
        if (isPointInsideTriangle(tri, planePoint))
        {
            found = true;
            t = t0;
            collisionPoint = planePoint;
        }
    }

    // Otherwise it may meet a corner or an edge first.
    if (!found)
    {
        const core::vector3df& velocity = sweep.velocity;
        const core::vector3df& base = sweep.basePoint;
        const f32 velocityLengthSQ = velocity.getLengthSQ();
        f32 newT = 0.0f;

        const core::vector3df* corners[3] = {&tri.pointA, &tri.pointB, &tri.pointC};
        for (const core::vector3df* corner : corners)
        {
            const f32 b = 2.0f * velocity.dotProduct(base - *corner);
            const f32 c = (*corner - base).getLengthSQ() - 1.0f;
            if (lowestRoot(velocityLengthSQ, b, c, t, newT))
            {
                t = newT;
                found = true;
                collisionPoint = *corner;
            }
        }

        for (int i = 0; i < 3; ++i)
        {
            const core::vector3df& from = *corners[i];
            const core::vector3df edge = *corners[(i + 1) % 3] - from;
            const core::vector3df baseToVertex = from - base;
            const f32 edgeLengthSQ = edge.getLengthSQ();
            const f32 edgeDotVelocity = edge.dotProduct(velocity);
            const f32 edgeDotBaseToVertex = edge.dotProduct(baseToVertex);
            const f32 a = edgeLengthSQ * -velocityLengthSQ + edgeDotVelocity * edgeDotVelocity;
            const f32 b = edgeLengthSQ * (2.0f * velocity.dotProduct(baseToVertex)) -
                          2.0f * edgeDotVelocity * edgeDotBaseToVertex;
            const f32 c = edgeLengthSQ * (1.0f - baseToVertex.getLengthSQ()) + edgeDotBaseToVertex * edgeDotBaseToVertex;
            if (edgeLengthSQ > 0.0f && lowestRoot(a, b, c, t, newT))
            {
                const f32 f = (edgeDotVelocity * newT - edgeDotBaseToVertex) / edgeLengthSQ;
                if (f >= 0.0f && f <= 1.0f)
                {
                    t = newT;
                    found = true;
                    collisionPoint = from + edge * f;
                }
            }
        }
    }

    if (!found)
        return;
    const f32 distance = t * sweep.velocity.getLength();
    if (!sweep.foundCollision || distance < sweep.nearestDistance)
    {
        sweep.nearestDistance = distance;
        sweep.intersectionPoint = collisionPoint;
        sweep.intersectionTriangle = tri;
        sweep.foundCollision = true;
        ++sweep.triangleHits;
    }
}

//! Moves the sphere from pos by vel (ellipsoid space), sliding along what it meets, at most a few times.
core::vector3df collideWithWorld(s32 depth, SCollisionSweep& sweep, const core::vector3df& pos,
                                 const core::vector3df& vel)
{
    const f32 veryCloseDistance = sweep.slidingSpeed;
    if (depth > 5 || vel.getLengthSQ() == 0.0f)
        return pos;

    sweep.velocity = vel;
    sweep.normalizedVelocity = vel;
    sweep.normalizedVelocity.normalize();
    sweep.basePoint = pos;
    sweep.foundCollision = false;
    sweep.nearestDistance = 0.0f;

    // The triangles near this step: the world box of the step grown by the radii.
    core::aabbox3df box(sweep.worldPosition);
    box.addInternalPoint(sweep.worldPosition + sweep.worldVelocity);
    box.addInternalPoint(pos * sweep.radius);
    box.addInternalPoint((pos + vel) * sweep.radius);
    box.MinEdge -= sweep.radius;
    box.MaxEdge += sweep.radius;

    const s32 total = sweep.selector->getTriangleCount();
    if (total <= 0)
        return pos + vel;
    sweep.triangles.set_used(static_cast<u32>(total));
    s32 count = 0;
    sweep.selector->getTriangles(sweep.triangles.pointer(), total, count, box);
    for (s32 i = 0; i < count; ++i)
    {
        core::triangle3df tri = sweep.triangles[static_cast<u32>(i)];
        tri.pointA /= sweep.radius;
        tri.pointB /= sweep.radius;
        tri.pointC /= sweep.radius;
        sweepAgainstTriangle(sweep, tri);
    }

    if (!sweep.foundCollision)
        return pos + vel;

    const core::vector3df destination = pos + vel;
    core::vector3df newBasePoint = pos;
    // Stop a little short of the contact, so that the next step does not start inside the surface.
    if (sweep.nearestDistance >= veryCloseDistance)
    {
        core::vector3df v = vel;
        v.setLength(sweep.nearestDistance - veryCloseDistance);
        newBasePoint = sweep.basePoint + v;
        v.normalize();
        sweep.intersectionPoint -= v * veryCloseDistance;
    }

    // Slide: what is left of the step, projected onto the plane tangent at the contact.
    core::vector3df slideNormal = newBasePoint - sweep.intersectionPoint;
    slideNormal.normalize();
    const core::plane3df slidingPlane(sweep.intersectionPoint, slideNormal);
    const core::vector3df newDestination = destination - slideNormal * slidingPlane.getDistanceTo(destination);
    const core::vector3df newVelocity = newDestination - sweep.intersectionPoint;
    if (newVelocity.getLength() < veryCloseDistance)
        return newBasePoint;
    return collideWithWorld(depth + 1, sweep, newBasePoint, newVelocity);
}

} // namespace

CSceneCollisionManager::CSceneCollisionManager(ISceneManager* smgr, video::IVideoDriver* driver)
    : SceneManager(smgr), Driver(driver)
{
}

ICameraSceneNode* CSceneCollisionManager::cameraOrActive(ICameraSceneNode* camera) const
{
    if (camera)
        return camera;
    return SceneManager ? SceneManager->getActiveCamera() : nullptr;
}

core::line3d<f32> CSceneCollisionManager::getRayFromScreenCoordinates(const core::position2d<s32>& pos,
                                                                      ICameraSceneNode* camera)
{
    core::line3d<f32> ray(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    camera = cameraOrActive(camera);
    if (!camera || !Driver)
        return ray;
    const core::rect<s32>& viewPort = Driver->getViewPort();
    const s32 width = viewPort.getWidth();
    const s32 height = viewPort.getHeight();
    if (width <= 0 || height <= 0)
        return ray;

    // The screen pixel in the framebuffer's own (unturned) frame, which is the frame the camera's frustum is in.
    s32 x = pos.X;
    s32 y = pos.Y;
    Driver->Orientation3D_ScreenPos2Internal(x, y);

    const SViewFrustum* frustum = camera->getViewFrustum();
    const core::vector3df farLeftUp = frustum->getFarCorner(SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_LEFT_PLANE);
    const core::vector3df leftToRight =
        frustum->getFarCorner(SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_RIGHT_PLANE) - farLeftUp;
    const core::vector3df upToDown =
        frustum->getFarCorner(SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_LEFT_PLANE) - farLeftUp;
    const f32 dx = static_cast<f32>(x) / static_cast<f32>(width);
    const f32 dy = static_cast<f32>(y) / static_cast<f32>(height);

    if (camera->isOrthogonal())
        ray.start = frustum->cameraPosition + leftToRight * (dx - 0.5f) + upToDown * (dy - 0.5f);
    else
        ray.start = frustum->cameraPosition;
    ray.end = farLeftUp + leftToRight * dx + upToDown * dy;
    return ray;
}

core::position2d<s32> CSceneCollisionManager::getScreenCoordinatesFrom3DPosition(const core::vector3df& pos,
                                                                                 ICameraSceneNode* camera)
{
    camera = cameraOrActive(camera);
    if (!camera || !Driver)
        return core::position2d<s32>(NO_CAMERA, NO_CAMERA);
    const core::rect<s32>& viewPort = Driver->getViewPort();
    const f32 halfWidth = static_cast<f32>(viewPort.getWidth()) / 2.0f;
    const f32 halfHeight = static_cast<f32>(viewPort.getHeight()) / 2.0f;

    const core::CMatrix4 clip = camera->getProjectionMatrix() * camera->getViewMatrix();
    f32 v[4];
    clip.transformVect(v, pos);
    if (v[3] < 0.0f)
        return core::position2d<s32>(BEHIND_CAMERA, BEHIND_CAMERA);
    const f32 w = v[3] == 0.0f ? 1.0f : 1.0f / v[3];
    s32 x = roundToInt(halfWidth + halfWidth * v[0] * w);
    s32 y = roundToInt(halfHeight - halfHeight * v[1] * w);
    // Back from the framebuffer's frame to the screen as the player holds it.
    Driver->Orientation3D_Internal2ScreenPos(x, y);
    return core::position2d<s32>(x, y);
}

core::vector3df CSceneCollisionManager::getCollisionResultPosition(
    ITriangleSelector* selector, const core::vector3df& ellipsoidPosition, const core::vector3df& ellipsoidRadius,
    const core::vector3df& ellipsoidDirectionAndSpeed, core::triangle3df& triout, core::vector3df& hitPosition,
    bool& outFalling, f32 slidingSpeed, const core::vector3df& gravityDirectionAndSpeed)
{
    outFalling = false;
    if (!selector || ellipsoidRadius.X == 0.0f || ellipsoidRadius.Y == 0.0f || ellipsoidRadius.Z == 0.0f)
        return ellipsoidPosition;

    SCollisionSweep sweep;
    sweep.radius = ellipsoidRadius;
    sweep.selector = selector;
    sweep.slidingSpeed = slidingSpeed;
    sweep.worldPosition = ellipsoidPosition;
    sweep.worldVelocity = ellipsoidDirectionAndSpeed;

    core::vector3df finalPos = collideWithWorld(0, sweep, ellipsoidPosition / ellipsoidRadius,
                                                ellipsoidDirectionAndSpeed / ellipsoidRadius);

    if (gravityDirectionAndSpeed != core::vector3df(0.0f, 0.0f, 0.0f))
    {
        sweep.worldPosition = finalPos * ellipsoidRadius;
        sweep.worldVelocity = gravityDirectionAndSpeed;
        sweep.triangleHits = 0;
        finalPos = collideWithWorld(0, sweep, finalPos, gravityDirectionAndSpeed / ellipsoidRadius);
        outFalling = sweep.triangleHits == 0;
    }

    if (sweep.triangleHits)
    {
        triout.set(sweep.intersectionTriangle.pointA * ellipsoidRadius,
                   sweep.intersectionTriangle.pointB * ellipsoidRadius,
                   sweep.intersectionTriangle.pointC * ellipsoidRadius);
        hitPosition = sweep.intersectionPoint * ellipsoidRadius;
    }
    return finalPos * ellipsoidRadius;
}

} // namespace scene
} // namespace irr
