// The cross-promotion catalog object: exactly one exists while the game is in its catalog state. The host view
// creates it, asks MustRender and calls PaintZOR once a frame, hands it every touch and deletes it once PaintZOR
// reports that closing has completed. It owns the configuration and game lists, the promoted-game records, the
// downloader and the link resolver.
#pragma once

#include "catalog/ZORGame.h"

#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

class ZORUpdater;
class ZORLinkGrabber;
class ZORTexture;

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

    //! Over the host's application, window and view, in a catalog language (0 to 5).
    ZOR(void* application, void* window, void* view, int language);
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
    void* GetApplication() const { return m_application; }
    void* GetWindow() const { return m_window; }
    void* GetView() const { return m_glView; }

    // Cover flow.
    static void setOrientation();
    static void setOrientationOrtho();
    void InitCoverStartPositions();
    void paintCover(int i);
    void loadData();
    //! Reads the art pack "window": its background (record 11) and the language textures become textures.
    void loadWindow();
    //! The list the visible page shows and its selection (the first tab's list while no page toolkit exists).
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
    //! The texts of alerts the catalog showed, newest last (the page toolkit shows them).
    std::vector<std::string> m_alerts;
    //! Links handed to the system.
    std::vector<std::string> m_openedLinks;

    float m_coverPos[2 * kMaxGames] = {};
    float m_coverAngle[kMaxGames] = {};
    float m_coverScale[kMaxGames] = {};
    float m_coverShade[kMaxGames] = {};
    int m_dragVelocity = 0;
    bool m_fingerDown = false;
    int m_tapIndex = 0;
    ZORTexture* m_background = nullptr;
    ZORTexture* m_langTextures[2] = {};
    //! Taps on the front cover that asked for the game information page (the page is not part of this build).
    int m_gameInformationRequests = 0;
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
    void showAlert(int textId);
    unsigned nowMs() const;

    void* m_application;
    void* m_window;
    void* m_glView;
    int m_language;
    ZORState m_state = static_cast<ZORState>(0);
    ZORState m_prevState = static_cast<ZORState>(0);
    int m_subState = 0;
    unsigned m_stateTime = 0;
    bool m_closeAtOnce = false;
    std::unique_ptr<ZORUpdater> m_updater;
    std::unique_ptr<ZORLinkGrabber> m_linkGrabber;
    std::thread m_screenshotWorker;
};
