// What the program writes into the main window's skins, so that the skins
// can be seen and checked without the program: the interface texts of both
// languages with their fonts, the widest texts of the device information bar
// and the gain label, and sample levels, names, knob positions, mixer cells
// and routes as a running panel shows them.
#pragma once

#include <string>
#include <vector>

class CPaintManagerUI;

namespace skins {

enum class Language { English, Chinese };

// A text that the program puts on a control of the main window, in both
// languages, with the font index it sets together with it.
struct InterfaceText {
    std::wstring control;
    std::wstring english;
    std::wstring chinese;
    int font;         // -1: the program sets no font
    bool tooltip;     // the text is the tooltip, not the text shown
};

// The fixed texts of both languages and the widest values the program
// formats into labels (serial number, sample rate, buffer size with the safe
// mark, the gain label).
const std::vector<InterfaceText>& InterfaceTexts();
const std::vector<InterfaceText>& WidestValueTexts();

const std::wstring& TextOf(const InterfaceText& text, Language language);

// Sets every text of both tables that has a control in the skin, with its
// font, as the program does for the language.
void ApplyTexts(CPaintManagerUI& manager, Language language);

// Levels on the meters, channel names (one of the longest, some unnamed),
// knob positions, mixer cells, routing nodes made the way the program makes
// them, outlined sources and a stereo link.
void FillSamples(CPaintManagerUI& manager);

// Shows the matrix view ("Middle1") or the routing view ("Middle2").
void ShowView(CPaintManagerUI& manager, bool matrix);

}  // namespace skins
