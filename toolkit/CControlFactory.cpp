// Element name table of the dialog builder; see CControlFactory.h. The
// toolkit's own element names are all known from the start; those whose
// classes come later create the nearest class that exists today until their
// own class is registered here.
#include "toolkit/CControlFactory.h"

#include <map>
#include <string>

#include "toolkit/CButtonUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CHorizontalLayoutUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CVerticalLayoutUI.h"

namespace {

template <class T>
CControlUI* Make()
{
    return new T;
}

std::map<std::wstring, CControlFactory::CreateFunction>& Table()
{
    static std::map<std::wstring, CControlFactory::CreateFunction> table = {
        {L"Control", Make<CControlUI>},
        {L"Label", Make<CLabelUI>},
        {L"Button", Make<CButtonUI>},
        {L"Container", Make<CContainerUI>},
        {L"VerticalLayout", Make<CVerticalLayoutUI>},
        {L"HorizontalLayout", Make<CHorizontalLayoutUI>},
        // Stand-ins until the standard controls of these names exist.
        {L"Text", Make<CLabelUI>},
        {L"Edit", Make<CLabelUI>},
        {L"RichEdit", Make<CLabelUI>},
        {L"Option", Make<CButtonUI>},
        {L"Combo", Make<CContainerUI>},
        {L"List", Make<CVerticalLayoutUI>},
        {L"ListHeader", Make<CHorizontalLayoutUI>},
        {L"ListHeaderItem", Make<CButtonUI>},
        {L"ListTextElement", Make<CLabelUI>},
        {L"ListLabelElement", Make<CLabelUI>},
        {L"ListContainerElement", Make<CContainerUI>},
        {L"TabLayout", Make<CContainerUI>},
        {L"TileLayout", Make<CContainerUI>},
        {L"Slider", Make<CControlUI>},
        {L"Progress", Make<CLabelUI>},
        {L"ScrollBar", Make<CControlUI>},
        {L"ActiveX", Make<CControlUI>},
    };
    return table;
}

}  // namespace

bool CControlFactory::RegisterControl(LPCTSTR elementName, CreateFunction create)
{
    if (elementName == nullptr || *elementName == L'\0' || create == nullptr) return false;
    Table()[elementName] = create;
    return true;
}

CControlUI* CControlFactory::CreateControl(LPCTSTR elementName)
{
    if (elementName == nullptr) return nullptr;
    auto found = Table().find(elementName);
    return found != Table().end() ? found->second() : nullptr;
}

bool CControlFactory::IsRegistered(LPCTSTR elementName)
{
    return elementName != nullptr && Table().count(elementName) != 0;
}
