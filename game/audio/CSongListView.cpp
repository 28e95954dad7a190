#include "game/audio/CSongListView.h"

#include "engine/os/Printer.h"
#include "platform/views/CLabel.h"
#include "platform/views/CViewWindow.h"

#include <cstdio>
#include <memory>
#include <string>

CSongListView* CSongListView::s_pInstance = nullptr;

namespace
{
using platform::CLabel;
using platform::CView;

// The panel's views, owned by the panel that made them.
std::shared_ptr<CView> m_pClipView;
std::shared_ptr<CLabel> m_pLabelList[CSongListView::MAX_ROWS];
std::shared_ptr<CView> m_pClipMiniView;
std::shared_ptr<CLabel> m_pMiniLabel;
std::shared_ptr<CLabel> m_pTitleLabel;

const platform::SColour kWhite{1, 1, 1, 1};
const platform::SColour kClear{0, 0, 0, 0};

platform::SRect Frame(int x, int y, int width, int height)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

//! A top-level view on the game's view: turned for the orientation the panel is built for, hidden, opaque, clear.
void Attach(CView& view)
{
    view.setRotation(CSongListView::QUARTER_TURN);
    platform::CViewWindow::shared().glView()->addSubview(view.shared_from_this());
    view.setHidden(true);
    view.setOpaque(true);
    view.setBackgroundColour(kClear);
}

std::shared_ptr<CLabel> MakeLabel(platform::SRect frame, float fontSize)
{
    auto label = std::make_shared<CLabel>(frame);
    label->setTextColour(kWhite);
    label->setBackgroundColour(kClear);
    label->setFont({fontSize, platform::SFont::Regular});
    label->setOpaque(true);
    label->setAlignment(CLabel::Left);
    return label;
}

template <class T> void Release(std::shared_ptr<T>& view)
{
    if (!view)
        return;
    view->setHidden(true);
    view->removeFromSuperview();
    view.reset();
}

void ReleaseAll()
{
    for (auto& label : m_pLabelList)
        Release(label);
    Release(m_pClipView);
    Release(m_pMiniLabel);
    Release(m_pClipMiniView);
    Release(m_pTitleLabel);
}

void LogRefused(const char* what, int value, int limit)
{
    char line[96];
    std::snprintf(line, sizeof line, "Song list: %s %d refused, outside 0 to %d", what, value, limit);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}
} // namespace

CSongListView::CSongListView(int rows, int centreX, int centreY, int width, int height, int spacing, int rowHeight,
                             int firstRowOffset)
{
    if (s_pInstance)
    {
        // One panel at a time: the older one's views would stay on the game's view with nobody to remove them.
        irr::os::Printer::log("Song list: a new panel replaces the one shown", irr::ELL_WARNING);
        ReleaseAll();
        s_pInstance->m_nRowCount = 0;
    }
    s_pInstance = this;
    if (rows < 1 || rows > MAX_ROWS)
    {
        LogRefused("row count", rows, MAX_ROWS);
        rows = 0;
    }
    m_nRowCount = rows;
    const int w = static_cast<int>(static_cast<float>(width) * LAYOUT_TO_SCREEN);
    const int h = static_cast<int>(static_cast<float>(height) * LAYOUT_TO_SCREEN);

    // The layout point (x, y) lands on the view's point (768 - y k, x k).
    m_pClipView = std::make_shared<CView>(
        Frame(SCREEN_WIDTH - static_cast<int>(static_cast<float>(centreY) * LAYOUT_TO_SCREEN) - w / 2,
              static_cast<int>(static_cast<float>(centreX) * LAYOUT_TO_SCREEN) - h / 2, w, h));
    m_pClipView->setClipsToBounds(true);
    Attach(*m_pClipView);
    for (int i = 0; i < rows; ++i)
    {
        // Row places are pixels, not layout units.
        m_pLabelList[i] =
            MakeLabel(Frame(0, firstRowOffset + i * spacing, w, rowHeight), static_cast<float>(rowHeight));
        m_pClipView->addSubview(m_pLabelList[i]);
    }
    m_nSpacing = spacing;
    m_nRowHeight = rowHeight;
    m_nFirstRowOffset = firstRowOffset;

    m_pClipMiniView = std::make_shared<CView>(Frame(417, 765, 238, 29));
    m_pClipMiniView->setClipsToBounds(true);
    Attach(*m_pClipMiniView);
    m_pMiniLabel = MakeLabel(Frame(0, 0, 300, 14), 14);
    m_pClipMiniView->addSubview(m_pMiniLabel);

    m_pTitleLabel = MakeLabel(Frame(152, 322, 260, 16), 16);
    Attach(*m_pTitleLabel);
}

CSongListView::~CSongListView()
{
    if (s_pInstance != this)
        return; // a newer panel took the views over
    ReleaseAll();
    m_nRowCount = 0;
    s_pInstance = nullptr;
}

void CSongListView::SetVisible(bool visible)
{
    if (m_pClipView)
        m_pClipView->setHidden(!visible);
    if (m_pTitleLabel)
        m_pTitleLabel->setHidden(!visible);
}

void CSongListView::SetMiniLabelVisible(bool visible)
{
    if (m_pClipMiniView)
        m_pClipMiniView->setHidden(!visible);
}

void CSongListView::SetText(int row, const char* text)
{
    if (row < 0 || row >= m_nRowCount || !m_pLabelList[row])
    {
        LogRefused("row", row, m_nRowCount - 1);
        return;
    }
    m_pLabelList[row]->setText(text ? text : "");
}

void CSongListView::SetMiniLabelText(const char* text)
{
    if (m_pMiniLabel)
        m_pMiniLabel->setText(text ? text : "");
}

void CSongListView::SetMiniLabelTextOffX(int x)
{
    if (!m_pMiniLabel)
        return;
    const platform::SPoint centre = m_pMiniLabel->center();
    m_pMiniLabel->setCenter({static_cast<float>(x) + m_pMiniLabel->bounds().width / 2, centre.y});
}

void CSongListView::UpdateOffY(int offset)
{
    for (int i = 0; i < m_nRowCount; ++i)
    {
        if (!m_pLabelList[i])
            continue;
        const int y = offset + m_nFirstRowOffset + i * m_nSpacing + m_nRowHeight / 2;
        m_pLabelList[i]->setCenter({m_pLabelList[i]->center().x, static_cast<float>(y)});
    }
}

void CSongListView::ChangeOrientation(bool builtFor)
{
    CView* const tops[] = {m_pClipView.get(), m_pClipMiniView.get(), m_pTitleLabel.get()};
    for (CView* view : tops)
    {
        if (!view)
            continue;
        const platform::SPoint centre = view->center();
        view->setCenter({SCREEN_WIDTH - centre.x, SCREEN_HEIGHT - centre.y});
        view->setRotation(builtFor ? QUARTER_TURN : OTHER_TURN);
    }
}

platform::CView* CSongListView::GetClipView()
{
    return m_pClipView.get();
}

platform::CLabel* CSongListView::GetRowLabel(int row)
{
    return row >= 0 && row < MAX_ROWS ? m_pLabelList[row].get() : nullptr;
}

platform::CView* CSongListView::GetClipMiniView()
{
    return m_pClipMiniView.get();
}

platform::CLabel* CSongListView::GetMiniLabel()
{
    return m_pMiniLabel.get();
}

platform::CLabel* CSongListView::GetTitleLabel()
{
    return m_pTitleLabel.get();
}
