// Base of the touch menu screens. Placeholder until the menus land.
#pragma once

class CGameMenuBase
{
public:
    virtual ~CGameMenuBase() = default;
    virtual void Init() {}
    //! One frame; a screen returns non-zero when it closes.
    virtual int Update() { return 0; }
    virtual void Render() {}
};
