// An actor that comes nearer the camera than its near range is left out of the scene's drawing, so that it does not
// fill the picture with its texture: stage 1's farmer, roared off toward the camera, flies past it undrawn while it
// is that near and drawn again beyond; the hero is drawn whatever the distance.
#include "tests/game/flow/StageOnePlayFixture.h"

#include "game/camera/CGameCamera.h"
#include "game/enemies/CActor_Enemy.h"

#include "engine/core/aabbox3d.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cmath>

namespace
{

using irr::core::aabbox3df;
using irr::core::vector3df;

//! Counts the frames its parent's subtree is put up for drawing: the scene registers a node's children only while
//! the node is shown.
class CDrawCountNode : public irr::scene::ISceneNode
{
public:
    CDrawCountNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager)
        : irr::scene::ISceneNode(parent, manager)
    {
    }
    void OnRegisterSceneNode() override
    {
        if (isVisible())
            ++m_nRegistered;
        irr::scene::ISceneNode::OnRegisterSceneNode();
    }
    void render(void*) override {}
    const aabbox3df& getBoundingBox() const override { return m_Box; }
    int m_nRegistered = 0;

private:
    aabbox3df m_Box{vector3df(0.0f, 0.0f, 0.0f)};
};

//! The box of the models under node (its own and its children's, as last placed).
void ModelBox(irr::scene::ISceneNode* node, aabbox3df& box, bool& any)
{
    const aabbox3df own = node->getTransformedBoundingBox();
    if (!own.isEmpty())
    {
        if (any)
            box.addInternalBox(own);
        else
            box = own;
        any = true;
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        ModelBox(child, box, any);
}

//! How far p lies from the box (0 inside it).
float DistanceToBox(const aabbox3df& box, const vector3df& p)
{
    const float dx = std::max({box.MinEdge.X - p.X, 0.0f, p.X - box.MaxEdge.X});
    const float dy = std::max({box.MinEdge.Y - p.Y, 0.0f, p.Y - box.MaxEdge.Y});
    const float dz = std::max({box.MinEdge.Z - p.Z, 0.0f, p.Z - box.MaxEdge.Z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class CameraNearActorsTest : public StageOnePlayFixture
{
protected:
    CGameCamera* Camera() { return m_game->GetAIManager()->GetGameCamera(); }
    //! The camera takes the hero up where he stands, without smoothing.
    void SnapCamera()
    {
        Camera()->SetTargetActor(Hero());
        Camera()->UpdateCamera();
        Camera()->StickCameraDirToWPDir(1);
        Camera()->InterpolateEyePositionToTarget(1, 0);
    }
};

TEST_F(CameraNearActorsTest, TheFarmerRoaredTowardTheCameraIsNotDrawnWhileNearerThanItsNearRange)
{
    playStageOne();
    auto* farmer = dynamic_cast<CActor_Enemy*>(Actors()->FindActor(6));
    ASSERT_NE(farmer, nullptr);
    ASSERT_NE(farmer->m_pSceneNode, nullptr) << "the farmer's model";
    ASSERT_NE(Camera(), nullptr);
    ASSERT_NE(Camera()->m_pCameraNode, nullptr);
    // In the arena the camera looks south from north of the hero: the hero stands south of the farmer, facing it,
    // so the roar throws it north, at the camera.
    const vector3df at = farmer->m_vPos;
    PlaceHero(at.X, at.Z - 300.0f, at);
    SnapCamera();
    SafeFrame();
    FaceHero(farmer->m_vPos);
    ASSERT_TRUE(farmer->IsCanbeScare());
    auto* counter = new CDrawCountNode(farmer->m_pSceneNode, CIrrDevice::GetSceneManager());
    counter->drop(); // the farmer's node holds it
    farmer->CalculateToHeroDistance();
    Actors()->CheckRoarByHero();
    int nearFrames = 0, farDrawn = 0;
    float nearest = 1e9f;
    for (int f = 0; f < 300 && farmer->IsActivate(); ++f)
    {
        const int before = counter->m_nRegistered;
        const bool shown = farmer->m_pSceneNode->isVisible();
        SafeFrame();
        if (!shown)
            continue;
        aabbox3df box;
        bool any = false;
        ModelBox(farmer->m_pSceneNode, box, any);
        ASSERT_TRUE(any);
        const float distance = DistanceToBox(box, Camera()->m_pCameraNode->getAbsolutePosition());
        nearest = std::min(nearest, distance);
        const bool drawn = counter->m_nRegistered > before;
        if (distance < CGameCamera::ACTOR_NEAR_RANGE)
        {
            ++nearFrames;
            EXPECT_FALSE(drawn) << "frame " << f << ": drawn " << distance << " from the eye";
        }
        else if (drawn)
            ++farDrawn;
        // The hiding lasts for the drawing only: the actor's own shown state is as it left it.
        EXPECT_EQ(farmer->m_pSceneNode->isVisible(), farmer->IsVisiable()) << "frame " << f;
        EXPECT_TRUE(Hero()->m_pSceneNode->isVisible()) << "frame " << f;
    }
    EXPECT_GT(nearFrames, 0) << "the farmer came no nearer the eye than " << nearest;
    EXPECT_GT(farDrawn, 0) << "the farmer beyond the near range is drawn";
}

} // namespace
