// The online client's string table.
#include "online/StringManager.h"

#include "online/CQMLive.h"
#include "online/CQMLiveMemoryStream.h"

#include <string>

namespace qmlive
{

namespace
{
// Indexed by slot; slots 0 and 1 both load the "EN" records.
const char* const kSlotNames[6] = {"EN", "EN", "DE", "FR", "IT", "SP"};
}

int StringManager::load(CQMLiveResourceManager* manager)
{
    for (int slot = 0; slot < 6; ++slot)
        load(slot, manager);
    return 0;
}

void StringManager::load(int slot, CQMLiveResourceManager* manager)
{
    if (slot < 0 || slot > 5)
        return;
    const std::string name = kSlotNames[slot];
    CQMLiveMemoryStream offsets((name + ".off").c_str(), manager);
    // The record opens with a 16-bit count, and the 16-bit offsets follow it.
    const int n = offsets.ReadUShortLE();
    // Only the entries the record really holds are kept.
    const int present = static_cast<int>((offsets.GetLength() > 2 ? offsets.GetLength() - 2 : 0) / 2);
    // A 10-byte record that claims 6 offsets keeps (10 - 2) / 2 = 4, so the loop below never asks
    // for entries past its end.
    m_count = n < present ? n : present;
    m_offsets[slot].resize(static_cast<size_t>(m_count));
    for (uint16_t& o : m_offsets[slot])
        o = static_cast<uint16_t>(offsets.ReadUShortLE());

    CQMLiveMemoryStream texts((name + ".bin").c_str(), manager);
    m_texts[slot].assign(texts.GetData(), texts.GetData() + texts.GetLength());
    // The records write a line break as '|'; it becomes a newline (10) here.
    for (char& c : m_texts[slot])
        if (c == '|')
            c = 10;
    // The block always ends in a zero, so the last text stays inside it.
    m_texts[slot].push_back(0);
}

const char* StringManager::getString(int id, int slot) const
{
    if (slot == -1)
        slot = m_language;
    if (id < 0 || id >= kTextCount || slot < 0 || slot > 5)
        return "?";
    const std::vector<uint16_t>& offsets = m_offsets[slot];
    const std::vector<char>& texts = m_texts[slot];
    // Text 0 starts at the block's beginning and has no entry, so text 3 is found through
    // offsets[2]. The size checked is this slot's own, as slots may hold different numbers of
    // entries.
    if (id > 0 && static_cast<size_t>(id - 1) >= offsets.size())
        return "?";
    const size_t at = id == 0 ? 0 : offsets[static_cast<size_t>(id - 1)];
    // This also covers a slot that was never loaded: its block is empty, so even text 0 answers
    // "?".
    if (at >= texts.size())
        return "?";
    // The pointer leads into the slot's block and does not survive a reload of that slot.
    return texts.data() + at;
}

const char* GetString(int id, int slot)
{
    const StringManager* strings = g_pQMLiveInstance ? g_pQMLiveInstance->GetStringManager() : nullptr;
    return strings ? strings->getString(id, slot) : "?";
}

} // namespace qmlive
