// Clip indicators and peak holds of the main window's meters.
#include "ui/main/MeterIndicators.h"

#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <utility>

#include "ui/controls/CLevelMeterUI.h"

namespace {

// "clearClip" followed by a card number, compared as the dispatch compares
// names: without regard to case.
bool IsClearControl(const wchar_t* name)
{
    if (name == nullptr) return false;
    const std::size_t prefix = std::wcslen(ClearClipFamily);
    if (_wcsnicmp(name, ClearClipFamily, prefix) != 0 || name[prefix] == L'\0') return false;
    for (const wchar_t* c = name + prefix; *c != L'\0'; ++c) {
        if (!std::iswdigit(*c)) return false;
    }
    return true;
}

}  // namespace

MeterIndicators::MeterIndicators() : clock_([] { return static_cast<std::uint64_t>(::GetTickCount64()); }) {}

void MeterIndicators::SetClock(Clock clock)
{
    clock_ = std::move(clock);
}

void MeterIndicators::Track(const std::vector<MeterBinding>& meters) const
{
    const std::uint64_t now = clock_();
    for (const MeterBinding& binding : meters) binding.meter->TrackPeak(now);
}

bool MeterIndicators::OnClick(const wchar_t* controlName, const std::vector<MeterBinding>& meters) const
{
    if (!IsClearControl(controlName)) return false;
    for (const MeterBinding& binding : meters) binding.meter->ClearClip();
    return true;
}

void MeterIndicators::ResetAll(const std::vector<MeterBinding>& meters) const
{
    for (const MeterBinding& binding : meters) binding.meter->ResetPeak();
}
