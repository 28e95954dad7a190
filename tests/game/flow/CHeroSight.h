// What the play camera shows of the hero: whether his middle lies inside the picture, and what (the stage's ground,
// its border fence, a prop) stands between the eye and him; whether the eye stands inside the fence, clear of what is
// solid and far enough from him; how far the picture's heading turns from one frame to the next; and, drawn for
// real, how much of him the picture shows.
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

class CMenuScreenView;
class CGameCamera;

class CHeroSight
{
public:
    //! How near the eye may come to a solid, and to the hero's middle: the camera keeps 40 and 650, less the few
    //! units its eye steps back from a surface beside it.
    static constexpr float EYE_CLEARANCE = 39.0f;
    static constexpr float EYE_DISTANCE = 620.0f;
    //! The most the picture's heading may turn in a frame beyond the route's own turn (radians, 10 degrees): the
    //! look's smoothing, and its heading drawn to the route's as it steepens; a half turn, or a quarter in a few
    //! frames, is far past it.
    static constexpr float HEADING_SLACK = 0.175f;

    //! The hero's middle above his feet, where his body is drawn (in a jump, up with it).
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
    //! What is wrong with where the eye stands: "" when it stands above the ground and EYE_CLEARANCE clear of every
    //! surface and solid shape of the stage (the undrawn border walls aside), on the hero's side of them (the line
    //! to his middle crosses none), and at least EYE_DISTANCE from his middle.
    static std::string EyeFault(const CM3DXPhysics& world, const irr::core::vector3df& eye, const CActor_Hero* hero);

    //! Follows the picture's heading (the look's, on the ground) and the route's (the camera's view direction) from
    //! frame to frame.
    class CHeadingWatch
    {
    public:
        //! "" while the picture turns by no more than the route did and HEADING_SLACK; else what it did.
        std::string Step(const CGameCamera* camera);
        void Reset() { m_bStarted = false; }

    private:
        bool m_bStarted = false;
        float m_fPicture = 0.0f, m_fRoute = 0.0f;
    };

    //! The hero's pixels in the picture drawn for real: those seen, and those of his whole body drawn alone.
    struct SPixels
    {
        int Seen = 0, Whole = 0;
    };
    //! Draws the frame's scene (with the actors nearest the eye left out, as play does), then the hero once more over
    //! it in his place with the depth test on, and counts what shows of him; then him alone.
    static SPixels DrawnPixels(CMenuScreenView& view, CGameCamera* camera, const CActor_Hero* hero);
};
