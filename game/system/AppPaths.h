// The two folders the game works in: the application bundle (assets) and the Documents folder (save files). The
// shell fills them at start; file code switches the current directory between them.
#pragma once

constexpr int APP_PATH_SIZE = 1024;

extern char g_AppPath[APP_PATH_SIZE];
extern char g_AppDocumentPath[APP_PATH_SIZE];
