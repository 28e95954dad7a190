// The share link and the more-games page: an HTTP request whose answer opens in the system browser.
#pragma once

class TwitterUtilityDelegate;
class MoreGarvoDelegate;

// The request flags g_bTouchTwitter and g_bTouchMoreGarvo belong to their sessions.
extern TwitterUtilityDelegate* g_pTwDelegate;
extern MoreGarvoDelegate* g_pMoreGarvoDelegate;

void TwitterInitialize();
void TouchTwitter();
void MoreGarvoInitialize();
void TouchMoreGarvo();
