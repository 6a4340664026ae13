// Native text helpers; see UINativeText.h.
#include "toolkit/render/UINativeText.h"

// Sorts messages by whether they may change a window's text, erring towards true, as a mouse
// release often changes nothing, and copies a window's text into a string.
bool MayChangeNativeText(UINT msg)
{
    switch (msg) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_CONTEXTMENU:
    case WM_LBUTTONUP:
        return true;
    default:
        return false;
    }
}

std::wstring ReadNativeText(HWND hwnd)
{
    const int length = ::GetWindowTextLengthW(hwnd);
    if (length <= 0) return std::wstring();
    // One extra place for the terminating null; the resize below cuts to what was copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int read = ::GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(read > 0 ? read : 0));
    return text;
}
