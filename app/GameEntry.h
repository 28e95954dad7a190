// The C entry points between the platform classes and the game object.
#pragma once

extern "C" {
void GameStart();
void GameLoop();
void GamePause();
void GameResume();
void ChangeCurrentDirToDocumentPath();
void ChangeCurrentDirToApplicationDir();
//! Its second half, once the platform has given the bundle's path (null when it gave none): stores a path that fits
//! and is plain ASCII in g_AppPath, then enters it; anything else changes nothing.
void EnterApplicationDir(const char* bundlePath);
void UpdateOrientation();
void releaseZOR();
int paintZOR();
//! Host hooks of the online client; the game has nothing to do for them.
void autoStartGame(int mode, const char* inviterName);
//! Frees the game object and the catalog's reporter when the process ends (after termination saved the settings).
void GameRelease();
void enterLeaderBoard();
}
