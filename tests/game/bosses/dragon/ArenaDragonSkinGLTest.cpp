// The dragon's skin drawn for real on Mesa, seen from straight above and posed by its clip files as the dragon poses
// it (the skin under the root, one clip file's animator added): spread in flight its wings cover the ground beside the
// chest on either side, folded back at rest they do not; its scales show their key colour over the body either way.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include "tools/content/CDemoDragon.h"

#include <cmath>

namespace
{

using content::CDemoDragon;

class ArenaDragonSkinGLTest : public GameSceneGLFixture
{
protected:
    //! The skin under the root with animation n's animator, at the start of its clip, drawn over white.
    void DrawPosed(int n)
    {
        irr::scene::ISceneNode* skin = smgr->loadColladaScene(CDemoDragon::SKIN_FILE);
        ASSERT_NE(skin, nullptr);
        smgr->getRootSceneNode()->addChild(skin);
        skin->drop();
        irr::collada::CSceneNodeAnimator* animator = irr::collada::CColladaDatabase::constructAnimator(
            CDemoDragon::clipFile(n).c_str(), &irr::collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(animator, nullptr);
        skin->addAnimator(animator);
        irr::scene::ITimelineController* timeline = animator->getTimelineCtrl();
        timeline->setClip(0);
        timeline->setLoop(false);
        timeline->jumpTo(timeline->getClipStart(0));
        smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
        TopCamera(irr::core::vector3df(0, 0, 0));
        DrawFrame(irr::video::SColor(255, 255, 255, 255));
        m_pSkin = skin;
        m_pAnimator = animator;
    }
    void TearDown() override
    {
        if (m_pSkin && m_pAnimator)
        {
            m_pAnimator->forceUnbindAll();
            m_pSkin->removeAnimator(m_pAnimator);
            m_pAnimator->drop();
            m_pSkin->remove();
        }
        GameSceneGLFixture::TearDown();
    }
    //! Of the 25 probes in a square of half side 40 about (x, z), how many show the scales' colour in some light.
    int KeyAround(float x, float z)
    {
        int key = 0;
        for (float dx = -40; dx <= 40; dx += 20)
            for (float dz = -40; dz <= 40; dz += 20)
            {
                const std::array<int, 3> c = At(x + dx, z + dz);
                const float lc = std::sqrt(float(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
                const float lk = std::sqrt(float(CDemoDragon::KEY[0] * CDemoDragon::KEY[0] +
                                                 CDemoDragon::KEY[1] * CDemoDragon::KEY[1] +
                                                 CDemoDragon::KEY[2] * CDemoDragon::KEY[2]));
                float d = 0.0f;
                for (int i = 0; i < 3; ++i)
                    d += (c[i] / lc - CDemoDragon::KEY[i] / lk) * (c[i] / lc - CDemoDragon::KEY[i] / lk);
                key += lc > 40.0f && d < 0.01f ? 1 : 0;
            }
        return key;
    }

    irr::scene::ISceneNode* m_pSkin = nullptr;
    irr::collada::CSceneNodeAnimator* m_pAnimator = nullptr;
};

TEST_F(ArenaDragonSkinGLTest, InFlightTheSpreadWingsCoverTheGroundBesideTheChestOnBothSides)
{
    MountFiles(CDemoDragon::getFiles());
    DrawPosed(16);
    // The membranes reach from the shoulders (x 260) some 760 out at the beat's top and lie between z -220 and
    // 300: at 650 out, beside the chest, on both sides. (The picture shows x -768 to 768, z -1024 to 1024.)
    EXPECT_EQ(KeyAround(-650, 200), 25);
    EXPECT_EQ(KeyAround(650, 200), 25);
    // The chest between them, beside the ridge of spikes.
    EXPECT_EQ(KeyAround(150, 300), 25);
}

TEST_F(ArenaDragonSkinGLTest, AtRestTheFoldedWingsLeaveTheGroundBesideTheBodyBare)
{
    MountFiles(CDemoDragon::getFiles());
    DrawPosed(0);
    // Swept back along the flanks behind the shoulders, the wings leave the ground 650 out beside the chest
    // white.
    for (float x : {-650.0f, 650.0f})
        for (float dx = -40; dx <= 40; dx += 20)
            for (float dz = -40; dz <= 40; dz += 20)
                EXPECT_EQ(Sum(At(x + dx, 200 + dz)), 3 * 255) << x + dx << " " << 200 + dz;
    EXPECT_EQ(KeyAround(150, 300), 25);
}

} // namespace
