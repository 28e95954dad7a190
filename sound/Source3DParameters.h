// The 3D parameters of a sound source, kept alike by an emitter and by its voice.
#pragma once

namespace vaz
{

struct Source3DParameters
{
    float position[3];
    float direction[3];
    float velocity[3];
    int relative;
    float maxDistance;
    float referenceDistance;
    float rolloffFactor;
    float coneInnerAngle;
    float coneOuterAngle;
    float coneOuterGain;

    Source3DParameters() { Reset(); }
    //! At the listener, no cone, no distance attenuation beyond the reference distance of 1.
    void Reset()
    {
        for (int i = 0; i < 3; ++i)
            position[i] = direction[i] = velocity[i] = 0.0f;
        relative = 0;
        maxDistance = 3.4028235e38f;
        referenceDistance = 1.0f;
        rolloffFactor = 1.0f;
        coneInnerAngle = 360.0f;
        coneOuterAngle = 360.0f;
        coneOuterGain = 0.0f;
    }
};

} // namespace vaz
