#include "toolkit/core/UITextIds.h"

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/ITextResolverUI.h"

namespace {

struct AttributeRole {
    const wchar_t* attribute;
    UITextRole role;
};

constexpr AttributeRole Attributes[] = {
    {L"textid", UITextRole::Text},
    {L"tooltipid", UITextRole::ToolTip},
    {L"nameid", UITextRole::Name},
    {L"descriptionid", UITextRole::Description},
};

CControlUI* CALLBACK ApplyEach(CControlUI* control, LPVOID data)
{
    UITextIds::Apply(*control, *static_cast<const ITextResolverUI*>(data));
    return nullptr;
}

}  // namespace

bool UITextIds::IsEmpty() const
{
    for (const CStdString& id : m_ids) {
        if (!id.IsEmpty()) return false;
    }
    return true;
}

bool UITextIds::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (name == nullptr) return false;
    for (const AttributeRole& entry : Attributes) {
        if (::wcscmp(name, entry.attribute) == 0) {
            Set(entry.role, value);
            return true;
        }
    }
    return false;
}

void UITextIds::Apply(CControlUI& control, const ITextResolverUI& resolver)
{
    const UITextIds& ids = control.GetTextIds();
    CStdString text;
    if (resolver.ResolveText(ids.Get(UITextRole::Text), text)) control.SetText(text);
    text.Empty();
    if (resolver.ResolveText(ids.Get(UITextRole::ToolTip), text)) control.SetToolTip(text);
}

void UITextIds::ApplyToSubtree(CControlUI* root, const ITextResolverUI& resolver)
{
    if (root == nullptr) return;
    // Non-const only because the look-up walks with a mutable pointer; nothing is changed through it.
    root->FindControl(ApplyEach, const_cast<ITextResolverUI*>(&resolver), UIFIND_ALL);
}
