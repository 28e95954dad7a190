// State 5: the cross-promotion catalog, which the view drives; the view marks this session done when it closes.
#pragma once

#include "game/flow/CHQGameWndSession.h"

class GameZOR : public CHQGameWndSession
{
public:
    bool InitiaState() override;
};
