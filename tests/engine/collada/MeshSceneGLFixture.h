// Scene files drawn for real: an engine device on the OpenGL ES driver in the headless GL fixture's framebuffer,
// scene files and textures written by the content builder into a folder of the test's own.
#pragma once

#include "engine/IrrlichtDevice.h"
#include "engine/io/IFileSystem.h"
#include "engine/irrlicht.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"
#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/GLDriverFixture.h"
#include "tests/SharedDemoBundle.h"
#include "tools/content/FileBytes.h"

#include <filesystem>
#include <unistd.h>

namespace irr
{
namespace test
{

class MeshSceneGLFixture : public gltest::GLDriverFixture
{
protected:
    void SetUp() override
    {
        gltest::GLDriverFixture::SetUp();
        if (HasFatalFailure())
            return;
        device = irr::createDevice(video::EDT_OGLES1, core::dimension2d<s32>(Width, Height));
        ASSERT_NE(device, nullptr);
        smgr = device->getSceneManager();
        driver = device->getVideoDriver();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = ::testing::TempDir() + "/meshgl_" + info->name() + "_" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        if (scene)
            scene->drop();
        scene = nullptr;
        if (device)
            device->drop();
        device = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        gltest::GLDriverFixture::TearDown();
    }

    //! Writes a TGA picture into the folder under name.
    void writeTexture(const content::SPixelImage& image, const std::string& name)
    {
        std::string error;
        ASSERT_TRUE(content::CTgaWriter::writeFile(image, content::STgaOptions(), folder + "/" + name, &error))
            << error;
    }

    //! Writes the scene, loads it through the scene manager and adds it to the scene; false when nothing loaded.
    bool load(CBdaeWriter& writer, const std::string& name = "scene.bdae")
    {
        const std::string path = folder + "/" + name;
        std::string error;
        if (!content::writeBytesToFile(writer.build(), path, &error))
            return false;
        scene = smgr->loadColladaScene(path.c_str());
        if (!scene)
            return false;
        smgr->getRootSceneNode()->addChild(scene);
        return true;
    }

    //! Mounts archive of the demo bundle and loads the scene file name from it into the scene; false when any step
    //! fails.
    bool loadFromDemoBundle(const char* archive, const char* name)
    {
        if (!device->getFileSystem()->addZipFileArchive((testsupport::sharedDemoBundle() / archive).c_str()))
            return false;
        scene = smgr->loadColladaScene(name);
        if (!scene)
            return false;
        smgr->getRootSceneNode()->addChild(scene);
        return true;
    }

    //! The pixel at normalised device coordinates (x, y).
    gltest::SPixel at(float x, float y) const
    {
        return pixel(static_cast<int>((x + 1.0f) * 0.5f * Width), static_cast<int>((1.0f - y) * 0.5f * Height));
    }

    //! Turns the bar armature's "jointB" a quarter turn about z (the engine turns clockwise about z for this
    //! quaternion) and animates the scene; false when the joint is missing.
    bool turnSecondJoint()
    {
        scene::ISceneNode* joint = scene ? scene->getSceneNodeFromScopeID("jointB") : nullptr;
        if (!joint)
            return false;
        const f32 half = 0.70710678f;
        joint->setRotation(core::quaternion(0.0f, 0.0f, half, half));
        scene->updateAbsolutePosition(true);
        scene->OnAnimate(1);
        return true;
    }

    //! Turns lighting off on every mesh below node, so colours show as they are.
    static void unlit(scene::ISceneNode* node)
    {
        node->setMaterialFlag(video::EMF_LIGHTING, false);
        for (scene::ISceneNode* child : node->getChildren())
            unlit(child);
    }

    //! One frame over a clear colour: the scene drawn, the frame left in the framebuffer.
    void drawFrame(video::SColor clear = video::SColor(255, 0, 0, 0))
    {
        driver->setClearColor(clear);
        driver->beginScene();
        driver->clearBuffers(3);
        smgr->drawAll();
        driver->endScene();
    }

    CScopedCaptureLogger logger;
    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    video::IVideoDriver* driver = nullptr;
    scene::ISceneNode* scene = nullptr;
    std::string folder;
};

} // namespace test
} // namespace irr
