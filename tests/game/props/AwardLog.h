// The award scatters asked of CActor_Bonus::CreateAwardBouns while a log lives: enemies, props and chests ask for
// them, and their tests read the kinds, counts, points and directions asked.
#pragma once

#include "game/props/CActor_Pickup.h"

#include <vector>

namespace prop_test
{

//! Installs itself as the award log for its lifetime.
struct SAwardLog
{
    SAwardLog() { CActor_Bonus::s_pAwardLog = &Calls; }
    ~SAwardLog() { CActor_Bonus::s_pAwardLog = nullptr; }
    SAwardLog(const SAwardLog&) = delete;
    SAwardLog& operator=(const SAwardLog&) = delete;

    std::vector<SAwardBounsCall> Calls;
};

} // namespace prop_test
