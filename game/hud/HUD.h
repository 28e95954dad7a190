// The play HUD: a placeholder until the HUD lands (it draws nothing and reads no touch yet).
#pragma once

#include "engine/core/irrTypes.h"

class HUD
{
public:
    //! Turns this frame's touch events on the HUD's regions into keys.
    void UpdatePadEvent() {}
    //! Advances the HUD's animations once per normal frame.
    void Update() {}
    // Drawing of the play session's 2D pass; the placeholder draws nothing.
    void Init() {}
    void Render() {}
    void RenderBlackScreen() {}
    void RenderLifeHint() {}
    void DrawInteractionButton() {}

    //! Whether the user's own music is playing; the game refreshes it on pause and resume.
    irr::u8 GetUserMusicFlag() const { return m_bUserMusic; }
    void SetUserMusicFlag(irr::u8 playing) { m_bUserMusic = playing; }

    // What the level world asks of the HUD; until the HUD lands they only keep the values they are given.
    void Reset()
    {
        m_bHintText = 0;
        m_bHintAnimation = 0;
        m_pInteractionActor = nullptr;
    }
    void SetTrollGameActive(int target) { m_nTrollTarget = target; }
    void SetTextOutActive(bool on, int hint, int, int, int)
    {
        m_bHintText = on;
        m_nHint = hint;
    }
    void SetBlackScreenActive(int on, int kind)
    {
        m_nBlackScreen = on;
        m_nFadeKind = kind;
    }
    void CheckGiftEat(int, int, int) {}
    void SetScaleCountActive(int count) { m_nCounter = count; }
    void SetBonusGiftActive(bool on) { m_bBonusGift = on; }

    irr::u8 m_bHintText = 0;
    irr::u8 m_bHintAnimation = 0;
    void* m_pInteractionActor = nullptr;
    int m_nTrollTarget = -1;
    int m_nHint = -1;
    int m_nBlackScreen = 0;
    //! The kind of the last fade asked for (3 white).
    int m_nFadeKind = 0;
    //! A fade of the HUD is on screen.
    bool m_bFadeActive = false;
    int m_nCounter = -1;
    bool m_bBonusGift = false;

private:
    irr::u8 m_bUserMusic = 0;
};
