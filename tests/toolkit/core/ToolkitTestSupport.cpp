// Window-driving helpers of the toolkit tests; see ToolkitTestSupport.h.
#include "ToolkitTestSupport.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "toolkit/skin/CControlFactory.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/render/CMemoryDC.h"
#include "toolkit/core/CPaintManagerUI.h"

namespace {

// GDI+ lives for the whole test run.
CGdiPlusSession g_gdiplus;

// Matches the callback that the control factory takes; each Probe element in a skin gets a new
// object from it.
CControlUI* MakeProbe()
{
    return new CProbeUI;
}

// Runs during static initialisation, so the Probe element is known before any test opens a skin.
const bool g_probeRegistered = CControlFactory::RegisterControl(L"Probe", MakeProbe);

// Packs x into the low word and y into the high word as mouse messages expect. Going through short
// keeps negative coordinates: -5 becomes 0xFFFB, which reads back as -5.
LPARAM PointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// Finds the encoder for a MIME type and leaves clsid untouched when it returns false. GDI+ must be
// running, which g_gdiplus ensures.
bool EncoderClsid(const wchar_t* mime, CLSID* clsid)
{
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    // Sized in bytes, not in encoders, because GDI+ puts the strings that the entries point to in
    // the same block. The buffer must therefore outlive the comparison of MimeType.
    std::vector<unsigned char> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(encoders[i].MimeType, mime) == 0) {
            *clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

int CProbeUI::liveCount = 0;

CTestFrame::CTestFrame(std::wstring skin) : m_skin(std::move(skin)) {}

CTestFrame::~CTestFrame()
{
    (void)g_probeRegistered;
}

// Copies the type and the sender's name into strings, so a record stays readable after the sending
// control is gone. A missing sender is recorded as an empty name.
void CTestFrame::Notify(TNotifyUI& msg)
{
    notifications.push_back({msg.sType.Str(), msg.pSender != nullptr ? msg.pSender->GetName().Str() : L"",
                             msg.wParam, msg.lParam, msg.ptMouse});
    if (onNotify) onNotify(msg);
}

// Supplies a label for one element name and null for any other, which lets tests tell controls
// made by this callback from the rest.
CControlUI* CTestFrame::CreateControl(LPCTSTR className)
{
    if (wcscmp(className, L"CallbackMade") == 0) return new CLabelUI;
    return nullptr;
}

int CTestFrame::CountOf(const wchar_t* type) const
{
    int count = 0;
    for (const auto& n : notifications) count += n.type == type ? 1 : 0;
    return count;
}

LPCTSTR CTestFrame::GetWindowClassName() const
{
    return L"VQT7ToolkitTestFrame";
}

CStdString CTestFrame::GetSkinFile()
{
    return m_skin.c_str();
}

// The flag is written after the base call, so the frame must still exist then; it does because the
// unique_ptr from OpenFrame owns it, not the window.
void CTestFrame::OnFinalMessage(HWND hwnd)
{
    WindowImplBase::OnFinalMessage(hwnd);
    finalMessageSeen = true;
}

// Only counts Escape; the base class still decides what the key does.
LRESULT CTestFrame::ResponseDefaultKeyEvent(WPARAM key)
{
    if (key == VK_ESCAPE) ++escapeHookCalls;
    return WindowImplBase::ResponseDefaultKeyEvent(key);
}

CProbeUI::CProbeUI()
{
    ++liveCount;
}

CProbeUI::~CProbeUI()
{
    --liveCount;
}

LPCTSTR CProbeUI::GetClass() const
{
    return L"ProbeUI";
}

// The event is stored as it arrived, before the hook can change it through the reference. The base
// handler runs last on this same object, so a hook must not delete the probe.
void CProbeUI::DoEvent(TEventUI& event)
{
    events.push_back(event);
    if (onEvent) onEvent(this, event);
    CButtonUI::DoEvent(event);
}

void CProbeUI::PaintBkColor(HDC hdc)
{
    paintPasses.push_back(L"bkcolor");
    CButtonUI::PaintBkColor(hdc);
}

void CProbeUI::PaintBkImage(HDC hdc)
{
    paintPasses.push_back(L"bkimage");
    CButtonUI::PaintBkImage(hdc);
}

void CProbeUI::PaintStatusImage(HDC hdc)
{
    paintPasses.push_back(L"statusimage");
    CButtonUI::PaintStatusImage(hdc);
}

void CProbeUI::PaintText(HDC hdc)
{
    paintPasses.push_back(L"text");
    CButtonUI::PaintText(hdc);
}

void CProbeUI::PaintBorder(HDC hdc)
{
    paintPasses.push_back(L"border");
    CButtonUI::PaintBorder(hdc);
}

void CProbeUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    // Has to run before the push_back below, while the empty log still marks the first attribute.
    // The field goes from -1 to 1 if the probe already had a parent and to 0 if not.
    if (attributeLog.empty()) parentAtFirstAttribute = GetParent() != nullptr ? 1 : 0;
    attributeLog.push_back(std::wstring(name) + L"=" + value);
    CButtonUI::SetAttribute(name, value);
}

int CProbeUI::CountOf(int eventType) const
{
    int count = 0;
    for (const auto& e : events) count += e.Type == eventType ? 1 : 0;
    return count;
}

std::wstring SkinFolder()
{
    // Joined without a separator, so the instance path is expected to end in a backslash.
    return CPaintManagerUI::GetInstancePath().Str() + L"toolkit_skins\\";
}

// Returns null only if the window cannot be created. A timeout while waiting for windowinit still
// returns the frame, so a non-null result does not prove that the notification came.
std::unique_ptr<CTestFrame> OpenFrame(const std::wstring& skin, int x, int y)
{
    // The resource location is static and shared by all windows, so it is set again before each
    // Create, whatever an earlier test left there.
    CPaintManagerUI::SetResourceZip(nullptr);
    CPaintManagerUI::SetResourcePath(SkinFolder().c_str());
    auto frame = std::make_unique<CTestFrame>(skin);
    if (frame->Create(nullptr, L"toolkit test", WS_POPUP | WS_VISIBLE, 0, x, y, 300, 200) == nullptr) return nullptr;
    CTestFrame* raw = frame.get();
    PumpUntil([raw] { return raw->CountOf(L"windowinit") > 0; });
    return frame;
}

void CloseFrame(std::unique_ptr<CTestFrame>& frame)
{
    // The window goes first because DestroyWindow sends messages that the frame object still has
    // to handle. A null frame or one whose window is already gone is accepted, and the caller's
    // pointer ends up null.
    if (frame && frame->GetHWND() != nullptr) ::DestroyWindow(frame->GetHWND());
    frame.reset();
}

// Tests the condition before pumping and again after each message, and returns false once the
// deadline has passed. With an empty queue it sleeps for at most 10 ms, so conditions that depend
// on time are noticed too.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        if (::GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return done();
            // The toolkit sees each message first; one it reports as handled is not dispatched
            // again.
            if (!CPaintManagerUI::TranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            // Stops at the message that met the condition and leaves later ones in the queue.
            if (done()) return true;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Handles what is queued now and returns without waiting. Unlike PumpUntil it does not offer
// messages to the toolkit's TranslateMessage.
void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessage has taken WM_QUIT off the queue, so it is posted again for the next loop.
        // Returning at once matters, as this loop would otherwise keep fetching its own message.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Takes client coordinates. SendMessage returns only after the window has handled the message, so
// results can be checked straight away.
void SendMouseMove(HWND hwnd, int x, int y, WPARAM keys)
{
    ::SendMessageW(hwnd, WM_MOUSEMOVE, keys, PointParam(x, y));
}

void SendLButtonDown(HWND hwnd, int x, int y)
{
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(x, y));
}

// The key state is 0 because the left button is no longer down when this message arrives.
void SendLButtonUp(HWND hwnd, int x, int y)
{
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, PointParam(x, y));
}

// Sends the double-click message alone; a test that needs the full click sequence must send the
// other messages itself.
void SendLButtonDblClk(HWND hwnd, int x, int y)
{
    ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(x, y));
}

void SendWheel(HWND hwnd, int x, int y, int delta)
{
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages here, so the
    // client point is converted first.
    POINT screen = {x, y};
    ::ClientToScreen(hwnd, &screen);
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                   PointParam(screen.x, screen.y));
}

POINT CentreOf(const CControlUI* control)
{
    const RECT& rc = control->GetPos();
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Has the window draw into a memory bitmap, so other windows on top do not matter. On failure
// pixels stays empty even though width and height may be set.
TCapture CaptureClient(HWND hwnd)
{
    TCapture capture;
    RECT rc = {};
    ::GetClientRect(hwnd, &rc);
    capture.width = rc.right;
    capture.height = rc.bottom;
    if (capture.width <= 0 || capture.height <= 0) return capture;
    DWORD* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDib32(capture.width, capture.height, &bits));
    if (!bitmap) return capture;
    HDC screen = ::GetDC(nullptr);
    {
        // This scope ends the memory DC before the screen DC is released and the bitmap is freed.
        // GdiFlush completes batched drawing before the bits are read, and the pixels are copied
        // while the bitmap still owns them.
        CMemoryDC memory(screen, bitmap.Get());
        ::SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
        ::GdiFlush();
        capture.pixels.assign(bits, bits + static_cast<size_t>(capture.width) * capture.height);
    }
    ::ReleaseDC(nullptr, screen);
    return capture;
}

bool SavePng(const TCapture& capture, const std::wstring& path)
{
    CLSID png;
    if (!EncoderClsid(L"image/png", &png) || capture.pixels.empty()) return false;
    std::vector<DWORD> opaque(capture.pixels);
    // The format used below has an alpha channel, and a top byte of 0 would make the picture
    // transparent. The work is done on a copy, which must outlive the Gdiplus bitmap because that
    // bitmap uses the buffer directly.
    for (DWORD& p : opaque) p |= 0xFF000000;
    Gdiplus::Bitmap bitmap(capture.width, capture.height, capture.width * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(opaque.data()));
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

// Red is in bits 16 to 23, so 0x336699 gives 0x33. A COLORREF has red in the low byte instead, so
// GetRValue would return the blue part here.
int Red(DWORD rgb)
{
    return static_cast<int>((rgb >> 16) & 0xFF);
}

int Green(DWORD rgb)
{
    return static_cast<int>((rgb >> 8) & 0xFF);
}

int Blue(DWORD rgb)
{
    return static_cast<int>(rgb & 0xFF);
}
