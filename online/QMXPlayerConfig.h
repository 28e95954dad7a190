// The online configuration "oconf.bar" of the resource folder: "key: value" lines up to the first empty line.
#pragma once

#include <string>

namespace qmlive
{

class QMXPlayerConfig
{
public:
    static constexpr size_t kMaxKey = 31;
    static constexpr size_t kMaxValue = 255;

    //! Reads the file at path; false when it does not open. emptyFirstLineEnds: the chat layer's reading, where an
    //! empty first line ends the file; the web components' reading skips it.
    bool load(const std::string& path, bool emptyFirstLineEnds = false);
    //! The same from the file's text.
    void parse(const std::string& text, bool emptyFirstLineEnds = false);

    int m_gameId = 0;          //!< QGI
    std::string m_url;         //!< XPlayerURL
    std::string m_host;        //!< the URL between its second and third "/"
    std::string m_path;        //!< the URL from its third "/"
    std::string m_version;     //!< XPPHPVerNo
    std::string m_gameVersion; //!< GameVer
    bool m_hasGameVersion = false;
    std::string m_chatServer;     //!< ChatServer
    std::string m_chatDomain;     //!< ChatDomian
    std::string m_chatRoomDomain; //!< ChatRoomDomian
};

} // namespace qmlive
