// The text ids a skin gives a control: which entries of the program's text
// table are its text, its tooltip and its accessible name and description.
// Text and tooltip are set from the window's resolver when the control joins
// the window's tree and again whenever the program re-applies its texts (a
// language switch); name and description are read by whoever asks.
#pragma once

#include "toolkit/base/CStdString.h"

class CControlUI;
class ITextResolverUI;

enum class UITextRole { Text, ToolTip, Name, Description };

class UITextIds {
public:
    const CStdString& Get(UITextRole role) const { return m_ids[static_cast<int>(role)]; }
    void Set(UITextRole role, LPCTSTR id) { m_ids[static_cast<int>(role)] = id != nullptr ? id : L""; }
    bool IsEmpty() const;

    // Takes "textid", "tooltipid", "nameid" and "descriptionid"; false for any other attribute.
    bool SetAttribute(LPCTSTR name, LPCTSTR value);

    // Sets the control's text and tooltip from the ids the resolver knows;
    // the others keep what the control has.
    static void Apply(CControlUI& control, const ITextResolverUI& resolver);
    // The same for the control and everything below it.
    static void ApplyToSubtree(CControlUI* root, const ITextResolverUI& resolver);

private:
    CStdString m_ids[4];
};
