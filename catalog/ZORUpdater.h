// The downloader: the configuration when the catalog starts, then one at a time the pack of each game that is not
// available. Fetches run on a worker this object owns; they check what arrives (size, configuration checks, the
// pack's MD5) and write files whole, and post their outcome, which the catalog's frame step applies on the main
// thread. Cancelling ends the running fetch and joins it (at once when none runs).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ZORGame;

class ZORUpdater
{
public:
    enum EState
    {
        FAILED = -1,
        IDLE = 0,
        FETCHING_CONFIG = 1,
        READY = 2,
        FETCHING_PACK = 3
    };

    ZORUpdater() = default;
    ~ZORUpdater();
    ZORUpdater(const ZORUpdater&) = delete;
    ZORUpdater& operator=(const ZORUpdater&) = delete;

    void initAndDownloadConfig();
    int getState() const { return m_state.load(); }
    bool iswifiAvailable() const { return m_wifiAvailable; }
    bool isEDGEAvailable() const { return m_edgeAvailable; }
    //! Starts the pack fetch of game when ready; otherwise does nothing.
    void UpdateGame(ZORGame* game);
    void CancelConnection();
    //! The configuration URL; fills the configuration's file name.
    std::string getCfgUrl();
    const std::string& cfgFileName() const { return m_cfgFileName; }

    //! The game whose pack arrived and was saved since the last call, or null (main thread).
    ZORGame* takeUpdatedGame();

    //! What a demo-file fetch brought: for icon, title and description whether it arrived (and was saved) and its
    //! bytes; checked is false when the manifest did not confirm the sizes (nothing saved).
    struct SDemoOutcome
    {
        ZORGame* game = nullptr;
        bool checked = false;
        bool fetched[3] = {};
        std::vector<unsigned char> data[3];
    };
    //! Starts fetching a game's demo files (icon, title, description and the size manifest) on a worker.
    void DownloadDemoFiles(ZORGame* game);
    //! True when a demo fetch has finished since the last call; its outcome goes to out (main thread).
    bool takeDemoOutcome(SDemoOutcome& out);
    //! The manifest confirms the sizes: the number three characters after the first lang code equals sum.
    static bool manifestConfirms(const std::string& manifest, const std::string& lang, long long sum);

    //! Checks a configuration reply and saves it (previous file kept as "_old"); false leaves the files unchanged.
    static bool saveCfgFile(const std::string& name, const std::vector<unsigned char>& body);
    //! Checks a pack against the game's MD5 and saves it with its new-package marker.
    static bool saveDownloadedData(const ZORGame& game, const std::vector<unsigned char>& body);

    //! Games that became available through a download since the program started.
    static int s_gamesUpdatedInThisSession;

private:
    void startFetch(const std::string& url, bool config);
    void join();

    std::atomic<int> m_state{IDLE};
    std::atomic<bool> m_abort{false};
    bool m_wifiAvailable = false;
    bool m_edgeAvailable = false;
    std::string m_cfgFileName;
    ZORGame* m_gameBeingUpdated = nullptr;
    std::thread m_worker;
    std::thread m_demoWorker;
    std::atomic<bool> m_demoAbort{false};
    std::mutex m_mutex;
    ZORGame* m_updatedGame = nullptr;
    bool m_demoDone = false;
    SDemoOutcome m_demoOutcome;
};
