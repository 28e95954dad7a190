// The game's own allocations carry their source file and line and come back zero-filled; they are released with the
// ordinary delete.
#pragma once

#include <cstddef>

void* operator new(std::size_t size, const char* file, int line, int, int) noexcept;
void* operator new[](std::size_t size, const char* file, int line, int, int) noexcept;
// Only called when a constructor throws, which no game object does; declared so the pairs are complete.
void operator delete(void* memory, const char* file, int line, int, int) noexcept;
void operator delete[](void* memory, const char* file, int line, int, int) noexcept;

//! Allocates a game object: GAME_NEW CGameSplash(...).
#define GAME_NEW new (__FILE__, __LINE__, 0, 0)
