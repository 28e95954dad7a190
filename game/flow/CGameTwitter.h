// State 6: the share link. The view sends the request; the session ends once the request is over.
#pragma once

#include "game/flow/CHQGameWndSession.h"

//! A share request is wanted or running.
extern bool g_bTouchTwitter;
//! The language of the share request and its messages.
extern int languageSelectedNumber;

class CGameTwitter : public CHQGameWndSession
{
public:
    CGameTwitter();
    bool InitiaState() override;
    void RenderPrivateData() override;
};
