// Textures and the driver's texture cache: lower-cased names and sampler state, loading through the file system
// and the image loaders, "BTEX" files handed to the concrete driver, order and look-up by name, removal, and the
// colour-key and normal-map pixel operations.
#include "engine/io/CFileSystem.h"
#include "engine/io/CMemoryReadFile.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/CTextureManager.h"
#include "engine/video/IImage.h"
#include "engine/video/IImageLoader.h"
#include "engine/video/ITexture.h"
#include "engine/video/SMaterial.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/VideoTestDoubles.h"
#include "tests/tools/content/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using namespace irr::video;
using videotest::CTestDriver;
using videotest::CTestTexture;

// All three parts must match exactly. With the default hint, only an entry whose own hint is empty
// is found, so a message logged with a file name needs that name passed here.
bool logged(const test::CCaptureLogger& logger, const std::string& text, ELOG_LEVEL level, const std::string& hint = "")
{
    for (const auto& entry : logger.entries)
        if (entry.level == level && entry.text == text && entry.hint == hint)
            return true;
    return false;
}

//! A 32-bit true-colour TGA, rows from the top, of pixels given as 0xAARRGGBB.
std::vector<u8> tga32(s32 width, s32 height, const std::vector<u32>& argb)
{
    // The fixed TGA header is 18 bytes. Those left at zero mean no image id, no colour map and an
    // origin of 0, so the pixels follow directly.
    std::vector<u8> bytes(18, 0);
    bytes[2] = 2; // uncompressed true colour
    // Sizes are stored low byte first: a width of 300 (0x012C) becomes 0x2C, 0x01.
    bytes[12] = static_cast<u8>(width);
    bytes[13] = static_cast<u8>(width >> 8);
    bytes[14] = static_cast<u8>(height);
    bytes[15] = static_cast<u8>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28; // 8 alpha bits, first row at the top
    // Taking the lowest byte first turns 0xAARRGGBB into the file's order: 0x80445566 is written
    // as 66 55 44 80.
    for (u32 p : argb)
        for (int shift : {0, 8, 16, 24}) // blue, green, red, alpha
            bytes.push_back(static_cast<u8>(p >> shift));
    return bytes;
}

//! Asks nobody's image format and counts how often it was asked.
class CSpyLoader : public IImageLoader
{
public:
    // Saying no to both questions means the spy never claims a file, so it can join the loaders
    // without changing which one decodes an image.
    bool isALoadableFileExtension(const c8*) const override
    {
        ++ExtensionQuestions;
        return false;
    }
    bool isALoadableFileFormat(io::IReadFile*) const override
    {
        ++FormatQuestions;
        return false;
    }
    IImage* loadImage(io::IReadFile*) const override { return nullptr; }

    // The loader interface asks its questions through const methods, so the counters have to be
    // mutable to be raised there.
    mutable int ExtensionQuestions = 0;
    mutable int FormatQuestions = 0;
};

// --- ITexture ----------------------------------------------------------------------------------------------------

TEST(Texture, NameIsLowerCasedForLettersOnly)
{
    CTestTexture texture("Sprites/HUD_Big-2.TGA", core::dimension2di(1, 1), ECF_A8R8G8B8);
    EXPECT_STREQ(texture.getName().c_str(), "sprites/hud_big-2.tga");

    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', so they catch a range test that is off
    // by one. 0xC4 is a byte above ASCII and must pass through unchanged; the cast is needed
    // because the value does not fit a signed char.
    const char mixed[] = {'A', 'z', static_cast<char>(0xC4), '[', '@', 'Z', 0};
    CTestTexture other(mixed, core::dimension2di(1, 1), ECF_A8R8G8B8);
    const char expected[] = {'a', 'z', static_cast<char>(0xC4), '[', '@', 'z', 0};
    EXPECT_STREQ(other.getName().c_str(), expected);

    // A null name is accepted and becomes an empty one.
    CTestTexture unnamed(nullptr, core::dimension2di(1, 1), ECF_A8R8G8B8);
    EXPECT_STREQ(unnamed.getName().c_str(), "");

    // Renaming stores the text as it is.
    other.setName("New.TGA");
    EXPECT_STREQ(other.getName().c_str(), "New.TGA");
}

TEST(Texture, SamplerSettersMarkOnlyRealChanges)
{
    CTestTexture texture("t", core::dimension2di(2, 2), ECF_A8R8G8B8);
    EXPECT_EQ(texture.getMinFilter(), ETF_LINEAR);
    EXPECT_EQ(texture.getMagFilter(), ETF_LINEAR);
    EXPECT_EQ(texture.getWrapU(), ETW_REPEAT);
    EXPECT_EQ(texture.getWrapV(), ETW_REPEAT);
    EXPECT_EQ(texture.getAnisotropy(), 1.0f);
    EXPECT_EQ(texture.getLODBias(), 0.0f);
    // A new texture starts with all eight low bits set, although every sampler value is still at
    // its default.
    EXPECT_EQ(texture.getDirtyFlags(), 0xFFu);

    texture.clearSamplerDirtyFlags();
    EXPECT_EQ(texture.getDirtyFlags(), 0u);

    // Each of these repeats the value already held, so no bit may be raised.
    texture.setMinFilter(ETF_LINEAR);
    texture.setWrapU(ETW_REPEAT);
    texture.setAnisotropy(1.0f);
    EXPECT_EQ(texture.getDirtyFlags(), 0u);

    // Lambdas without captures convert to plain function pointers, which lets one table pair each
    // setter with the single bit it should raise. Every value in the table differs from the
    // default; an equal one would leave the flags at 0 and fail the loop.
    struct SStep
    {
        void (*Apply)(ITexture&);
        u32 Bit;
    };
    const SStep steps[] = {
        {[](ITexture& t) { t.setMinFilter(ETF_NEAREST); }, ETDF_MIN_FILTER},
        {[](ITexture& t) { t.setMagFilter(ETF_LINEAR_MIPMAP_LINEAR); }, ETDF_MAG_FILTER},
        {[](ITexture& t) { t.setWrapU(ETW_CLAMP); }, ETDF_WRAP_U},
        {[](ITexture& t) { t.setWrapV(ETW_MIRRORED_REPEAT); }, ETDF_WRAP_V},
        {[](ITexture& t) { t.setAnisotropy(4.0f); }, ETDF_ANISOTROPY},
        {[](ITexture& t) { t.setLODBias(-0.5f); }, ETDF_LOD_BIAS},
    };
    for (const SStep& step : steps)
    {
        // Clearing before each step makes the comparison exact: the setter must raise its own bit
        // and no other.
        texture.clearSamplerDirtyFlags();
        step.Apply(texture);
        EXPECT_EQ(texture.getDirtyFlags(), step.Bit);
    }
    EXPECT_EQ(texture.getMinFilter(), ETF_NEAREST);
    EXPECT_EQ(texture.getWrapV(), ETW_MIRRORED_REPEAT);
    EXPECT_EQ(texture.getLODBias(), -0.5f);

    // Values outside the tables are refused.
    texture.clearSamplerDirtyFlags();
    texture.setMinFilter(static_cast<E_TEXTURE_FILTER>(6));
    texture.setWrapU(static_cast<E_TEXTURE_WRAP>(9));
    EXPECT_EQ(texture.getDirtyFlags(), 0u);
    // These are the values left by the steps above, so a refused value keeps the previous setting
    // and does not fall back to the default.
    EXPECT_EQ(texture.getMinFilter(), ETF_NEAREST);
    EXPECT_EQ(texture.getWrapU(), ETW_CLAMP);
}

TEST(Texture, MipMapAndRenderTargetStateSurviveSending)
{
    CTestTexture texture("t", core::dimension2di(2, 2), ECF_A8R8G8B8);
    EXPECT_FALSE(texture.hasMipMaps());
    EXPECT_FALSE(texture.isRenderTarget());
    texture.setHasMipMaps(true);
    texture.setIsRenderTarget(true);
    // Only the sampler bits are cleared here. The mipmap and render target bits hold the state
    // itself, so wiping them too would make the texture forget what it is.
    texture.clearSamplerDirtyFlags();
    EXPECT_TRUE(texture.hasMipMaps());
    EXPECT_TRUE(texture.isRenderTarget());
    EXPECT_EQ(texture.getDirtyFlags(), static_cast<u32>(ETDF_HAS_MIPMAPS | ETDF_RENDER_TARGET));
    // Turning one state off must take away its bit alone; the mipmap bit stays.
    texture.setIsRenderTarget(false);
    EXPECT_EQ(texture.getDirtyFlags(), static_cast<u32>(ETDF_HAS_MIPMAPS));
}

TEST(Texture, MaterialsHoldTheirTextures)
{
    CTestTexture* texture = new (EMH_DEFAULT) CTestTexture("t", core::dimension2di(1, 1), ECF_A8R8G8B8);
    {
        // The inner block ends the life of both materials before the last count is checked, so
        // their destructors have to give back whatever they still hold.
        SMaterial material;
        material.setTexture(0, texture);
        // One reference is the test's own from new, the other belongs to texture slot 0.
        EXPECT_EQ(texture->getReferenceCount(), 2);
        EXPECT_NE(material.DirtyMask & EMD_TEXTURES, 0u);
        // Copying a material takes a further reference for each texture it holds, so original and
        // copy can be changed or destroyed independently.
        SMaterial copy = material;
        EXPECT_EQ(texture->getReferenceCount(), 3);
        // Emptying the slot in the copy releases the copy's reference only; the original still
        // holds the texture.
        copy.setTexture(0, nullptr);
        EXPECT_EQ(texture->getReferenceCount(), 2);
        // References are counted per slot, so the same texture in slots 0 and 1 of one material
        // counts twice.
        material.setTexture(1, texture);
        EXPECT_EQ(texture->getReferenceCount(), 3);
    }
    EXPECT_EQ(texture->getReferenceCount(), 1);
    texture->drop();
}

// --- The cache ---------------------------------------------------------------------------------------------------

class TextureCache : public ::testing::Test
{
protected:
    // The directory check sits here because a fatal gtest assertion needs a function returning
    // void, which a constructor is not. Full path mode is turned off so that names are cached as
    // the tests give them, apart from letter case.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.valid());
        m_driver->setTextureFullPathMode(false);
    }
    // The driver was created with the file system, so it is dropped first. The scratch directory
    // is a member and is destroyed after this body, when both are already released.
    ~TextureCache() override
    {
        m_driver->drop();
        m_fileSystem->drop();
    }

    // Writes a file into the scratch directory and returns its path. A failed write is reported
    // without stopping, since a fatal assertion cannot be used in a function that returns a value.
    std::string put(const std::string& name, const std::vector<u8>& bytes)
    {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(ziptest::writeBytes(path, bytes));
        return path;
    }

    // The pointer is borrowed: the cache holds the only reference, so a test that wants the
    // texture to outlive its removal must grab it.
    ITexture* add(const c8* name) { return m_driver->addTexture(core::dimension2di(2, 2), name, ECF_A8R8G8B8); }

    // Lists the names by cache index, so comparing the result with a literal list checks the sort
    // order as well as the contents.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (u32 i = 0; i < m_driver->getTextureCount(); ++i)
            out.push_back(m_driver->getTextureByIndex(i)->getName().c_str());
        return out;
    }

    ziptest::CScratchDir m_dir;
    // Members are initialised in the order they are declared, so the file system has to stay above
    // the driver that receives it.
    io::IFileSystem* m_fileSystem = io::createFileSystem();
    CTestDriver* m_driver = new (EMH_DEFAULT) CTestDriver(m_fileSystem);
};

TEST_F(TextureCache, LoadsAnImageFileOnceAndFindsItInAnyCase)
{
    test::CScopedCaptureLogger logger;
    const std::string path = put("Picture.tga", tga32(2, 1, {0xFF112233u, 0x80445566u}));

    ITexture* texture = m_driver->getTexture(path.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(m_driver->TexturesMade, 1);
    EXPECT_EQ(texture->getSize(), core::dimension2di(2, 1));
    EXPECT_EQ(texture->getColorFormat(), ECF_A8R8G8B8);
    // Pixel (1, 0) is the second value given to the TGA, and its alpha of 0x80 shows that
    // transparency survives the load.
    EXPECT_EQ(static_cast<CTestTexture*>(texture)->pixel32(1, 0), 0x80445566u);
    EXPECT_EQ(texture->getReferenceCount(), 1); // the cache's reference only
    // The log hint carries the path as it was asked for, with its capitals, not the lower-cased
    // name used in the cache.
    EXPECT_TRUE(logged(logger.get(), "Loaded texture", ELL_INFORMATION, path));

    // Another spelling of the letters finds the cached texture; no file is opened (the upper-case path does not
    // exist on disk).
    std::string shouted = path;
    for (char& c : shouted)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    // The search lower-cases its key, just as the texture's name was lower-cased on creation, so
    // the spelling of the request does not matter.
    EXPECT_EQ(m_driver->getTexture(shouted.c_str()), texture);
    EXPECT_EQ(m_driver->getTexture(core::stringc(path.c_str())), texture);
    EXPECT_EQ(m_driver->findTexture(shouted.c_str()), texture);
    EXPECT_EQ(m_driver->TexturesMade, 1);
    EXPECT_EQ(m_driver->getTextureCount(), 1u);
}

TEST_F(TextureCache, MissingAndUnreadableFilesAreLogged)
{
    test::CScopedCaptureLogger logger;
    const std::string missing = m_dir.file("missing.tga");
    EXPECT_EQ(m_driver->getTexture(missing.c_str()), nullptr);
    EXPECT_TRUE(logged(logger.get(), "Could not open file of texture", ELL_WARNING, missing));

    // Here the file opens but no loader accepts its name or its bytes, which is logged as an
    // error, whereas a file that cannot be opened is only a warning. Neither case leaves an entry
    // in the cache.
    const std::string garbage = put("garbage.xyz", {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(m_driver->getTexture(garbage.c_str()), nullptr);
    EXPECT_TRUE(logged(logger.get(), "Could not load texture", ELL_ERROR, garbage));
    EXPECT_EQ(m_driver->getTextureCount(), 0u);

    // The casts choose between the overloads for a name and for an open file; a bare nullptr would
    // be ambiguous.
    EXPECT_EQ(m_driver->getTexture(static_cast<const c8*>(nullptr)), nullptr);
    // The entries are counted only after the call with a null name, so the silence checked below
    // concerns the null file alone.
    const size_t before = logger->entries.size();
    EXPECT_EQ(m_driver->getTexture(static_cast<io::IReadFile*>(nullptr)), nullptr);
    EXPECT_EQ(logger->entries.size(), before);
}

TEST_F(TextureCache, NativeFilesGoToTheDriverNotToTheLoaders)
{
    test::CScopedCaptureLogger logger;
    CSpyLoader* spy = new (EMH_DEFAULT) CSpyLoader();
    m_driver->addExternalImageLoader(spy);
    // The driver keeps its own reference to the loader, so the pointer can still be used for
    // reading the counters while the driver lives.
    spy->drop();

    std::vector<u8> btex = {'B', 'T', 'E', 'X', 'p', 'v', 'r', 0};
    btex.resize(64, 0);
    const std::string path = put("level.btex", btex);

    EXPECT_EQ(m_driver->getTexture(path.c_str()), nullptr);
    // The driver was asked and declined. The load ends there as an error and does not fall back to
    // the image loaders, as the untouched spy counters show.
    EXPECT_EQ(m_driver->NativeRequests, 1);
    EXPECT_EQ(m_driver->NativeRequestPosition, 0); // handed over from where the file started
    EXPECT_EQ(spy->FormatQuestions, 0);
    EXPECT_EQ(spy->ExtensionQuestions, 0);
    EXPECT_TRUE(logged(logger.get(), "Could not load texture", ELL_ERROR, path));

    // The failed attempt cached nothing, so the same path goes to the driver again, and this time
    // it gets a texture.
    m_driver->AcceptNative = true;
    ITexture* texture = m_driver->getTexture(path.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), core::stringc(path.c_str()).make_lower());
    EXPECT_EQ(m_driver->getTextureCount(), 1u);

    // A file of other bytes goes through the loaders, the spy among them.
    const std::string other = put("other.dat", {'B', 'T', 'E'});
    EXPECT_EQ(m_driver->getTexture(other.c_str()), nullptr);
    EXPECT_EQ(spy->FormatQuestions, 1);
    // The two requests are the refused and the accepted load of the first file; the three-byte
    // file adds none.
    EXPECT_EQ(m_driver->NativeRequests, 2);
}

TEST_F(TextureCache, OpenFilesAreNamedByTheirFileName)
{
    const std::vector<u8> bytes = tga32(1, 1, {0xFFFFFFFFu});
    u8* copy = new (EMH_DEFAULT) u8[bytes.size()];
    std::memcpy(copy, bytes.data(), bytes.size());
    // The final true hands the buffer to the file object, which frees it when dropped. That is why
    // the bytes are copied into memory from new[] and not deleted here.
    io::IReadFile* file = io::createMemoryReadFile(copy, static_cast<s32>(bytes.size()), "Memory/White.TGA", true);

    ITexture* texture = m_driver->getTexture(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->getName().c_str(), "memory/white.tga");
    // The second request is answered from the cache by the file's name, so the image is not
    // decoded again and the same texture comes back.
    EXPECT_EQ(m_driver->getTexture(file), texture);
    EXPECT_EQ(m_driver->TexturesMade, 1);
    file->drop();
}

TEST_F(TextureCache, ShorterNamesComeFirstAndRenamingResorts)
{
    add("abc");
    add("ab");
    ITexture* b = add("B");
    add("a");
    // A name that is the start of another sorts before it, and the first differing letter decides
    // otherwise: "abc" still precedes "b".
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "ab", "abc", "b"}));
    // Four textures use the indices 0 to 3; the index just past the end gives null.
    EXPECT_EQ(m_driver->getTextureByIndex(4), nullptr);

    // The new name belongs between "a" and "ab", so the entry must move from last to second place.
    // Without a new sort, a look-up that relies on the order could miss it.
    m_driver->renameTexture(b, "aa");
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "aa", "ab", "abc"}));
    EXPECT_EQ(m_driver->findTexture("AA"), b);

    // A new name with capitals is stored as written, so no lower-cased key finds it any more.
    m_driver->renameTexture(b, "Zed");
    // Both look-ups search for "zed", which differs from the stored "Zed", so the texture can be
    // reached by index but not by name.
    EXPECT_EQ(m_driver->findTexture("Zed"), nullptr);
    EXPECT_EQ(m_driver->findTexture("zed"), nullptr);
    EXPECT_EQ(m_driver->getTextureByIndex(0), b); // 'Z' orders before the lower-case letters
}

TEST_F(TextureCache, AddedTexturesAreBorrowedFromTheCache)
{
    EXPECT_EQ(add(nullptr), nullptr);
    ITexture* texture = add("Blank");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), core::dimension2di(2, 2));
    // The single reference is the cache's, so the caller must not drop the returned pointer.
    EXPECT_EQ(texture->getReferenceCount(), 1);
    EXPECT_EQ(m_driver->findTexture("blank"), texture);

    IImage* image = m_driver->createImage(ECF_A1R5G5B5, core::dimension2di(3, 2));
    ITexture* fromImage = m_driver->addTexture("FromImage", image);
    // The image is released before the texture is examined, so the texture must not depend on the
    // caller keeping it.
    image->drop();
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(fromImage->getColorFormat(), ECF_A1R5G5B5);
    EXPECT_EQ(fromImage->getReferenceCount(), 1);
    EXPECT_EQ(m_driver->addTexture("none", static_cast<IImage*>(nullptr)), nullptr);
    // The two refused calls, one without a name and one without an image, leave no entries behind.
    EXPECT_EQ(m_driver->getTextureCount(), 2u);
}

TEST_F(TextureCache, RemovalDropsTheCacheReference)
{
    ITexture* kept = add("kept");
    ITexture* gone = add("gone");
    // This extra reference keeps the object alive after the cache is emptied, so its count can
    // still be read.
    kept->grab();

    // This texture was never cached, so removing it must neither change the count nor drop it. It
    // lives on the stack, where a drop to zero would delete an object that did not come from new.
    CTestTexture stranger("stranger", core::dimension2di(1, 1), ECF_A8R8G8B8);
    m_driver->removeTexture(&stranger);
    m_driver->removeTexture(nullptr);
    EXPECT_EQ(m_driver->getTextureCount(), 2u);

    // The cache held the only reference, so the pointer is dead after this call; from here on only
    // the name is used.
    m_driver->removeTexture(gone);
    EXPECT_EQ(m_driver->getTextureCount(), 1u);
    EXPECT_EQ(m_driver->findTexture("gone"), nullptr);

    m_driver->removeAllTextures();
    EXPECT_EQ(m_driver->getTextureCount(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1); // only the caller's reference is left
    kept->drop();
}

TEST_F(TextureCache, ACachedNameKeepsOneEntry)
{
    // A separate manager is used so that its entries can be added directly and its references
    // counted apart from the driver's own cache.
    CTextureManager manager(m_driver);
    CTestTexture* texture = new (EMH_DEFAULT) CTestTexture("twice", core::dimension2di(1, 1), ECF_A8R8G8B8);
    manager.addTexture(texture);
    manager.addTexture(texture);
    EXPECT_EQ(manager.getTextureCount(), 1u);
    // One reference is the test's and one the manager's; adding the same object again must not
    // take another, or removing it later would leave one over.
    EXPECT_EQ(texture->getReferenceCount(), 2);

    // A different texture under the same name (in another case) replaces the cached one.
    CTestTexture* newer = new (EMH_DEFAULT) CTestTexture("TWICE", core::dimension2di(2, 2), ECF_A8R8G8B8);
    CTestTexture* other = new (EMH_DEFAULT) CTestTexture("other", core::dimension2di(1, 1), ECF_A8R8G8B8);
    // A second name is cached before the replacement, so the manager has to pick the right entry
    // and leave this one alone.
    manager.addTexture(other);
    manager.addTexture(newer);
    EXPECT_EQ(manager.getTextureCount(), 2u);
    EXPECT_EQ(manager.findTexture("twice"), newer);
    // The replaced texture is back to the test's own reference, while the newer one now has the
    // test's and the manager's.
    EXPECT_EQ(texture->getReferenceCount(), 1);
    EXPECT_EQ(newer->getReferenceCount(), 2);

    manager.removeTexture(newer);
    EXPECT_EQ(manager.getTextureCount(), 1u);
    EXPECT_EQ(manager.findTexture("twice"), nullptr);
    EXPECT_EQ(manager.findTexture("other"), other);
    texture->drop();
    newer->drop();
    // This texture is still cached, so the manager holds the last reference to it after this drop.
    other->drop();
}

TEST_F(TextureCache, DriverReleasesCachedTexturesWhenItGoes)
{
    ITexture* texture = add("survivor");
    texture->grab();
    m_driver->drop();
    // The fixture's destructor drops whatever the member points to, so the released driver has to
    // be replaced by a live one.
    m_driver = new (EMH_DEFAULT) CTestDriver(m_fileSystem);
    EXPECT_EQ(texture->getReferenceCount(), 1);
    texture->drop();
}

TEST_F(TextureCache, FullPathModeResolvesNamesFirst)
{
    const std::string path = put("full.tga", tga32(1, 1, {0xFF000000u}));
    // The mode decides the name a texture is looked up and stored under, so it must be set before
    // the load.
    m_driver->setTextureFullPathMode(true);
    // The working directory is not the scratch folder; an absolute path resolves to itself.
    ITexture* texture = m_driver->getTexture(path.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), m_fileSystem->getAbsolutePath(path.c_str()).make_lower());
}

// --- Images through the driver's loaders and writers --------------------------------------------------------------

TEST_F(TextureCache, ImagesAreDecodedByExtensionThenByContents)
{
    test::CScopedCaptureLogger logger;
    // Rows run from the top, so the first two values are row 0 and the last two are row 1. Each
    // pixel has its own colour, which exposes swapped channels as well as a flipped picture.
    const std::string tga = put("pixels.tga", tga32(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x7F102030u}));
    IImage* image = m_driver->createImageFromFile(tga.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getDimension(), core::dimension2di(2, 2));
    EXPECT_EQ(image->getPixel(0, 0), SColor(255, 255, 0, 0));
    EXPECT_EQ(image->getPixel(1, 0), SColor(255, 0, 255, 0));
    EXPECT_EQ(image->getPixel(0, 1), SColor(255, 0, 0, 255));
    EXPECT_EQ(image->getPixel(1, 1), SColor(0x7F, 0x10, 0x20, 0x30));

    // Written as PNG by the driver's writer, then read back from a name whose extension no loader knows.
    const std::string png = m_dir.file("copy.png");
    ASSERT_TRUE(m_driver->writeImageToFile(image, png.c_str()));
    image->drop();
    // The PNG bytes are copied unchanged under the extension "bin", so only a look at the contents
    // can find the right loader.
    const std::string disguised = put("copy.bin", ziptest::readBytes(png));
    IImage* back = m_driver->createImageFromFile(disguised.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDimension(), core::dimension2di(2, 2));
    EXPECT_EQ(back->getPixel(1, 0), SColor(255, 0, 255, 0));
    EXPECT_EQ(back->getPixel(1, 1), SColor(0x7F, 0x10, 0x20, 0x30));
    back->drop();

    // No writer for this extension, no file system entry for that name.
    IImage* blank = m_driver->createImage(ECF_R8G8B8, core::dimension2di(1, 1));
    // Three separate failures: an extension without a writer, a folder that does not exist, and a
    // null image. Each must return false.
    EXPECT_FALSE(m_driver->writeImageToFile(blank, m_dir.file("copy.gif").c_str()));
    EXPECT_FALSE(m_driver->writeImageToFile(blank, m_dir.file("no/such/folder/x.png").c_str()));
    EXPECT_FALSE(m_driver->writeImageToFile(nullptr, png.c_str()));
    blank->drop();

    const std::string missing = m_dir.file("missing.png");
    EXPECT_EQ(m_driver->createImageFromFile(missing.c_str()), nullptr);
    EXPECT_TRUE(logged(logger.get(), "Could not open file of image", ELL_WARNING, missing));
    EXPECT_EQ(m_driver->createImageFromFile(static_cast<const c8*>(nullptr)), nullptr);
    EXPECT_EQ(m_driver->createImageFromFile(static_cast<io::IReadFile*>(nullptr)), nullptr);
}

TEST_F(TextureCache, ExternalLoadersAreAskedAfterTheStockOnes)
{
    // The test keeps its own reference until the end here, so the counters stay readable whatever
    // the driver does with its own.
    CSpyLoader* spy = new (EMH_DEFAULT) CSpyLoader();
    m_driver->addExternalImageLoader(spy);
    // A null loader is ignored; the loads that follow still work.
    m_driver->addExternalImageLoader(nullptr);
    const std::string tga = put("known.tga", tga32(1, 1, {0xFFFFFFFFu}));
    IImage* image = m_driver->createImageFromFile(tga.c_str());
    ASSERT_NE(image, nullptr);
    image->drop();
    EXPECT_EQ(spy->ExtensionQuestions, 0); // the TGA loader took the file first

    const std::string unknown = put("unknown.raw", {0, 0, 0, 0});
    // No loader takes the file by its extension, so the loaders are asked a second time about the
    // contents. Each counter therefore stands at exactly 1.
    EXPECT_EQ(m_driver->createImageFromFile(unknown.c_str()), nullptr);
    EXPECT_EQ(spy->ExtensionQuestions, 1);
    EXPECT_EQ(spy->FormatQuestions, 1);
    spy->drop();
}

TEST(TextureImages, CreatedImagesBelongToTheCaller)
{
    // Creating and converting images in memory needs no file system, so null is enough.
    IVideoDriver* driver = createNullDriver(nullptr, core::dimension2di(8, 8));
    IImage* image = driver->createImage(ECF_A8R8G8B8, core::dimension2di(4, 3));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getReferenceCount(), 1);
    EXPECT_EQ(image->getDimension(), core::dimension2di(4, 3));
    image->setPixel(2, 1, SColor(255, 10, 20, 30));

    IImage* converted = driver->createImage(ECF_R5G6B5, image);
    EXPECT_EQ(converted->getColorFormat(), ECF_R5G6B5);
    EXPECT_EQ(converted->getDimension(), core::dimension2di(4, 3));
    // The part begins at (2, 1), so the pixel set there appears at (0, 0). Its 2 by 2 area covers
    // columns 2 to 3 and rows 1 to 2 and just fits the 4 by 3 image.
    IImage* part = driver->createImage(image, core::position2di(2, 1), core::dimension2di(2, 2));
    EXPECT_EQ(part->getDimension(), core::dimension2di(2, 2));
    EXPECT_EQ(part->getPixel(0, 0), SColor(255, 10, 20, 30));

    u8* pixels = new u8[2 * 2 * 4]();
    // The two flags make the image work on this memory in place and free it when dropped. The lock
    // therefore returns the same address, and the test must not delete the array.
    IImage* wrapped = driver->createImageFromData(ECF_A8R8G8B8, core::dimension2di(2, 2), pixels, true, true);
    EXPECT_EQ(wrapped->lock(), pixels);
    wrapped->unlock();

    for (IImage* i : {image, converted, part, wrapped})
        i->drop();
    driver->drop();
}

// --- Colour key and normal map -----------------------------------------------------------------------------------

TEST(TextureColorKey, ThirtyTwoBitPixelsOfTheKeyBecomeClear)
{
    CTestDriver driver;
    // Three pixels of 4 bytes fill 12 of the 16 bytes in a row, so the next row starts at byte 16
    // and not at 12.
    CTestTexture texture("k", core::dimension2di(3, 2), ECF_A8R8G8B8, 16); // rows padded to 16 bytes
    const u32 magenta = 0xFFFF00FFu;
    texture.setPixel32(0, 0, magenta);
    texture.setPixel32(1, 0, 0x00FF00FFu); // the key with another alpha still matches
    texture.setPixel32(2, 0, 0x10203040u);
    texture.setPixel32(0, 1, 0xFFFF00FEu);
    texture.setPixel32(1, 1, magenta);
    texture.setPixel32(2, 1, 0x00000000u);
    // Byte 12 is the first padding byte of row 0; a loop running over the row length instead of
    // the width would overwrite it.
    texture.bytes()[12] = 0xAB; // padding stays untouched

    driver.makeColorKeyTexture(&texture, SColor(255, 255, 0, 255));
    EXPECT_EQ(texture.pixel32(0, 0), 0u);
    EXPECT_EQ(texture.pixel32(1, 0), 0u);
    // A pixel that is not the key keeps its colour but becomes fully opaque: 0x10203040 turns into
    // 0xFF203040, and black with alpha 0 into 0xFF000000.
    EXPECT_EQ(texture.pixel32(2, 0), 0xFF203040u);
    // Blue is 0xFE instead of 0xFF, and that one step is enough to escape: the match is exact,
    // with no tolerance.
    EXPECT_EQ(texture.pixel32(0, 1), 0xFFFF00FEu);
    EXPECT_EQ(texture.pixel32(1, 1), 0u);
    EXPECT_EQ(texture.pixel32(2, 1), 0xFF000000u);
    EXPECT_EQ(texture.bytes()[12], 0xAB);
    EXPECT_EQ(texture.Locks, 1);
    EXPECT_EQ(texture.Unlocks, 1);
}

TEST(TextureColorKey, KeyCanComeFromAPixel)
{
    CTestDriver driver;
    CTestTexture texture("k", core::dimension2di(2, 2), ECF_A8R8G8B8);
    texture.setPixel32(0, 0, 0x80123456u);
    texture.setPixel32(1, 0, 0xFF123456u);
    texture.setPixel32(0, 1, 0xFF654321u);
    texture.setPixel32(1, 1, 0x00123456u);
    // The key is the colour at (1, 1), 0x123456, whose alpha of 0 is ignored. It also matches the
    // pixels with alpha 0x80 and 0xFF, and the key pixel itself is cleared as well.
    driver.makeColorKeyTexture(&texture, core::position2di(1, 1));
    EXPECT_EQ(texture.pixel32(0, 0), 0u);
    EXPECT_EQ(texture.pixel32(1, 0), 0u);
    EXPECT_EQ(texture.pixel32(0, 1), 0xFF654321u);
    EXPECT_EQ(texture.pixel32(1, 1), 0u);
}

TEST(TextureColorKey, SixteenBitPixelsUseTheAlphaBit)
{
    CTestDriver driver;
    CTestTexture texture("k", core::dimension2di(2, 2), ECF_A1R5G5B5);
    // In this format bit 15 is alpha, followed by 5 bits each of red, green and blue. Full green
    // is 31 << 5 = 0x03E0.
    const u16 green = static_cast<u16>(0x1Fu << 5);
    texture.setPixel16(0, 0, green);
    texture.setPixel16(1, 0, static_cast<u16>(green | 0x8000u));
    texture.setPixel16(0, 1, 0x001F);
    texture.setPixel16(1, 1, 0x7C00);
    // The key is given in 8 bits per channel and has to be brought down to the texture's 5 bits:
    // green 255 becomes 31, which matches with or without the alpha bit.
    driver.makeColorKeyTexture(&texture, SColor(255, 0, 255, 0));
    EXPECT_EQ(texture.pixel16(0, 0), 0u);
    EXPECT_EQ(texture.pixel16(1, 0), 0u);
    // Other pixels only gain the alpha bit: 0x001F becomes 0x801F, and 0x7C00 becomes 0xFC00.
    EXPECT_EQ(texture.pixel16(0, 1), 0x801Fu);
    EXPECT_EQ(texture.pixel16(1, 1), 0xFC00u);

    // The two values differ in bit 15 alone, so a key read from the first must clear both.
    texture.setPixel16(0, 0, 0x1234);
    texture.setPixel16(1, 0, 0x9234);
    driver.makeColorKeyTexture(&texture, core::position2di(0, 0));
    EXPECT_EQ(texture.pixel16(0, 0), 0u);
    EXPECT_EQ(texture.pixel16(1, 0), 0u);
}

TEST(TextureColorKey, RefusalsAreLogged)
{
    test::CScopedCaptureLogger logger;
    CTestDriver driver;
    driver.makeColorKeyTexture(nullptr, SColor(0u));

    CTestTexture rgb("rgb", core::dimension2di(2, 2), ECF_R5G6B5);
    driver.makeColorKeyTexture(&rgb, SColor(0u));
    EXPECT_TRUE(
        logged(logger.get(), "Error: Unsupported texture color format for making color key channel.", ELL_ERROR));
    // The format is checked before the texture is locked, so a refused one is never touched.
    EXPECT_EQ(rgb.Locks, 0);

    CTestTexture locked("locked", core::dimension2di(2, 2), ECF_A8R8G8B8);
    locked.LockFails = true;
    driver.makeColorKeyTexture(&locked, SColor(0u));
    EXPECT_TRUE(logged(logger.get(), "Could not lock texture for making color key channel.", ELL_ERROR));

    // A key pixel outside the texture is refused instead of read.
    CTestTexture small("small", core::dimension2di(2, 2), ECF_A8R8G8B8);
    // Its alpha is 1, so even a run with an unrelated key would show, because it would raise the
    // alpha to 255.
    small.setPixel32(0, 0, 0x01020304u);
    driver.makeColorKeyTexture(&small, core::position2di(2, 0));
    driver.makeColorKeyTexture(&small, core::position2di(0, -1));
    EXPECT_EQ(small.pixel32(0, 0), 0x01020304u);
    // Comparing the two counters leaves open whether the position is checked before or after
    // locking, but a lock that was taken must be released on the refusal path too.
    EXPECT_EQ(small.Locks, small.Unlocks);
}

TEST(TextureNormalMap, FlatHeightPointsStraightOut)
{
    CTestDriver driver;
    CTestTexture texture("n", core::dimension2di(4, 2), ECF_A8R8G8B8);
    for (s32 y = 0; y < 2; ++y)
        for (s32 x = 0; x < 4; ++x)
            texture.setPixel32(x, y, 0xFF7F0000u); // red 127 everywhere
    driver.makeNormalMapTexture(&texture, 3.0f);
    // N = (0, -1, 0): x and z map to 127, y to 0; alpha keeps the height.
    for (s32 y = 0; y < 2; ++y)
        for (s32 x = 0; x < 4; ++x)
            EXPECT_EQ(texture.pixel32(x, y), 0x7F7F7F00u) << x << "," << y;
    EXPECT_EQ(texture.Unlocks, 1);
    EXPECT_EQ(texture.MipMapRegenerations, 1);
}

TEST(TextureNormalMap, SlopeTiltsTheNormalAndWrapsAtTheEdges)
{
    CTestDriver driver;
    // Three columns of red 0, 51, 102 in one row; amplitude 255 makes the heights the red values.
    CTestTexture texture("n", core::dimension2di(3, 1), ECF_A8R8G8B8);
    // With a single row, the neighbours above and below wrap round to the same pixel, so the
    // vertical difference is 0 and only the columns tilt the normal.
    texture.setPixel32(0, 0, 0xFF000000u);
    texture.setPixel32(1, 0, 0xFF330000u);
    texture.setPixel32(2, 0, 0xFF660000u);
    // A component n is stored as (n + 1) * 127.5, cut to a whole number: 0.99829 gives 254.78, so
    // 254, and -0.05872 gives 120.01, so 120. Red takes x, green z and blue y, while alpha keeps
    // the old red value as the height.
    driver.makeNormalMapTexture(&texture, 255.0f);
    // Middle: A = 0 - 102, B = 0; N = (68, -4, 0) normalised = (0.99829, -0.05872, 0).
    EXPECT_EQ(texture.pixel32(1, 0), (0x33u << 24) | (254u << 16) | (127u << 8) | 120u);
    // First column: its left neighbour is the last column. A = 102 - 51, N = (-34, -4, 0) normalised.
    EXPECT_EQ(texture.pixel32(0, 0), (0x00u << 24) | (0u << 16) | (127u << 8) | 112u);
}

TEST(TextureNormalMap, SixteenBitAndRefusals)
{
    test::CScopedCaptureLogger logger;
    CTestDriver driver;
    CTestTexture texture("n", core::dimension2di(2, 2), ECF_A1R5G5B5);
    // Each 8-bit component loses its low 3 bits when packed, so 127 becomes 127 >> 3 = 15 and 0
    // stays 0.
    driver.makeNormalMapTexture(&texture, 1.0f);
    // Flat: (127, 0, 127) packed into 5 bits each with the alpha bit.
    EXPECT_EQ(texture.pixel16(1, 1), static_cast<u16>(0x8000u | (15u << 10) | (15u << 5) | 0u));

    CTestTexture rgb("rgb", core::dimension2di(2, 2), ECF_R8G8B8);
    driver.makeNormalMapTexture(&rgb, 1.0f);
    EXPECT_TRUE(logged(logger.get(), "Error: Unsupported texture color format for making normal map.", ELL_ERROR));
    // A refused format must leave before the step that rebuilds the mipmaps.
    EXPECT_EQ(rgb.MipMapRegenerations, 0);

    CTestTexture locked("locked", core::dimension2di(2, 2), ECF_A1R5G5B5);
    locked.LockFails = true;
    driver.makeNormalMapTexture(&locked, 1.0f);
    EXPECT_TRUE(logged(logger.get(), "Could not lock texture for making normal map.", ELL_ERROR));
    // A null texture has no result to check; the call only has to return.
    driver.makeNormalMapTexture(nullptr, 1.0f);
}

} // namespace
