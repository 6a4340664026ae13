// Helpers of the standard-control tests on top of the toolkit tests' window
// support: a window that plays the owner of popup menus and records the item
// names they post, clicks, notification filtering, screen captures and skins
// read from the executable's resources.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "toolkit/core/CWindowWnd.h"

// The owner a popup menu posts its clicks to; it keeps the names and deletes
// the strings as a real owner must.
class CMenuOwner : public CWindowWnd {
public:
    CMenuOwner();
    ~CMenuOwner() override;

    std::vector<std::wstring> names;
    // Whether the menu window given in watchedMenu still existed when each click arrived.
    std::vector<bool> menuAliveAtClick;
    HWND watchedMenu = nullptr;

protected:
    LPCTSTR GetWindowClassName() const override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// Move, press and release at a client point of the window.
void ClickAt(HWND hwnd, POINT pt);
// The notifications of one type, in order, as "sender:wParam:lParam".
std::vector<std::wstring> NotesOf(const CTestFrame& frame, const wchar_t* type);
// Every notification type and sender, in order, as "type:sender".
std::vector<std::wstring> Sequence(const CTestFrame& frame);

// A test window built from an "xml" resource of the test executable, opened
// like OpenFrame does.
std::unique_ptr<CTestFrame> OpenResourceFrame(UINT id, int x, int y);
// The pixels of a screen rectangle, as the virtual display shows them.
TCapture CaptureScreen(const RECT& rc);
// Where the tests leave their screenshots: a folder under the working folder.
std::wstring ShotPath(const wchar_t* name);
