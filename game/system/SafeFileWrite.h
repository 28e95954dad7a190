// Save files of the Documents folder; they are replaced through the platform's crash-safe write.
#pragma once

#include "platform/SafeFileWrite.h"

#include <string>

using platform::WriteFileReplacing;

//! A file of the Documents folder by name.
std::string DocumentsPath(const std::string& name);
