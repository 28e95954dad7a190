// Particle content of the demo bundle: the stage's scene-file emitter under a gravity force.
#pragma once

#include "tools/content/CBdaeWriter.h"

#include <vector>

namespace content
{

class CDemoParticles
{
public:
    //! Adds to writer an additive spark material over "spark.tga", emitter "stage_sparks" and gravity force
    //! "stage_gravity", writes their records into its block, and appends to nodes the node "StageSparks" at
    //! position that instances the emitter with a child "StageGravity" that holds the force.
    static void addStageEmitter(CBdaeWriter& writer, std::vector<CBdaeWriter::SNode>& nodes,
                                const std::array<float, 3>& position);
};

} // namespace content
