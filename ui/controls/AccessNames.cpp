// Channel and route names for assistive technology; see AccessNames.h.
#include "ui/controls/AccessNames.h"

#include <string>
#include <vector>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/ITextResolverUI.h"

namespace controls {

namespace {

constexpr int kDeviceOutputs = 4;

// The entry of the text table with {1}, {2}, ... filled in, or the English
// pattern when there is no table entry.
CStdString Compose(LPCTSTR entry, const wchar_t* english, const std::vector<CStdString>& args)
{
    CStdString resolved;
    const ITextResolverUI* texts = CPaintManagerUI::GetTextResolver();
    if (texts != nullptr && texts->ResolveText(entry, args, resolved)) return resolved;
    std::wstring text;
    for (const wchar_t* p = english; *p != L'\0'; ++p) {
        if (p[0] == L'{' && p[1] >= L'1' && p[1] <= L'9' && p[2] == L'}' &&
            static_cast<size_t>(p[1] - L'1') < args.size()) {
            text += args[static_cast<size_t>(p[1] - L'1')].GetData();
            p += 2;
            continue;
        }
        text += *p;
    }
    return CStdString(text.c_str());
}

CStdString Number(int n)
{
    CStdString text;
    text.Format(L"%d", n);
    return text;
}

}  // namespace

CStdString SourceName(int group, int index)
{
    if (group == 2) return Compose(L"channel.playback", L"Playback {1}", {Number(index + 1)});
    return Compose(L"channel.input", L"Input {1}", {Number(index + 1)});
}

CStdString DestinationName(int row)
{
    if (row < kDeviceOutputs) return Compose(L"channel.output", L"Output {1}", {Number(row + 1)});
    return Compose(L"channel.virtualRecording", L"Virtual recording {1}", {Number(row - kDeviceOutputs + 1)});
}

CStdString CellName(const CStdString& source, const CStdString& destination)
{
    return Compose(L"name.cell", L"{1} to {2}", {source, destination});
}

CStdString NodeName(const CStdString& source, const CStdString& destination, unsigned level)
{
    return Compose(L"name.node", L"{1} to {2}, level {3} %", {source, destination, Number(static_cast<int>(level))});
}

CStdString PercentText(unsigned level)
{
    return Compose(L"value.percent", L"{1} %", {Number(static_cast<int>(level))});
}

CStdString DecibelText(const CStdString& figure)
{
    return Compose(L"value.decibels", L"{1} dB", {figure});
}

}  // namespace controls
