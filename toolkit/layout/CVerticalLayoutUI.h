// A container that stacks its children top to bottom: children with a fixed
// height get it, the others share what is left; widths fill the inner width
// unless fixed. Child padding separates neighbours; each child's own padding
// is kept around it.
#pragma once

#include "toolkit/core/CContainerUI.h"

class CVerticalLayoutUI : public CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
};
