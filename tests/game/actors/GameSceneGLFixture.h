// Scenes drawn for real through the game's own engine device (OpenGL ES 1.1 on Mesa, headless, 768 x 1024,
// unturned), with the content builder's hero, hero models, clips, enemies and demo stage mounted as the game mounts
// data.bar, seen from straight above through an orthographic camera of two units a pixel.
#pragma once

#include "tests/game/level/ArchiveMount.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/system/CIrrDevice.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoBarrels.h"
#include "tools/content/CDemoAnimations.h"
#include "tools/content/CDemoEnemyModels.h"
#include "tools/content/CDemoHeroBank.h"
#include "tools/content/CDemoHeroModels.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameSceneGLFixture : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 768;
    static constexpr int HEIGHT = 1024;

    void SetUp() override
    {
        ASSERT_TRUE(m_Screen.open(WIDTH, HEIGHT, false));
        // The game makes its own driver on the current context.
        m_Screen.driver->drop();
        m_Screen.driver = nullptr;
        m_pIrr = std::make_unique<CIrrDevice>();
        driver = CIrrDevice::GetVideoDriver();
        smgr = CIrrDevice::GetSceneManager();
        ASSERT_NE(driver, nullptr);
        ASSERT_NE(smgr, nullptr);
        m_pIrr->SetOrientation(0);
        content::CZipWriter zip(true);
        for (const auto& files : {content::CDemoActors::getFiles(), content::CDemoHeroModels::getFiles(),
                                  content::CDemoHeroBank::getFiles(), content::CDemoAnimations::getFiles(),
                                  content::CDemoEnemyModels::getFiles(), content::CDemoBarrels::getFiles()})
            for (const auto& f : files)
                ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED)) << f.first;
        std::string error;
        ASSERT_TRUE(content::CDemoStage::addTo(zip, &error)) << error;
        MountArchive(CIrrDevice::GetFileSystem(), m_Archives, zip);
    }

    void TearDown() override
    {
        m_pIrr.reset();
        m_Screen.close();
    }

    //! The content builder's files mounted as one more archive, as the game mounts its archives.
    void MountFiles(std::initializer_list<std::vector<std::pair<std::string, std::vector<uint8_t>>>> lists)
    {
        content::CZipWriter zip(true);
        for (const auto& files : lists)
            for (const auto& f : files)
                ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED)) << f.first;
        MountArchive(CIrrDevice::GetFileSystem(), m_Archives, zip);
    }

    //! A mounted file's bytes (empty when missing).
    static std::vector<uint8_t> ReadMounted(const char* name)
    {
        std::vector<uint8_t> bytes;
        irr::io::IReadFile* file = CIrrDevice::GetFileSystem()->createAndOpenFile(name);
        if (!file)
            return bytes;
        bytes.resize(static_cast<size_t>(file->getSize()));
        file->read(bytes.data(), static_cast<irr::u32>(bytes.size()));
        file->drop();
        return bytes;
    }

    //! The active camera: 3000 above centre looking straight down, +z up the picture and (the engine's axes being
    //! left-handed) +x to the left.
    void TopCamera(const irr::core::vector3df& centre)
    {
        irr::scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, centre + irr::core::vector3df(0, 3000, 0), centre);
        camera->setUpVector(irr::core::vector3df(0, 0, 1));
        irr::core::CMatrix4 ortho;
        ortho.buildProjectionMatrixOrthoLH(WIDTH * 2.0f, HEIGHT * 2.0f, 10.0f, 6000.0f);
        camera->setProjectionMatrix(ortho, true);
        smgr->setActiveCamera(camera);
        m_Centre = centre;
    }

    //! One frame of the scene over clear, finished: the scene animated by 30 ms as play does, then drawn.
    void DrawFrame(irr::video::SColor clear = irr::video::SColor(255, 0, 0, 0))
    {
        smgr->update(30.0f, false);
        driver->setClearColor(clear);
        driver->beginScene();
        driver->clearBuffers(3);
        smgr->drawAll();
        driver->endScene();
        glFinish();
    }

    //! The pixel (red, green, blue) seen above world point (x, z).
    std::array<int, 3> At(float x, float z) const
    {
        const int column = WIDTH / 2 - static_cast<int>((x - m_Centre.X) / 2.0f);
        const int rowFromTop = HEIGHT / 2 - static_cast<int>((z - m_Centre.Z) / 2.0f);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(column, HEIGHT - 1 - rowFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static int Sum(const std::array<int, 3>& c) { return c[0] + c[1] + c[2]; }

    //! Content builder files (name, bytes) mounted beside the others, as the game mounts an archive of them.
    void MountFiles(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files)
    {
        content::CZipWriter zip(true);
        for (const auto& f : files)
            ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED)) << f.first;
        MountArchive(CIrrDevice::GetFileSystem(), m_Archives, zip);
    }

    benchgl::SHeadlessScreen m_Screen;
    std::unique_ptr<CIrrDevice> m_pIrr;
    irr::video::IVideoDriver* driver = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
    std::vector<std::vector<uint8_t>> m_Archives;
    irr::core::vector3df m_Centre;
};
