// A list element with one text per column, each drawn under the matching item
// of its list's header (or across the whole element without a header).
#pragma once

#include <vector>

#include "toolkit/controls/CListLabelElementUI.h"

class CListTextElementUI : public CListLabelElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    // Column 0 is also the element's text.
    void SetText(int column, LPCTSTR text);
    CStdString GetText(int column) const;
    using CListLabelElementUI::GetText;
    using CListLabelElementUI::SetText;

    void PaintText(HDC hdc) override;

private:
    std::vector<CStdString> m_columns;
};
