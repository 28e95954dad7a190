// What the play camera shows of the hero: whether his middle lies inside the picture, and what (the stage's ground,
// its border fence, a prop) stands between the eye and him; and whether the eye stands inside the fence.
#pragma once

#include "engine/core/vector3d.h"

#include <string>
#include <vector>

class CActor_Hero;
class CActorsManager;
class CBackGround;
class CM3DXPhysics;
namespace irr::scene
{
class ICameraSceneNode;
}

class CHeroSight
{
public:
    //! The hero's middle above his feet (his body's, in a jump).
    static constexpr float HERO_MIDDLE = 250.0f;

    static irr::core::vector3df Middle(const CActor_Hero* hero);
    //! Whether the hero's middle lies in front of the eye and within the field of view up, down and to the sides.
    static bool InPicture(const irr::scene::ICameraSceneNode* camera, const CActor_Hero* hero);
    //! Whether eye stands on or past the stage's fence line (the collision ground's extent and the fence's distance
    //! past it).
    static bool BeyondTheFence(const CM3DXPhysics& world, const irr::core::vector3df& eye);
    //! What hides the hero's middle from eye: "" when nothing does. The stage's ground and walls count, but a border
    //! wall (beyond the ground's extent less 2) only as high as the fence drawn on it, since above that it is unseen;
    //! of the actors only the props named, by their collision shapes.
    static std::string Hider(CBackGround* ground, CActorsManager* actors, CActor_Hero* hero,
                             const irr::core::vector3df& eye, const std::vector<int>& props);
};
