#include "platform/music/CMediaQuery.h"

#include "platform/music/CMediaLibrary.h"

#include <atomic>

namespace platform
{

namespace
{
std::atomic<uint64_t> g_queriesMade{0};
} // namespace

std::shared_ptr<CMediaQuery> CMediaQuery::make(EGrouping grouping)
{
    std::shared_ptr<CMediaLibrary> library = CMediaLibrary::defaultMediaLibrary();
    if (!library)
        return nullptr;
    ++g_queriesMade;
    return std::make_shared<CMediaQuery>(grouping, library->contents());
}

std::shared_ptr<CMediaQuery> CMediaQuery::playlistsQuery()
{
    return make(EGrouping::Playlists);
}

std::shared_ptr<CMediaQuery> CMediaQuery::artistsQuery()
{
    return make(EGrouping::Artists);
}

std::shared_ptr<CMediaQuery> CMediaQuery::albumsQuery()
{
    return make(EGrouping::Albums);
}

std::shared_ptr<CMediaQuery> CMediaQuery::songsQuery()
{
    return make(EGrouping::Songs);
}

uint64_t CMediaQuery::queriesMade()
{
    return g_queriesMade;
}

CMediaQuery::CMediaQuery(EGrouping grouping, std::shared_ptr<const SMediaLibraryContents> contents)
    : m_grouping(grouping), m_contents(std::move(contents))
{
}

std::vector<CMediaItemCollectionPtr> CMediaQuery::collections() const
{
    if (!m_contents)
        return {};
    switch (m_grouping)
    {
    case EGrouping::Playlists:
        return m_contents->playlists;
    case EGrouping::Artists:
        return m_contents->artists;
    case EGrouping::Albums:
        return m_contents->albums;
    case EGrouping::Songs:
        break;
    }
    std::vector<CMediaItemCollectionPtr> single;
    single.reserve(m_contents->songs.size());
    for (const CMediaItemPtr& song : m_contents->songs)
        single.push_back(std::make_shared<CMediaItemCollection>(std::vector<CMediaItemPtr>{song}));
    return single;
}

std::vector<CMediaItemPtr> CMediaQuery::items() const
{
    if (!m_contents)
        return {};
    if (m_grouping == EGrouping::Songs)
        return m_contents->songs;
    std::vector<CMediaItemPtr> all;
    for (const CMediaItemCollectionPtr& collection : collections())
        all.insert(all.end(), collection->items().begin(), collection->items().end());
    return all;
}

} // namespace platform
