// Renders a skin of the main window into a PNG without the program, so that
// a change to the skins can be looked at:
//
//   skin_preview.exe <skin.xml> <out.png> [width height] [options]
//
// The skin is built from res_s\ beside the executable (--zip: from
// res_s.zip) in a real window of the skin's own size (or the given one),
// with the panel's controls registered. By default the window is filled the
// way the running panel fills it: the English interface texts, the widest
// device information, sample levels, names, knobs, cells and routes.
//   --chinese   the Chinese interface texts
//   --matrix    the matrix view instead of the routing view
//   --bare      the skin as it is, nothing filled in
//   --hover     the pointer over a cell of "mixer1" (with --matrix) or a node
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/controls/ControlHost.h"
#include "tests/skins/SkinLocation.h"
#include "tests/skins/SkinSamples.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/controls/CNodeBoxUI.h"

namespace {

struct Options {
    std::wstring skin;
    std::wstring output;
    int width = 0;
    int height = 0;
    bool zip = false;
    bool chinese = false;
    bool matrix = false;
    bool bare = false;
    bool hover = false;
};

bool ParseOptions(int argc, wchar_t** argv, Options* options)
{
    std::vector<std::wstring> positional;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--zip") options->zip = true;
        else if (arg == L"--chinese") options->chinese = true;
        else if (arg == L"--matrix") options->matrix = true;
        else if (arg == L"--bare") options->bare = true;
        else if (arg == L"--hover") options->hover = true;
        else if (arg.rfind(L"--", 0) == 0) return false;
        else positional.push_back(arg);
    }
    if (positional.size() != 2 && positional.size() != 4) return false;
    options->skin = positional[0];
    options->output = positional[1];
    if (positional.size() == 4) {
        options->width = _wtoi(positional[2].c_str());
        options->height = _wtoi(positional[3].c_str());
        if (options->width <= 0 || options->height <= 0) return false;
    }
    return true;
}

// Puts the pointer where a user would look at a value: a lit cell of the
// first mixer, or the first node of the first routing row.
void Hover(ControlHost& host, bool matrix)
{
    RECT rc = {};
    if (matrix) {
        auto* mixer = host.Find<CMixerMatrixUI>(L"mixer1");
        if (mixer == nullptr || mixer->GetXCount() == 0 || mixer->GetYCount() == 0) return;
        rc = mixer->GetPos();
        const LONG width = (rc.right - rc.left) / static_cast<LONG>(mixer->GetXCount());
        const LONG height = (rc.bottom - rc.top) / static_cast<LONG>(mixer->GetYCount());
        rc = {rc.left, rc.top, rc.left + width, rc.top + height};
    } else {
        auto* row = host.Find<CNodeBoxUI>(L"NB1");
        if (row == nullptr || row->GetCount() == 0) return;
        rc = row->GetItemAt(0)->GetPos();
    }
    host.MoveTo((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

}  // namespace

int main()
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    Options options;
    const bool parsed = argv != nullptr && ParseOptions(argc, argv, &options);
    ::LocalFree(argv);
    if (!parsed) {
        std::fprintf(stderr,
                     "usage: skin_preview <skin.xml> <out.png> [width height] "
                     "[--zip] [--chinese] [--matrix] [--bare] [--hover]\n");
        return 2;
    }

    CGdiPlusSession gdiplus;
    if (!skins::UseSkinsBesideExecutable(options.zip ? skins::Source::Zip : skins::Source::Folder)) {
        std::fprintf(stderr, "skin_preview: res_s.zip cannot be opened\n");
        return 1;
    }

    ControlHost host;
    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;
    if (!host.Open(options.skin, width, height)) {
        std::fprintf(stderr, "skin_preview: the skin could not be built\n");
        return 1;
    }
    // Without a size given, the window takes the skin's own size.
    const SIZE own = host.Manager().GetInitSize();
    if (options.width == 0 && own.cx > 0 && own.cy > 0) {
        ::SetWindowPos(host.GetHWND(), nullptr, 0, 0, own.cx, own.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    if (!options.bare) {
        skins::ApplyTexts(host.Manager(), options.chinese ? skins::Language::Chinese : skins::Language::English);
        skins::FillSamples(host.Manager());
        skins::ShowView(host.Manager(), options.matrix);
    }
    host.Manager().UpdateLayout();
    if (options.hover) Hover(host, options.matrix);
    if (!host.Render().SavePng(options.output)) {
        std::fprintf(stderr, "skin_preview: the picture could not be written\n");
        return 1;
    }
    return 0;
}
