// Writes the particle side of a ".bdae" file into a CBdaeWriter: emitter records (144 bytes) and force records
// (16 bytes). Emitter instances and their force lists are node instances of the scene writer (EK_EMITTER).
#pragma once

#include "tools/content/CBdaeWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CBdaeParticleWriter
{
public:
    //! An emitter record. Shape and DirectionData are written as given (empty: a null slot), so fixtures can make
    //! them shorter than the type and mode read.
    struct SEmitter
    {
        std::string Id;
        //! 0 box, 1 sphere, 2 cylinder.
        int32_t EmitterType = 0;
        //! Type 0: length (z), width (x), height (y); 1: radius; 2: radius, height.
        std::vector<float> Shape{2.0f, 2.0f, 2.0f};
        int32_t MaxParticles = 100;
        float BirthRate = 10.0f;
        float Life = 1.0f;
        float LifeVariation = 0.0f;
        float TargetSize = 1.0f;
        float SizeVariation = 0.0f;
        float SizeGrowthTime = 0.0f;
        float SizeFadeTime = 0.0f;
        float Speed = 1.0f;
        float SpeedVariation = 0.0f;
        //! 0 no direction, 1 direction and variation, 2 variation only.
        int32_t DirectionMode = 1;
        //! Mode 1: x, y, z, variation; mode 2: [1] variation.
        std::vector<float> DirectionData{0.0f, 1.0f, 0.0f, 0.0f};
        float AnimOffset = 0.0f;
        float AnimOffsetVariation = 0.0f;
        int32_t AnimKeyMappingType = 0;
        float AnimLength = 0.0f;
        float AnimLengthVariation = 0.0f;
        float AnimScaleMultiplier = 1.0f;
        float AnimScaleMultiplierVariation = 0.0f;
    };

    //! A force record: ForceType 0 gravity (strength, decay, type), 1 wind (strength, decay, type, turbulence,
    //! frequency, scale), 2 deflector (bounce, variation, chaos, friction, inheritVelocity, width, length). The
    //! type entries (index 2 of gravity and wind) are written as integers.
    struct SForce
    {
        std::string Id;
        int32_t ForceType = 0;
        std::vector<float> Params;
    };

    std::vector<SEmitter> Emitters;
    std::vector<SForce> Forces;

    //! Allocates the records in writer's block and hooks the two libraries into the root record.
    void writeInto(CBdaeWriter& writer) const;
};

} // namespace content
