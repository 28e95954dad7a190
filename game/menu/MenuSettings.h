// Settings the option screens read and the language they apply, in one place for every screen that needs them.
#pragma once

class ASprite;
class CGame;

//! The option screens pass a chosen slot's or cell's language through this table before applying it.
extern const int LANGUAGE[8];

//! The int at offset, or fallback with one log line when it lies outside low..high (the file may be edited).
int MenuSettingInRange(const CGame* game, int offset, int low, int high, int fallback, const char* name);
//! The int at offset taken to its nearest end of low..high, with one log line when it lies outside.
int MenuSettingClamped(const CGame* game, int offset, int low, int high, const char* name);
//! Sets the string manager's language (fonts reload on their next use), stores it in the settings and saves.
void MenuApplyLanguage(CGame* game, int language);
//! The picture of the stored control layout from the HUD bank: the eight-way stick (layout 0), or the direction pad
//! with its thumb (any other layout), placed by where the direction pad is drawn.
void MenuDrawLayoutPicture(const CGame* game, ASprite* hud, int x, int y);
