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

int ZORUpdater::s_gamesUpdatedInThisSession = 0;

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
    m_abort = true;
    join();
    m_abort = false;
}

std::string ZORUpdater::getCfgUrl()
{
    m_cfgFileName = std::string("ZORCFG_") + ZOR::s_zorDataLang + "_" + ZOR::s_zorDataLocale;
    return ZORLinks::configUrl();
}

void ZORUpdater::initAndDownloadConfig()
{
    CancelConnection();
    m_state = IDLE;
    const platform::CReachability::EStatus status =
        platform::CReachability(ZORLinks::kReachabilityHost).internetStatus();
    m_wifiAvailable = status == platform::CReachability::REACHABLE_VIA_WIFI;
    m_edgeAvailable = status == platform::CReachability::REACHABLE_VIA_WWAN;
    trace(1, status == platform::CReachability::NOT_REACHABLE ? "Connectivity not found!\n" : "Connectivity found!\n");
    const std::string url = getCfgUrl();
    if (status == platform::CReachability::NOT_REACHABLE)
    {
        m_state = FAILED;
        return;
    }
    m_state = FETCHING_CONFIG;
    trace(1, "Grabbing config file from:%s\n", url.c_str());
    startFetch(url, true);
}

void ZORUpdater::UpdateGame(ZORGame* game)
{
    if (m_state.load() != READY || !game)
        return;
    join();
    m_gameBeingUpdated = game;
    m_state = FETCHING_PACK;
    startFetch(game->m_url, false);
}

void ZORUpdater::startFetch(const std::string& url, bool config)
{
    ZORGame* game = m_gameBeingUpdated;
    const std::string cfgName = m_cfgFileName;
    m_worker = std::thread([this, url, config, game, cfgName] {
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
    std::vector<ZORConfigRecord> records;
    if (body.empty() || !ZORConfig::parse(body.data(), body.size(), name.c_str(), records))
    {
        trace(1, "%s: reply is no valid configuration, not saved\n", name.c_str());
        return false;
    }
    trace(1, "Writing config file to:%s\n", name.c_str());
    std::vector<unsigned char> previous;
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
    if (sum != game.m_md5)
    {
        trace(1, "%s: pack's MD5 %s is not %s, not saved\n", game.m_url, sum.c_str(), game.m_md5);
        return false;
    }
    if (!writeDocument(game.m_fileName, body.data(), body.size()))
        return false;
    trace(1, "Wrote %d bytes\n", static_cast<int>(body.size()));
    const std::string marker = std::string(game.m_code) + "_" + ZOR::s_zorDataLang + "_save";
    return writeDocument(marker, marker.data(), marker.size());
}
