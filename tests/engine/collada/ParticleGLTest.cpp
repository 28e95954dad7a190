// Particles drawn for real on Mesa: the engine's particle node and a scene-file emitter, additive quads over a
// background, probed where the particles are and where they are not.
#include "engine/collada/CParticleSystemSceneNode.h"
#include "engine/os/Timer.h"
#include "engine/scene/CParticleSystemSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "tests/engine/collada/MeshSceneGLFixture.h"
#include "tests/engine/collada/ParticleSceneBuilders.h"
#include "tests/engine/scene/ParticleTestDoubles.h"

namespace
{

using namespace irr;
using irr::core::vector3df;

bool close(const gltest::SPixel& p, int r, int g, int b)
{
    return gltest::near(p, r, g, b, 6);
}

class ParticleGLTest : public irr::test::MeshSceneGLFixture
{
protected:
    //! Pixels of the frame that differ from the background, and whether all of them lie in the rectangle.
    int litPixels(const video::SColor& background, int x0, int y0, int x1, int y1, bool& allInside) const
    {
        const std::vector<unsigned char> rgba = allPixels();
        int lit = 0;
        allInside = true;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                const unsigned char* p = &rgba[(static_cast<size_t>(Height - 1 - y) * Width + x) * 4];
                const bool same = std::abs(p[0] - static_cast<int>(background.getRed())) <= 3 &&
                                  std::abs(p[1] - static_cast<int>(background.getGreen())) <= 3 &&
                                  std::abs(p[2] - static_cast<int>(background.getBlue())) <= 3;
                if (same)
                    continue;
                ++lit;
                allInside = allInside && x >= x0 && x <= x1 && y >= y0 && y <= y1;
            }
        return lit;
    }
};

TEST_F(ParticleGLTest, EngineNodeDrawsAdditiveQuadsWhereItsParticlesAre)
{
    scene::ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, vector3df(0.0f, 0.0f, -100.0f), vector3df(0.0f, 0.0f, 0.0f));
    camera->setAspectRatio(static_cast<f32>(Width) / static_cast<f32>(Height));
    auto* node = static_cast<scene::CParticleSystemSceneNode*>(smgr->addParticleSystemSceneNode(false));
    video::SMaterial* material = node->getMaterial(0);
    material->setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    material->setFlag(video::EMF_LIGHTING, false);
    material->setFlag(video::EMF_ZWRITE_ENABLE, false);
    node->setParticleSize(core::dimension2d<f32>(20.0f, 20.0f));
    auto* emitter = new irr::test::CScriptedEmitter();
    node->setEmitter(emitter);
    node->doParticleSystem(1000);
    scene::SParticle p;
    p.endTime = 100000;
    p.color = video::SColor(255, 96, 48, 0);
    emitter->queued.push_back(p);
    node->doParticleSystem(1001);
    ASSERT_EQ(node->getNumberOfParticles(), 1u);

    drawFrame(video::SColor(255, 0, 0, 100));
    EXPECT_TRUE(close(pixel(Width / 2, Height / 2), 96, 48, 100)) << gltest::describe(pixel(Width / 2, Height / 2));
    EXPECT_TRUE(close(pixel(2, 2), 0, 0, 100)) << gltest::describe(pixel(2, 2));
    // The quad is 20 units wide at a distance of 100: well inside the middle half of the screen.
    bool inside = false;
    EXPECT_GT(litPixels(video::SColor(255, 0, 0, 100), Width / 4, Height / 4, Width * 3 / 4, Height * 3 / 4, inside),
              20);
    EXPECT_TRUE(inside);
    emitter->drop();
}

TEST_F(ParticleGLTest, SceneFileEmitterDrawsItsParticlesInThePlaceOfItsDomain)
{
    irr::test::SParticleScene file = irr::test::particleScene(false);
    file.Particles.Emitters[0].Speed = 0.0f;
    file.Particles.Emitters[0].TargetSize = 0.6f;
    file.Particles.Emitters[0].BirthRate = 200.0f;
    file.Particles.Emitters[0].MaxParticles = 200;
    file.Particles.Emitters[0].Life = 100.0f;
    // A box 2 wide and high, 0.2 deep.
    file.Particles.Emitters[0].Shape = {0.2f, 2.0f, 2.0f};
    file.Writer.Effects[0].Diffuse.Color = {{80, 40, 20, 255}};
    const std::string path = folder + "/particles.bdae";
    std::string error;
    ASSERT_TRUE(content::writeBytesToFile(file.build(), path, &error)) << error;
    scene = smgr->loadColladaScene(path.c_str());
    ASSERT_NE(scene, nullptr);
    smgr->getRootSceneNode()->addChild(scene);
    unlit(scene);
    scene::ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, vector3df(0.0f, 0.0f, -10.0f), vector3df(0.0f, 0.0f, 0.0f));
    camera->setAspectRatio(static_cast<f32>(Width) / static_cast<f32>(Height));
    scene->OnAnimate(1000);
    auto* node = static_cast<collada::CParticleSystemSceneNode*>(
        scene->getSceneNodeFromType(scene::ESNT_COLLADA_PARTICLE_SYSTEM));
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getParticleCount(), 200u);

    drawFrame(video::SColor(255, 0, 0, 100));
    // Where the quads overlap the colour adds up; the background shows around the box.
    bool inside = false;
    const int lit =
        litPixels(video::SColor(255, 0, 0, 100), Width / 4, Height / 4, Width * 3 / 4, Height * 3 / 4, inside);
    EXPECT_GT(lit, 100);
    EXPECT_TRUE(inside);
    const gltest::SPixel centre = pixel(Width / 2, Height / 2);
    EXPECT_GE(centre.r, 80) << gltest::describe(centre);
    EXPECT_GE(centre.b, 100) << gltest::describe(centre);
    EXPECT_TRUE(close(pixel(2, 2), 0, 0, 100)) << gltest::describe(pixel(2, 2));
}

} // namespace
