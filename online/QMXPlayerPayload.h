// Reading and writing the web service's texts: request fields formatted onto a text, reply fields read with their
// width, record counts bounded by the fields present, and avatar ids completed by their stamp.
#pragma once

#include <string>

namespace qmlive
{

//! Appends printf-style text to out.
void AppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
//! Field n of src split at sep, cut to width characters ("" when missing).
std::string PayloadField(const char* src, int n, char sep, int width);
//! Field n read as a decimal number (0 when missing or malformed).
int PayloadInt(const char* src, int n, char sep);
//! The number of sep-separated fields of src (an empty text has one, empty, field).
int PayloadFieldCount(const char* src, char sep);
//! An announced record count bounded by the fields there are: never negative, never more than fieldsPresent.
int BoundedCount(int announced, int fieldsPresent);
//! An avatar id that starts with "s" becomes id + "-" + stamp with every ':' turned into '@'; cut to width.
std::string ComposeAvatarId(const std::string& id, const std::string& stamp, int width);
//! The part of an avatar id that requests carry: an id that starts with "s" is cut at its first '-' (and to 63).
std::string RequestAvatarId(const char* id);

} // namespace qmlive
