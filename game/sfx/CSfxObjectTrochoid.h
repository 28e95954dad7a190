// Ring buffers of recent points for a few objects, each active one drawn as a polyline. Nothing writes points, so
// the manager's instances stay inactive and draw nothing.
#pragma once

#include "engine/core/vector3d.h"

#include <vector>

class CGame;

class CSfxObjectTrochoid
{
public:
    CSfxObjectTrochoid(int objects, int points);

    //! While the first object is active the frame toggle alternates.
    void Update();
    //! Each object in a state above 1 with points between tail and head: blue lines from the head back to the tail.
    void Render();

    int m_nObjects;
    int m_nPoints;
    std::vector<std::vector<irr::core::vector3df>> m_Points;
    std::vector<int> m_nTail;
    std::vector<int> m_nHead;
    std::vector<int> m_nState;
    int m_nToggle = 0;
    CGame* m_pGame = nullptr;
};
