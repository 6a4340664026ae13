// A label for paragraphs: its text wraps at word boundaries and starts at the
// top unless the skin aligns it otherwise.
#pragma once

#include "toolkit/controls/CLabelUI.h"

class CTextUI : public CLabelUI {
public:
    CTextUI();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
};
