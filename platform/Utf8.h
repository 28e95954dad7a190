// UTF-8 encoding of code points (the one encoder of the engine's logger, the catalog's pack texts and the movie's
// subtitle lines), and the repair of outside text that claims to be UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace platform
{

//! Appends codePoint as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD, so the text stays valid.
void AppendUtf8(std::string& out, uint32_t codePoint);

//! text with every byte sequence that is not UTF-8 (overlong, surrogate, past U+10FFFF, cut short) replaced by U+FFFD,
//! one for each maximal bad part; replaced (when given) tells whether anything was.
std::string SanitizeUtf8(const std::string& text, bool* replaced = nullptr);

//! The code points of text as wide characters, each bad sequence (as SanitizeUtf8 finds them) one U+FFFD.
std::wstring WideFromUtf8(const std::string& text);

//! Wide text (code points) as UTF-8; null gives an empty text.
std::string Utf8FromWide(const wchar_t* text);

//! text cut to at most maxBytes without splitting a UTF-8 sequence.
std::string TruncateUtf8(const std::string& text, size_t maxBytes);

} // namespace platform
