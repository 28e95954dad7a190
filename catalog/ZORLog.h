// The catalog's debug log: trace(level, format, ...) prints "[Debug n]" and the message when the level passes the
// mask 0x1F1 (n is 1 for level 1, k + 1 for level 2^k).
#pragma once

#include <string>

//! The line trace would print for this level and message, or "" when the mask hides the level.
std::string traceLine(int level, const std::string& message);

void trace(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
