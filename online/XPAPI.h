// The online library's small porting layer: string and field helpers, a table of eight open files, the millisecond
// clock, local time of the service's UTC stamps and the debug output.
#pragma once

#include <cstddef>

namespace qmlive
{

//! Server language codes by client language index 0..5.
extern const char* const LANG_FOR_SERVER[6];
//! The first client language whose server code equals code (case-sensitive); 0 when none does.
int getLangIndexFromServer(const char* code);

//! -1 if either text is null; otherwise a case-insensitive comparison of the whole texts (n < 0) or of at most n
//! characters.
int XP_API_STRICMP(const char* a, const char* b, int n);
//! The first (mode 1) or last (otherwise) occurrence of c in s, or null.
char* XP_API_STRCHR(const char* s, int c, int mode);
//! A copy of s in a new array (release with delete[]); null for null.
char* XP_API_STRNEW(const char* s);
//! Removes leading spaces in place; trailing ones stay.
void XP_API_STRTRIM(char* s);
//! Fills the first n characters (n > 0) of s with c, never past its end.
void XP_API_STRNSET(char* s, int c, int n);
//! Fills every character of s with c.
void XP_API_STRSET(char* s, int c);
//! Decimal value of s (leading blanks and a sign allowed, the digits that follow read); 0 for null, for no digits and
//! for a value outside the int range.
int XP_API_ATOI(const char* s);
//! Floating-point value of s; 0 for null.
double XP_API_ATOF(const char* s);

//! Copies field n (from 0) of src, split at sep, into dst of dstSize bytes, cut to fit and always terminated (empty
//! when the field is empty or missing). Returns the position of the field's first character in src, or -1 when the
//! field is empty or missing.
int XP_API_PARSE_DATA(const char* src, char* dst, int dstSize, int n, char sep);
//! The same copy without the position; returns 0.
int getValue(const char* src, char* dst, int dstSize, int n, char sep);
//! *out receives a new array (delete[]) with field n; returns the position as XP_API_PARSE_DATA does.
int XP_API_PARSE_DATA_NEW(const char* src, char** out, int n, char sep);

//! The millisecond clock (wraps every 65,536 s).
unsigned XP_API_GET_TIME();

//! Opens path with an fopen mode into the first free of 8 slots: handle 1..8, or 0 when the table is full or the
//! file does not open.
int XP_API_FILE_OPEN(const char* path, const char* mode);
size_t XP_API_FILE_READ(void* buffer, size_t size, size_t count, int handle);
size_t XP_API_FILE_WRITE(const void* buffer, size_t size, size_t count, int handle);
//! Closes the file and frees its slot; a handle that is no open file does nothing.
void XP_API_FILE_CLOSE(int handle);
//! The file's length in bytes, leaving the position at the start; -1 for a handle that is no open file.
long XP_API_FILE_GET_LENGTH(int handle);

//! The debug output: it discards everything.
void XP_DEBUG_OUT(const char* format, ...);
void XP_DEBUG_FINALIZE();

//! Turns a UTC time "year-month-day hour:minute:second" into the same moment in local time, written "%F %T" into a
//! shared buffer that the next call overwrites.
const char* convertTime(const char* utc);

} // namespace qmlive
