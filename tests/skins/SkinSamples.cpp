// Texts and sample values for the main window's skins; see SkinSamples.h.
#include "tests/skins/SkinSamples.h"

#include <string>

#include "toolkit/controls/CEditUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/COptionUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/CNodeUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"

namespace skins {
namespace {

// The cast is unchecked, so the caller must ask for the class the skin really uses under that
// name. A name that is not in the skin gives null, which callers test before use.
template <class T>
T* Find(CPaintManagerUI& manager, const std::wstring& name)
{
    return static_cast<T*>(manager.FindControl(name.c_str()));
}

// A control missing from the skin is skipped, so one set of texts serves skins that lack some
// controls. A negative font leaves the skin's own font in place; otherwise the font is set only on
// controls that offer the Label interface.
void SetLabel(CPaintManagerUI& manager, const std::wstring& name, const std::wstring& text, int font)
{
    CControlUI* control = manager.FindControl(name.c_str());
    if (control == nullptr) return;
    control->SetText(text.c_str());
    if (font < 0) return;
    if (auto* label = static_cast<CLabelUI*>(control->GetInterface(L"Label"))) label->SetFont(font);
}

// A node styled after its source's end point, as the routing graph makes them.
void AddNode(CPaintManagerUI& manager, int output, int group, int channel)
{
    // Outputs count from 0 but the rows are named from 1: output 4 goes into NB5.
    auto* row = Find<CNodeBoxUI>(manager, L"NB" + std::to_wstring(output + 1));
    // Group 1 copies the look of BoxDI1, any other group that of BoxSO1. Both lookups are checked
    // before the node is created, so the early return leaves no node behind.
    auto* style = Find<CEndPointUI>(manager, group == 1 ? L"BoxDI1" : L"BoxSO1");
    if (row == nullptr || style == nullptr) return;
    auto* node = new CNodeUI;
    node->SetBkColor(style->GetBkColor());
    node->SetBorderColor(style->GetBorderColor());
    node->SetBorderSize(style->GetBorderSize());
    node->SetTextColor(style->GetTextColor());
    node->SetTextStyle(style->GetTextStyle());
    node->SetFixedWidth(style->GetFixedWidth());
    node->SetFixedHeight(style->GetFixedHeight());
    // The text shows the channel counted from 1, while the route below keeps it counted from 0.
    node->SetText(std::to_wstring(channel + 1).c_str());
    node->SetRoute(channel, output, group);
    node->SetLevel(100);
    // Nothing looks for an equal node already in the row, so filling the same window twice would
    // add each route twice.
    row->Add(node);
}

// One route, drawn in both views: column is the source channel and row the output, both from 0.
// The mixer name finds the matrix and also decides the node's group.
struct Cell {
    const wchar_t* mixer;
    unsigned column;
    unsigned row;
    unsigned level;
};

}  // namespace

const std::vector<InterfaceText>& InterfaceTexts()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<InterfaceText> texts = {
        {L"minbtn", L"Minimize", L"最小化", 1, true},
        {L"closebtn", L"Close", L"关闭", 1, true},
        {L"FileMenu", L"File", L"文件", 1, false},
        {L"ViewMenu", L"View", L"视图", 1, false},
        {L"SettingMenu", L"Settings", L"设置", 1, false},
        {L"AboutMenu", L"About", L"关于", 1, false},
        {L"LabelDI", L"Device Inputs", L"硬件输入", 3, false},
        {L"LabelAP", L"Application Playback", L"软件播放", 3, false},
        {L"LabelHO", L"Device Outputs", L"硬件输出", 3, false},
        {L"LabelVI", L"Virtual Recording", L"虚拟录制", 3, false},
    };
    return texts;
}

const std::vector<InterfaceText>& WidestValueTexts()
{
    static const std::vector<InterfaceText> texts = {
        {L"labelModel", L"Tessaly V-QT7", L"Tessaly V-QT7", -1, false},
        {L"labelSerialno", L"SN: 8BCDEF0A", L"序列号: 8BCDEF0A", -1, false},
        {L"labelSamplerate", L"Sample Rate: 192000Hz", L"采样率: 192000Hz", -1, false},
        {L"labelBuffersz", L"| Buffer Size: 2048samples / safe", L"| 缓冲区大小: 2048samples / safe", -1, false},
        {L"Mic1", L"Mic 1: 60dB", L"Mic 1: 60dB", -1, false},
    };
    return texts;
}

// Returns a reference into the given entry, so the entry must outlive the result; a temporary must
// not be passed.
const std::wstring& TextOf(const InterfaceText& text, Language language)
{
    return language == Language::Chinese ? text.chinese : text.english;
}

void ApplyTexts(CPaintManagerUI& manager, Language language)
{
    for (const InterfaceText& text : InterfaceTexts()) {
        CControlUI* control = manager.FindControl(text.control.c_str());
        if (control == nullptr) continue;
        // A tooltip entry leaves the control's shown text alone, so it cannot go through SetLabel
        // and sets its font here.
        if (text.tooltip) {
            control->SetToolTip(TextOf(text, language).c_str());
            if (auto* label = static_cast<CLabelUI*>(control->GetInterface(L"Label"))) label->SetFont(text.font);
        } else {
            SetLabel(manager, text.control, TextOf(text, language), text.font);
        }
    }
    // These values carry no font. Mic1 is among them, and FillSamples writes it again, so the
    // order of the two calls decides which gain text stays.
    for (const InterfaceText& text : WidestValueTexts()) SetLabel(manager, text.control, TextOf(text, language), -1);
}

void FillSamples(CPaintManagerUI& manager)
{
    // Names: the program's placeholder for unnamed channels, typical names
    // and one of the full 20 characters.
    const wchar_t* names[20] = {L"Vocal Mic", L"Guitar DI", L"Synth L", L"Synth R", L"DAW 1", L"DAW 2",
                                L"Browser L", L"Browser R", L"</>", L"</>", L"Monitors L", L"Monitors R",
                                L"Headphones L", L"Headphones R", L"Stream Mix L", L"Stream Mix R",
                                L"Voice Chat Return 12", L"</>", L"</>", L"</>"};
    // The index in the array is the number in the control's name: names[16], the 20-character one,
    // goes to ChannelName16.
    for (int n = 0; n < 20; ++n) {
        if (auto* edit = Find<CEditUI>(manager, L"ChannelName" + std::to_wstring(n))) {
            edit->SetText(names[n]);
            edit->SetFont(3);
        }
    }

    // Meters: level + 6000 of 0..6000, as the refresh shows them.
    const std::pair<const wchar_t*, int> meters[] = {
        {L"levelmeterDI1", 4700}, {L"levelmeterDI2", 3900}, {L"levelmeterDI3", 5350}, {L"levelmeterDI4", 5200},
        {L"levelmeterSO1", 4500}, {L"levelmeterSO2", 4600}, {L"levelmeterSO3", 2600}, {L"levelmeterSO4", 2500},
        {L"levelmeterSO5", 0},    {L"levelmeterSO6", 0},    {L"levelmeterDO1", 5600}, {L"levelmeterDO2", 5750},
        {L"levelmeterDO3", 4200}, {L"levelmeterDO4", 4300}, {L"levelmeterVI1", 4800}, {L"levelmeterVI2", 4700},
        {L"levelmeterVI3", 3300}, {L"levelmeterVI4", 0},    {L"levelmeterVI5", 0},    {L"levelmeterVI6", 0}};
    // The offset makes the scale start at 0: 4700 stands for a level of -1300, and 0 for the
    // lowest, -6000.
    for (const auto& [name, value] : meters) {
        if (auto* meter = Find<CLevelMeterUI>(manager, name)) {
            meter->SetMaxValue(6000);
            meter->SetValue(value);
        }
    }
    if (auto* meter = Find<CLevelMeterUI>(manager, L"levelmeterDI2")) meter->SetHighlight(true);
    if (auto* meter = Find<CLevelMeterUI>(manager, L"levelmeterDO2")) meter->SetHighlight(true);

    if (auto* knob = Find<CVolumeCtrlEXUI>(manager, L"volumeCtrlDO1")) knob->SetLevel(164);
    if (auto* knob = Find<CVolumeCtrlEXUI>(manager, L"volumeCtrlDO2")) knob->SetLevel(96);
    if (auto* knob = Find<CVolumeCtrlEXUI>(manager, L"volumeCtrlMI1")) knob->SetLevel(8);
    // Replaces the wide 60dB text from ApplyTexts, so this function has to run after it for the
    // sample gain to show.
    SetLabel(manager, L"Mic1", L"Mic 1: 30dB", -1);
    for (const wchar_t* name : {L"DI48V1", L"DOAdd4dBu12", L"stereo1_1", L"stereo2_0"})
        if (auto* option = Find<COptionUI>(manager, name)) option->Selected(true);

    // The same routes in both views: device inputs 1/2 to outputs 1/2 and to
    // recording 1/2, inputs 3/4 to outputs 1/2, playback 1/2 to outputs 1/2
    // and playback 3/4 to recording 3/4.
    const Cell cells[] = {{L"mixer1", 0, 0, 100}, {L"mixer1", 1, 1, 100}, {L"mixer1", 0, 4, 100},
                          {L"mixer1", 1, 5, 100}, {L"mixer1", 2, 0, 70},  {L"mixer1", 3, 1, 70},
                          {L"mixer2", 0, 0, 100}, {L"mixer2", 1, 1, 100}, {L"mixer2", 2, 6, 45},
                          {L"mixer2", 3, 7, 12},  {L"mixer2", 0, 2, 100}, {L"mixer2", 1, 3, 100}};
    // Each entry sets a matrix cell and adds the matching node. {mixer2, 2, 6, 45} sets column 2,
    // row 6 to 45 and puts a node labelled 3 into NB7. The cell's level reaches only the matrix,
    // as AddNode gives its nodes a fixed 100. Without the mixer in the skin, the node is left out
    // too.
    for (const Cell& cell : cells) {
        auto* mixer = Find<CMixerMatrixUI>(manager, cell.mixer);
        if (mixer == nullptr) continue;
        mixer->SetCellLevel(cell.column, cell.row, cell.level);
        // Wrapping one side in a wstring compares the characters; two bare pointers would compare
        // addresses.
        AddNode(manager, static_cast<int>(cell.row), cell.mixer == std::wstring(L"mixer1") ? 1 : 2,
                static_cast<int>(cell.column));
    }
    for (const wchar_t* name : {L"BoxDI1", L"BoxDI2", L"BoxDI3", L"BoxDI4", L"BoxSO1", L"BoxSO2", L"BoxSO3",
                                L"BoxSO4"})
        if (auto* source = Find<CEndPointUI>(manager, name)) source->SetHighlight(true);
}

// Sets both views, one to the opposite of the other, so the result does not depend on which was
// visible before. Each lookup stands alone, and a skin without one of the controls still gets the
// rest.
void ShowView(CPaintManagerUI& manager, bool matrix)
{
    if (CControlUI* view = manager.FindControl(L"Middle1")) view->SetVisible(matrix);
    if (CControlUI* view = manager.FindControl(L"Middle2")) view->SetVisible(!matrix);
    if (auto* option = Find<COptionUI>(manager, matrix ? L"matrixbtn" : L"stackbtn")) option->Selected(true);
}

}  // namespace skins
