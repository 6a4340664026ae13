// Shows every control of the panel on one page, as a skin would use them:
// the demonstration skin is read from the folder controls_demo\ beside the
// executable, the mixers get some cells, the routing rows get nodes the way
// the panel creates them, and the pointer rests over one matrix cell.
//
//   controls_demo.exe            shows the window until it is closed
//   controls_demo.exe out.png    renders the page into out.png and exits
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "tests/controls/ControlHost.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CMixerBoxUI.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/CNodeUI.h"

namespace {

std::wstring ExecutableFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

struct Route {
    int input;
    int group;  // 1 device input, 2 playback stream
};

void AddNodes(ControlHost& host, const wchar_t* rowName, int output, const std::vector<Route>& routes)
{
    auto* row = host.Find<CNodeBoxUI>(rowName);
    if (row == nullptr) return;
    for (const Route& route : routes) {
        auto* node = new CNodeUI;
        node->ApplyAttributeList(route.group == 1
            ? L"width=\"22\" height=\"18\" align=\"center\" font=\"3\" textcolor=\"#FFFFFFFF\" "
              L"bkimage=\"file='images/node.png' corner='5,5,5,5'\""
            : L"width=\"22\" height=\"18\" align=\"center\" font=\"3\" textcolor=\"#FF0B0D10\" "
              L"bkcolor=\"#FFFFB02E\" borderround=\"4,4\"");
        node->SetText(std::to_wstring(route.input + 1).c_str());
        node->SetRoute(route.input, output, route.group);
        node->SetLevel(100);
        row->Add(node);
    }
}

void Populate(ControlHost& host)
{
    if (auto* matrix = host.Find<CMixerMatrixUI>(L"mixer1")) {
        const unsigned cells[][3] = {{0, 0, 100}, {1, 1, 100}, {2, 2, 80}, {3, 3, 80}, {0, 4, 100}, {1, 5, 100},
                                     {4, 6, 55}, {5, 7, 55}, {6, 10, 30}, {7, 11, 30}, {8, 13, 12}, {9, 14, 90},
                                     {2, 8, 65}, {3, 9, 65}};
        for (const auto& c : cells) matrix->SetCellLevel(c[0], c[1], c[2]);
    }
    if (auto* box = host.Find<CMixerBoxUI>(L"mixerbox")) {
        for (unsigned i = 0; i < 8; ++i) box->SetCellLevel(i % 10, i, 100 - i * 9);
        box->SetCellLevel(5, 2, 40);
        box->SetCellLevel(7, 6, 70);
    }
    AddNodes(host, L"NB1", 0, {{0, 1}, {2, 1}, {0, 2}});
    AddNodes(host, L"NB2", 1, {{1, 1}, {3, 1}, {1, 2}});
    AddNodes(host, L"NB3", 2, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    AddNodes(host, L"NB4", 3, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}});
    for (const wchar_t* name : {L"BoxDI1", L"BoxDI2", L"BoxDI3", L"BoxDI4"})
        if (auto* source = host.Find<CEndPointUI>(name)) source->SetHighlight(true);
    if (auto* meter = host.Find<CLevelMeterUI>(L"levelmeterDI2")) meter->SetHighlight(true);
    if (auto* meter = host.Find<CLevelMeterUI>(L"levelmeterDO2")) meter->SetHighlight(true);
}

}  // namespace

int main()
{
    CGdiPlusSession gdiplus;
    const std::wstring folder = ExecutableFolder() + L"controls_demo\\";
    CPaintManagerUI::SetResourcePath(folder.c_str());
    ControlHost host;
    if (!host.Open(L"ControlsDemo.xml", 960, 600)) return 1;
    Populate(host);

    // The pointer over cell (1, 5) of the matrix: value text, cross-hair and
    // the highlight of the meters of that input and output.
    // The real pointer is put there too, so that the window does not see it
    // leave when it is shown.
    if (auto* matrix = host.Find<CMixerMatrixUI>(L"mixer1")) {
        const RECT& rc = matrix->GetPos();
        POINT pt = {rc.left + 1 * 24 + 12, rc.top + 5 * 14 + 7};
        POINT screen = pt;
        ::ClientToScreen(host.GetHWND(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        host.MoveTo(pt.x, pt.y);
    }

    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    const std::wstring shot = argv != nullptr && argc > 1 ? argv[1] : L"";
    ::LocalFree(argv);
    if (!shot.empty()) return host.Render().SavePng(shot) ? 0 : 2;

    MSG msg;
    while (::IsWindow(host.GetHWND()) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
