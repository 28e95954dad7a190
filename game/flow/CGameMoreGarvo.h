// State 8: the more-games page. The view sends the request; the session ends once the request is over.
#pragma once

#include "game/flow/CHQGameWndSession.h"

//! A more-games request is wanted or running.
extern bool g_bTouchMoreGarvo;
//! The language of the more-games messages.
extern int moreGarvoLanguageNumber;

class CGameMoreGarvo : public CHQGameWndSession
{
public:
    CGameMoreGarvo();
    bool InitiaState() override;
    void RenderPrivateData() override;
};
