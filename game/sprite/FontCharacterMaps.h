// The character maps of the Korean, Japanese and Chinese font banks (rows 24 to 32 of the sprite table): the code
// points of each bank's glyphs in ascending order, the position in a map being the glyph number. The text engine
// searches them and the content builder renders the banks from them, so glyphs and maps always agree.
#pragma once

extern const unsigned short JP_font_garvo_chr_map[115];
extern const unsigned short JP_font_garvo_black_chr_map[91];
extern const unsigned short JP_font_garvo_loading_chr_map[719];
extern const unsigned short KR_font_garvo_chr_map[101];
extern const unsigned short KR_font_garvo_black_chr_map[96];
extern const unsigned short KR_font_garvo_loading_chr_map[705];
extern const unsigned short SR_font_garvo_chr_map[94];
extern const unsigned short SR_font_garvo_black_chr_map[86];
extern const unsigned short SR_font_garvo_loading_chr_map[988];

//! One Asian font bank and the map of its glyphs.
struct SFontCharacterMap
{
    int bank;     //!< sprite-table row
    int language; //!< 5 Korean, 6 Japanese, 7 Chinese
    const unsigned short* map;
    int count;        //!< glyphs of the bank, entries of the map
    const char* name; //!< the bank's file name without folder and extension ("JP_font_garvo" ...)
};

//! The nine Asian font banks, ascending by row.
class FontCharacterMaps
{
public:
    static const int FIRST_BANK = 24;
    static const int LAST_BANK = 32;
    //! The bank's entry, null for a row that is not an Asian font.
    static const SFontCharacterMap* ForBank(int bank);
};
