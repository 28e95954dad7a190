// Standard Base64 (RFC 4648 alphabet, "=" padding) for pictures and texts exchanged with the web service.
#pragma once

#include <string>

namespace qmlive
{

std::string base64_encode(const unsigned char* data, size_t length);
//! Decodes length characters of text into out (a new array, delete[]) and outLength; characters outside the
//! alphabet count as 0; never reads past the input. A null text gives null and -1.
void base64_decode(const char* text, int length, char*& out, int& outLength);

//! Copies into dst (dstSize bytes, cut and terminated) the content of the first element of text whose opening tag
//! starts with tag, up to the next closing tag of that name; "" when there is none.
void getXMLContent(char* dst, int dstSize, const char* text, const char* tag);

} // namespace qmlive
