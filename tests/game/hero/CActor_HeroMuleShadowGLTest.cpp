// The companion's blob shadow drawn for real on Mesa, seen from straight above on a light clear colour: round its
// feet while it stands, smaller the higher the jump carries its body, and gone (not mirrored) past 2000.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/hero/MuleStage.h"

#include "tools/content/CDemoMule.h"

#include "engine/scene/ISceneNode.h"

using namespace mule_test;

namespace
{
class CMuleShadowGLTest : public GameSceneGLFixture
{
protected:
    //! Probes at the feet and 70 and 130 out, with the skin hidden, over a white clear colour.
    std::vector<std::array<int, 3>> Probe(CTestMule* mule)
    {
        const vector3df at = mule->m_vPos;
        TopCamera(at);
        DrawFrame(irr::video::SColor(255, 255, 255, 255));
        return {At(at.X, at.Z), At(at.X + 70.0f, at.Z), At(at.X, at.Z + 70.0f), At(at.X + 130.0f, at.Z)};
    }
};
} // namespace

TEST_F(CMuleShadowGLTest, TheBlobShadowShrinksWithTheJump)
{
    MountFiles({content::CDemoMule::getFiles()});
    SMuleStageOptions o;
    o.ContentBank = true;
    o.SceneManager = smgr;
    CMuleStage stage(o);
    CTestMule* mule = stage.mule;
    ASSERT_NE(mule->m_pSceneNode, nullptr);
    ASSERT_NE(mule->m_pShadowNode, nullptr);
    mule->m_pSceneNode->setVisible(false);
    const int white = 3 * 255;

    // Standing: the shadow (radius 160) darkens the feet and 70 out, a little at 130.
    mule->UpdateRotateAndPosition();
    const std::vector<std::array<int, 3>> standing = Probe(mule);
    for (size_t i : {0u, 1u, 2u})
        EXPECT_LT(Sum(standing[i]), white * 9 / 10) << i;
    // In the air 1000 above the ground: radius 80, so 70 out is still darkened, 130 out is clear.
    mule->m_nState = HERO_STATE_JUMP;
    mule->m_fBodyY = mule->m_vPos.Y + 1000.0f;
    mule->UpdateRotateAndPosition();
    const std::vector<std::array<int, 3>> high = Probe(mule);
    EXPECT_LT(Sum(high[0]), white * 9 / 10);
    EXPECT_GT(Sum(high[1]), Sum(standing[1])) << "lighter as it shrinks";
    EXPECT_EQ(Sum(high[3]), white);
    // Past 2000 above: nothing at all, not a mirrored shadow.
    for (float h : {2000.0f, 3000.0f})
    {
        SCOPED_TRACE(h);
        mule->m_fBodyY = mule->m_vPos.Y + h;
        mule->UpdateRotateAndPosition();
        for (const std::array<int, 3>& c : Probe(mule))
            EXPECT_EQ(Sum(c), white);
    }
    // A real jump: the shadow at the top of the arc is smaller than on the ground and larger than at 1000.
    mule->m_nState = HERO_STATE_RUN;
    mule->m_fBodyY = mule->m_vPos.Y;
    stage.Frames(3);
    stage.Frame({KEY_JUMP});
    float top = 0.0f;
    for (int i = 0; i < 40 && mule->m_fVSpeed > 0.0f; ++i)
    {
        stage.Frame();
        top = mule->m_fBodyY - mule->m_vPos.Y;
    }
    ASSERT_GT(top, 100.0f);
    ASSERT_LT(top, 1000.0f);
    mule->m_pSceneNode->setVisible(false);
    const float scale = mule->m_pShadowNode->getScale().X;
    EXPECT_NEAR(scale, 1.6f * (1.0f - top / 2000.0f), 1e-4f);
    const std::vector<std::array<int, 3>> arc = Probe(mule);
    EXPECT_LT(Sum(arc[0]), white * 9 / 10);
    EXPECT_GE(Sum(arc[1]), Sum(standing[1]));
    EXPECT_LE(Sum(arc[1]), Sum(high[1]));
}
