#include "platform/views/CTableView.h"

namespace platform
{

CTableView::CTableView(SRect frame) : CScrollView(frame)
{
}

void CTableView::reloadData()
{
    for (const auto& cell : m_cells)
        cell->removeFromSuperview();
    m_cells.clear();
    const int rows = numberOfRows ? numberOfRows() : 0;
    for (int row = 0; row < rows; ++row)
    {
        std::shared_ptr<CView> cell = cellForRow ? cellForRow(row) : nullptr;
        if (!cell)
            cell = std::make_shared<CView>();
        cell->setFrame({0, m_rowHeight * static_cast<float>(row), frame().width, m_rowHeight});
        addSubview(cell);
        m_cells.push_back(cell);
    }
    setContentSize({frame().width, m_rowHeight * static_cast<float>(rows)});
}

CView* CTableView::cell(int row) const
{
    return row >= 0 && row < rowCount() ? m_cells[static_cast<size_t>(row)].get() : nullptr;
}

void CTableView::scrollToRow(int row)
{
    setContentOffset({0, m_rowHeight * static_cast<float>(row)});
}

} // namespace platform
