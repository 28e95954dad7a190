/*
 * Writes particle emitters and forces as two arrays of fixed-size records in the block of a
 * CBdaeWriter. writeInto reserves an array, has writeEmitter or writeForce fill its records, and
 * then enters the array in the root record; an empty list is skipped. Lists of floats are placed
 * outside the records by writeFloats and reached through slots.
 */
#include "tools/content/CBdaeParticleWriter.h"

namespace content
{

namespace
{

using Pos = CBresWriter::Pos;

constexpr uint32_t EmitterSize = 144;
constexpr uint32_t ForceSize = 16;

//! Consecutive floats in a block of their own; 0 (a null slot) for none.
Pos writeFloats(CBresWriter& block, const std::vector<float>& values)
{
    if (values.empty())
        return 0;
    const Pos at = block.allocate(4 * static_cast<uint32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        block.putF32(at + 4 * static_cast<uint32_t>(i), values[i]);
    return at;
}

void writeEmitter(CBresWriter& block, Pos at, const CBdaeParticleWriter::SEmitter& e)
{
    block.putString(at, e.Id);
    block.putS32(at + 8, e.EmitterType);
    // Position 0 means that there are no floats, and the slot is then not put.
    if (const Pos shape = writeFloats(block, e.Shape))
        block.putSlot(at + 12, shape);
    block.putS32(at + 24, e.MaxParticles);
    block.putF32(at + 32, e.BirthRate);
    // The order of this list is the file layout: entry i goes to offset 40 + 4 * i, so Speed,
    // entry 6, goes to 64. The last entry ends at 72, where the direction mode follows.
    const float floats[] = {e.Life,           e.LifeVariation, e.TargetSize, e.SizeVariation,
                            e.SizeGrowthTime, e.SizeFadeTime,  e.Speed,      e.SpeedVariation};
    for (uint32_t i = 0; i < 8; ++i)
        block.putF32(at + 40 + 4 * i, floats[i]);
    block.putS32(at + 72, e.DirectionMode);
    if (const Pos direction = writeFloats(block, e.DirectionData))
        block.putSlot(at + 76, direction);
    block.putF32(at + 92, e.AnimOffset);
    block.putF32(at + 96, e.AnimOffsetVariation);
    block.putS32(at + 100, e.AnimKeyMappingType);
    block.putF32(at + 104, e.AnimLength);
    block.putF32(at + 108, e.AnimLengthVariation);
    block.putF32(at + 112, e.AnimScaleMultiplier);
    block.putF32(at + 116, e.AnimScaleMultiplierVariation);
}

void writeForce(CBresWriter& block, Pos at, const CBdaeParticleWriter::SForce& f)
{
    block.putString(at, f.Id);
    block.putS32(at + 8, f.ForceType);
    if (f.Params.empty())
        return;
    const Pos params = writeFloats(block, f.Params);
    // Entry 2 lies at byte 8 and was just written as a float; for types other than 2 it is
    // overwritten as an integer, so 1.0 is stored as 1 and not as the bits 0x3F800000. The size
    // test keeps the write inside a shorter list.
    if (f.ForceType != 2 && f.Params.size() > 2)
        block.putS32(params + 8, static_cast<int32_t>(f.Params[2]));
    block.putSlot(at + 12, params);
}

} // namespace

void CBdaeParticleWriter::writeInto(CBdaeWriter& writer) const
{
    CBresWriter& block = writer.block();
    if (!Emitters.empty())
    {
        // Reserved in one piece, because writeEmitter allocates strings' slots and float lists of
        // its own while the records must stay side by side.
        const Pos first = block.allocate(EmitterSize * static_cast<uint32_t>(Emitters.size()));
        for (size_t i = 0; i < Emitters.size(); ++i)
            writeEmitter(block, first + EmitterSize * static_cast<uint32_t>(i), Emitters[i]);
        writer.setLibrary(CBdaeWriter::EL_EMITTERS, static_cast<uint32_t>(Emitters.size()), first);
    }
    if (!Forces.empty())
    {
        const Pos first = block.allocate(ForceSize * static_cast<uint32_t>(Forces.size()));
        for (size_t i = 0; i < Forces.size(); ++i)
            writeForce(block, first + ForceSize * static_cast<uint32_t>(i), Forces[i]);
        writer.setLibrary(CBdaeWriter::EL_FORCES, static_cast<uint32_t>(Forces.size()), first);
    }
}

} // namespace content
