// The song-list panel's placeholder.
#include "game/audio/CSongListView.h"

CSongListView* CSongListView::s_pInstance = nullptr;
int CSongListView::s_nTurns = 0;

CSongListView::CSongListView(int rows, int x, int y, int width, int height, int rowStep, int rowTextSize,
                             int labelTextSize)
    : m_Rows(static_cast<size_t>(rows > 0 ? rows : 0)),
      m_Placement{x, y, width, height, rowStep, rowTextSize, labelTextSize}
{
    s_pInstance = this;
}

CSongListView::~CSongListView()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void CSongListView::ChangeOrientation(bool quarterTurn)
{
    s_nTurns = (s_nTurns + (quarterTurn ? 1 : 3)) % 4;
}

void CSongListView::SetText(int row, const char* text)
{
    if (row >= 0 && row < static_cast<int>(m_Rows.size()))
        m_Rows[static_cast<size_t>(row)] = text ? text : "";
}

const std::string& CSongListView::GetText(int row) const
{
    static const std::string none;
    return row >= 0 && row < static_cast<int>(m_Rows.size()) ? m_Rows[static_cast<size_t>(row)] : none;
}
