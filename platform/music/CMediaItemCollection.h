// An ordered list of songs: a playlist, the songs of one artist or album, or a queue handed to the player.
#pragma once

#include "platform/music/CMediaItem.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{

class CMediaItemCollection
{
public:
    //! A collection of these items in this order; null for an empty list (nothing to queue).
    static std::shared_ptr<CMediaItemCollection> collectionWithItems(std::vector<CMediaItemPtr> items);

    CMediaItemCollection(std::vector<CMediaItemPtr> items, std::string name = std::string())
        : m_items(std::move(items)), m_name(std::move(name))
    {
    }

    const std::vector<CMediaItemPtr>& items() const { return m_items; }
    size_t count() const { return m_items.size(); }
    //! The item that stands for the collection (its first); null when empty.
    CMediaItemPtr representativeItem() const { return m_items.empty() ? nullptr : m_items.front(); }
    //! A playlist's name (UTF-8); empty for every other collection.
    const std::string& name() const { return m_name; }

private:
    std::vector<CMediaItemPtr> m_items;
    std::string m_name;
};

using CMediaItemCollectionPtr = std::shared_ptr<const CMediaItemCollection>;

} // namespace platform
