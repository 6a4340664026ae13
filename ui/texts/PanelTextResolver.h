// The panel's text table as the toolkit's text resolver, in the language the
// panel shows. The main window owns one, installs it for every window and
// changes its language on a switch before it re-applies the texts.
#pragma once

#include "toolkit/core/ITextResolverUI.h"

class PanelTextResolver : public ITextResolverUI {
public:
    explicit PanelTextResolver(int language = 0) : m_language(language) {}

    int GetLanguage() const { return m_language; }
    void SetLanguage(int language) { m_language = language; }

    bool ResolveText(LPCTSTR id, CStdString& text) const override;
    bool ResolveText(LPCTSTR id, std::span<const CStdString> args, CStdString& text) const override;

private:
    int m_language;
};
