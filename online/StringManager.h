// The online client's own interface texts: six language slots loaded from "XX.off" and "XX.bin" records, answered
// by number.
#pragma once

#include <cstdint>
#include <vector>

namespace qmlive
{

class CQMLiveResourceManager;

class StringManager
{
public:
    static constexpr int kTextCount = 247;

    //! Loads the six slots through manager's packs (or files of the resource folder); answers 0.
    int load(CQMLiveResourceManager* manager);
    void load(int slot, CQMLiveResourceManager* manager);
    //! Text id (0..246) of a slot, -1 for the client's language; "?" for an id or offset outside the tables.
    const char* getString(int id, int slot) const;
    //! The language slot -1 stands for.
    void setLanguage(int language) { m_language = language; }

private:
    int m_count = 0;
    int m_language = 0;
    std::vector<uint16_t> m_offsets[6];
    std::vector<char> m_texts[6];
};

//! A text of the front object's string table ("?" without one).
const char* GetString(int id, int slot);

} // namespace qmlive
