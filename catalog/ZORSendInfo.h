// The catalog's start-up reporter: a placeholder until the catalog lands (no report is sent yet).
#pragma once

class ZORSendInfo
{
public:
    //! Sends the start-up report with the game's language index and version text.
    void ZORSendGameInfo(int /*language*/, const char* /*version*/) {}
};
