// Shared base of the loading and settings windows; see PanelDialogFrame.h.
#include "ui/loading/PanelDialogFrame.h"

namespace {

constexpr wchar_t WindowClassName[] = L"ZRB";

}  // namespace

LPCTSTR PanelDialogFrame::GetWindowClassName() const {
    return WindowClassName;
}

UINT PanelDialogFrame::GetClassStyle() const {
    return ClassStyle;
}

LRESULT PanelDialogFrame::ResponseDefaultKeyEvent(WPARAM key) {
    if (key != VK_ESCAPE) return FALSE;
    ::PostQuitMessage(0);
    return TRUE;
}

void PanelDialogFrame::OnFinalMessage(HWND hwnd) {
    // The base goes first because the object may not be touched after the delete. Until
    // CreateOwned sets selfOwned_, its unique_ptr is still the owner, and deleting here as well
    // would free the frame twice.
    WindowImplBase::OnFinalMessage(hwnd);
    if (selfOwned_) delete this;
}

bool PanelDialogFrame::CreateAndPlace(HWND owner, DWORD style, POINT offset) {
    if (Create(owner, L"", style, 0, 0, 0, 0, 0) == nullptr) return false;
    RECT ownerRect = {};
    if (owner != nullptr && ::GetWindowRect(owner, &ownerRect)) {
        // The offset is in skin units, like the skin's own sizes.
        offset = m_pm.GetScale().Scale(offset);
        ::SetWindowPos(m_hWnd, nullptr, ownerRect.left + offset.x, ownerRect.top + offset.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}
