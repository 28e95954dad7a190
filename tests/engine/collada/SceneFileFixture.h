// A null-driver device with its scene-file cache, a folder of its own for scene files written by the content
// builder, and a logger that keeps what the engine says.
#pragma once

#include "engine/CIrrDeviceStub.h"
#include "engine/CIrrFactory.h"
#include "engine/collada/CResFileManager.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/CTextureManager.h"
#include "tests/engine/DeviceTestDoubles.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tests/engine/video/VideoTestDoubles.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/FileBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace irr
{
namespace test
{

//! The null driver makes no textures; this cache makes a small one for every image file it opens, so that the
//! scene file's look-ups can be seen.
class CFileTextureManager : public video::CTextureManager
{
public:
    using video::CTextureManager::CTextureManager;
    video::ITexture* loadTextureFromFile(io::IReadFile* file, const c8* name, bool flag) override
    {
        (void)flag;
        if (!file || file->getSize() <= 0)
            return nullptr;
        return new videotest::CTestTexture(name ? name : file->getFileName(), core::dimension2d<s32>(2, 2),
                                           video::ECF_A8R8G8B8);
    }
};

class CFileTextureFactory : public CIrrFactory
{
public:
    video::CTextureManager* createTextureManager(video::CNullDriver* driver) override
    {
        return new CFileTextureManager(driver);
    }
};

class SceneFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = irr::createDevice(video::EDT_NULL);
        ASSERT_NE(device, nullptr);
        cache = static_cast<CIrrDeviceStub*>(device)->getResFileManager();
        smgr = device->getSceneManager();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = ::testing::TempDir() + "/scenefile_" + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(::getpid());
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        if (device)
            device->drop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    //! Writes the scene to name in the test's folder; returns the path.
    std::string writeScene(content::CBdaeWriter& writer, const std::string& name)
    {
        return writeBytes(writer.build(), name);
    }

    std::string writeBytes(const std::vector<u8>& bytes, const std::string& name)
    {
        const std::string path = folder + "/" + name;
        std::string error;
        EXPECT_TRUE(content::writeBytesToFile(bytes, path, &error)) << error;
        return path;
    }

    //! A read file over a copy of bytes that the file owns; one reference for the caller.
    io::IReadFile* memoryFile(const std::vector<u8>& bytes, const char* name)
    {
        u8* copy = new u8[bytes.size() ? bytes.size() : 1];
        if (!bytes.empty())
            std::memcpy(copy, bytes.data(), bytes.size());
        return device->getFileSystem()->createMemoryReadFile(copy, static_cast<s32>(bytes.size()), name, true);
    }

    //! Whether a message containing part was logged at level.
    bool logged(const std::string& part, ELOG_LEVEL level) const
    {
        for (const auto& entry : logger->entries)
            if (entry.level == level &&
                (entry.text.find(part) != std::string::npos || entry.hint.find(part) != std::string::npos))
                return true;
        return false;
    }

    //! Error lines that name file.
    size_t errorsNaming(const std::string& file) const
    {
        size_t count = 0;
        for (const auto& entry : logger->entries)
            if (entry.level == ELL_ERROR &&
                (entry.hint.find(file) != std::string::npos || entry.text.find(file) != std::string::npos))
                ++count;
        return count;
    }

    CScopedCaptureLogger logger;
    CFileTextureFactory factory;
    CScopedFactory scopedFactory{&factory};
    IrrlichtDevice* device = nullptr;
    collada::CResFileManager* cache = nullptr;
    scene::ISceneManager* smgr = nullptr;
    std::string folder;
};

} // namespace test
} // namespace irr
