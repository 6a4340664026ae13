// Openings and closings of every menu button's popup menu against one running
// panel, by the messages a click produces; closed as Escape closes them.
// Handles, threads and private bytes after the 10th and the last opening.
#include <limits>
#include <string>

#include "bench/runner/Benchmarks.h"

namespace bench {

namespace {

// The panel is driven from outside: posted mouse messages open a menu, a posted Escape closes it,
// and the menu's window class shows whether each step happened. One round goes through all the
// buttons, and the first failure ends the run. Resource figures are read after round 10 and after
// the last round, and their difference is scaled to 100 rounds. A failed run still adds its rows,
// with NaN as the value and a note giving the reason.
constexpr wchar_t MenuWindowClass[] = L"VQT7MenuWnd";

struct MenuButton {
    const char* name;
    POINT centre;   // client coordinates, from the main skin
};
constexpr MenuButton Buttons[] = {
    {"FileMenu", {38, 51}}, {"ViewMenu", {100, 51}}, {"SettingMenu", {170, 51}}, {"AboutMenu", {242, 51}}};

bool OpenAndClose(ChildProcess& panel, HWND window, POINT at) {
    // Mouse messages carry x in the low word and y in the high word, relative to the client area.
    const LPARAM point = MAKELPARAM(at.x, at.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, point);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(window, WM_LBUTTONUP, 0, point);
    HWND menu = nullptr;
    // The assignment inside the condition keeps the window found by the last poll, which the
    // Escape below is posted to.
    if (!WaitUntil([&] { return (menu = panel.FindWindowOfClass(MenuWindowClass)) != nullptr; }, 3000, 2)) return false;
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    // Waiting for the menu to go matters for the next call, which would otherwise take the old
    // window for its own.
    return WaitUntil([&] { return panel.FindWindowOfClass(MenuWindowClass) == nullptr; }, 3000, 2);
}

}  // namespace

void MeasureMenuSoak(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table) {
    PanelProbe probe(sim);
    ChildProcess panel;
    const std::uint64_t sequence = probe.LastSequence();
    const double notMeasured = std::numeric_limits<double>::quiet_NaN();
    double handles = notMeasured, threads = notMeasured, memory = notMeasured;
    std::string error;
    HWND window = nullptr;
    // The order counts: the main window is looked up only once metering has begun, and a failure
    // of any of the three leads to the same error text.
    if (panel.Start(PanelProbe::PanelPath()) &&
        WaitUntil([&] { return probe.Metering(panel.Id(), sequence); }, 30000) &&
        (window = panel.FindWindowOfClass(PanelWindowClass)) != nullptr) {
        ProcessFigures early;
        const int openings = options.openings;
        bool ok = true;
        for (int i = 1; ok && i <= openings; ++i) {
            for (const MenuButton& button : Buttons)
                if (ok && !OpenAndClose(panel, window, button.centre)) {
                    ok = false;
                    error = std::string("the ") + button.name + " menu did not open and close at opening " +
                            std::to_string(i);
                }
            // Starting the comparison here leaves out what the panel allocates once, when its
            // menus are first used.
            if (i == 10) early = ReadProcessFigures(panel.Id());
        }
        const ProcessFigures last = ReadProcessFigures(panel.Id());
        if (ok && early.found && last.found) {
            // With 200 openings this is 1.9, so 19 more handles give 10 per 100 openings.
            const double rounds = (openings - 10) / 100.0;
            handles = (static_cast<double>(last.handles) - early.handles) / rounds;
            threads = (static_cast<double>(last.threads) - early.threads) / rounds;
            // Converted to double before subtracting, so memory that shrank gives a negative
            // growth and does not wrap around; 1024 turns bytes into KB.
            memory = (static_cast<double>(last.privateBytes) - static_cast<double>(early.privateBytes)) / rounds / 1024;
        }
    } else {
        error = "the panel did not start metering";
    }
    PanelProbe::Exit(panel);
    if (!error.empty()) table.Note("Menu soak stopped: " + error + ".");
    const std::string what = " per 100 openings of each of the 4 menus (" + std::to_string(options.openings) + ")";
    table.AddWithAim("menus_handles_per_100", "Menus: handles" + what, handles, "", "flat (< 1)", handles < 1);
    table.AddWithAim("menus_threads_per_100", "Menus: threads" + what, threads, "", "flat (< 1)", threads < 1);
    table.AddWithAim("menus_private_kb_per_100", "Menus: private memory" + what, memory, "KB", "< 64 KB", memory < 64);
}

}  // namespace bench
