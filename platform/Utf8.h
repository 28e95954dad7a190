// UTF-8 encoding of code points: the one encoder of the engine's logger, the catalog's pack texts and
// the movie's subtitle lines.
#pragma once

#include <cstdint>
#include <string>

namespace platform
{

//! Appends codePoint as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD, so the text stays valid.
void AppendUtf8(std::string& out, uint32_t codePoint);

} // namespace platform
