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
#include "ui/texts/PanelTextResolver.h"
#include "ui/texts/PanelTexts.h"

namespace skins {
namespace {

// The cast is unchecked: the skin must use type T under that name. A name the skin lacks stays
// null through the cast, so every caller tests the result and skips what is not there.
template <class T>
T* Find(CPaintManagerUI& manager, const std::wstring& name)
{
    return static_cast<T*>(manager.FindControl(name.c_str()));
}

// The text goes to any kind of control, the font only to one that hands out a "Label" interface. A
// negative font leaves the font as the skin set it, which is how the table entries with -1 work.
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
    // Outputs count from 0 here while the rows are named from 1, so output 4 goes into "NB5".
    auto* row = Find<CNodeBoxUI>(manager, L"NB" + std::to_wstring(output + 1));
    // Group 1 borrows its look from the first device input box and any other group from the first
    // playback box. A skin without that box gets no node, even if the row exists.
    auto* style = Find<CEndPointUI>(manager, group == 1 ? L"BoxDI1" : L"BoxSO1");
    if (row == nullptr || style == nullptr) return;
    // Created only after both lookups succeed, so the early return leaves no node behind.
    auto* node = new CNodeUI;
    node->SetBkColor(style->GetBkColor());
    node->SetBorderColor(style->GetBorderColor());
    node->SetBorderSize(style->GetBorderSize());
    node->SetTextColor(style->GetTextColor());
    node->SetTextStyle(style->GetTextStyle());
    node->SetFixedWidth(style->GetFixedWidth());
    node->SetFixedHeight(style->GetFixedHeight());
    // The caption counts from 1, while SetRoute below takes the channel from 0: channel 2 shows
    // "3" and is routed as 2.
    node->SetText(std::to_wstring(channel + 1).c_str());
    node->SetRoute(channel, output, group);
    node->SetLevel(100);
    row->Add(node);
}

// One lit crossing of a mixer matrix. Column is the source channel and row the output, both
// counted from 0; FillSamples makes both a matrix cell and a routing node out of each.
struct Cell {
    const wchar_t* mixer;
    unsigned column;
    unsigned row;
    unsigned level;
};

// A text of the panel's table in both languages.
InterfaceText FromTable(const wchar_t* control, const wchar_t* id, int font, bool tooltip,
                        std::initializer_list<std::wstring_view> args = {})
{
    // Language 0 selects the English text. The same args fill the placeholders of both languages,
    // so an argument that itself needs translating cannot be passed here; WidestValueTexts appends
    // such a part afterwards.
    return {control, texts::Format(id, 0, args), texts::Format(id, texts::LanguageChinese, args), font, tooltip};
}

}  // namespace

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid.
const std::vector<InterfaceText>& InterfaceTexts()
{
    // A control may appear twice: clearClip1 and clearClip2 each have one entry for the caption
    // and one for the tooltip. ApplyTexts handles the entries one by one, so neither replaces the
    // other.
    static const std::vector<InterfaceText> texts = {
        FromTable(L"minbtn", L"title.minimize", 1, true),
        FromTable(L"closebtn", L"title.close", 1, true),
        FromTable(L"FileMenu", L"menu.file", 1, false),
        FromTable(L"ViewMenu", L"menu.view", 1, false),
        FromTable(L"SettingMenu", L"menu.settings", 1, false),
        FromTable(L"AboutMenu", L"menu.about", 1, false),
        FromTable(L"LabelDI", L"section.deviceInputs", 3, false),
        FromTable(L"LabelAP", L"section.playback", 3, false),
        FromTable(L"LabelHO", L"section.deviceOutputs", 3, false),
        FromTable(L"LabelVI", L"section.virtualRecording", 3, false),
        FromTable(L"clearClip1", L"meters.clip", -1, false),
        FromTable(L"clearClip2", L"meters.clip", -1, false),
        FromTable(L"clearClip1", L"meters.clearClips", -1, true),
        FromTable(L"clearClip2", L"meters.clearClips", -1, true),
    };
    return texts;
}

const std::vector<InterfaceText>& WidestValueTexts()
{
    // The safe mark differs per language, so the buffer text is formatted with an empty second
    // argument and each language gets its own mark appended. As {2} stands at the end of the
    // pattern, the result is the same as filling it in: "| Buffer Size: 2048samples / safe" in
    // English. The entry named safe only lends its two strings, so its control name is empty.
    static const std::vector<InterfaceText> texts = [] {
        const InterfaceText safe = FromTable(L"", L"info.safe", -1, false);
        InterfaceText buffer = FromTable(L"labelBuffersz", L"info.bufferSize", -1, false, {L"2048", L""});
        buffer.english += safe.english;
        buffer.chinese += safe.chinese;
        return std::vector<InterfaceText>{
            {L"labelModel", L"Tessaly V-QT7", L"Tessaly V-QT7", -1, false},
            FromTable(L"labelSerialno", L"info.serial", -1, false, {L"8BCDEF0A"}),
            FromTable(L"labelSamplerate", L"info.sampleRate", -1, false, {L"192000"}),
            buffer,
            FromTable(L"Mic1", L"front.gainReadout", -1, false, {L"60"}),
        };
    }();
    return texts;
}

// Returns a reference into the entry itself, so the entry must outlive the use of the result.
const std::wstring& TextOf(const InterfaceText& text, Language language)
{
    return language == Language::Chinese ? text.chinese : text.english;
}

void ApplyTexts(CPaintManagerUI& manager, Language language)
{
    // The texts the skin names by id, as the program's resolver gives them.
    static PanelTextResolver resolver;
    // The resolver is static because the manager still hands it out after this function returns;
    // FillSamples asks for it through GetTextResolver. The language has to be set before
    // ReapplyTexts, or the skin's texts would be resolved in the language of the previous call.
    resolver.SetLanguage(language == Language::Chinese ? texts::LanguageChinese : 0);
    CPaintManagerUI::SetTextResolver(&resolver);
    CPaintManagerUI::ReapplyTexts();
    // Runs after ReapplyTexts, so where the skin and this table both give a control a text, the
    // table's text stands.
    for (const InterfaceText& text : InterfaceTexts()) {
        CControlUI* control = manager.FindControl(text.control.c_str());
        if (control == nullptr) continue;
        if (text.tooltip) {
            control->SetToolTip(TextOf(text, language).c_str());
            auto* label = static_cast<CLabelUI*>(control->GetInterface(L"Label"));
            // A tooltip entry can carry a font as well: minbtn gets its tooltip and font 1, while
            // its shown text is left alone.
            if (label != nullptr && text.font >= 0) label->SetFont(text.font);
        } else {
            SetLabel(manager, text.control, TextOf(text, language), text.font);
        }
    }
    // These entries are all captions and all have font -1, so the tooltip branch above is not
    // needed for them.
    for (const InterfaceText& text : WidestValueTexts()) SetLabel(manager, text.control, TextOf(text, language), -1);
}

// Meant to run once per window, since AddNode appends: a second call would put each routing node
// into its row twice. Controls that the skin lacks are passed over.
void FillSamples(CPaintManagerUI& manager)
{
    // Names: the program's placeholder for unnamed channels, typical names
    // and one of the full 20 characters.
    const wchar_t* names[20] = {L"Vocal Mic", L"Guitar DI", L"Synth L", L"Synth R", L"DAW 1", L"DAW 2",
                                L"Browser L", L"Browser R", L"</>", L"</>", L"Monitors L", L"Monitors R",
                                L"Headphones L", L"Headphones R", L"Stream Mix L", L"Stream Mix R",
                                L"Voice Chat Return 12", L"</>", L"</>", L"</>"};
    // Name boxes count from 0, ChannelName0 to ChannelName19, unlike the meters and rows, whose
    // names start at 1. The bound must match the length of the names array.
    for (int n = 0; n < 20; ++n) {
        if (auto* edit = Find<CEditUI>(manager, L"ChannelName" + std::to_wstring(n))) {
            edit->SetText(names[n]);
            edit->SetFont(3);
        }
    }

    // Meters: level + 6000 of 0..6000, as the refresh shows them, after a
    // moment at the held peak (6000 lights the clip indicator).
    const struct {
        const wchar_t* name;
        int peak;
        int value;
    } meters[] = {
        {L"levelmeterDI1", 5120, 4700}, {L"levelmeterDI2", 6000, 3900}, {L"levelmeterDI3", 5530, 5350},
        {L"levelmeterDI4", 6000, 5200}, {L"levelmeterSO1", 4760, 4500}, {L"levelmeterSO2", 4820, 4600},
        {L"levelmeterSO3", 2600, 2600}, {L"levelmeterSO4", 2980, 2500}, {L"levelmeterSO5", 0, 0},
        {L"levelmeterSO6", 0, 0},       {L"levelmeterDO1", 5810, 5600}, {L"levelmeterDO2", 6000, 5750},
        {L"levelmeterDO3", 4430, 4200}, {L"levelmeterDO4", 4510, 4300}, {L"levelmeterVI1", 5050, 4800},
        {L"levelmeterVI2", 4960, 4700}, {L"levelmeterVI3", 3300, 3300}, {L"levelmeterVI4", 0, 0},
        {L"levelmeterVI5", 0, 0},       {L"levelmeterVI6", 0, 0}};
    for (const auto& m : meters) {
        if (auto* meter = Find<CLevelMeterUI>(manager, m.name)) {
            meter->SetMaxValue(6000);
            // The order matters: the peak is tracked first, and the lower value follows at a later
            // time, so the peak is still held above the bar. levelmeterDI1 ends with a bar at 4700
            // and its peak at 5120; where both numbers are equal, as in 2600 and 2600, the two
            // coincide.
            meter->SetValue(m.peak);
            meter->TrackPeak(0);
            meter->SetValue(m.value);
            meter->TrackPeak(100);
        }
    }
    if (auto* meter = Find<CLevelMeterUI>(manager, L"levelmeterDI2")) meter->SetHighlight(true);
    if (auto* meter = Find<CLevelMeterUI>(manager, L"levelmeterDO2")) meter->SetHighlight(true);

    if (auto* knob = Find<CVolumeCtrlEXUI>(manager, L"volumeCtrlDO1")) knob->SetLevel(164);
    if (auto* knob = Find<CVolumeCtrlEXUI>(manager, L"volumeCtrlDO2")) knob->SetLevel(96);
    if (auto* knob = Find<CVolumeCtrlEXUI>(manager, L"volumeCtrlMI1")) knob->SetLevel(8);
    // Fallback for when no resolver is set, as when ApplyTexts has not run. With one, the pattern
    // "Mic 1: {1}dB" filled with 30 gives the same English text.
    CStdString gain = L"Mic 1: 30dB";
    const CStdString decibels(L"30");
    if (const ITextResolverUI* texts = CPaintManagerUI::GetTextResolver())
        (void)texts->ResolveText(L"front.gainReadout", {&decibels, 1}, gain);
    // Replaces the 60 dB text that ApplyTexts put on the same label, so this function has to come
    // after it for the sample gain to show.
    SetLabel(manager, L"Mic1", gain.Str(), -1);
    for (const wchar_t* name : {L"DI48V1", L"DOAdd4dBu12", L"stereo1_1", L"stereo2_0"})
        if (auto* option = Find<COptionUI>(manager, name)) option->Selected(true);

    // The same routes in both views: device inputs 1/2 to outputs 1/2 and to
    // recording 1/2, inputs 3/4 to outputs 1/2, playback 1/2 to outputs 1/2
    // and playback 3/4 to recording 3/4.
    const Cell cells[] = {{L"mixer1", 0, 0, 100}, {L"mixer1", 1, 1, 100}, {L"mixer1", 0, 4, 100},
                          {L"mixer1", 1, 5, 100}, {L"mixer1", 2, 0, 70},  {L"mixer1", 3, 1, 70},
                          {L"mixer2", 0, 0, 100}, {L"mixer2", 1, 1, 100}, {L"mixer2", 2, 6, 45},
                          {L"mixer2", 3, 7, 12},  {L"mixer2", 0, 2, 100}, {L"mixer2", 1, 3, 100}};
    // The cell {mixer1, 2, 0, 70} sets column 2, row 0 of the first matrix to 70 and adds a node
    // "3" of group 1 to row NB1. The level goes to the matrix cell only. A skin without the mixer
    // gets no nodes for its cells either.
    for (const Cell& cell : cells) {
        auto* mixer = Find<CMixerMatrixUI>(manager, cell.mixer);
        if (mixer == nullptr) continue;
        mixer->SetCellLevel(cell.column, cell.row, cell.level);
        // Wrapping the literal in a wstring compares the characters; two plain pointers would be
        // compared by address.
        AddNode(manager, static_cast<int>(cell.row), cell.mixer == std::wstring(L"mixer1") ? 1 : 2,
                static_cast<int>(cell.column));
    }
    for (const wchar_t* name : {L"BoxDI1", L"BoxDI2", L"BoxDI3", L"BoxDI4", L"BoxSO1", L"BoxSO2", L"BoxSO3",
                                L"BoxSO4"})
        if (auto* source = Find<CEndPointUI>(manager, name)) source->SetHighlight(true);
}

// The two views are switched in opposite directions so that just one shows, and the matching
// button is selected to agree with it. Each lookup stands alone, so a skin holding one view still
// works.
void ShowView(CPaintManagerUI& manager, bool matrix)
{
    if (CControlUI* view = manager.FindControl(L"Middle1")) view->SetVisible(matrix);
    if (CControlUI* view = manager.FindControl(L"Middle2")) view->SetVisible(!matrix);
    if (auto* option = Find<COptionUI>(manager, matrix ? L"matrixbtn" : L"stackbtn")) option->Selected(true);
}

}  // namespace skins
