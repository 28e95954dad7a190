// The catalog's own texts, by number, from the resource pack "strings.bar": language i has its UTF-16 texts in
// resource 2i (each ended by a 0 unit) and their start offsets in resource 2i + 1.
#pragma once

#include <string>
#include <vector>

class ZORcStr
{
public:
    static constexpr int kMaxUnits = 2136;
    static constexpr int kMaxOffsets = 54;
    static constexpr int kMaxOffsetsBytes = 110;

    static void AllocStringBuffers();
    //! Loads the texts of a catalog language; a pack that breaks a limit loads no texts (every id gives "").
    static int LoadTexts(int language);
    static void Free();
    //! Text id as UTF-8; "" when there is none.
    static std::string GetString(int id);

private:
    //! Fills the tables from a language's text and offsets resources; false when they break the tables' limits.
    static bool FillTables(const std::vector<unsigned char>& texts, const std::vector<unsigned char>& offsets);

    static std::vector<unsigned int> s_packs;
    static std::vector<int> s_offsets;
};
