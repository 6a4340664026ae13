// Openings and closings of the panel's menus and its settings window, and
// language switches, against one running panel, by the messages a click or
// a key produces. Handles, threads and private bytes after the 10th and the
// last round of each group.
#include <functional>
#include <limits>
#include <string>

#include "bench/runner/Benchmarks.h"
#include "bench/support/PanelActions.h"

namespace bench {

namespace {

constexpr int EarlyRound = 10;

struct SoakGroup {
    const char* key;     // JSON name prefix
    const char* what;    // the table's figure text, before "per 100 ..."
    const char* rounds;  // what one round is, for the table
    std::function<bool(PanelActions&, int round)> round;
};

const SoakGroup Groups[] = {
    {"menus", "Menus", "openings of each of the 4 menus",
     [](PanelActions& actions, int) {
         for (const char* button : {"FileMenu", "ViewMenu", "SettingMenu", "AboutMenu"})
             if (!actions.OpenAndCloseButtonMenu(button)) return false;
         return true;
     }},
    {"settings_window", "Settings window", "openings",
     [](PanelActions& actions, int) { return actions.OpenAndCloseSettingsWindow(); }},
    {"title_menu", "Title bar menu", "openings",
     [](PanelActions& actions, int) { return actions.OpenAndCloseButtonMenu("settingbtn"); }},
    {"tray_menu", "Tray menu", "openings", [](PanelActions& actions, int) { return actions.OpenAndCloseTrayMenu(); }},
    // Alternating, so that the last one leaves the panel in English. The
    // first switch into each language is painted at once, so that the one
    // filling of the system's font caches with that language's glyphs falls
    // before the 10th round (see bench/README.md).
    {"language", "Language", "switches",
     [](PanelActions& actions, int round) {
         return actions.SwitchLanguage(round % 2 == 1) && (round > 2 || actions.PaintMainWindow());
     }},
};

}  // namespace

void MeasureMenuSoak(vqt7sim::SimControl& sim, const BenchOptions& options, ResultTable& table) {
    PanelProbe probe(sim);
    ChildProcess panel;
    const std::uint64_t sequence = probe.LastSequence();
    HWND window = nullptr;
    const bool started = panel.Start(PanelProbe::PanelPath()) &&
                         WaitUntil([&] { return probe.Metering(panel.Id(), sequence); }, 30000) &&
                         (window = panel.FindWindowOfClass(PanelWindowClass)) != nullptr;
    if (!started) table.Note("Menu soak stopped: the panel did not start metering.");
    PanelActions actions(panel, window);
    const int rounds = options.openings;
    bool known = options.group.empty();
    for (const SoakGroup& group : Groups) known = known || options.group == group.key;
    if (!known) table.Note("No menu soak group is called " + options.group + ": none ran.");
    for (const SoakGroup& group : Groups) {
        if (!options.group.empty() && options.group != group.key) continue;
        const double notMeasured = std::numeric_limits<double>::quiet_NaN();
        double handles = notMeasured, threads = notMeasured, memory = notMeasured;
        if (started) {
            ProcessFigures early;
            bool ok = true;
            for (int i = 1; ok && i <= rounds; ++i) {
                ok = group.round(actions, i);
                if (!ok) table.Note(std::string(group.what) + " soak stopped at round " + std::to_string(i) + ": " +
                                    actions.Error() + ".");
                if (i == EarlyRound) early = ReadSettledFigures(panel.Id());
            }
            const ProcessFigures last = ReadSettledFigures(panel.Id());
            if (ok && early.found && last.found) {
                const double hundreds = (rounds - EarlyRound) / 100.0;
                handles = (static_cast<double>(last.handles) - early.handles) / hundreds;
                threads = (static_cast<double>(last.threads) - early.threads) / hundreds;
                memory = (static_cast<double>(last.privateBytes) - static_cast<double>(early.privateBytes)) /
                         hundreds / 1024;
            }
        }
        const std::string key = group.key;
        const std::string per = std::string(" per 100 ") + group.rounds + " (" + std::to_string(rounds) + ")";
        table.AddWithAim(key + "_handles_per_100", std::string(group.what) + ": handles" + per, handles, "",
                         "flat (< 1)", handles < 1);
        table.AddWithAim(key + "_threads_per_100", std::string(group.what) + ": threads" + per, threads, "",
                         "flat (< 1)", threads < 1);
        table.AddWithAim(key + "_private_kb_per_100", std::string(group.what) + ": private memory" + per, memory,
                         "KB", "< 64 KB", memory < 64);
    }
    if (actions.RepeatedClicks() > 0)
        table.Note(std::to_string(actions.RepeatedClicks()) +
                   " clicks on a menu button opened no menu within 2.5 s and were made again.");
    PanelProbe::Exit(panel);
}

}  // namespace bench
