// The song-list panel: the platform's own text labels over the game's view, for the names of the user's music library
// (UTF-8). A clipped panel of row labels that the play list scrolls by moving them, a now-playing label in a clipped
// strip scrolled sideways like a ticker, and a title label. The game runs in landscape while the game's view is
// portrait (768 x 1024 points), so every view is placed by converting layout units and turned by a quarter turn.
// The views are file-wide: there is one panel at a time, and ChangeOrientation works with or without one.
#pragma once

namespace platform
{
class CView;
class CLabel;
} // namespace platform

class CSongListView
{
public:
    //! Row labels made at most.
    static constexpr int MAX_ROWS = 16;
    //! Layout units to view points: 1024 points for the 480 units of the landscape width.
    static constexpr float LAYOUT_TO_SCREEN = 2.1333334f;
    //! The turn for the orientation the panel is built for, and the one for the other landscape orientation.
    static constexpr float QUARTER_TURN = 1.5707964f;
    static constexpr float OTHER_TURN = 4.712389f;
    static constexpr int SCREEN_WIDTH = 768;
    static constexpr int SCREEN_HEIGHT = 1024;

    //! rows row labels (1 to 16; others make none, with a log line) in a panel centred at (centreX, centreY) of
    //! width x height layout units; rows spacing pixels apart, rowHeight high (also their font size), the first at
    //! firstRowOffset. The panel starts hidden.
    CSongListView(int rows, int centreX, int centreY, int width, int height, int spacing, int rowHeight,
                  int firstRowOffset);
    //! Hides, removes and releases every view.
    ~CSongListView();
    CSongListView(const CSongListView&) = delete;
    CSongListView& operator=(const CSongListView&) = delete;

    //! The panel that exists now, or null.
    static CSongListView* GetInstance() { return s_pInstance; }

    //! Shows or hides the row panel and the title label.
    void SetVisible(bool visible);
    //! Shows or hides the now-playing strip.
    void SetMiniLabelVisible(bool visible);
    //! The row label's text (UTF-8; null is empty); a row outside the rows made is refused with a log line.
    void SetText(int row, const char* text);
    void SetMiniLabelText(const char* text);
    //! Puts the now-playing label's left edge at x inside its strip.
    void SetMiniLabelTextOffX(int x);
    //! Moves every row vertically by offset pixels from its first place; the panel cuts what leaves it.
    void UpdateOffY(int offset);
    //! Mirrors the centres of the panel, the strip and the title and turns them for the orientation the panel is
    //! built for (true: a quarter turn) or the other one (false: three quarters).
    static void ChangeOrientation(bool builtFor);

    int GetRowCount() const { return m_nRowCount; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetSpacing() const { return m_nSpacing; }
    int GetFirstRowOffset() const { return m_nFirstRowOffset; }

    //! The panel's views (null when none exists); row labels below the row count.
    static platform::CView* GetClipView();
    static platform::CLabel* GetRowLabel(int row);
    static platform::CView* GetClipMiniView();
    static platform::CLabel* GetMiniLabel();
    static platform::CLabel* GetTitleLabel();

private:
    static CSongListView* s_pInstance;

    int m_nRowCount = 0;
    int m_nRowHeight = 0;
    int m_nSpacing = 0;
    int m_nFirstRowOffset = 0;
};
