// The mixer box: two cell images and whole-cell hit testing.
#include "ui/controls/CMixerBoxUI.h"

#include <cwchar>

#include "toolkit/base/UIParse.h"
#include "ui/controls/LevelArithmetic.h"

// Starts as a 12 x 12 grid, which the "xcount" and "ycount" attributes can change.
CMixerBoxUI::CMixerBoxUI() : CMixerCellsUI(12, 12) {}

LPCTSTR CMixerBoxUI::GetClass() const
{
    return L"MixerBoxUI";
}

LPVOID CMixerBoxUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"MixerBox") == 0) return static_cast<CMixerBoxUI*>(this);
    return CControlUI::GetInterface(name);
}

void CMixerBoxUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    if (key == L"hardwareimage") {
        m_hardwareImage = value;
        Invalidate();
    } else if (key == L"virtualimage") {
        m_virtualImage = value;
        Invalidate();
    } else if (key == L"hardwarecount") {
        // Columns are at most 20: a count beyond them means all columns.
        m_hardwareCount = ParseIntInRange(value, 0, static_cast<int>(controls::kMaxCellCount));
        Invalidate();
    } else {
        CMixerCellsUI::SetAttribute(name, value);
    }
}

// An empty result makes OnPress and OnWheel of the base do nothing.
std::optional<controls::Cell> CMixerBoxUI::CellUnder(POINT pt) const
{
    return Grid().CellAt(pt.x, pt.y);
}

LPCTSTR CMixerBoxUI::CellImage(unsigned column) const
{
    // With the initial count of 6, columns 0 to 5 get the hardware image and column 6 onwards the
    // virtual one; a count of 0 makes all columns virtual.
    return static_cast<int>(column) < m_hardwareCount ? m_hardwareImage : m_virtualImage;
}

std::wstring CMixerBoxUI::CellText(unsigned level) const
{
    return controls::PlainLevelText(level);
}

POINT CMixerBoxUI::CellTextOffset() const
{
    // Pixels from the cell's top-left corner: a cell at (40, 20) has its value written from (43,
    // 22).
    return {3, 2};
}
