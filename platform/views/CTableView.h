// A scrolling list of rows of one height, one section; cells come from the data source on every reload and are never
// reused.
#pragma once

#include "platform/views/CScrollView.h"

namespace platform
{

class CTableView : public CScrollView
{
public:
    explicit CTableView(SRect frame = {});

    float rowHeight() const { return m_rowHeight; }
    void setRowHeight(float height) { m_rowHeight = height; }

    std::function<int()> numberOfRows;
    std::function<std::shared_ptr<CView>(int row)> cellForRow;

    //! Builds every row anew.
    void reloadData();
    int rowCount() const { return static_cast<int>(m_cells.size()); }
    //! The cell of a row after the last reload (null outside).
    CView* cell(int row) const;
    //! Puts a row at the top.
    void scrollToRow(int row);

private:
    float m_rowHeight = 44;
    std::vector<std::shared_ptr<CView>> m_cells;
};

} // namespace platform
