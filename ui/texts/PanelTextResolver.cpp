/*
 * Answers the toolkit's text requests by looking the id up in the panel's table in m_language and
 * filling its placeholders; text is written only when the id is found.
 */
#include "ui/texts/PanelTextResolver.h"

#include <string_view>
#include <vector>

#include "ui/texts/PanelTexts.h"

bool PanelTextResolver::ResolveText(LPCTSTR id, CStdString& text) const
{
    return ResolveText(id, {}, text);
}

bool PanelTextResolver::ResolveText(LPCTSTR id, std::span<const CStdString> args, CStdString& text) const
{
    // Has to precede Find, whose string view must not be built from a null pointer.
    if (id == nullptr || *id == L'\0') return false;
    const wchar_t* pattern = texts::Find(id, m_language);
    if (pattern == nullptr) return false;
    std::vector<std::wstring_view> views;
    views.reserve(args.size());
    for (const CStdString& arg : args) views.emplace_back(arg.GetData(), static_cast<size_t>(arg.GetLength()));
    text = texts::Fill(pattern, views).c_str();
    return true;
}
