// The song-list panel over the game view: a placeholder until the music library lands (no panel is shown yet).
#pragma once

class CSongListView
{
public:
    //! Turns the panel for the other landscape orientation: a quarter turn (true) or three quarters (false). There
    //! is at most one panel and its views are file-wide, so the game can call this with or without a panel.
    static void ChangeOrientation(bool /*quarterTurn*/) {}
};
