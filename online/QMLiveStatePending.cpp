// Screens that are not there yet.
#include "online/QMLiveStatePending.h"

#include "engine/os/Printer.h"
#include "online/QMLiveStateHandler.h"

// Setting m_bLeft before OnLeave and the pop makes the exit happen once; later frames stop after
// the base update.
void QMLiveStatePending::UpdateAnimation()
{
    QMLiveState::UpdateAnimation();
    if (m_bLeft)
        return;
    m_bLeft = true;
    irr::os::Printer::log(m_name, "screen not available yet, leaving", irr::ELL_INFORMATION);
    OnLeave();
    m_pHandler->PopQMLiveState(true);
}
