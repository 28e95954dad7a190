// A reference-counted sprite bank, also used as a bitmap font: a placeholder until sprites land (it loads nothing).
#pragma once

#include "engine/core/IReferenceCounted.h"

//! Extended draw record; its first field is a clock value that animated modules read.
struct EXT_DRAW_INFO;

//! The creator holds the first reference and drops it to release the bank.
class ASprite : public irr::IReferenceCounted
{
public:
    //! The bank of table index index. optionA: modules are drawn at the screen scale; optionB (with optionA false):
    //! only positions follow the screen scale.
    ASprite(int index, bool optionA, bool optionB) : m_nIndex(index), m_bOptionA(optionA), m_bOptionB(optionB) {}

    //! Draws one module of a frame at a layout position; alpha 0..255, scales in percent (100 = natural size).
    void PaintFModule(int /*frame*/, int /*module*/, int /*x*/, int /*y*/, int /*flags*/, int = 0, int = 0,
                      int /*alpha*/ = 255, int = 0, int /*scaleX*/ = 100, int /*scaleY*/ = 100,
                      EXT_DRAW_INFO* /*ext*/ = nullptr)
    {
    }
    //! Draws every module of a frame at a layout position.
    void PaintFrame(int /*frame*/, int /*x*/, int /*y*/, int /*flags*/ = 0) {}
    //! Switches the bank's textures to nearest-pixel filtering.
    void NearestImage() {}

    int GetIndex() const { return m_nIndex; }
    bool GetOptionA() const { return m_bOptionA; }
    bool GetOptionB() const { return m_bOptionB; }

private:
    int m_nIndex;
    bool m_bOptionA;
    bool m_bOptionB;
};
