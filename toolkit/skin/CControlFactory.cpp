// Element name table of the dialog builder; see CControlFactory.h. The
// toolkit's own element names are all known from the start; those whose
// classes come later create the nearest class that exists today until their
// own class is registered here.
#include "toolkit/skin/CControlFactory.h"

#include <map>
#include <string>

#include "toolkit/controls/CActiveXUI.h"
#include "toolkit/controls/CButtonUI.h"
#include "toolkit/controls/CComboUI.h"
#include "toolkit/core/CContainerUI.h"
#include "toolkit/controls/CEditUI.h"
#include "toolkit/layout/CHorizontalLayoutUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/CListContainerElementUI.h"
#include "toolkit/controls/CListHeaderItemUI.h"
#include "toolkit/controls/CListHeaderUI.h"
#include "toolkit/controls/CListTextElementUI.h"
#include "toolkit/controls/CListUI.h"
#include "toolkit/controls/COptionUI.h"
#include "toolkit/controls/CProgressUI.h"
#include "toolkit/controls/CRichEditUI.h"
#include "toolkit/core/CScrollBarUI.h"
#include "toolkit/controls/CSliderUI.h"
#include "toolkit/layout/CTabLayoutUI.h"
#include "toolkit/controls/CTextUI.h"
#include "toolkit/layout/CTileLayoutUI.h"
#include "toolkit/layout/CVerticalLayoutUI.h"

namespace {

// Makes controls by element name. One map, built when Table is first called, pairs each name with
// a function that creates a control; this template supplies such a function for each built-in
// class. RegisterControl writes to the map, while CreateControl and IsRegistered only look names
// up.
template <class T>
CControlUI* Make()
{
    return new T;
}

// Being a static inside a function, the map is ready even if a static initializer elsewhere
// registers a control before this file's own statics are set up.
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
    // No null function gets into the table, so CreateControl can call whatever it finds.
    if (elementName == nullptr || *elementName == L'\0' || create == nullptr) return false;
    // Replacing a name affects later creations only; controls already made stay as they are.
    Table()[elementName] = create;
    return true;
}

// Each call makes a new object, which the caller owns.
CControlUI* CControlFactory::CreateControl(LPCTSTR elementName)
{
    if (elementName == nullptr) return nullptr;
    // Uses find because operator[] would insert an unknown name with a null function, and
    // IsRegistered would then report it as known.
    auto found = Table().find(elementName);
    return found != Table().end() ? found->second() : nullptr;
}

bool CControlFactory::IsRegistered(LPCTSTR elementName)
{
    return elementName != nullptr && Table().count(elementName) != 0;
}
