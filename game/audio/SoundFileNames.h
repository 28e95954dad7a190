// The sound file table of the game: a sound id is an index into it.
#pragma once

//! Number of sound ids (0 .. SOUND_FILE_COUNT - 1).
constexpr int SOUND_FILE_COUNT = 459;

//! Paths under "./Sound/", one per sound id, followed by a null entry.
extern const char* const SOUND_FILE_NAMES[SOUND_FILE_COUNT + 1];
