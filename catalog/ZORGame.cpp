// Promoted game records: status, packs and demo files.
#include "catalog/ZORGame.h"

#include "catalog/ZOR.h"
#include "catalog/ZORFiles.h"
#include "catalog/ZORLinks.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPackReader.h"
#include "catalog/ZORTexture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Finds each promoted game's pack and demo files and reads its texts and pictures from them.
// ReadPackIndex() must come first: CheckForStatus() looks names up in s_packs and records in
// m_packIndex where the pack lies, and LoadRes() and LoadScreenshots() reach it through
// openPack(). Both walk the same pack order: splash, icon, three texts, screenshot. m_packIndex is
// a position in s_packs, so the status must be checked again after the index is rebuilt.
// s_screenshotMutex is one lock for the screenshots of all games.
std::mutex ZORGame::s_screenshotMutex;
int ZORGame::s_packCount = 0;
std::vector<ZORGame::SPackEntry> ZORGame::s_packs;

namespace
{
//! "textures", open while its index is read (as the catalog keeps it open while it runs).
ZORMappedFile g_textures;
} // namespace

ZORGame::ZORGame()
{
    std::memset(m_code, 0, sizeof(m_code));
    std::memset(m_demoCode, 0, sizeof(m_demoCode));
    std::memset(m_url, 0, sizeof(m_url));
    std::memset(m_md5, 0, sizeof(m_md5));
    std::memset(m_fileName, 0, sizeof(m_fileName));
    for (int& p : m_priority)
        p = std::rand() % 10;
}

ZORGame::~ZORGame()
{
    delete m_splash;
    trace(64, "Releasing %s\n", m_code);
}

ZORTexture* ZORGame::GetSplash()
{
    // A texture is made only when GL is available, so the image bytes wait until a call finds it;
    // they are dropped afterwards. The game keeps ownership of the texture.
    if (!m_splash && !m_splashImage.empty() && ZORTexture::glAvailable())
    {
        m_splash = new ZORTexture(m_splashImage.data(), m_splashImage.size(), false, 0);
        m_splashImage.clear();
    }
    return m_splash;
}

bool ZORGame::hasDemo() const
{
    return std::strncmp(m_demoCode, "XXXX", 4) != 0;
}

// For "ABCD" and language "en", 1 gives "ABCD_gametitle_en.txt"; the icon's name carries no
// language.
std::string ZORGame::demoFileName(const std::string& demoCode, int which)
{
    const std::string lang = ZOR::s_zorDataLang;
    switch (which)
    {
    case 0:
        return demoCode + "_icon.png";
    case 1:
        return demoCode + "_gametitle_" + lang + ".txt";
    default:
        return demoCode + "_gamedescription_" + lang + ".txt";
    }
}

bool ZORGame::hasDemoAndFilesSlow() const
{
    if (!hasDemo())
        return false;
    for (int i = 0; i < 3; ++i)
        if (!fileExists(demoFileName(m_demoCode, i)))
            return false;
    return true;
}

void ZORGame::ReadPackIndex()
{
    // Drops the old index first, so a file that will not open leaves an empty one.
    FreePackIndex();
    if (!g_textures.open("textures"))
        return;
    const ZORMappedFile& file = g_textures;
    ZORPackReader reader(file.data(), file.size(), 0);
    unsigned int count = 0;
    if (!reader.readU32(count))
        return;
    for (unsigned int i = 0; i < count; ++i)
    {
        const size_t at = reader.position();
        // An entry is 15 name bytes and a 4-byte offset. The count may promise more than the file
        // holds; entries read before the end are kept. Each step of 19 follows this test, so a
        // step never passes the end.
        if (file.size() - at < 19)
        {
            trace(32, "textures: index entry %u past the end of the file (offset %zu)\n", i, at);
            break;
        }
        SPackEntry entry{};
        std::memcpy(entry.name, file.data() + at, 15);
        ZORPackReader offset(file.data(), file.size(), at + 15);
        offset.readU32(entry.offset);
        s_packs.push_back(entry);
        ZORPackReader next(file.data(), file.size(), at + 19);
        reader = next;
    }
    s_packCount = static_cast<int>(s_packs.size());
}

void ZORGame::FreePackIndex()
{
    g_textures.close();
    s_packs.clear();
    s_packCount = 0;
}

int ZORGame::FindPack(const std::string& name)
{
    // Stops at a NUL or after 15 bytes, so a name that fills its field needs no terminator; of two
    // equal names the first wins.
    for (int i = 0; i < s_packCount; ++i)
        if (std::strncmp(s_packs[i].name, name.c_str(), 15) == 0)
            return i;
    return -1;
}

void ZORGame::CheckForStatus()
{
    const std::string lang = ZOR::s_zorDataLang;
    const std::string country = ZOR::s_zorDataLocale;
    if (m_fileName[0] == 0)
    {
        // With "ABCD", "en" and "US" this is "ABCD_en_US.ZOR", 14 characters, which fits the
        // index's 15-byte field; "ABCD_en.ZOR" is the fallback.
        std::string name = std::string(m_code) + "_" + lang + "_" + country + ".ZOR";
        int k = FindPack(name);
        if (k < 0)
        {
            name = std::string(m_code) + "_" + lang + ".ZOR";
            k = FindPack(name);
        }
        std::strncpy(m_fileName, name.c_str(), sizeof(m_fileName) - 1);
        m_packIndex = k;
        // With no file of its own there is no MD5 to compare, so a pack in "textures" counts as
        // current.
        m_isAvailable = m_isUpdated = k >= 0;
        if (k >= 0)
            trace(16, "Game %s is available at original files at index %d\n", m_code, k);
        else
            trace(16, "Game %s is not available\n", m_code);
        return;
    }
    if (fileExists(m_fileName))
    {
        m_packIndex = -1;
        m_isAvailable = true;
        // A wrong MD5 leaves the game available, only not updated; the -1 above sends openPack()
        // to the file.
        m_isUpdated = MD5Matches(m_fileName, m_md5);
        trace(16,
              m_isUpdated ? "Game %s is available at its own file and updated\n"
                          : "Game %s is available at its own file but not updated\n",
              m_code);
        return;
    }
    trace(16, "Game %s is not available at its own file... Checking original files\n", m_code);
    const int k = FindPack(m_fileName);
    m_packIndex = k;
    m_isAvailable = k >= 0;
    // The named file is missing, so the copy in "textures" can stand in for it but is not current.
    m_isUpdated = false;
    if (k >= 0)
        trace(16, "Game %s is available at original files at index %d\n", m_code, k);
    else
        trace(16, "Game %s is not available\n", m_code);
}

bool ZORGame::openPack(std::vector<unsigned char>& ownFile, ZORPackReader& reader) const
{
    if (m_packIndex < 0)
    {
        if (!readWholeFile(m_fileName, ownFile))
            return false;
        reader = ZORPackReader(ownFile.data(), ownFile.size(), 0);
        return true;
    }
    // Fails when the index was freed or shrank after the status check.
    if (m_packIndex >= s_packCount || !g_textures.data())
        return false;
    const size_t start = s_packs[m_packIndex].offset;
    reader = ZORPackReader(g_textures.data(), g_textures.size(), start);
    if (start > g_textures.size())
    {
        trace(32, "textures: pack %d starts past the end of the file (offset %zu)\n", m_packIndex, start);
        return false;
    }
    return true;
}

void ZORGame::LoadRes()
{
    if (!m_isAvailable || m_isLoaded)
        return;
    std::vector<unsigned char> ownFile;
    ZORPackReader reader(nullptr, 0, 0);
    // Emptied before the pack is opened, so a failed open leaves no old splash, icon or texts of
    // the pack behind.
    delete m_splash;
    m_splash = nullptr;
    m_splashImage.clear();
    m_icon.clear();
    m_demoIcon.clear();
    m_name.clear();
    m_secondText.clear();
    m_description.clear();
    if (openPack(ownFile, reader))
    {
        if (m_priority[1] == 0 && m_priority[2] == 0 && m_priority[3] == 0)
        {
            trace(2, "Skipping splash for %s\n", m_code);
            // Parts are found only by reading in order, so even an unwanted splash must be stepped
            // over to reach the icon.
            reader.skipImage();
        }
        else
        {
            trace(2, "Loading splash for %s\n", m_code);
            reader.readImage(m_splashImage);
            GetSplash();
        }
        reader.readImage(m_icon);
        reader.readText(m_name);
        reader.readText(m_secondText);
        reader.readText(m_description);
        if (reader.failed())
            trace(16, "%s: pack of %s cut short at offset %zu\n", m_fileName, m_code, reader.position());
        // Set even for a pack cut short, so it is not read again.
        m_isLoaded = true;
        trace(16, "Game %s was succesfully loaded!\n", m_code);
    }
    // Runs whether or not the pack opened. m_demoState becomes 1 when all three demo files exist
    // and 2 otherwise.
    if (hasDemoAndFilesSlow())
    {
        std::vector<unsigned char> text;
        readWholeFile(demoFileName(m_demoCode, 0), m_demoIcon);
        if (readWholeFile(demoFileName(m_demoCode, 1), text))
            m_demoName = ZOR::utf8Text(text);
        if (readWholeFile(demoFileName(m_demoCode, 2), text))
            m_demoDescription = ZOR::utf8Text(text);
        m_demoState = 1;
    }
    else
        m_demoState = 2;
}

void ZORGame::LoadScreenshots()
{
    // Held through the whole read so that two threads cannot load at once; the mutex is not
    // recursive, so nothing called from here may take it.
    std::lock_guard<std::mutex> lock(s_screenshotMutex);
    if (!m_isAvailable || m_screenshotsLoaded)
        return;
    std::vector<unsigned char> ownFile;
    ZORPackReader reader(nullptr, 0, 0);
    if (!openPack(ownFile, reader))
        return;
    reader.skipImage();
    reader.skipImage();
    reader.skipText();
    reader.skipText();
    reader.skipText();
    reader.readImage(m_screenshot);
    m_screenshotImage = platform::CImage::fromPng(m_screenshot);
    m_screenshotsLoaded = true;
    trace(16, "Screenshots for game %s loaded\n", m_code);
}

std::vector<unsigned char> ZORGame::GetScreenshot() const
{
    std::lock_guard<std::mutex> lock(s_screenshotMutex);
    return m_screenshot;
}

void ZORGame::ReleaseScreenshots()
{
    std::lock_guard<std::mutex> lock(s_screenshotMutex);
    if (!m_screenshot.empty())
        trace(16, "Releasing screenshots for %s\n", m_code);
    m_screenshot.clear();
    // Drops just this reference; a caller still holding the picture keeps it.
    m_screenshotImage.reset();
    m_screenshotsLoaded = false;
}

std::shared_ptr<platform::CImage> ZORGame::GetScreenshot(int i) const
{
    std::lock_guard<std::mutex> lock(s_screenshotMutex);
    // One picture serves positions 0 to 2; any other gives null.
    return i >= 0 && i < 3 ? m_screenshotImage : nullptr;
}

bool ZORGame::IsLandscape(int i) const
{
    // GetScreenshot() takes the lock itself, so locking here too would deadlock. The shared
    // pointer keeps the picture alive during a release; a missing or square one is not landscape.
    const std::shared_ptr<platform::CImage> picture = GetScreenshot(i);
    return picture && picture->width() > picture->height();
}

namespace
{
//! Decodes bytes once; decodes again when they were replaced (a demo download, a reload).
std::shared_ptr<platform::CImage> decodedOnce(const std::vector<unsigned char>& bytes,
                                              std::shared_ptr<platform::CImage>& cache, size_t& decodedSize)
{
    if (bytes.size() != decodedSize)
    {
        // Recorded before decoding, so bytes that give no picture are not tried again on each
        // call.
        decodedSize = bytes.size();
        cache = platform::CImage::fromPng(bytes);
    }
    return cache;
}
} // namespace

std::shared_ptr<platform::CImage> ZORGame::GetIcon()
{
    return decodedOnce(m_icon, m_iconImage, m_iconSourceSize);
}

std::shared_ptr<platform::CImage> ZORGame::GetDemoIcon()
{
    return decodedOnce(m_demoIcon, m_demoIconImage, m_demoIconSourceSize);
}

void ZORGame::OpenBuyLink(const std::string& specialCategory)
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor)
        return;
    std::printf("from = %s\n", specialCategory.c_str());
    // Takes the full game's code while full games are shown, the demo's code otherwise.
    const std::string link = ZORLinks::buyLink(zor->showsFullGames() ? m_code : m_demoCode, false, specialCategory);
    trace(16, "BuyLink: %s\n", link.c_str());
    zor->openUrl(link, zor->m_linkTestMode, 11);
}

void ZORGame::OpenVideoLink(const std::string& specialCategory)
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor)
        return;
    // Chooses the code as OpenBuyLink() does; here the second argument is true.
    const std::string link = ZORLinks::buyLink(zor->showsFullGames() ? m_code : m_demoCode, true, specialCategory);
    trace(16, "VideoLink: %s\n", link.c_str());
    zor->openUrl(link, zor->m_linkTestMode, 12);
}
