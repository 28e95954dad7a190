// The scene-file cache over files written by the content builder: loading once, versions, damaged files,
// in-place blocks and the textures that a file's images name.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CImage.h"
#include "engine/collada/CResFile.h"
#include "engine/collada/SCollada.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"
#include "tests/engine/collada/SceneFileFixture.h"
#include "tools/content/CTgaWriter.h"

namespace
{

using irr::collada::CColladaDatabase;
using irr::collada::CResFile;
using irr::collada::CResFileManager;
using irr::test::makeNode;

// Exercises the scene-file cache by writing files, or wrapping their bytes as open files in
// memory, and asking the cache for them. A block is first checked for being a scene file, then for
// its version, then prepared, and then the textures of its images are fetched; the tests stop this
// path at different points and tell from the log and the file count how far it got. The cache,
// device and logger come from the base fixture. Pointers returned by the cache are borrowed from
// it.
class ResFileLoadTest : public irr::test::SceneFileFixture
{
protected:
    // The version setting is static, so it outlives the fixture. Without the reset, the strict
    // check set by one test would make later tests with other versions fail.
    void TearDown() override
    {
        CColladaDatabase::VersionCheckBehavior = 0;
        SceneFileFixture::TearDown();
    }

    // The default version is the one the loader expects, so files written without a version pass
    // the check without a warning.
    std::string writeSimpleScene(const std::string& name, const std::string& version = "0,0,0,324")
    {
        content::CBdaeWriter writer;
        writer.Version = version;
        writer.VisualScenes.push_back({"vs", "Scene", {makeNode("a")}});
        return writeScene(writer, name);
    }

    size_t countLogged(irr::ELOG_LEVEL level) const
    {
        size_t n = 0;
        for (const auto& entry : logger->entries)
            n += entry.level == level;
        return n;
    }
};

TEST_F(ResFileLoadTest, GetByNameLoadsOnce)
{
    const std::string path = writeSimpleScene("once.bdae");
    // Neither a lookup with false nor load with true brings the file in, although it exists on
    // disk: both give null and the count stays 0. The load happens at the get with true below.
    EXPECT_EQ(cache->get(path.c_str(), false), nullptr);
    EXPECT_EQ(cache->getFileCount(), 0u);
    EXPECT_EQ(cache->load(path.c_str(), true), nullptr);
    EXPECT_EQ(cache->getFileCount(), 0u);

    CResFile* file = cache->get(path.c_str(), true);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isValid());
    EXPECT_FALSE(file->isInPlace());
    EXPECT_EQ(file->getRoot()->Prepared, 1);
    EXPECT_EQ(cache->get(path.c_str(), true), file);
    EXPECT_EQ(cache->get(path.c_str(), false), file);
    EXPECT_EQ(cache->getFileCount(), 1u);
    // The single reference is the cache's own. Three calls to get have returned this file without
    // adding one, so a caller that wants to keep it beyond the cache entry needs its own.
    EXPECT_EQ(file->getReferenceCount(), 1);
    EXPECT_TRUE(cache->getAutoUnload());
}

TEST_F(ResFileLoadTest, NamesRelativeToAFileAreLookedUpBesideIt)
{
    // The subfolder has to exist before the scene file can be written into it.
    std::filesystem::create_directories(folder + "/stage");
    CResFile* base = cache->get(writeSimpleScene("stage/scene.bdae").c_str(), true);
    ASSERT_NE(base, nullptr);
    writeSimpleScene("stage/props.bdae");
    const std::string before = device->getFileSystem()->getWorkingDirectory();

    CResFile* props = cache->get(base, "props.bdae", true);
    ASSERT_NE(props, nullptr);
    // Entries are stored under the key made from the full path, so the relative request ends up
    // with the same name as a direct request for that path would.
    EXPECT_EQ(props->getName(), cache->getKey((folder + "/stage/props.bdae").c_str()));
    // The working directory is back where it was.
    EXPECT_EQ(std::string(device->getFileSystem()->getWorkingDirectory()), before);
    // The base file is itself found by its bare name when looked up beside itself. Without a base
    // the bare name "props.bdae" finds nothing, although that file is in the cache.
    EXPECT_EQ(cache->get(base, "scene.bdae", false), base);
    EXPECT_EQ(cache->get("props.bdae", false), nullptr);
}

TEST_F(ResFileLoadTest, MissingFileLogsThreeLines)
{
    const std::string path = folder + "/missing.bdae";
    EXPECT_EQ(cache->get(path.c_str(), true), nullptr);
    // The three lines are counted from the end, as the log may already hold entries from setting
    // up the fixture.
    ASSERT_GE(logger->entries.size(), 3u);
    const size_t n = logger->entries.size();
    EXPECT_EQ(logger->entries[n - 3].text, "- Error - File not found   -");
    EXPECT_EQ(logger->entries[n - 2].text, path);
    EXPECT_EQ(logger->entries[n - 1].text, "----------------------------");
    EXPECT_EQ(logger->entries[n - 1].level, irr::ELL_ERROR);
    EXPECT_EQ(cache->getFileCount(), 0u);
}

TEST_F(ResFileLoadTest, OtherVersionLoadsAfterWarningsByDefault)
{
    const std::string path = writeSimpleScene("old.bdae", "0,0,0,300");
    // Writing the file and setting up may have logged something, and the count of 7 below has to
    // cover this load alone.
    logger->entries.clear();
    CResFile* file = cache->get(path.c_str(), true);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(countLogged(irr::ELL_WARNING), 7u);
    EXPECT_TRUE(logged("- Error - Collada binary version check failed -----", irr::ELL_WARNING));
    EXPECT_TRUE(logged("0,0,0,300", irr::ELL_WARNING));
    EXPECT_TRUE(logged("- The file will be loaded\t\t\t\t\t\t\t -", irr::ELL_WARNING));
    // The text of the first line says "Error", but its level is a warning. With the default
    // setting none of the lines is logged as an error, since the file does load.
    EXPECT_EQ(countLogged(irr::ELL_ERROR), 0u);
}

TEST_F(ResFileLoadTest, StrictVersionCheckRefusesTheFile)
{
    // Value 1 turns a version mismatch from a warning into a refusal: the file is not cached and
    // the same kind of message is logged as an error.
    CColladaDatabase::setVersionCheckBehavior(1);
    // Here the first component differs and the last is the expected 324, so a check of the last
    // number alone would let the file through.
    const std::string path = writeSimpleScene("old.bdae", "1,0,0,324");
    EXPECT_EQ(cache->get(path.c_str(), true), nullptr);
    EXPECT_EQ(cache->getFileCount(), 0u);
    EXPECT_TRUE(logged("- The file won't be loaded\t\t\t\t\t\t\t -", irr::ELL_ERROR));
    EXPECT_TRUE(logged("------------------------------------------------------", irr::ELL_ERROR));

    // The expected version passes the strict check.
    EXPECT_NE(cache->get(writeSimpleScene("new.bdae").c_str(), true), nullptr);
}

// A block that is not a scene file never reaches the version check, which would read its records.
TEST_F(ResFileLoadTest, DamagedFilesAreRefusedBeforePreparation)
{
    content::CBdaeWriter writer;
    // A version that cannot match serves as a tripwire: had a damaged file reached the version
    // check, its warning would be in the log.
    writer.Version = "9,9,9,9";
    writer.VisualScenes.push_back({"vs", "Scene", {makeNode("a")}});
    const std::vector<irr::u8> good = writer.build();

    std::vector<irr::u8> badMagic = good;
    badMagic[0] = 'X';
    std::vector<irr::u8> lyingCount = good;
    // One byte of a count is raised to 0x7F, which makes it claim far more entries than the file
    // has room for. A loader that trusted it would read past the end.
    lyingCount[18] = 0x7F;
    // The header is intact here, but half of the data it describes is gone.
    std::vector<irr::u8> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<irr::u8> rootOutside = good;
    // The root slot's value (header offset 28) is checked at load like every slot.
    rootOutside[30] = 0x7F;
    const std::vector<irr::u8> empty;

    struct SCase
    {
        const char* name;
        const std::vector<irr::u8>* bytes;
    };
    for (const SCase& c :
         {SCase{"magic.bdae", &badMagic}, SCase{"count.bdae", &lyingCount}, SCase{"short.bdae", &truncated},
          SCase{"root.bdae", &rootOutside}, SCase{"empty.bdae", &empty}})
    {
        SCOPED_TRACE(c.name);
        logger->entries.clear();
        const std::string path = writeBytes(*c.bytes, c.name);
        EXPECT_EQ(cache->get(path.c_str(), true), nullptr);
        // A refused file leaves no entry behind, so a later request for the same name is not
        // answered with a broken one.
        EXPECT_EQ(cache->getFileCount(), 0u);
        EXPECT_TRUE(logged("Not a valid scene file", irr::ELL_ERROR));
        EXPECT_FALSE(logged("version check", irr::ELL_WARNING));

        // The same bytes are tried again as an open file, once used in place and once copied,
        // because these ways of loading have to apply the same checks as loading by name.
        irr::io::IReadFile* memory = memoryFile(*c.bytes, c.name);
        EXPECT_EQ(cache->get(memory, true, true), nullptr);
        EXPECT_EQ(cache->get(memory, true, false), nullptr);
        EXPECT_EQ(cache->getFileCount(), 0u);
        memory->drop();
    }
}

TEST_F(ResFileLoadTest, ValidButEmptySceneLoads)
{
    content::CBdaeWriter writer;
    CResFile* file = cache->get(writeScene(writer, "nothing.bdae").c_str(), true);
    ASSERT_NE(file, nullptr);
    const CColladaDatabase database(file, &CColladaDatabase::DefaultFactory);
    EXPECT_STREQ(database.getVersion(), "0,0,0,324");
    // The file has no records of either kind, so a lookup by name and one by index both end in
    // null instead of reading from an empty list.
    EXPECT_EQ(database.getVisualScene("vs"), nullptr);
    EXPECT_EQ(database.getGeometry(0), nullptr);
}

TEST_F(ResFileLoadTest, InPlaceBlockIsPreparedOnce)
{
    content::CBdaeWriter writer;
    // The mismatching version makes the version check leave a trace: its warning shows whether
    // preparation ran. It must appear on the first load and be missing on the second.
    writer.Version = "0,0,0,1";
    writer.VisualScenes.push_back({"vs", "Scene", {makeNode("a")}});
    irr::io::IReadFile* memory = memoryFile(writer.build(), "inplace.bdae");

    CResFile* file = cache->get(memory, true, true);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isInPlace());
    // In place means without a copy: the container points into the read file's own buffer, so
    // relocation and preparation change those bytes.
    EXPECT_EQ(static_cast<const void*>(file->getContainer().data), memory->getBuffer());
    EXPECT_TRUE(logged("version check", irr::ELL_WARNING));
    EXPECT_EQ(cache->unload("inplace.bdae", false), CResFileManager::EUR_RELEASED);

    // The read file outlived the entry: its block is relocated and prepared already, so only textures are fetched.
    logger->entries.clear();
    file = cache->get(memory, true, true);
    ASSERT_NE(file, nullptr);
    // The preparation mark lives in the block itself, so it survives the cache entry. Relocating
    // the same block a second time would spoil offsets that are already pointers.
    EXPECT_FALSE(logged("version check", irr::ELL_WARNING));
    EXPECT_EQ(file->getRoot()->Prepared, 1);
    memory->drop();
}

TEST_F(ResFileLoadTest, StreamedOpenFileGetsABlockOfItsOwn)
{
    content::CBdaeWriter writer;
    writer.VisualScenes.push_back({"vs", "Scene", {makeNode("a")}});
    const std::vector<irr::u8> bytes = writer.build();
    irr::io::IReadFile* memory = memoryFile(bytes, "streamed.bdae");
    // With false as the last argument the bytes are copied to a block owned by the cache entry.
    // Relocation then works on the copy, which is why the buffer can still be compared with the
    // original bytes afterwards.
    CResFile* file = cache->get(memory, true, false);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->isInPlace());
    EXPECT_NE(static_cast<const void*>(file->getContainer().data), memory->getBuffer());
    // The file's own bytes are untouched.
    EXPECT_EQ(std::memcmp(memory->getBuffer(), bytes.data(), bytes.size()), 0);
    memory->drop();
}

TEST_F(ResFileLoadTest, ImagesFetchTheirTexturesAndGiveThemBack)
{
    std::vector<irr::u8> tga;
    ASSERT_TRUE(content::CTgaWriter::write(content::SPixelImage(2, 2, 0xFF00FF00u), content::STgaOptions(), tga));
    // The texture file has to be there before the scene is loaded, since the load itself fetches
    // the textures.
    writeBytes(tga, "grass.tga");

    content::CBdaeWriter writer;
    writer.Images.push_back({"grass-image", "grass.tga"});
    // This image names a file that is never written. It must cost neither the load nor the other
    // image.
    writer.Images.push_back({"lost-image", "nowhere.tga"});
    const std::string path = writeScene(writer, "textured.bdae");

    irr::video::IVideoDriver* driver = device->getVideoDriver();
    const irr::u32 before = driver->getTextureCount();
    CResFile* file = cache->get(path.c_str(), true);
    ASSERT_NE(file, nullptr);
    // One texture more, not two: "grass.tga" was fetched and "nowhere.tga" was not. This happens
    // before any image object is constructed.
    EXPECT_EQ(driver->getTextureCount(), before + 1);

    {
        // The inner scope ends the database's life before the final checks, because it is one of
        // the holders that keep the file in use.
        const CColladaDatabase database(file, &CColladaDatabase::DefaultFactory);
        irr::collada::CImage* image = database.constructImage("grass-image", nullptr);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->getTexture(), nullptr);
        EXPECT_EQ(image->getTexture()->getReferenceCount(), 2); // the driver's cache and the scene file
        EXPECT_STREQ(image->getId(), "grass-image");
        irr::collada::CImage* lost = database.constructImage("lost-image", nullptr);
        ASSERT_NE(lost, nullptr);
        // The image object exists even though its texture was not found, so code that uses it has
        // to expect a null texture.
        EXPECT_EQ(lost->getTexture(), nullptr);
        // The id has to match exactly; a leading "#", as in a reference, is not stripped.
        EXPECT_EQ(database.constructImage("#grass-image", nullptr), nullptr);
        // Unloading is refused while the database and the images still use the file, so their
        // pointers into its block stay valid.
        EXPECT_EQ(cache->unload(path.c_str(), false), CResFileManager::EUR_STILL_IN_USE);
        image->drop();
        lost->drop();
    }
    // The handles were the last holders outside the cache: the file left it and gave its texture back, which
    // nothing else held, so the texture left the driver's cache too.
    EXPECT_EQ(cache->getFileCount(), 0u);
    // Back to the count from before the load, which shows that the whole chain of holders was
    // released: images and database, then the file, then its texture.
    EXPECT_EQ(driver->getTextureCount(), before);
}

} // namespace
