// A real top-level window on the virtual display that hosts a skin built
// from XML text with the toolkit's builder, records every notification in
// order, takes real input messages and renders its client area into a
// bitmap for pixel checks. The panel's element names are registered first.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/CWindowWnd.h"

struct Note {
    std::wstring type;
    std::wstring sender;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Note&) const = default;
};

// How gtest shows a note in a failure message.
void PrintTo(const Note& note, std::ostream* out);

// Client-area pixels as 0x00RRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;

    std::uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
    // Saves a PNG to look at (through GDI+).
    bool SavePng(const std::wstring& path) const;
};

// A window's tree as its paint manager draws it now, at the client's size.
Pixels RenderPaintManager(CPaintManagerUI& manager);

class ControlHost : public CWindowWnd, public INotifyUI {
public:
    ControlHost() = default;
    ~ControlHost() override;

    // Builds the skin (XML text, or a file name under the resource path) in a
    // new window of the given client size at the screen's top-left corner and
    // lays it out. False when the skin built nothing.
    bool Open(const std::wstring& skin, int cx, int cy);

    CPaintManagerUI& Manager() { return m_pm; }
    template <class T>
    T* Find(const wchar_t* name)
    {
        return static_cast<T*>(m_pm.FindControl(name));
    }

    // Notifications in the order they were sent, without the toolkit's own
    // focus, timer and window-init reports.
    std::vector<Note> notes;
    // Called for every notification after it has been recorded, as an owner would handle it.
    std::function<void(TNotifyUI&)> onNotify;

    // Input as the window receives it; points in client coordinates.
    void MoveTo(int x, int y);
    void Press(int x, int y);
    void Release(int x, int y);
    void DoubleClick(int x, int y);
    void Wheel(int x, int y, bool towardsUser);

    Pixels Render();
    // What waits to be repainted: the bounding box of the invalid area, empty
    // when nothing does; Validate marks the whole window as painted.
    RECT InvalidRect() const;
    void Validate();

    void Notify(TNotifyUI& msg) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"VQT7ControlsTestHost"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CPaintManagerUI m_pm;
    std::wstring m_xml;
    bool m_built = false;
};

// A fresh folder under the prefix's temporary folder, removed with its files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& Path() const { return m_path; }  // with a trailing backslash

private:
    std::wstring m_path;
};

// Writes a 32-bit PNG with alpha whose pixel (x, y) is colour(x, y) as 0xAARRGGBB.
bool WritePng(const std::wstring& path, int width, int height, std::uint32_t (*colour)(int x, int y));
