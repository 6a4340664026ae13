// The header row of a list: its items (CListHeaderItemUI) are the columns
// that multi-column elements line up with.
#pragma once

#include "toolkit/layout/CHorizontalLayoutUI.h"

class CListHeaderUI : public CHorizontalLayoutUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    SIZE EstimateSize(SIZE available) override;
};
