/*
 * Defines the two path buffers, which start as empty strings.
 */
#include "game/system/AppPaths.h"

char g_AppPath[APP_PATH_SIZE] = {};
char g_AppDocumentPath[APP_PATH_SIZE] = {};
