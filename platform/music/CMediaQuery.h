// A question to the music library: its playlists, artists, albums or songs. A query reads the library as it is when
// the query is made; the library scans its folder only on the first query and after a change.
#pragma once

#include "platform/music/CMediaItemCollection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform
{

struct SMediaLibraryContents;

class CMediaQuery
{
public:
    enum class EGrouping
    {
        Playlists,
        Artists,
        Albums,
        Songs
    };

    //! Each null when there is no music library.
    static std::shared_ptr<CMediaQuery> playlistsQuery();
    static std::shared_ptr<CMediaQuery> artistsQuery();
    static std::shared_ptr<CMediaQuery> albumsQuery();
    static std::shared_ptr<CMediaQuery> songsQuery();

    //! Queries made since the process started (callers that cache results can show that they do).
    static uint64_t queriesMade();

    CMediaQuery(EGrouping grouping, std::shared_ptr<const SMediaLibraryContents> contents);

    EGrouping grouping() const { return m_grouping; }
    //! Playlists in their names' order; artists and albums by name without case, their songs by album, track and
    //! title; for the songs query one collection a song.
    std::vector<CMediaItemCollectionPtr> collections() const;
    //! Every song the collections hold, collection after collection (the songs query: all songs in order).
    std::vector<CMediaItemPtr> items() const;

private:
    static std::shared_ptr<CMediaQuery> make(EGrouping grouping);

    EGrouping m_grouping;
    std::shared_ptr<const SMediaLibraryContents> m_contents;
};

} // namespace platform
