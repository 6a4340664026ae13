// What the routing and preset tests share on top of the panel's test
// support: drags made of real mouse messages, the nodes of a row, the drag
// ghosts on the root of the tree, and a graph cleared between tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/controls/ControlHost.h"
#include "tests/panel/PanelTestSupport.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/CNodeUI.h"

namespace routing_testing {

// Mouse input with the left button held, in client coordinates.
void PressAt(HWND window, POINT pt);
void DragTo(HWND window, POINT pt);
void ReleaseAt(HWND window, POINT pt);
// Presses on the control, leaves it sideways (the drag begins), moves to the
// target and releases there.
void DragAndDrop(HWND window, const CControlUI* from, POINT to);
// A point just beside the control, outside it.
POINT Beside(const CControlUI* control);
// The free part of a row, right of its nodes.
POINT EmptyPartOf(const CNodeBoxUI* box);

CEndPointUI* EndPoint(MainFrame* frame, const wchar_t* name);
// "NB%d": the row of output n - 1.
CNodeBoxUI* Row(MainFrame* frame, int number);
std::vector<CNodeUI*> NodesOf(const CNodeBoxUI* box);
std::vector<std::wstring> TextsOf(const CNodeBoxUI* box);

// The floating copies on the root of the tree, of the class given.
std::vector<CControlUI*> Ghosts(MainFrame* frame, const wchar_t* className);

// Lets the window lay out and paint what changed, so that new nodes have
// their places before the pointer is aimed at them.
void Settle(MainFrame* frame);

// The window's client area as the paint manager draws it now.
Pixels Render(MainFrame* frame);
// Where the tests leave pictures to look at: "screenshots" in the build tree.
std::wstring ScreenshotPath(const wchar_t* fileName);

// Every mixer cell set to 0 through the window, links off, the graph
// rebuilt and the journal cleared: a blank graph for the next test.
void ClearGraph(MainFrame* frame, vqt7sim::SimControl& sim);
// Selects or clears a stereo link with a real click if it is not so already.
void SetLink(HWND window, MainFrame* frame, const wchar_t* name, bool selected);

}  // namespace routing_testing
