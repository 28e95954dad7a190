// Builds "BRES" blocks: records laid out in a byte area, their pointer fields registered as slots, and on build the
// 32-byte header, the slot table and every slot turned into a file offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CBresWriter
{
public:
    //! Places of records are positions in the record area; they become file offsets on build.
    using Pos = uint32_t;

    //! size zero bytes, 4-byte aligned; returns their position.
    Pos allocate(uint32_t size);

    void putU32(Pos at, uint32_t value);
    void putS32(Pos at, int32_t value) { putU32(at, static_cast<uint32_t>(value)); }
    void putF32(Pos at, float value);
    //! size raw bytes at `at`.
    void putBytes(Pos at, const void* data, uint32_t size);

    //! A pointer field at `at` naming the record at target.
    void putSlot(Pos at, Pos target);

    //! A zero-terminated text in the area; its position.
    Pos addText(const std::string& text);
    //! A string field: a slot to a new copy of text.
    void putString(Pos at, const std::string& text) { putSlot(at, addText(text)); }

    //! A counted array field {count; slot}; with count 0 the slot is null.
    void putVector(Pos at, uint32_t count, Pos first);

    //! The root record (the header's root slot names it).
    void setRoot(Pos root)
    {
        m_root = root;
        m_hasRoot = true;
    }

    //! Where a record placed at p lies in the file that build() makes (valid once every slot is in).
    uint32_t fileOffset(Pos p) const
    {
        return 32u + 4u * (static_cast<uint32_t>(m_slots.size()) + (m_hasRoot ? 2u : 1u)) + p;
    }

    //! The whole file: header, slot table (entry 0 names the header's table field, which the loader never
    //! rewrites; entry 1 the root slot), then the records.
    std::vector<uint8_t> build() const;

private:
    std::vector<uint8_t> m_area;
    //! (field position, target position) of every slot in the area.
    std::vector<std::pair<Pos, Pos>> m_slots;
    Pos m_root = 0;
    bool m_hasRoot = false;
};

} // namespace content
