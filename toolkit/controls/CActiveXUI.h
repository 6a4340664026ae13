// The "ActiveX" element of skins. This program hosts no ActiveX content: the
// element is recognised so that a skin that has one still builds, and it
// behaves as a plain control (its look and geometry attributes apply, its
// class and COM attributes are ignored).
#pragma once

#include "toolkit/core/CControlUI.h"

class CActiveXUI : public CControlUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
};
