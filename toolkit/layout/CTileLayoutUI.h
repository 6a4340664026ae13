// A grid: children are placed left to right in rows of a fixed number of
// columns ("columns"), each in a cell of "itemsize" (or, without it, the inner
// width shared by the columns and the child's own height), with the child
// padding between cells.
#pragma once

#include "toolkit/core/CContainerUI.h"

class CTileLayoutUI : public CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    int GetColumns() const { return m_columns; }
    void SetColumns(int columns);
    SIZE GetItemSize() const { return m_itemSize; }
    void SetItemSize(SIZE size);

    void SetPos(RECT rc, bool needInvalidate = true) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

private:
    int m_columns = 1;
    SIZE m_itemSize = {0, 0};
};
