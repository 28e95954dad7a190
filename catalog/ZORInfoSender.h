// One start-up report on its way: the link it keeps a copy of, fetched once with the reply thrown away.
#pragma once

#include <string>
#include <utility>

class ZORInfoSender
{
public:
    explicit ZORInfoSender(std::string link) : m_linkToSend(std::move(link)) {}

    //! Fetches the link and discards what comes back; a failed fetch goes unnoticed.
    void sendInfo() const;

    //! The fetch's time limit in seconds.
    static double s_timeout;

private:
    std::string m_linkToSend;
};
