// Multi-column list element; see CListTextElementUI.h.
#include "toolkit/controls/CListTextElementUI.h"

#include "toolkit/controls/CListHeaderUI.h"

// Keeps one text per column and paints each between the left and right edges of the matching
// header item. Column 0 lives in the inherited m_text and the others in m_columns at their own
// index, so slot 0 of that vector stays unused.
LPCTSTR CListTextElementUI::GetClass() const
{
    return L"ListTextElementUI";
}

LPVOID CListTextElementUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"ListTextElement") == 0) return static_cast<CListTextElementUI*>(this);
    return CListLabelElementUI::GetInterface(name);
}

void CListTextElementUI::SetText(int column, LPCTSTR text)
{
    if (column < 0) return;
    if (column == 0) {
        CListLabelElementUI::SetText(text);
        return;
    }
    // Setting column 3 on an empty vector makes 4 slots; the skipped ones read back as empty.
    if (m_columns.size() <= static_cast<size_t>(column)) m_columns.resize(static_cast<size_t>(column) + 1);
    m_columns[static_cast<size_t>(column)] = text;
    Invalidate();
}

CStdString CListTextElementUI::GetText(int column) const
{
    if (column == 0) return m_text;
    // Lets the header have more columns than the element has texts: the extra cells simply stay
    // blank.
    if (column < 0 || static_cast<size_t>(column) >= m_columns.size()) return CStdString();
    return m_columns[static_cast<size_t>(column)];
}

void CListTextElementUI::PaintText(HDC hdc)
{
    CListHeaderUI* header = m_owner != nullptr ? m_owner->GetHeader() : nullptr;
    if (header == nullptr || header->GetCount() == 0) {
        DrawItemText(hdc, m_rcItem, m_text);
        return;
    }
    for (int column = 0; column < header->GetCount(); ++column) {
        // Read at paint time, so the cells follow the columns when the header is laid out anew.
        const RECT& headerRect = header->GetItemAt(column)->GetPos();
        const RECT cell = {headerRect.left, m_rcItem.top, headerRect.right, m_rcItem.bottom};
        const CStdString text = GetText(column);
        DrawItemText(hdc, cell, text);
    }
}
