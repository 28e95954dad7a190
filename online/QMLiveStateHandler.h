// The front object as the screens see it: their stack, the end of the client and the shared drawing objects.
#pragma once

#include "online/QMLiveTypes.h"

class QMLiveState;
class CQMLiveFont;
class CQMLiveASprite;
namespace qmlive
{
class CQMLiveGraphicsGL;
class CQMLiveImage;
} // namespace qmlive

class QMLiveStateHandler
{
public:
    virtual ~QMLiveStateHandler() = default;

    //! Puts a screen on top; 0 (the screen not taken) when the stack is full.
    virtual int PushQMLiveState(QMLiveState* state) = 0;
    //! Removes the top screen (deleted in the next frame); switchState asks the exposed screen to re-enter.
    virtual int PopQMLiveState(bool switchState) = 0;
    virtual QMLiveState* GetCurState() = 0;
    virtual void TerminateGame() = 0;
    virtual void ClearScreen() = 0;
    virtual CQMLiveFont* GetFont(int index) = 0;
    virtual qmlive::CQMLiveGraphicsGL* GetGraphics() = 0;
    virtual CQMLiveASprite* GetASprite(int index) = 0;
    virtual void DrawButton(qmlive::_TouchRect rect) = 0;
    virtual void DrawImage(qmlive::CQMLiveImage* image, int x, int y, int anchor) = 0;
};
