// The web service's keyless request encoding: the bytes of a text as one bit stream, least significant bit first,
// cut into 6-bit symbols of a URL-safe alphabet.
#pragma once

namespace qmlive
{

//! The symbol of a 6-bit value: A-Z, a-z, 0-9, '-', '_' for 0..63.
char QMLive_SSEncDec_GetCharFromKeyByIndex(int index);
//! The value of a symbol, -1 for a character outside the alphabet.
int QMLive_SSEncDec_GetIndexFromChar(char symbol);
//! A new text (delete[]) with the encoding of text: ceil(8n/6) symbols, no padding.
char* SSEncDec_String2Blob(const char* text);
//! The bytes an encoded text stands for (delete[]), zero-terminated, their count in *length; null when a symbol is
//! outside the alphabet. Bits left over at the end are dropped.
char* SSEncDec_Blob2String(const char* blob, int* length);

} // namespace qmlive
