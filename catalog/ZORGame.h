// One promoted game: what the configuration says of it, the pictures and texts of its pack, its demo and its status.
#pragma once

#include "platform/views/CImage.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZORPackReader;
class ZORTexture;

class ZORGame
{
public:
    //! One entry of the index of "textures": a pack name (15 bytes, zero-padded) and its first record's offset.
    struct SPackEntry
    {
        char name[16];
        unsigned int offset;
    };

    ZORGame();
    ~ZORGame();
    ZORGame(const ZORGame&) = delete;
    ZORGame& operator=(const ZORGame&) = delete;

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetPrice() const { return m_price; }
    const char* GetFileName() const { return m_fileName; }
    const char* GetURL() const { return m_url; }
    const char* GetCode() const { return m_code; }
    //! Entry i of the priorities while a pack exists, else 0.
    int GetPriority(int i) const { return m_isAvailable && i >= 0 && i < 4 ? m_priority[i] : 0; }
    void SetPriority(int value, int i)
    {
        if (i >= 0 && i < 4)
            m_priority[i] = value;
    }

    bool hasDemo() const;
    bool hasDemoAndFiles() const { return hasDemo() && m_demoState == 1; }
    //! The demo file names of a demo code: 0 icon, 1 title, 2 description (in the catalog's language).
    static std::string demoFileName(const std::string& demoCode, int which);
    //! hasDemo and the three demo files open (Documents or resources).
    bool hasDemoAndFilesSlow() const;

    //! Reads the index of "textures"; a truncated or inconsistent index keeps only its whole entries.
    static void ReadPackIndex();
    static void FreePackIndex();
    //! Entry of the index named name (compared within 15 bytes), -1 when absent.
    static int FindPack(const std::string& name);

    //! Decides availability, whether the pack is current and where it lies.
    void CheckForStatus();
    //! Loads the pack's cover, icon and texts and the demo files (only when available and not loaded yet).
    void LoadRes();
    //! Screenshot loads run on the catalog's worker and pages release them: both hold one lock over the slots.
    void LoadScreenshots();
    void ReleaseScreenshots();
    //! A copy of the screenshot's bytes, empty when none is loaded.
    std::vector<unsigned char> GetScreenshot() const;
    //! Screenshot slot i (0 to 2; the one picture fills all three), null when none is loaded.
    std::shared_ptr<platform::CImage> GetScreenshot(int i) const;
    //! Screenshot i is wider than high.
    bool IsLandscape(int i) const;
    //! The icon and the demo icon as pictures (decoded once, main thread).
    std::shared_ptr<platform::CImage> GetIcon();
    std::shared_ptr<platform::CImage> GetDemoIcon();

    //! Build the game's buy or video link (the game code while the catalog table shows full games, else the demo
    //! code; "&spec_cat=" and the category when it is not empty) and ask the catalog to open it.
    void OpenBuyLink(const std::string& specialCategory);
    void OpenVideoLink(const std::string& specialCategory);

    // Configuration.
    char m_code[5];
    char m_demoCode[5];
    int m_priority[4];
    char m_url[255];
    char m_md5[33];
    char m_fileName[15];
    std::string m_price;
    std::string m_demoPrice;
    bool m_hasPrice = false;
    bool m_hasDemoPrice = false;
    int m_rating = 0, m_demoRating = 0;
    int m_reviews = 0, m_demoReviews = 0;
    bool m_hideRating = false;
    bool m_isNewPackage = false;
    bool m_isNewPrice = false;

    //! The cover texture: made from the cover's image when the game is in a cover list and a GL context is
    //! current (at loading, or on first use when loading ran without one); null otherwise.
    ZORTexture* GetSplash();

    // Pack: the cover texture, the other pictures as their encoded bytes, the texts as UTF-8.
    ZORTexture* m_splash = nullptr;
    std::vector<unsigned char> m_splashImage;
    std::vector<unsigned char> m_icon;
    std::vector<unsigned char> m_screenshot;
    std::shared_ptr<platform::CImage> m_screenshotImage;
    std::shared_ptr<platform::CImage> m_iconImage, m_demoIconImage;
    size_t m_iconSourceSize = 0, m_demoIconSourceSize = 0;
    std::string m_name;
    std::string m_secondText;
    std::string m_description;

    // Demo.
    std::vector<unsigned char> m_demoIcon;
    std::string m_demoName;
    std::string m_demoDescription;
    int m_demoState = 0;

    // Status.
    bool m_isAvailable = false;
    bool m_isUpdated = false;
    bool m_isLoaded = false;
    bool m_screenshotsLoaded = false;
    int m_packIndex = -1;

    static std::mutex s_screenshotMutex;
    static int s_packCount;
    static std::vector<SPackEntry> s_packs;

private:
    //! Points reader at the pack's first record: in the own file (read into ownFile), or in "textures", which stays
    //! mapped while its index is in use.
    bool openPack(std::vector<unsigned char>& ownFile, ZORPackReader& reader) const;
};
