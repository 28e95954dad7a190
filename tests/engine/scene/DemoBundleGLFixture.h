// A Mesa GL driver with a scene manager over the shared demo bundle's data.bar (paths kept): the driver opens its
// textures through the same file system, so meshes drawn here show what the bundle holds.
#pragma once

#include "engine/io/CFileSystem.h"
#include "engine/scene/CSceneManager.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/video/GLDriverFixture.h"

#include <string>

namespace gltest
{

class DemoBundleGLFixture : public GLDriverFixture
{
protected:
    void SetUp() override
    {
        GLDriverFixture::SetUp();
        if (HasFatalFailure())
            return;
        fileSystem = irr::io::createFileSystem();
        const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
        ASSERT_TRUE(fileSystem->addZipFileArchive(archive.c_str(), true, false));
        m_driver->drop();
        irr::SIrrlichtCreationParameters params;
        params.DriverType = irr::video::EDT_OGLES1;
        params.WindowSize = irr::core::dimension2d<irr::s32>(Width, Height);
        m_driver =
            static_cast<irr::video::COpenGLESDriver*>(irr::video::createOpenGLES1Driver(params, fileSystem, nullptr));
        ASSERT_NE(m_driver, nullptr);
        smgr = new irr::scene::CSceneManager(m_driver, fileSystem);
    }

    void TearDown() override
    {
        if (smgr)
            smgr->drop();
        if (fileSystem)
            fileSystem->drop();
        GLDriverFixture::TearDown();
    }

    irr::io::IFileSystem* fileSystem = nullptr;
    irr::scene::CSceneManager* smgr = nullptr;
};

} // namespace gltest
