// The catalog's own texts, by number, from the resource pack "strings.bar": a signed 16-bit count N, N offsets
// relative to the end of that table and N - 1 resources; language i has its UTF-16 texts in resource 2i (each ended
// by a 0 unit) and their start offsets in resource 2i + 1.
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

    //! Splits a resource pack into its resources; false when it is malformed.
    static bool SplitPack(const std::vector<unsigned char>& pack, std::vector<std::vector<unsigned char>>& out);
    //! Loads the texts from a pack's bytes (the file's contents).
    static bool LoadTextsFrom(const std::vector<unsigned char>& pack, int language);

private:
    static std::vector<unsigned int> s_packs;
    static std::vector<int> s_offsets;
};
