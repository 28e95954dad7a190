// The game starting on the real engine device: with an OpenGL ES context current (as the view makes it before the
// game starts), CGame::OnInitialize gets the OpenGL ES driver with the game's material type and mounts the six
// archives of the bundle in their order.
#include "tests/game/flow/GameFixture.h"

#include "tests/SharedDemoBundle.h"

#include "game/system/CIrrDevice.h"

#include "engine/io/CFileSystem.h"
#include "engine/io/CZipReader.h"
#include "engine/video/CCommonGLDriver.h"
#include "engine/video/IVideoDriver.h"

#include "platform/CGLContext.h"
#include "platform/CSurface.h"

namespace
{

class CGameDeviceTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(m_surface.open(true, error)) << error;
        m_context = std::make_unique<platform::CGLContext>(m_surface);
        ASSERT_TRUE(m_context->isValid());
        ASSERT_TRUE(m_context->makeCurrent());
    }

    void TearDown() override
    {
        GameFixture::TearDown(); // the game and its device go first, with their context still current
        m_context.reset();
        m_surface.close();
    }

    platform::CSurface m_surface;
    std::unique_ptr<platform::CGLContext> m_context;
};

} // namespace

TEST_F(CGameDeviceTest, StartsOnTheOpenGLESDriverAndMountsTheSixArchives)
{
    startGame();
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_NE(dynamic_cast<irr::video::CCommonGLDriver*>(driver), nullptr);
    EXPECT_STREQ(driver->getMaterialRendererName(27), "MC_EMT_CONST_COLOR");

    auto* fileSystem = dynamic_cast<irr::io::CFileSystem*>(CIrrDevice::GetFileSystem());
    ASSERT_NE(fileSystem, nullptr);
    ASSERT_EQ(fileSystem->getZipArchiveCount(), 6u);
    const char* const order[] = {"sfx.bar", "sprite.bar", "garvostrings.bar", "data.bar", "data2.bar", "sound.bar"};
    for (irr::u32 i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(order[i]);
        // Every file of the archive, as the tests' own zip reader lists it.
        const std::vector<content::CDemoBundle::SEntry> entries = testsupport::demoBundleEntries(order[i]);
        irr::io::CZipReader* reader = fileSystem->getZipArchive(i);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->existFile("bundle.txt"));
        EXPECT_FALSE(entries.empty());
        for (const content::CDemoBundle::SEntry& entry : entries)
            EXPECT_TRUE(reader->existFile(entry.Name.c_str())) << entry.Name;
    }

    // Frames run through the real driver.
    m_game->OnMainLoop();
    m_game->OnMainLoop();
}
