// The light puzzle's beam and glow drawn for real on Mesa through the game's engine device with the content
// builder's textures, seen from straight above: each of the beam's two ribbons lies flat for one up vector and shows
// the beam texture's warm yellow down its middle, 80 to either side of the beam and black beyond; the glow shows its
// pale blue centre within its size; a hidden glow draws nothing; the world transform is left as it was.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/actors/CObjectLight.h"
#include "game/actors/CObjectSpot.h"
#include "game/props/tables/LaserTables.h"

#include "tools/content/CDemoLight.h"

#include <cstdlib>
#include <memory>

namespace
{

using irr::core::vector3df;

class CLightBeamGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        MountFiles(content::CDemoLight::getFiles());
        TopCamera(vector3df(0, 0, 0));
    }

    //! One frame: the scene, then the object drawn over a world transform left by a node, which it gives back.
    void DrawOver(IObject& object)
    {
        irr::core::CMatrix4 world;
        world.setTranslation(vector3df(3000, 0, 3000));
        smgr->update(30.0f, false);
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        ASSERT_TRUE(driver->beginScene());
        driver->clearBuffers(3);
        smgr->drawAll();
        driver->setTransform(irr::video::ETS_WORLD, world);
        object.Render();
        EXPECT_EQ(driver->getTransform(irr::video::ETS_WORLD), world);
        driver->endScene();
        glFinish();
    }

    //! Within 24 of a texture colour on each channel.
    static bool Shows(const std::array<int, 3>& c, const std::array<uint8_t, 3>& key)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(c[i] - key[i]) > 24)
                return false;
        return true;
    }
    static bool Black(const std::array<int, 3>& c) { return Sum(c) < 20; }

    //! The beam as the aids set it up: width 80, the beam texture, drawn additively.
    std::unique_ptr<CObjectLight> MakeBeam()
    {
        auto light = std::make_unique<CObjectLight>();
        light->m_pDriver = driver;
        light->m_nWidth = laser_tables::BEAM_WIDTH;
        light->SetMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(laser_tables::BEAM_MATERIAL));
        light->SetTexture(laser_tables::BEAM_TEXTURE);
        light->AddPoint(vector3df(-600, 0, 0));
        light->AddPoint(vector3df(600, 0, 0));
        return light;
    }
};

TEST_F(CLightBeamGLTest, EachRibbonShowsTheBeamColourDownItsMiddle)
{
    // Up (0, 1, 0): the first ribbon lies flat (its side (0, 0, -80)); up (0, 0, 1): the second one does (the first
    // side (0, 80, 0) turned a quarter turn about x). The other ribbon is flattened to nothing to tell them apart.
    for (int ribbon : {1, 2})
    {
        SCOPED_TRACE(ribbon);
        std::unique_ptr<CObjectLight> light = MakeBeam();
        ASSERT_NE(light->m_Material.getTexture(0), nullptr);
        light->CalcRenderMeshBuff(ribbon == 1 ? vector3df(0, 1, 0) : vector3df(0, 0, 1), 0.0f);
        irr::video::S3DVertex* other = ribbon == 1 ? light->m_Vertices2 : light->m_Vertices1;
        for (int i = 0; i < 6; ++i)
            other[i].Pos = vector3df(0, 0, 0);
        DrawOver(*light);
        for (float x : {-500.0f, 0.0f, 500.0f})
        {
            EXPECT_TRUE(Shows(At(x, 0), content::CDemoLight::BEAM_COLOUR)) << x;
            EXPECT_TRUE(Shows(At(x, 20), content::CDemoLight::BEAM_COLOUR)) << x;
        }
        for (const auto& p : {std::make_pair(0.0f, 100.0f), std::make_pair(0.0f, -100.0f),
                              std::make_pair(-700.0f, 0.0f), std::make_pair(700.0f, 0.0f)})
            EXPECT_TRUE(Black(At(p.first, p.second))) << p.first << "," << p.second;
    }
}

TEST_F(CLightBeamGLTest, TheGlowShowsItsColourWithinItsSizeAndNothingWhenHidden)
{
    auto spot = std::make_unique<CObjectSpot>();
    spot->m_pDriver = driver;
    spot->m_nSize = laser_tables::SPOT_SIZE;
    spot->SetMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(laser_tables::BEAM_MATERIAL));
    spot->SetTexture(laser_tables::SPOT_TEXTURE);
    ASSERT_NE(spot->m_Material.getTexture(0), nullptr);
    spot->m_vCenter.set(0, 0, 0);
    spot->m_vNormal.set(0, 1, 0); // facing the camera above: x and z +-130
    spot->CalcMeshBuff();
    spot->m_bVisible = true;
    DrawOver(*spot);
    EXPECT_TRUE(Shows(At(0, 0), content::CDemoLight::SPOT_COLOUR));
    EXPECT_TRUE(Shows(At(30, -30), content::CDemoLight::SPOT_COLOUR));
    for (const auto& p : {std::make_pair(0.0f, 160.0f), std::make_pair(160.0f, 0.0f), std::make_pair(-160.0f, -160.0f)})
        EXPECT_TRUE(Black(At(p.first, p.second))) << p.first << "," << p.second;

    spot->m_bVisible = false;
    DrawOver(*spot);
    EXPECT_TRUE(Black(At(0, 0))) << "hidden, whatever its mesh holds";
}

} // namespace
