// Test host window for the panel's controls.
#include "tests/controls/ControlHost.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shellapi.h>

#include <memory>

#include "toolkit/core/CControlUI.h"
#include "toolkit/skin/CDialogBuilder.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/CMemoryDC.h"
#include "ui/controls/PanelControls.h"

namespace {

// Opens a real window around a skin, feeds it input and hands its pixels and notifications to the
// tests. Opening creates the window, and the tree is built while WM_CREATE is handled; later
// messages go to the paint manager first. Input is sent, not posted, so its handlers have run by
// the time a helper returns. Rendering draws the tree into a memory bitmap and copies the pixels
// out. Both PNG writers share the encoder lookup here, which needs GDI+ to be running.
bool FindPngEncoder(CLSID* clsid)
{
    UINT count = 0;
    UINT size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    // The size is in bytes and exceeds count structures, because the strings they point to lie in
    // the same buffer. The class id is copied out before the buffer goes.
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

bool SaveBitmap(Gdiplus::Bitmap& bitmap, const std::wstring& path)
{
    CLSID png;
    return FindPngEncoder(&png) && bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

}  // namespace

ControlHost::~ControlHost()
{
    // The window goes while the paint manager member still exists, since destroying it sends
    // messages that end up there.
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

bool ControlHost::Open(const std::wstring& xml, int cx, int cy)
{
    // The order matters: the builder must know the element names, and the text must be stored,
    // before Create, because WM_CREATE arrives inside that call.
    controls::RegisterPanelControls();
    m_xml = xml;
    RECT rc = {0, 0, cx, cy};
    if (Create(nullptr, L"controls test", WS_POPUP | WS_VISIBLE, 0, rc) == nullptr) return false;
    if (!m_built) return false;
    m_pm.UpdateLayout();
    return true;
}

LRESULT ControlHost::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) {
        m_pm.Init(m_hWnd);
        CDialogBuilder builder;
        CControlUI* root = builder.Create(STRINGorID(m_xml.c_str()), nullptr, nullptr, &m_pm);
        m_built = root != nullptr && m_pm.AttachDialog(root);
        m_pm.AddNotifier(this);
        return 0;
    }
    LRESULT result = 0;
    if (m_pm.MessageHandler(msg, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(msg, wParam, lParam);
}

void PrintTo(const Note& note, std::ostream* out)
{
    // Each wide character is narrowed, so only ASCII names come out readable.
    std::string type(note.type.begin(), note.type.end());
    std::string sender(note.sender.begin(), note.sender.end());
    *out << "{" << type << " from '" << sender << "', 0x" << std::hex << note.wParam << ", " << std::dec
         << note.lParam << "}";
}

void ControlHost::Notify(TNotifyUI& msg)
{
    for (const wchar_t* ignored : {L"windowinit", L"setfocus", L"killfocus", L"timer"})
        if (msg.sType == ignored) return;
    // Recorded before the callback runs, so the note keeps the values as they were sent. A missing
    // sender gives an empty name.
    notes.push_back({msg.sType.Str(), msg.pSender != nullptr ? msg.pSender->GetName().Str() : L"", msg.wParam,
                     msg.lParam});
    if (onNotify) onNotify(msg);
}

void ControlHost::MoveTo(int x, int y)
{
    ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

void ControlHost::Press(int x, int y)
{
    ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void ControlHost::Release(int x, int y)
{
    ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void ControlHost::DoubleClick(int x, int y)
{
    // Windows replaces the second press of a double click by WM_LBUTTONDBLCLK, which leaves one
    // press, two releases and the double click.
    Press(x, y);
    Release(x, y);
    ::SendMessageW(m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    Release(x, y);
}

void ControlHost::Wheel(int x, int y, bool towardsUser)
{
    // Unlike the other mouse messages, the wheel message carries screen coordinates. A negative
    // delta means a turn towards the user.
    POINT screen = {x, y};
    ::ClientToScreen(m_hWnd, &screen);
    const short delta = towardsUser ? -WHEEL_DELTA : WHEEL_DELTA;
    ::SendMessageW(m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
}

RECT ControlHost::InvalidRect() const
{
    RECT rc = {};
    return ::GetUpdateRect(GetHWND(), &rc, FALSE) ? rc : RECT{};
}

void ControlHost::Validate()
{
    ::ValidateRect(GetHWND(), nullptr);
}

Pixels ControlHost::Render()
{
    return RenderPaintManager(m_pm);
}

// If the bitmap or its DC can't be made, the result has its size set but no data, so its pixels
// must not be read.
Pixels RenderPaintManager(CPaintManagerUI& manager)
{
    Pixels pixels;
    RECT client = {};
    ::GetClientRect(manager.GetPaintWindow(), &client);
    pixels.width = client.right;
    pixels.height = client.bottom;
    DWORD* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDib32(pixels.width, pixels.height, &bits));
    if (!bitmap) return pixels;
    {
        CMemoryDC dc(nullptr, bitmap.Get());
        if (dc.Get() == nullptr) return pixels;
        // GDI may batch drawing calls; without the flush that follows, the bits read directly
        // below could lack the last ones.
        manager.PaintTo(dc.Get());
        ::GdiFlush();
    }
    const auto* source = reinterpret_cast<const std::uint32_t*>(bits);
    // The bits belong to the bitmap, which is freed on return, so they are copied. Rows of 32-bit
    // pixels have no padding, so one block covers them all.
    pixels.data.assign(source, source + static_cast<size_t>(pixels.width) * pixels.height);
    return pixels;
}

bool Pixels::SavePng(const std::wstring& path) const
{
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppRGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(0xFF000000 | At(x, y)));
    return SaveBitmap(bitmap, path);
}

bool WritePng(const std::wstring& path, int width, int height, std::uint32_t (*colour)(int x, int y))
{
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(colour(x, y)));
    return SaveBitmap(bitmap, path);
}

TempFolder::TempFolder()
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempFileNameW creates an empty file to claim a unique name. That file has to go before a
    // folder can take the name.
    wchar_t name[MAX_PATH] = {};
    ::GetTempFileNameW(temp, L"ctl", 0, name);
    ::DeleteFileW(name);
    ::CreateDirectoryW(name, nullptr);
    m_path = std::wstring(name) + L"\\";
}

TempFolder::~TempFolder()
{
    // The shell expects a list of paths ended by two null characters: one is appended here, c_str
    // supplies the other. The trailing backslash is cut off first.
    std::wstring from = m_path.substr(0, m_path.size() - 1);
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // The flags suppress every prompt, which would otherwise hold up an unattended run.
    op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ::SHFileOperationW(&op);
}
