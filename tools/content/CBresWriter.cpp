#include "tools/content/CBresWriter.h"

#include "tools/content/FileBytes.h"

#include <cstring>

namespace content
{

namespace
{

constexpr uint32_t HeaderSize = 32;
// The header's slot-table field and root field.
constexpr uint32_t SlotTableField = 20;
constexpr uint32_t RootField = 28;

} // namespace

CBresWriter::Pos CBresWriter::allocate(uint32_t size)
{
    const Pos at = static_cast<Pos>(m_area.size());
    m_area.resize(at + ((size + 3u) & ~3u), 0);
    return at;
}

void CBresWriter::putU32(Pos at, uint32_t value)
{
    putU32At(m_area, at, value);
}

void CBresWriter::putF32(Pos at, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putU32(at, bits);
}

void CBresWriter::putSlot(Pos at, Pos target)
{
    m_slots.emplace_back(at, target);
}

void CBresWriter::putBytes(Pos at, const void* data, uint32_t size)
{
    if (size)
        std::memcpy(m_area.data() + at, data, size);
}

CBresWriter::Pos CBresWriter::addText(const std::string& text)
{
    const Pos at = allocate(static_cast<uint32_t>(text.size() + 1));
    std::memcpy(m_area.data() + at, text.c_str(), text.size() + 1);
    return at;
}

void CBresWriter::putVector(Pos at, uint32_t count, Pos first)
{
    putU32(at, count);
    if (count > 0)
        putSlot(at + 4, first);
}

std::vector<uint8_t> CBresWriter::build() const
{
    const uint32_t slotCount = static_cast<uint32_t>(m_slots.size()) + (m_hasRoot ? 2u : 1u);
    const uint32_t recordsAt = HeaderSize + 4 * slotCount;
    std::vector<uint8_t> bytes(recordsAt + m_area.size(), 0);

    std::memcpy(bytes.data(), "BRES", 4);
    putU32At(bytes, 4, 0);
    putU32At(bytes, 8, HeaderSize);
    putU32At(bytes, 16, slotCount);
    putU32At(bytes, SlotTableField, HeaderSize);
    if (!m_area.empty())
        std::memcpy(bytes.data() + recordsAt, m_area.data(), m_area.size());

    uint32_t entry = 0;
    auto addEntry = [&](uint32_t fieldOffset) { putU32At(bytes, HeaderSize + 4 * entry++, fieldOffset); };
    addEntry(SlotTableField);
    if (m_hasRoot)
    {
        putU32At(bytes, RootField, recordsAt + m_root);
        addEntry(RootField);
    }
    for (const auto& slot : m_slots)
    {
        putU32At(bytes, recordsAt + slot.first, recordsAt + slot.second);
        addEntry(recordsAt + slot.first);
    }
    return bytes;
}

} // namespace content
