// A button that takes the keyboard focus as soon as the pointer enters it,
// so that a menu opened from it follows the pointer. Skins create it as
// "MenuButton".
#pragma once

#include "toolkit/controls/CButtonUI.h"

class CMenuButtonUI : public CButtonUI {
public:
    CMenuButtonUI() = default;

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(TEventUI& event) override;
};
