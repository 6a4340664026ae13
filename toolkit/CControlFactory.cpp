// Element name table of the dialog builder; see CControlFactory.h. The
// toolkit's own element names are all known from the start; those whose
// classes come later create the nearest class that exists today until their
// own class is registered here.
#include "toolkit/CControlFactory.h"

#include <map>
#include <string>

#include "toolkit/CActiveXUI.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CHorizontalLayoutUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListContainerElementUI.h"
#include "toolkit/CListHeaderItemUI.h"
#include "toolkit/CListHeaderUI.h"
#include "toolkit/CListTextElementUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/COptionUI.h"
#include "toolkit/CProgressUI.h"
#include "toolkit/CRichEditUI.h"
#include "toolkit/CScrollBarUI.h"
#include "toolkit/CSliderUI.h"
#include "toolkit/CTabLayoutUI.h"
#include "toolkit/CTextUI.h"
#include "toolkit/CTileLayoutUI.h"
#include "toolkit/CVerticalLayoutUI.h"

namespace {

// Maps element names to creation functions and builds controls from them. The table starts with
// the built-in names, RegisterControl adds or replaces entries, and CreateControl calls the
// function found under a name and keeps no pointer to the result. Names match exactly, including
// case, so "button" does not find "Button".
template <class T>
CControlUI* Make()
{
    return new T;
}

// A local static is built on first use, so a registration made while another file's globals are
// being initialized still finds the built-in entries and cannot be overwritten by them later.
std::map<std::wstring, CControlFactory::CreateFunction>& Table()
{
    static std::map<std::wstring, CControlFactory::CreateFunction> table = {
        {L"Control", Make<CControlUI>},
        {L"Label", Make<CLabelUI>},
        {L"Button", Make<CButtonUI>},
        {L"Container", Make<CContainerUI>},
        {L"VerticalLayout", Make<CVerticalLayoutUI>},
        {L"HorizontalLayout", Make<CHorizontalLayoutUI>},
        {L"Text", Make<CTextUI>},
        {L"Edit", Make<CEditUI>},
        {L"RichEdit", Make<CRichEditUI>},
        {L"Option", Make<COptionUI>},
        {L"Combo", Make<CComboUI>},
        {L"List", Make<CListUI>},
        {L"ListHeader", Make<CListHeaderUI>},
        {L"ListHeaderItem", Make<CListHeaderItemUI>},
        {L"ListTextElement", Make<CListTextElementUI>},
        {L"ListLabelElement", Make<CListLabelElementUI>},
        {L"ListContainerElement", Make<CListContainerElementUI>},
        {L"TabLayout", Make<CTabLayoutUI>},
        {L"TileLayout", Make<CTileLayoutUI>},
        {L"Slider", Make<CSliderUI>},
        {L"Progress", Make<CProgressUI>},
        {L"ScrollBar", Make<CScrollBarUI>},
        {L"ActiveX", Make<CActiveXUI>},
    };
    return table;
}

}  // namespace

bool CControlFactory::RegisterControl(LPCTSTR elementName, CreateFunction create)
{
    if (elementName == nullptr || *elementName == L'\0' || create == nullptr) return false;
    // Replaces an existing entry: registering "List" again makes later CreateControl calls use the
    // new function, while controls already built stay as they are.
    Table()[elementName] = create;
    return true;
}

CControlUI* CControlFactory::CreateControl(LPCTSTR elementName)
{
    // The null test must come first: building the std::wstring key from a null pointer is
    // undefined.
    if (elementName == nullptr) return nullptr;
    // Uses find and not operator[], which would insert a null function for an unknown name;
    // IsRegistered would then report that name as known.
    auto found = Table().find(elementName);
    return found != Table().end() ? found->second() : nullptr;
}

bool CControlFactory::IsRegistered(LPCTSTR elementName)
{
    return elementName != nullptr && Table().count(elementName) != 0;
}
