// Catalog downloads over the raw HTTP client.
#include "catalog/ZORUpdater.h"

#include "catalog/ZOR.h"
#include "catalog/ZORConfig.h"
#include "catalog/ZORFiles.h"
#include "catalog/ZORGame.h"
#include "catalog/ZORHttpClient.h"
#include "catalog/ZORLinks.h"
#include "catalog/ZORLog.h"
#include "platform/CMd5.h"
#include "platform/CReachability.h"
#include "platform/CUrlLoader.h"

#include <cstdio>

// Fetches the configuration, game packs and demo files on two worker threads and saves them only
// after checking them. initAndDownloadConfig must bring the state to READY before UpdateGame does
// anything; startFetch runs both kinds of fetch on m_worker, while DownloadDemoFiles has its own
// thread and leaves the state alone. Results cross to the main thread through m_state and, under
// m_mutex, through the fields that takeUpdatedGame and takeDemoOutcome empty. A failed fetch
// leaves FAILED, and packs then wait until the configuration is fetched again.
int ZORUpdater::s_gamesUpdatedInThisSession = 0;

// Both workers use this object, so they must have ended before its members go.
ZORUpdater::~ZORUpdater()
{
    CancelConnection();
    trace(1, "Releasing updater resources\n");
}

void ZORUpdater::join()
{
    if (m_worker.joinable())
        m_worker.join();
}

void ZORUpdater::CancelConnection()
{
    // Both flags go up before either join, so the two fetches wind down together. They are lowered
    // only after both joins; earlier, a worker could miss the request, and left up they would stop
    // the next fetch.
    m_abort = true;
    m_demoAbort = true;
    join();
    if (m_demoWorker.joinable())
        m_demoWorker.join();
    m_abort = false;
    m_demoAbort = false;
}

// For lang "en" and the manifest "en=1234", the code is at 0 and the number at 3, so the sum 1234
// is confirmed. The sum 123 is also found at 3 but refused, because the digit 4 follows. An empty
// lang confirms nothing.
bool ZORUpdater::manifestConfirms(const std::string& manifest, const std::string& lang, long long sum)
{
    const size_t at = lang.empty() ? std::string::npos : manifest.find(lang);
    if (at == std::string::npos)
        return false;
    const std::string digits = std::to_string(sum);
    const size_t found = manifest.find(digits);
    if (found != at + 3)
        return false;
    // The number must be the sum itself, not a longer number that starts with it.
    const size_t end = found + digits.size();
    return end == manifest.size() || manifest[end] < '0' || manifest[end] > '9';
}

void ZORUpdater::DownloadDemoFiles(ZORGame* game)
{
    if (!game)
        return;
    // Waits for an earlier demo fetch to run its course, without cancelling it.
    if (m_demoWorker.joinable())
        m_demoWorker.join();
    // Copied here so that the worker does not read the game; it only hands the pointer back in the
    // outcome.
    const std::string code = game->m_demoCode;
    m_demoWorker = std::thread(
        [this, game, code]
        {
            SDemoOutcome outcome;
            outcome.game = game;
            const std::string base = std::string(ZORLinks::kCatalogServer) + "/ZORPackages/";
            long long sum = 0;
            for (int i = 0; i < 3; ++i)
            {
                platform::CUrlLoader::SResult r =
                    platform::CUrlLoader::load(base + ZORGame::demoFileName(code, i), 20, &m_demoAbort);
                outcome.fetched[i] = r.ok && r.status == 200;
                outcome.data[i].swap(r.body);
                // All three bodies count, even that of a failed request, so the manifest is
                // checked against what really arrived.
                sum += static_cast<long long>(outcome.data[i].size());
            }
            const platform::CUrlLoader::SResult manifest =
                platform::CUrlLoader::load(base + code + ".fsz", 20, &m_demoAbort);
            const std::string text(manifest.body.begin(), manifest.body.end());
            trace(1, "game_total_data_size = %lld\n", sum);
            outcome.checked = manifest.ok && manifestConfirms(text, ZOR::s_zorDataLang, sum);
            if (outcome.checked)
            {
                trace(1, "Data icon, title and description are OK\n");
                static const char* const kWhat[3] = {"Icon", "title", "description"};
                for (int i = 0; i < 3; ++i)
                {
                    if (!outcome.fetched[i])
                        trace(1, "Update demo %s failed download!\n", kWhat[i]);
                    else if (!writeDocument(ZORGame::demoFileName(code, i), outcome.data[i].data(),
                                            outcome.data[i].size()))
                    {
                        trace(1, "Update demo %s failed save!\n", kWhat[i]);
                        // A file that could not be saved is reported like one that did not arrive,
                        // though its bytes stay in the outcome.
                        outcome.fetched[i] = false;
                    }
                }
            }
            else
                trace(1, "Bad checksum: icon, title or description download error\n");
            // The lock covers only the handover, not the downloads. An outcome is posted even
            // after a failed or cancelled fetch, and it replaces one not yet taken.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_demoOutcome = std::move(outcome);
            m_demoDone = true;
        });
}

bool ZORUpdater::takeDemoOutcome(SDemoOutcome& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_demoDone)
        return false;
    out = std::move(m_demoOutcome);
    // Moving copies the pointer and the flags, so a fresh value is needed to clear them.
    m_demoOutcome = SDemoOutcome();
    m_demoDone = false;
    return true;
}

// Also sets the name the reply is saved under, such as "ZORCFG_en_US", so it must run before
// startFetch copies that name.
std::string ZORUpdater::getCfgUrl()
{
    m_cfgFileName = std::string("ZORCFG_") + ZOR::s_zorDataLang + "_" + ZOR::s_zorDataLocale;
    return ZORLinks::configUrl();
}

void ZORUpdater::initAndDownloadConfig()
{
    // Ends the old worker first, so that it can no longer change the state set below.
    CancelConnection();
    m_state = IDLE;
    const platform::CReachability::EStatus status =
        platform::CReachability(ZORLinks::kReachabilityHost).internetStatus();
    m_wifiAvailable = status == platform::CReachability::REACHABLE_VIA_WIFI;
    m_edgeAvailable = status == platform::CReachability::REACHABLE_VIA_WWAN;
    trace(1, status == platform::CReachability::NOT_REACHABLE ? "Connectivity not found!\n" : "Connectivity found!\n");
    // Asked for before the offline return, so cfgFileName is filled even without a connection.
    const std::string url = getCfgUrl();
    if (status == platform::CReachability::NOT_REACHABLE)
    {
        m_state = FAILED;
        return;
    }
    // Set before the worker starts; set afterwards, it could overwrite the worker's READY or
    // FAILED.
    m_state = FETCHING_CONFIG;
    trace(1, "Grabbing config file from:%s\n", url.c_str());
    startFetch(url, true);
}

void ZORUpdater::UpdateGame(ZORGame* game)
{
    if (m_state.load() != READY || !game)
        return;
    // The last worker has already posted READY, so this wait is short, but a finished thread must
    // still be joined before m_worker is assigned again.
    join();
    m_gameBeingUpdated = game;
    m_state = FETCHING_PACK;
    startFetch(game->m_url, false);
}

void ZORUpdater::startFetch(const std::string& url, bool config)
{
    // The worker gets its own copies of these members, so later changes on the main thread do not
    // reach it. The game itself is not copied and must outlive the fetch.
    ZORGame* game = m_gameBeingUpdated;
    const std::string cfgName = m_cfgFileName;
    m_worker = std::thread(
        [this, url, config, game, cfgName]
        {
            std::vector<unsigned char> body;
            const ZORHttpClient::EResult result = ZORHttpClient::fetch(url, m_abort, body);
            if (result != ZORHttpClient::OK)
            {
                m_state = FAILED;
                return;
            }
            if (config)
            {
                m_state = saveCfgFile(cfgName, body) ? READY : FAILED;
                return;
            }
            if (!saveDownloadedData(*game, body))
            {
                m_state = FAILED;
                return;
            }
            {
                // Posted before READY, so whoever sees READY after a pack fetch can already take
                // the game.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_updatedGame = game;
            }
            m_state = READY;
        });
}

ZORGame* ZORUpdater::takeUpdatedGame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ZORGame* game = m_updatedGame;
    m_updatedGame = nullptr;
    return game;
}

bool ZORUpdater::saveCfgFile(const std::string& name, const std::vector<unsigned char>& body)
{
    // Parsing serves only as a check here; the records are thrown away.
    std::vector<ZORConfigRecord> records;
    if (body.empty() || !ZORConfig::parse(body.data(), body.size(), name.c_str(), records))
    {
        trace(1, "%s: reply is no valid configuration, not saved\n", name.c_str());
        return false;
    }
    trace(1, "Writing config file to:%s\n", name.c_str());
    std::vector<unsigned char> previous;
    // When the old file cannot be copied to "_old", the new one is not written and the old stays
    // in use. An old file that cannot be read is replaced without a copy.
    if (documentExists(name) && readWholeFile(GetFileName(name, true), previous) &&
        !writeDocument(name + "_old", previous.data(), previous.size()))
    {
        trace(1, "Error writing config file!\n");
        return false;
    }
    if (!writeDocument(name, body.data(), body.size()))
    {
        trace(1, "Error writing config file!\n");
        return false;
    }
    return true;
}

bool ZORUpdater::saveDownloadedData(const ZORGame& game, const std::vector<unsigned char>& body)
{
    const std::string sum = platform::CMd5::hexUpper(body.data(), body.size());
    // The comparison is case-sensitive, so m_md5 must hold upper-case hex digits.
    if (sum != game.m_md5)
    {
        trace(1, "%s: pack's MD5 %s is not %s, not saved\n", game.m_url, sum.c_str(), game.m_md5);
        return false;
    }
    if (!writeDocument(game.m_fileName, body.data(), body.size()))
        return false;
    trace(1, "Wrote %d bytes\n", static_cast<int>(body.size()));
    // Written after the pack, so it never announces one that was not saved. If only the marker
    // fails, the result is false although the pack is already on disk.
    const std::string marker = std::string(game.m_code) + "_" + ZOR::s_zorDataLang + "_save";
    return writeDocument(marker, marker.data(), marker.size());
}
