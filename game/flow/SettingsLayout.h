// The settings block: 1696 bytes of options, progress and statistics, saved whole in "garvo4save.sav" after a 4-byte
// tag. Offsets are from the start of the block; ints are 32-bit little-endian.
#pragma once

constexpr int SETTING_BLOCK_SIZE = 1696;
constexpr int CHECK_SUM = 0x20100621;
constexpr const char* SETTING_FILE_NAME = "garvo4save.sav";

enum SETTING_OFFSET
{
    SETTING_CURRENT_STAGE = 4,
    SETTING_COINS = 8,
    SETTING_LIVES = 12,
    SETTING_HUNDRED = 16,
    SETTING_MAIN_MENU_FLAG = 20,     // byte
    SETTING_SOUND_ON = 24,
    SETTING_MEET_VILLAGERS = 28,
    SETTING_MEET_SWING_POINT = 32,
    SETTING_MEET_BALANCE = 40,
    SETTING_MEET_CLIMBING = 44,
    SETTING_MEET_MIRROR = 48,
    SETTING_MUSIC_VOLUME = 52,
    SETTING_SOUND_VOLUME = 56,
    SETTING_MASTER_VOLUME = 60,
    SETTING_LANGUAGE = 64,
    SETTING_DIFFICULTY = 68,
    SETTING_LANGUAGE_FOLLOWS_SYSTEM = 72,
    SETTING_FURTHEST_LEVEL = 76,
    SETTING_FURTHEST_LEVEL_BY_DIFFICULTY = 80, // 3 ints
    SETTING_MINIGAME_LEVEL = 92,
    SETTING_MINIGAME_LEVEL_MAX = 96,
    SETTING_BOSS2_FLAG = 100,        // byte
    SETTING_GIFT_FLAGS = 101,        // 40 bytes, per stage number
    SETTING_CONTROL_TYPE = 144,      // 0 the eight-way stick, any other value the direction pad
    SETTING_PAD_OFFSET = 148,        // 2 ints: the direction pad's offset
    SETTING_STICK_OFFSET = 156,      // 2 ints: the eight-way stick's offset
    SETTING_BUTTON_OFFSETS = 164,    // 3 x 2 ints
    SETTING_ACHIEVEMENT_FLAGS = 188, // 14 bytes
    SETTING_ACHIEVEMENT_COUNTERS = 204, // 4 ints
    SETTING_ACHIEVEMENT_FLAGS_2 = 228,  // 4 bytes: flags 14 to 17
    SETTING_MISSION_FLAGS_0 = 232,   // 40 bytes
    SETTING_MISSION_FLAGS_1 = 272,   // 40 bytes
    SETTING_LOAD_COINS = 352,
    SETTING_LOAD_LIVES = 360,
    SETTING_LOAD_STAGE = 368,
    SETTING_STAGE_RESULTS = 416,     // 64 records of 5 ints
};

constexpr int STAGE_RECORD_COUNT = 64;
constexpr int STAGE_RESULT_INTS = 5;
constexpr int STAGE_TOTAL_INTS = 4;
constexpr int LANGUAGE_COUNT = 8;
constexpr int DIFFICULTY_COUNT = 3;
constexpr int GIFT_FLAG_COUNT = 40;

//! The stage ids of each level (row = level id - 1); -1 marks an unused entry.
extern const int STAGEID[11][5];
