// Helpers of the standard-control tests; see StdTestSupport.h.
#include "StdTestSupport.h"

#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CMemoryDC.h"
#include "toolkit/menu/CMenuChoices.h"
#include "toolkit/menu/CMenuWnd.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/base/CStdString.h"

// Gives the control tests an owner window for menus, mouse clicks, notification lists, resource
// skins and screen captures. The owner turns each menu click message into a name and records
// beside it whether the watched menu still existed. The notification helpers only read what a
// frame has recorded and return it as text that is easy to compare. Resource frames are handed out
// once their start notification has arrived.
CMenuOwner::CMenuOwner()
{
    Create(nullptr, L"menu owner", WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 10, 10);
}

// The handle is null when the window could not be created.
CMenuOwner::~CMenuOwner()
{
    if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
}

LPCTSTR CMenuOwner::GetWindowClassName() const
{
    return L"StdTestMenuOwner";
}

LRESULT CMenuOwner::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CMenuWnd::kMenuClickMessage) {
        CStdString name;
        // Trades the message's wParam for the item name. When there is none to take, nothing is
        // recorded, so names and menuAliveAtClick stay the same length.
        if (!CMenuChoices::Take(m_hWnd, wParam, name)) return 0;
        names.push_back(name.Str());
        menuAliveAtClick.push_back(watchedMenu != nullptr && ::IsWindow(watchedMenu));
        return 0;
    }
    return CWindowWnd::HandleMessage(msg, wParam, lParam);
}

void ClickAt(HWND hwnd, POINT pt)
{
    SendMouseMove(hwnd, pt.x, pt.y);
    SendLButtonDown(hwnd, pt.x, pt.y);
    SendLButtonUp(hwnd, pt.x, pt.y);
}

std::vector<std::wstring> NotesOf(const CTestFrame& frame, const wchar_t* type)
{
    std::vector<std::wstring> out;
    for (const auto& n : frame.notifications) {
        if (n.type != type) continue;
        out.push_back(n.sender + L":" + std::to_wstring(static_cast<long long>(n.wParam)) + L":" +
                      std::to_wstring(static_cast<long long>(n.lParam)));
    }
    return out;
}

std::vector<std::wstring> Sequence(const CTestFrame& frame)
{
    std::vector<std::wstring> out;
    for (const auto& n : frame.notifications) {
        // Focus and the window's own start are noise for these tests.
        if (n.type == L"setfocus" || n.type == L"killfocus" || n.type == L"windowinit") continue;
        out.push_back(n.type + L":" + n.sender);
    }
    return out;
}

namespace {

class CResourceFrame : public CTestFrame {
public:
    explicit CResourceFrame(UINT id) : CTestFrame(std::to_wstring(id)) {}

protected:
    LPCTSTR GetSkinType() override { return L"xml"; }
};

}  // namespace

std::unique_ptr<CTestFrame> OpenResourceFrame(UINT id, int x, int y)
{
    std::unique_ptr<CTestFrame> frame = std::make_unique<CResourceFrame>(id);
    // On failure the frame is freed here and the caller gets null.
    if (frame->Create(nullptr, L"standard controls", WS_POPUP, WS_EX_NOACTIVATE, x, y, 300, 200) == nullptr) {
        return nullptr;
    }
    ::ShowWindow(frame->GetHWND(), SW_SHOWNOACTIVATE);
    CTestFrame* raw = frame.get();
    PumpUntil([raw] { return raw->CountOf(L"windowinit") > 0; });
    return frame;
}

TCapture CaptureScreen(const RECT& rc)
{
    TCapture capture;
    capture.width = rc.right - rc.left;
    capture.height = rc.bottom - rc.top;
    // An empty or inverted rectangle gives a capture without pixels.
    if (capture.width <= 0 || capture.height <= 0) return capture;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = capture.width;
    // A negative height stores the rows from the top down, so the first pixel is the top left one.
    info.bmiHeader.biHeight = -capture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    CGdiObject<HBITMAP> bitmap(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
        // The block ends the memory DC before the screen DC is released. The pixels are copied
        // inside it because the bitmap owns them and goes when the function returns.
        CMemoryDC memory(screen, bitmap.Get());
        if (memory.Get() != nullptr) {
            ::BitBlt(memory.Get(), 0, 0, capture.width, capture.height, screen, rc.left, rc.top, SRCCOPY);
            ::GdiFlush();
            const auto* pixels = static_cast<const DWORD*>(bits);
            capture.pixels.assign(pixels, pixels + static_cast<size_t>(capture.width) * capture.height);
        }
    }
    ::ReleaseDC(nullptr, screen);
    return capture;
}

std::wstring ShotPath(const wchar_t* name)
{
    ::CreateDirectoryW(L"shots", nullptr);
    return std::wstring(L"shots\\") + name;
}
