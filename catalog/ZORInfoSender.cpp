// Sending a start-up report.
#include "catalog/ZORInfoSender.h"

#include "platform/CUrlLoader.h"

// Shared by all senders: a new value applies to each later sendInfo.
double ZORInfoSender::s_timeout = 15.0;

void ZORInfoSender::sendInfo() const
{
    platform::CUrlLoader::load(m_linkToSend, s_timeout);
}
