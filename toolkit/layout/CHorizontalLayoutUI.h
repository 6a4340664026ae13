// A container that lines its children up left to right: children with a fixed
// width get it, the others share what is left; heights fill the inner height
// unless fixed. Child padding separates neighbours; each child's own padding
// is kept around it.
#pragma once

#include "toolkit/core/CContainerUI.h"

class CHorizontalLayoutUI : public CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
};
