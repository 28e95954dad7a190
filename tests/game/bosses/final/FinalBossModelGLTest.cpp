// The final boss's model drawn for real on Mesa, seen from the front and posed by its own clips as the boss poses it
// (the scene with its animator, a clip set on its timeline): in the big light the wings spread wide on both sides
// and the rider's arms rise over his hood; dying, the figure has sunk; and the burnt texture put on the material's
// node chars the white goose.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/actors/CActorBase.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/ITexture.h"

#include "tools/content/CDemoFinalBoss.h"
#include "tools/content/CDemoFinalBossProps.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

using content::CDemoFinalBoss;
using irr::core::vector3df;

class FinalBossModelGLTest : public GameSceneGLFixture
{
protected:
    void TearDown() override
    {
        if (m_pModel)
        {
            m_pModel->remove();
            m_pModel->drop();
            m_pModel = nullptr;
        }
        GameSceneGLFixture::TearDown();
    }

    //! The model under the root, unturned at the origin, posed a fraction of the way through a clip.
    void Pose(int clip, float fraction)
    {
        if (!m_pModel)
        {
            MountFiles(CDemoFinalBoss::getFiles());
            m_pModel = irr::collada::CColladaDatabase::constructScene(CDemoFinalBoss::MODEL_FILE, true,
                                                                      &irr::collada::CColladaDatabase::DefaultFactory);
            ASSERT_NE(m_pModel, nullptr);
            smgr->getRootSceneNode()->addChild(m_pModel);
        }
        ASSERT_FALSE(m_pModel->getAnimators().empty());
        irr::scene::ITimelineController* timeline = (*m_pModel->getAnimators().begin())->getTimelineCtrl();
        ASSERT_NE(timeline, nullptr);
        timeline->setClip(clip);
        timeline->setLoop(false);
        timeline->jumpTo(timeline->getClipStart(clip) +
                         static_cast<int>(static_cast<float>(timeline->getClipLength(clip)) * fraction));
    }

    //! One frame over a black sky, seen from the front: the camera 3000 ahead of the figure on +z looking back at
    //! it, two units a pixel, the picture centred 500 above the ground.
    void DrawFront(irr::video::SColor sky = irr::video::SColor(255, 0, 0, 0))
    {
        irr::scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, vector3df(0, 500, 3000), vector3df(0, 500, 0));
        camera->setUpVector(vector3df(0, 1, 0));
        irr::core::CMatrix4 ortho;
        ortho.buildProjectionMatrixOrthoLH(WIDTH * 2.0f, HEIGHT * 2.0f, 10.0f, 6000.0f);
        camera->setProjectionMatrix(ortho, true);
        smgr->setActiveCamera(camera);
        smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
        DrawFrame(sky);
    }

    //! The pixel seen at the model's (x, y) from the front; the figure's left (-x) on the picture's right.
    std::array<int, 3> Front(float x, float y) const
    {
        const int column = WIDTH / 2 - static_cast<int>(x / 2.0f);
        const int rowFromTop = HEIGHT / 2 - static_cast<int>((y - 500.0f) / 2.0f);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(column, HEIGHT - 1 - rowFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    //! Of the 9 probes in a square of half side 20 about (x, y), how many show the colour test accepts.
    template <class F> int Around(float x, float y, F test) const
    {
        int n = 0;
        for (float dx = -20; dx <= 20; dx += 20)
            for (float dy = -20; dy <= 20; dy += 20)
                n += test(Front(x + dx, y + dy)) ? 1 : 0;
        return n;
    }

    //! Of the probes up the model's line x from y0 to y1 in steps of step, how many show the colour test accepts.
    template <class F> int Column(float x, float y0, float y1, float step, F test) const
    {
        int n = 0;
        for (float y = y0; y <= y1; y += step)
            n += test(Front(x, y)) ? 1 : 0;
        return n;
    }

    static bool Feathers(const std::array<int, 3>& c) { return c[0] > 170 && c[1] > 170 && c[2] > 160; }
    static bool Cloak(const std::array<int, 3>& c) { return c[2] > c[1] + 40 && c[0] > c[1] + 20 && c[2] > 80; }
    static bool Drawn(const std::array<int, 3>& c) { return Sum(c) > 0; }
    static bool Skin(const std::array<int, 3>& c) { return c[1] > 150 && c[1] > c[0] && c[1] > c[2]; }

    //! A model of the final boss's things under the root at (0, 500, 0), as loaded by its actor, clip 0 at its start.
    irr::scene::ISceneNode* PlaceProp(const char* file)
    {
        irr::scene::ISceneNode* node =
            irr::collada::CColladaDatabase::constructScene(file, true, &irr::collada::CColladaDatabase::DefaultFactory);
        if (!node)
            return nullptr;
        smgr->getRootSceneNode()->addChild(node);
        node->drop();
        node->setPosition(vector3df(0, 500, 0));
        if (!node->getAnimators().empty())
        {
            irr::scene::ITimelineController* timeline = (*node->getAnimators().begin())->getTimelineCtrl();
            timeline->setClip(0);
            timeline->jumpTo(timeline->getClipStart(0));
        }
        return node;
    }

    irr::scene::ISceneNode* m_pModel = nullptr;
};

TEST_F(FinalBossModelGLTest, InTheBigLightTheWingsRiseOnBothSidesAndTheHandsOverTheHoodsBrim)
{
    // In flight, the hands hold the reins low beside the goose's back: no skin above the hood's brim (760).
    Pose(0, 0.0f);
    DrawFront();
    for (float x : {-118.0f, 118.0f})
        EXPECT_EQ(Around(x, 820, Skin), 0) << x;
    Pose(19, 0.0f);
    DrawFront();
    // The wings spread some 950 out from the goose's back (385 up), raised: 700 out on both sides their feathers
    // reach well above the back.
    for (float x : {-700.0f, 700.0f})
    {
        SCOPED_TRACE(x);
        float top = -1.0f;
        int feathers = 0;
        for (float y = 0; y <= 1400; y += 10)
            if (Feathers(Front(x, y)))
                ++feathers, top = y;
        EXPECT_GE(feathers, 3);
        EXPECT_GT(top, 550.0f);
    }
    // The rider's violet body shows beside the goose's white neck, on both sides.
    for (float x : {-100.0f, 100.0f})
        EXPECT_GE(Column(x, 500, 680, 20, Cloak), 5) << x;
    // Both hands are raised over the hood's brim.
    for (float x : {-118.0f, 118.0f})
        EXPECT_GE(Around(x, 820, Skin), 5) << x;
}

TEST_F(FinalBossModelGLTest, DyingTheFigureSinksBelowWhereItFlew)
{
    Pose(0, 0.0f);
    DrawFront();
    EXPECT_GE(Column(0, 600, 900, 20, Drawn), 12) << "the rider's body and hood stand over the middle in flight";
    Pose(6, 1.0f);
    DrawFront();
    EXPECT_EQ(Column(0, 760, 900, 20, Drawn), 0) << "sunk and slumped, nothing reaches the hood's height";
}

TEST_F(FinalBossModelGLTest, TheBurntTextureOnTheMaterialsNodeCharsTheGoose)
{
    Pose(0, 0.0f);
    DrawFront();
    const int white = Around(0, 250, Feathers);
    EXPECT_GE(white, 7);
    // The skin under the material's node is drawn with the normal texture.
    irr::scene::ISceneNode* holder = m_pModel->getSceneNodeFromName(CDemoFinalBoss::MATERIAL_NODE);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildren().size(), 1u);
    irr::scene::ISceneNode* skin = *holder->getChildren().begin();
    ASSERT_GT(skin->getMaterialCount(), 0u);
    irr::video::ITexture* normal = skin->getMaterial(0)->getTexture(0);
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(std::string(normal->getName().c_str()).find("enemy_tarvik_alpharef.tga"), std::string::npos);
    irr::video::ITexture* burnt = driver->getTexture(CDemoFinalBoss::BURNT_TEXTURE_FILE);
    ASSERT_NE(burnt, nullptr);
    CActorBase owner;
    owner.ModifyMaterialTexture(m_pModel, CDemoFinalBoss::MATERIAL_NODE, burnt);
    DrawFront();
    // The breast is now drawn dark with soot, yet drawn, not left to the black sky.
    EXPECT_GE(Around(0, 250, [](const std::array<int, 3>& c) { return Drawn(c) && Sum(c) < 3 * 70; }), 8);
    EXPECT_EQ(Around(0, 250, Feathers), 0);
    // The normal texture put back (the script's method 0) whitens it again.
    owner.ModifyMaterialTexture(m_pModel, CDemoFinalBoss::MATERIAL_NODE, normal);
    DrawFront();
    EXPECT_EQ(Around(0, 250, Feathers), white);
}

TEST_F(FinalBossModelGLTest, TheDarkBallAndTheBlackHoleShowTheirFacesAndRingsToTheCamera)
{
    MountFiles(content::CDemoFinalBossProps::getFiles());
    // The ball (radius 60) faces the camera along +z: its dark violet core in the middle, its bright sparks on the
    // ring 66 out.
    irr::scene::ISceneNode* ball = PlaceProp(content::CDemoFinalBossProps::BALL_FILE);
    ASSERT_NE(ball, nullptr);
    DrawFront(irr::video::SColor(255, 255, 255, 255));
    const auto darkViolet = [](const std::array<int, 3>& c) { return c[2] > c[1] + 30 && Sum(c) < 3 * 90; };
    EXPECT_GE(Around(0, 500, darkViolet), 7);
    int sparks = 0;
    for (int k = 0; k < 8; ++k)
    {
        const float a = 2.0f * 3.14159265f * static_cast<float>(k) / 8.0f;
        const std::array<int, 3> c = Front(66.0f * std::cos(a), 500.0f + 66.0f * std::sin(a));
        sparks += c[2] > 200 && c[0] > 150 && c[1] < 170 ? 1 : 0;
    }
    EXPECT_GE(sparks, 6);
    ball->remove();
    // The hole: a black disc of radius 300 over the white sky, its violet rings round it.
    irr::scene::ISceneNode* hole = PlaceProp(content::CDemoFinalBossProps::HOLE_FILE);
    ASSERT_NE(hole, nullptr);
    DrawFront(irr::video::SColor(255, 255, 255, 255));
    EXPECT_EQ(Around(0, 500, [](const std::array<int, 3>& c) { return Sum(c) < 3 * 40; }), 9);
    EXPECT_EQ(Around(0, 500 + 420, [](const std::array<int, 3>& c) { return Sum(c) == 3 * 255; }), 9);
    int ring = 0;
    for (int k = 0; k < 36; ++k)
    {
        const float a = 2.0f * 3.14159265f * static_cast<float>(k) / 36.0f;
        const std::array<int, 3> c = Front(320.0f * std::cos(a), 500.0f + 320.0f * std::sin(a));
        ring += c[2] > c[1] + 60 && c[0] > c[1] + 30 ? 1 : 0;
    }
    EXPECT_GE(ring, 8);
    hole->remove();
}

} // namespace
