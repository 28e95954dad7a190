#include "app/ShareLink.h"

#include "game/flow/CGameMoreGarvo.h"
#include "game/flow/CGameTwitter.h"

#include <cstdio>

TwitterUtilityDelegate* g_pTwDelegate = nullptr;
MoreGarvoDelegate* g_pMoreGarvoDelegate = nullptr;

// Until the HTTP stand-in lands, a request cannot start: it ends as a connection that fails to start does, with the
// alert (a log line here) and the flag cleared, so that the session returns to the front end.
void TwitterInitialize() {}

void TouchTwitter()
{
    std::fprintf(stderr, "garvo4: the share link cannot be reached\n");
    g_pTwDelegate = nullptr;
    g_bTouchTwitter = false;
}

void MoreGarvoInitialize() {}

void TouchMoreGarvo()
{
    std::fprintf(stderr, "garvo4: the more-games page cannot be reached\n");
    g_pMoreGarvoDelegate = nullptr;
    g_bTouchMoreGarvo = false;
}
