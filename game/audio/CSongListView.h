// The song-list panel over the game view: a placeholder until the music library lands. No platform view is shown
// yet; the panel keeps what it was asked to show (row texts, offsets, the now-playing label) so that the screen that
// fills it can be checked.
#pragma once

#include <string>
#include <vector>

class CSongListView
{
public:
    //! rows row labels rowStep apart; the panel at (x, y) of width by height, the row and label text sizes.
    CSongListView(int rows, int x, int y, int width, int height, int rowStep, int rowTextSize, int labelTextSize);
    ~CSongListView();
    CSongListView(const CSongListView&) = delete;
    CSongListView& operator=(const CSongListView&) = delete;

    //! The panel that exists now, or null: there is at most one.
    static CSongListView* GetInstance() { return s_pInstance; }
    //! Turns the panel for the other landscape orientation: a quarter turn (true) or three quarters (false). There
    //! is at most one panel and its views are file-wide, so the game can call this with or without a panel.
    static void ChangeOrientation(bool quarterTurn);
    //! Turns asked for so far (a quarter turn counts 1, three quarters 3), modulo 4.
    static int GetTurns() { return s_nTurns; }

    void Show(bool shown) { m_bShown = shown; }
    void ShowMiniLabel(bool shown) { m_bLabelShown = shown; }
    //! Text of row label row (UTF-8); rows outside the panel are ignored.
    void SetText(int row, const char* text);
    //! Moves every row by offY pixels (rows rowStep apart from there).
    void UpdateOffY(int offY) { m_nOffY = offY; }
    void SetMiniLabelText(const char* text) { m_MiniLabelText = text ? text : ""; }
    void SetMiniLabelTextOffX(int offX) { m_nMiniLabelOffX = offX; }

    bool IsShown() const { return m_bShown; }
    bool IsMiniLabelShown() const { return m_bLabelShown; }
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    //! The row's text; empty outside the panel.
    const std::string& GetText(int row) const;
    int GetOffY() const { return m_nOffY; }
    const std::string& GetMiniLabelText() const { return m_MiniLabelText; }
    int GetMiniLabelOffX() const { return m_nMiniLabelOffX; }
    //! The constructor's values after the row count: x, y, width, height, row step, row and label text sizes.
    const int* GetPlacement() const { return m_Placement; }

private:
    static CSongListView* s_pInstance;
    static int s_nTurns;

    std::vector<std::string> m_Rows;
    int m_Placement[7] = {};
    bool m_bShown = false;
    bool m_bLabelShown = false;
    int m_nOffY = 0;
    std::string m_MiniLabelText;
    int m_nMiniLabelOffX = 0;
};
