// Save files of the game: where they live and how they are replaced without losing the old one.
#pragma once

#include "platform/SafeFileWrite.h"

#include <string>

//! A file of the Documents folder by name.
std::string DocumentsPath(const std::string& name);
