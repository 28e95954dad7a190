#include "platform/music/CMediaItemCollection.h"

namespace platform
{

std::shared_ptr<CMediaItemCollection> CMediaItemCollection::collectionWithItems(std::vector<CMediaItemPtr> items)
{
    if (items.empty())
        return nullptr;
    return std::make_shared<CMediaItemCollection>(std::move(items));
}

} // namespace platform
