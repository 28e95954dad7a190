// The cross-promotion catalog object: exactly one exists while the game is in its catalog state. The host view
// creates it, asks MustRender and calls PaintZOR once a frame, hands it every touch and deletes it once PaintZOR
// reports that closing has completed. It owns the configuration and game lists, the promoted-game records, the
// downloader and the link resolver.
#pragma once

#include "catalog/ZORGame.h"
#include "platform/views/CActivityIndicatorView.h"
#include "platform/views/CImage.h"
#include "platform/views/CTabBarController.h"

#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

class ZORUpdater;
class ZORLinkGrabber;
class ZORTexture;
class WhatsNewViewController;
class CatalogViewController;
class ReviewWriteViewController;

namespace platform
{
class CViewApplication;
class CViewWindow;
} // namespace platform

//! One platform touch as the view hands it over.
struct Touch
{
    int phase;   //!< 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
    float prevX; //!< previous location in the view
    float prevY;
    float x; //!< current location in the view
    float y;
    int tapCount;
};

enum ZORState
{
    ZOR_STATE_STARTING = -1,
    ZOR_STATE_LOADING = 2,
    ZOR_STATE_REBUILDING = 3,
    ZOR_STATE_PROBING = 4,
    ZOR_STATE_DOWNLOADING_CONFIG = 5,
    ZOR_STATE_IDLE = 6,
    ZOR_STATE_MOVING = 7,
    ZOR_STATE_RESOLVING_LINK = 8,
    ZOR_STATE_CLOSING = 9
};

struct ZORGameList
{
    ZORGame* games[100] = {};
    int count = 0;
};

class ZOR
{
public:
    static constexpr int kMaxGames = 100;
    //! The configuration download's time limit (milliseconds of the process clock).
    static constexpr unsigned kConfigTimeLimitMs = 16000;

    //! Over the host's application, window and GL view, in a catalog language (0 to 5). Without a window the pages
    //! are built but shown nowhere; without a GL view the catalog makes one of its own.
    ZOR(platform::CViewApplication* application, platform::CViewWindow* window, platform::CView* glView, int language);
    ~ZOR();
    ZOR(const ZOR&) = delete;
    ZOR& operator=(const ZOR&) = delete;

    //! True when the catalog has a frame to draw that the view must present.
    bool MustRender() const;
    //! Steps and draws one catalog frame; true once closing has completed and the object must be deleted.
    bool PaintZOR();
    void handleTouch(Touch touch);

    void setState(ZORState state);
    ZORState getState() const { return m_state; }
    int getSubState() const { return m_subState; }
    bool getCheatState() const { return m_linkTestMode; }
    void Reinit() { m_reloadCount += 1; }
    //! Releases the screenshots of every game but the selected game of each cover list.
    void FreeScreenshots();
    //! Opens a redirect link (buy or video); showOnly with the link-test mode only shows it.
    void openUrl(const std::string& link, bool showOnly, int errorTextId);
    //! The pages' quit action.
    void quit();

    int GetLanguage() const { return m_language; }
    //! The host objects the catalog draws over (not owned).
    platform::CViewApplication* GetApplication() const { return m_application; }
    platform::CViewWindow* GetWindow() const { return m_window; }
    platform::CView* GetView() const { return m_glView.get(); }

    // Pages.
    //! Builds the five pages and the tab bar controller over the GL view.
    void InitTabs();
    //! The selection of the visible cover page, 0 on other pages.
    int GetGameIndex() const;
    //! The visible page's list.
    ZORGameList& GetGameList();
    //! Runs on the screenshot worker: loads the selection's screenshots.
    void LoadScreenshots();
    //! Whether the catalog table shows full games (its paid tab); demos otherwise.
    bool showsFullGames() const;
    void setTabItemsEnabled(bool enabled);
    std::shared_ptr<platform::CTabBarController> m_tabBarController;
    std::shared_ptr<WhatsNewViewController> m_wnView, m_bsView, m_fyView;
    std::shared_ptr<CatalogViewController> m_catalogView;
    std::shared_ptr<ReviewWriteViewController> m_feedbackView;
    std::shared_ptr<platform::CActivityIndicatorView> m_activityView;
    std::shared_ptr<platform::CView> m_blackView;
    //! The cover page last seen on screen (target of openGameInformation) and the selected page.
    WhatsNewViewController* m_lastCoverView = nullptr;
    platform::CViewController* m_currentView = nullptr;

    // The art pack's pictures.
    static std::shared_ptr<platform::CImage> m_arrowUpImage, m_buyButtonImage, m_backButtonImage, m_videoButtonImage,
        m_bgImage, m_bsTabIcon, m_wnTabIcon, m_catalogTabIcon, m_feedbackTabIcon, m_screenshotBackgroundImage, m_line,
        m_star, m_header, m_OkButtonImage, m_fyTabIcon, m_ratingStar[3], m_iconHolderImage, m_selectionImage,
        m_screenshotBackgroundImageP, m_newIcon, m_catalogSelect, m_catalogBuy;

    // Cover flow.
    static void setOrientation();
    static void setOrientationOrtho();
    void InitCoverStartPositions();
    void paintCover(int i);
    void loadData();
    //! Reads the art pack "window": its background (record 11) and the language textures become textures.
    void loadWindow();
    //! The list the visible page shows and its selection.
    ZORGameList& currentList();
    int& currentSelection();

    // Configuration and lists.
    static void InitZORData(int language);
    void ReadConfig();
    void setPriceUpdatedValues();
    void savePricesStates();
    void UnpackDemoFiles();
    void MakeListOfGamesAccordingToPrio(ZORGame** src, int n, ZORGame** dst, int& count, int priorityIndex,
                                        bool centred, int selectionSlot);
    //! Builds the five lists from m_games.
    void buildLists();
    //! Ascending by name, the pairwise exchange sort.
    static void sortByName(ZORGame** games, int count);

    //! A demo text file's bytes as UTF-8, bad sequences replaced by U+FFFD.
    static std::string utf8Text(const std::vector<unsigned char>& bytes);

    ZORGame* m_games[kMaxGames] = {};
    int m_gameCount = 0;
    ZORGameList m_fyList, m_bsList, m_wnList, m_catalogList, m_allList;
    int m_coverIndex[3] = {};
    int m_reloadCount = 0;
    int m_downloadPhase = 0;
    bool m_linkTestMode = false;
    bool m_urlAllowed = true;
    bool m_linkOpened = false;
    int m_errorTextId = 0;
    int m_tabIndex = 0;
    bool m_demoDownloading = false;
    bool m_usingFallbackConfig = false;
    //! The texts of alerts the catalog showed, newest last.
    std::vector<std::string> m_alerts;

    float m_coverPos[2 * kMaxGames] = {};
    float m_coverAngle[kMaxGames] = {};
    float m_coverScale[kMaxGames] = {};
    float m_coverShade[kMaxGames] = {};
    int m_dragVelocity = 0;
    bool m_fingerDown = false;
    int m_tapIndex = 0;
    ZORTexture* m_background = nullptr;
    ZORTexture* m_langTextures[2] = {};
    std::atomic<int> m_loadedScreenshotIndex{-1};
    int m_screenshotIndex = -1;
    std::atomic<bool> m_screenshotsLoading{false};
    std::atomic<bool> m_screenshotsReady{false};

    ZORUpdater* updater() const { return m_updater.get(); }
    ZORLinkGrabber* linkGrabber() const { return m_linkGrabber.get(); }

    static ZOR* s_zorInstance;
    static char s_zorDataGame[6];
    static char s_zorDataVersion[7];
    static char s_zorDataLang[3];
    static char s_zorDataLocale[3];
    static int s_zorDataLangs;
    static const char* s_mainGameShortTitle;

private:
    void update();
    void stepCoverFlow();
    void stepCoverMotion();
    void stepScreenshots();
    void startScreenshotLoad();
    //! The selected game of each cover list.
    std::vector<ZORGame*> selectedGames() const;
    static void releaseScreenshotsBut(const std::vector<ZORGame*>& games, const std::vector<ZORGame*>& keep);
    void drawCovers();
    void loadGames();
    void rebuild();
    void applyDownloadedPack(ZORGame* game);
    void showAlert(const std::string& title, const std::string& message);
    //! The visible page when it is one of the three cover pages, else null.
    WhatsNewViewController* visibleCoverView() const;
    void stopLinkAnimations();
    void closeStep();
    void giveListsToPages();
    unsigned nowMs() const;

    platform::CViewApplication* m_application;
    platform::CViewWindow* m_window;
    std::shared_ptr<platform::CView> m_glView;
    int m_savedOrientation = 0;
    int m_language;
    ZORState m_state = static_cast<ZORState>(0);
    ZORState m_prevState = static_cast<ZORState>(0);
    int m_subState = 0;
    unsigned m_stateTime = 0;
    bool m_closeAtOnce = false;
    std::unique_ptr<ZORUpdater> m_updater;
    std::unique_ptr<ZORLinkGrabber> m_linkGrabber;
    std::thread m_screenshotWorker;
    // What the screenshot worker loads and keeps (set before it starts, read by it alone while it runs).
    ZORGame* m_loadGame = nullptr;
    std::vector<ZORGame*> m_loadKeep, m_loadGames;
    int m_loadIndex = -1;
};
