// The hook through which the toolkit gets texts it does not know: a skin names
// an entry of the program's text table ("textid", "tooltipid", "nameid",
// "descriptionid" on any control) and the resolver set on the paint manager
// turns the id into the text of the language the program shows.
//
// Resolving a name by id (for example an accessible name):
//     CStdString name;
//     const ITextResolverUI* texts = CPaintManagerUI::GetTextResolver();
//     if (texts && texts->ResolveText(control->GetTextIds().Get(UITextRole::Name), name)) ...
// Entries may hold the placeholders {1}, {2}, ...; ResolveText with arguments
// fills them in ("Input {1} gain" with "1" gives "Input 1 gain").
#pragma once

#include <span>

#include "toolkit/base/CStdString.h"

class ITextResolverUI {
public:
    virtual ~ITextResolverUI() = default;
    // False, with text unchanged, when the id is empty or not in the table.
    virtual bool ResolveText(LPCTSTR id, CStdString& text) const = 0;
    virtual bool ResolveText(LPCTSTR id, std::span<const CStdString> args, CStdString& text) const = 0;
};
