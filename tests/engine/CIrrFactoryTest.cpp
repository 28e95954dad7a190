/*
 * Checks the factory that supplies a device with its components: that there is one default
 * instance, that a replacement can stand in for it for a while, and that the default builds the
 * stock classes. The components are made by hand in the order of their dependencies, without a
 * device. The last test shows that the null driver asks whichever factory is current for its
 * texture cache.
 */
#include "engine/CIrrFactory.h"
#include "engine/gui/CGUIEnvironment.h"
#include "engine/io/CFileSystem.h"
#include "engine/scene/CSceneManager.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/CTextureManager.h"
#include "tests/engine/DeviceTestDoubles.h"

#include <gtest/gtest.h>

namespace
{

using irr::CIrrFactory;

TEST(CIrrFactoryTest, DefaultFactoryIsMadeOnceAndComesBackAfterAReplacement)
{
    CIrrFactory* first = CIrrFactory::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CIrrFactory::getInstance(), first);

    irr::test::CRecordingFactory replacement;
    {
        // The inner scope ends the replacement before the next check, which must see the same
        // default instance again and not a new one.
        irr::test::CScopedFactory installed(&replacement);
        EXPECT_EQ(CIrrFactory::getInstance(), &replacement);
    }
    EXPECT_EQ(CIrrFactory::getInstance(), first);
}

TEST(CIrrFactoryTest, DefaultFactoryBuildsTheStockComponents)
{
    CIrrFactory* factory = CIrrFactory::getInstance();

    irr::io::IFileSystem* fileSystem = factory->createFileSystem();
    ASSERT_NE(fileSystem, nullptr);
    EXPECT_NE(dynamic_cast<irr::io::CFileSystem*>(fileSystem), nullptr);
    // A count of 1 means that the caller owns the new object and has to drop it, as the end of the
    // test does.
    EXPECT_EQ(fileSystem->getReferenceCount(), 1);

    irr::video::IVideoDriver* driver =
        irr::video::createNullDriver(fileSystem, irr::core::dimension2d<irr::s32>(768, 1024));
    ASSERT_NE(driver, nullptr);

    // Null is accepted for the operator here, and for the cursor control further down.
    irr::gui::IGUIEnvironment* gui = factory->createGUIEnvironment(fileSystem, driver, nullptr);
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->getReferenceCount(), 1);
    EXPECT_EQ(gui->getFileSystem(), fileSystem);
    EXPECT_EQ(gui->getVideoDriver(), driver);

    irr::scene::ISceneManager* smgr = factory->createSceneManager(driver, fileSystem, nullptr, gui);
    ASSERT_NE(smgr, nullptr);
    EXPECT_NE(dynamic_cast<irr::scene::CSceneManager*>(smgr), nullptr);
    EXPECT_EQ(smgr->getReferenceCount(), 1);
    EXPECT_EQ(smgr->getVideoDriver(), driver);

    irr::video::CTextureManager* textures =
        factory->createTextureManager(static_cast<irr::video::CNullDriver*>(driver));
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(textures->getTextureCount(), 0u);
    // The texture cache is handed over to the caller and is deleted directly, unlike the other
    // components, which are dropped.
    delete textures;

    // Released in the reverse order of creation, so users go before the things they use.
    smgr->drop();
    gui->drop();
    driver->drop();
    fileSystem->drop();
}

//! A texture cache that is easy to recognise behind a driver.
class CMarkedTextureManager : public irr::video::CTextureManager
{
public:
    using CTextureManager::CTextureManager;
    // No texture is ever loaded in the test, so 42 can come only from this class.
    irr::u32 getTextureCount() const override { return 42; }
};

TEST(CIrrFactoryTest, NullDriverTakesItsTextureCacheFromTheCurrentFactory)
{
    struct CFactory : irr::test::CRecordingFactory
    {
        irr::video::CTextureManager* createTextureManager(irr::video::CNullDriver* driver) override
        {
            // The override replaces the recording one of the base, so it has to note the call
            // itself.
            calls.push_back("createTextureManager");
            return new CMarkedTextureManager(driver);
        }
    } factory;
    irr::test::CScopedFactory installed(&factory);

    irr::video::IVideoDriver* driver = irr::video::createNullDriver(nullptr, irr::core::dimension2d<irr::s32>(16, 16));
    ASSERT_NE(driver, nullptr);
    // A driver built alone asks for nothing but the cache; file system, GUI and scene manager are
    // not requested.
    EXPECT_EQ(factory.calls, std::vector<std::string>{"createTextureManager"});
    // The driver answers through the cache it was given.
    EXPECT_EQ(driver->getTextureCount(), 42u);
    driver->drop();
}

} // namespace
