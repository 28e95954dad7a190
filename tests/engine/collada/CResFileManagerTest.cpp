/*
 * Exercises the resource file cache through reference counts and lookups. Each fixture test gets
 * its own manager without a device, adds files to it and reads the counts to see who owns what;
 * the teardown then releases the manager and checks that the process-wide instance is gone. Adding
 * a file hands its first reference to the cache, so a raw pointer stays valid just as long as the
 * cache or an extra grab holds it. The last test leaves the fixture aside and takes the cache from
 * a null-driver device, where keys are resolved paths and the device's release takes the cache
 * with it.
 */
#include "engine/collada/CResFile.h"
#include "engine/collada/CResFileManager.h"
#include "engine/irrlicht.h"
#include "engine/CIrrDeviceStub.h"
#include "tests/engine/os/CCaptureLogger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

using irr::collada::CResFile;
using irr::collada::CResFileManager;

// A manager without a device keys files by their names as given.
class ResFileManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A test that releases the manager itself must set the pointer to null, or this would drop
        // it a second time.
        if (manager)
            manager->drop();
        EXPECT_EQ(CResFileManager::getInstance(), nullptr);
    }

    //! A new file cached under name; the cache holds the only reference.
    CResFile* cache(const char* name)
    {
        // The count of 1 from construction passes to the cache in add, so callers must not drop
        // the returned pointer unless they grab it first.
        auto* file = new CResFile(name);
        EXPECT_TRUE(manager->add(file));
        return file;
    }

    CResFileManager* manager = new CResFileManager(nullptr);
};

TEST_F(ResFileManagerTest, StartsEmptyAsTheProcessWideInstance)
{
    EXPECT_EQ(manager->getReferenceCount(), 1);
    EXPECT_EQ(CResFileManager::getInstance(), manager);
    EXPECT_EQ(manager->getDevice(), nullptr);
    EXPECT_TRUE(manager->getAutoUnload());
    EXPECT_EQ(manager->getFileCount(), 0u);
    EXPECT_EQ(manager->find("Stage/Stage1/scene.bdae"), nullptr);
}

TEST_F(ResFileManagerTest, FilesAreFoundByTheirKey)
{
    CResFile* b = cache("b.bdae");
    CResFile* a = cache("a.bdae");
    CResFile* c = cache("c.bdae");
    EXPECT_EQ(manager->getFileCount(), 3u);
    EXPECT_EQ(manager->find("a.bdae"), a);
    EXPECT_EQ(manager->find("b.bdae"), b);
    EXPECT_EQ(manager->find("c.bdae"), c);
    // Keys are case-sensitive.
    EXPECT_EQ(manager->find("A.bdae"), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1);
}

TEST_F(ResFileManagerTest, TakenKeyRefusesASecondFile)
{
    CResFile* first = cache("scene.bdae");
    auto* second = new CResFile("scene.bdae");
    EXPECT_FALSE(manager->add(second));
    EXPECT_FALSE(manager->add(nullptr));
    EXPECT_EQ(manager->find("scene.bdae"), first);
    // A refused file stays with the caller, so its one reference is released here.
    second->drop();
}

TEST_F(ResFileManagerTest, UnloadAnswersByWhoElseHoldsTheFile)
{
    EXPECT_EQ(manager->unload("missing.bdae", false), CResFileManager::EUR_NOT_CACHED);

    CResFile* shared = cache("shared.bdae");
    // The second reference stands for another user of the file and takes the count to 2, which is
    // what an unforced unload refuses to break.
    shared->grab();
    EXPECT_EQ(manager->unload("shared.bdae", false), CResFileManager::EUR_STILL_IN_USE);
    EXPECT_EQ(manager->find("shared.bdae"), shared);
    EXPECT_EQ(shared->getReferenceCount(), 2);

    EXPECT_EQ(manager->unload("shared.bdae", true), CResFileManager::EUR_FORCED);
    EXPECT_EQ(manager->find("shared.bdae"), nullptr);
    EXPECT_EQ(shared->getReferenceCount(), 1); // lives on with its other holder
    shared->drop();

    // The returned pointer is ignored because the unload below destroys the file.
    cache("alone.bdae");
    EXPECT_EQ(manager->unload("alone.bdae", false), CResFileManager::EUR_RELEASED);
    EXPECT_EQ(manager->getFileCount(), 0u);
}

TEST_F(ResFileManagerTest, LastReferenceDropsEveryCachedFile)
{
    CResFile* a = cache("a.bdae");
    CResFile* b = cache("b.bdae");
    // The extra references keep both files alive after the manager is gone, so their counts can
    // still be read.
    a->grab();
    b->grab();
    manager->grab();
    manager->drop();
    EXPECT_EQ(a->getReferenceCount(), 2); // a reference less is not the last

    manager->drop();
    // Tells TearDown that the manager is already released.
    manager = nullptr;
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(b->getReferenceCount(), 1);
    a->drop();
    b->drop();
}

TEST_F(ResFileManagerTest, NewestManagerIsTheInstanceUntilItGoes)
{
    auto* second = new CResFileManager(nullptr);
    EXPECT_EQ(CResFileManager::getInstance(), second);
    // The fixture's first manager is still alive at this point, yet it does not become the
    // instance again; the pointer is cleared, not handed back.
    second->drop();
    // The instance never points at a released cache.
    EXPECT_EQ(CResFileManager::getInstance(), nullptr);
}

TEST(ResFileManagerDeviceTest, DeviceOwnsOneCacheKeyedByAbsolutePath)
{
    irr::test::CScopedCaptureLogger logger;
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    ASSERT_NE(device, nullptr);
    CResFileManager* manager = static_cast<irr::CIrrDeviceStub*>(device)->getResFileManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(CResFileManager::getInstance(), manager);
    EXPECT_EQ(manager->getDevice(), device);
    EXPECT_EQ(manager->getReferenceCount(), 1);

    // A file on disk is keyed by its resolved path, so two spellings find one entry.
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/resfile_key_test.bdae";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    const irr::core::stringc key = manager->getKey(path.c_str());
    // The file is built with the resolved key, not the raw path, so that later lookups through any
    // spelling meet the same string.
    auto* file = new CResFile(key.c_str());
    ASSERT_TRUE(manager->add(file));
    EXPECT_EQ(manager->find((dir + "/./resfile_key_test.bdae").c_str()), file);

    // With this grab the count is 2; dropping the device releases the cache's share and leaves 1.
    file->grab();
    device->drop();
    EXPECT_EQ(file->getReferenceCount(), 1);
    EXPECT_EQ(CResFileManager::getInstance(), nullptr);
    file->drop();
    std::remove(path.c_str());
}

} // namespace
