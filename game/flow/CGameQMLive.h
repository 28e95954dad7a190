// State 7: the online client, which the view drives; the view marks this session done when the client closes.
#pragma once

#include "game/flow/CHQGameWndSession.h"

class CGameQMLive : public CHQGameWndSession
{
public:
    bool InitiaState() override;
};
