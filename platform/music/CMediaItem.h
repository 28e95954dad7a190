// One song of the music library: a sound file of the music folder with its names. Items are shared, never changed,
// and compared by identity; a rescan of the folder makes new ones.
#pragma once

#include <memory>
#include <string>

namespace platform
{

class CMediaItem
{
public:
    CMediaItem(std::string path, std::string title, std::string artist, std::string albumTitle, int albumTrackNumber)
        : m_path(std::move(path)), m_title(std::move(title)), m_artist(std::move(artist)),
          m_albumTitle(std::move(albumTitle)), m_albumTrackNumber(albumTrackNumber)
    {
    }

    //! The file, as an absolute path inside the music folder.
    const std::string& path() const { return m_path; }
    //! Names in UTF-8; empty when neither the tags nor the path give one.
    const std::string& title() const { return m_title; }
    const std::string& artist() const { return m_artist; }
    const std::string& albumTitle() const { return m_albumTitle; }
    //! 0 when the tags give none.
    int albumTrackNumber() const { return m_albumTrackNumber; }

private:
    std::string m_path;
    std::string m_title;
    std::string m_artist;
    std::string m_albumTitle;
    int m_albumTrackNumber;
};

using CMediaItemPtr = std::shared_ptr<const CMediaItem>;

} // namespace platform
