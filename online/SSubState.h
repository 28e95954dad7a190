// A screen's sub-state and the page its waiting spinner or its message box covers: the page the screen returns to
// when the reply comes or the box is closed, and the page drawn under the cover meanwhile.
#pragma once

struct SSubState
{
    SSubState(int first, int wait, int box) : now(first), previous(first), waitState(wait), boxState(box) {}

    //! The spinner over page.
    void Wait(int page)
    {
        previous = page;
        now = waitState;
    }
    //! The message box over page.
    void Box(int page)
    {
        previous = page;
        now = boxState;
    }
    //! The message box over what is shown: a cover already shown keeps its page, so closing the box never returns
    //! to a cover.
    void BoxOverShown() { Box(Covered() ? previous : now); }
    //! Back to the covered page.
    void Back() { now = previous; }
    bool Covered() const { return now == waitState || now == boxState; }
    //! The page to draw: the covered one while a cover shows.
    int Page() const { return Covered() ? previous : now; }

    int now;
    int previous;
    int waitState;
    int boxState;
};
