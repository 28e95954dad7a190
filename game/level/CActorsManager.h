// The stage's actors and the hero: a placeholder until the level subsystem lands (it holds no actor yet).
#pragma once

class CActor_Hero;

class CActorsManager
{
public:
    //! The stage's hero, or null before the hero exists (always, for now).
    CActor_Hero* GetHero() const { return nullptr; }
    //! Adapts frame-dependent constants to the level driver's frame mode; none exist yet.
    void UpdateConstantWithAIFPSMode() {}
};
