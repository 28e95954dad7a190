// The modules of the result screens' number bank (sprite-table row 15, a Latin font) that the screens paint by
// number rather than as text. Plain constants: the content builder lays the bank out from them.
#pragma once

//! The sprite-table row of the bank.
constexpr int RESULT_NUMBER_BANK = 15;
//! A number's character ch is drawn as module ch + RESULT_DIGIT_SHIFT.
constexpr int RESULT_DIGIT_SHIFT = 5;
//! The sign between a row's icon and its count on the level result screen.
constexpr int RESULT_COUNT_SIGN_MODULE = 50;
//! The slash between the level reached and the level count on the mini-game result screen.
constexpr int RESULT_SLASH_MODULE = 74;
//! The sign before the score on the mini-game result screen.
constexpr int RESULT_SCORE_SIGN_MODULE = 24;
