// Reads and writes "garvo4save.sav": the tag, then the settings block. A save goes to a temporary file in the same
// folder that replaces the old file only once it is complete, so a failed or interrupted save never loses the last
// good one.
#pragma once

class CSettingsFile
{
public:
    //! Reads the block; false (block untouched) when there is no file or it is damaged: shorter than its tag, or a
    //! wrong tag. A damaged file is kept beside it (with a log line) before the next save replaces it. Past the tag, a
    //! shorter file fills only its part of the block, the rest zero, and a longer one gives its first blockSize bytes
    //! (each with a log line).
    static bool Read(unsigned char* block, int blockSize);
    //! Writes the tag and the block; false with a log line when the file could not be replaced.
    static bool Write(const unsigned char* block, int blockSize);
};
