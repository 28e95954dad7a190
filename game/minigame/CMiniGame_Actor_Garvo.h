// The dancing game's hero: idles in a bounce and dances once to each instrument sound it hears.
#pragma once

#include "game/minigame/CMiniGame_Actor_Base.h"

class CMiniGame_Actor_Garvo : public CMiniGame_Actor_Base
{
public:
    static constexpr const char* MODEL_FILE = "Actors/garvo_anim_dance.bdae";

    //! Loads the dancing model under the scene root, small and facing the audience, bouncing in place.
    void Initialize() override;
    //! Frame time and control bits; a dance that has ended goes back to the idle bounce.
    void Update(float dt) override;
    void Render() override {}

    //! The dance of an instrument sound (313/314 1, 315 2, 318 3, 316/317 4, anything else 0, the idle bounce).
    //! The dance in force is not restarted; another one starts at once, the idle one looping.
    void EnterState(int soundId);
    //! The dance of a sound id as EnterState picks it.
    static int DanceOfSound(int soundId);

    //! 0 idle, 1 to 4 a dance clip.
    int m_nDance = 0;
};
