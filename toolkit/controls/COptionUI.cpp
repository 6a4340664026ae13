// Option button; see COptionUI.h. Group members are found by walking the
// window's tree when one is selected, so options can join and leave a group
// (or the tree) without any registry to keep up to date.
#include "toolkit/controls/COptionUI.h"

#include <algorithm>
#include <vector>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

namespace {

struct TGroupSearch {
    const wchar_t* group;
    COptionUI* self;
    bool withSelf;
    std::vector<COptionUI*> members;
};

CControlUI* CALLBACK CollectGroupMember(CControlUI* control, LPVOID data)
{
    auto* search = static_cast<TGroupSearch*>(data);
    auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option"));
    if (option != nullptr && (search->withSelf || option != search->self) &&
        wcscmp(option->GetGroup(), search->group) == 0) {
        search->members.push_back(option);
    }
    return nullptr;  // keep walking the whole tree
}

}  // namespace

COptionUI::COptionUI() = default;

LPCTSTR COptionUI::GetClass() const
{
    return L"OptionUI";
}

LPVOID COptionUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Option") == 0) return static_cast<COptionUI*>(this);
    return CButtonUI::GetInterface(name);
}

bool COptionUI::Activate()
{
    if (!CButtonUI::Activate()) return false;
    // Inside a group, clicking the selected option again changes nothing, so a click cannot leave
    // the group without a selection.
    if (!m_group.IsEmpty()) Selected(true);
    else Selected(!m_selected);
    return true;
}

void COptionUI::SetGroup(LPCTSTR group)
{
    // Only stores the name; other members are not touched until an option of the group is next
    // selected.
    m_group = group != nullptr ? group : L"";
}

void COptionUI::Selected(bool selected)
{
    if (m_selected == selected) return;
    m_selected = selected;
    // The others go through Selected(false) here, so their notifications are sent before this
    // option's own. Deselecting never starts another group search.
    if (m_selected) DeselectOthersOfGroup();
    Invalidate();
    if (m_pManager != nullptr) m_pManager->SendNotify(this, UiNotify::kSelectChanged);
}

void COptionUI::DeselectOthersOfGroup()
{
    if (m_group.IsEmpty() || m_pManager == nullptr || m_pManager->GetRoot() == nullptr) return;
    TGroupSearch search{m_group, this, false, {}};
    m_pManager->GetRoot()->FindControl(CollectGroupMember, &search, UIFIND_ALL);
    for (COptionUI* other : search.members) other->Selected(false);
}

void COptionUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_KEYDOWN && !m_group.IsEmpty() && IsEnabled()) {
        switch (event.chKey) {
        case VK_LEFT:
        case VK_UP: MoveInGroup(false); return;
        case VK_RIGHT:
        case VK_DOWN: MoveInGroup(true); return;
        default: break;
        }
    }
    CButtonUI::DoEvent(event);
}

void COptionUI::MoveInGroup(bool forward)
{
    if (m_pManager == nullptr || m_pManager->GetRoot() == nullptr) return;
    TGroupSearch search{m_group, this, true, {}};
    m_pManager->GetRoot()->FindControl(CollectGroupMember, &search, UIFIND_VISIBLE | UIFIND_ENABLED);
    const auto& members = search.members;
    auto at = std::find(members.begin(), members.end(), this);
    if (at == members.end() || members.size() < 2) return;
    const size_t n = members.size();
    const size_t i = static_cast<size_t>(at - members.begin());
    COptionUI* next = members[forward ? (i + 1) % n : (i + n - 1) % n];
    // The same as a click on it: the owner hears "click", then the selection.
    next->SetFocus();
    next->Activate();
}

void COptionUI::SetSelectedImage(LPCTSTR image)
{
    m_selectedImage = image;
    Invalidate();
}

void COptionUI::SetSelectedHotImage(LPCTSTR image)
{
    m_selectedHotImage = image;
    Invalidate();
}

void COptionUI::SetSelectedTextColor(DWORD color)
{
    m_selectedTextColor = color;
    Invalidate();
}

void COptionUI::SetSelectedBkColor(DWORD color)
{
    m_selectedBkColor = color;
    Invalidate();
}

void COptionUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    DWORD color = 0;
    if (key == L"group") {
        SetGroup(value);
    } else if (key == L"selected") {
        // Takes effect at once, with the group known so far: a group attribute read later does not
        // deselect anyone.
        Selected(ParseBool(value));
    } else if (key == L"selectedimage") {
        SetSelectedImage(value);
    } else if (key == L"selectedhotimage") {
        SetSelectedHotImage(value);
    } else if (key == L"selectedtextcolor") {
        if (ParseColorString(value, &color)) SetSelectedTextColor(color);
    } else if (key == L"selectedbkcolor") {
        if (ParseColorString(value, &color)) SetSelectedBkColor(color);
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

void COptionUI::PaintBkColor(HDC hdc)
{
    // A colour of 0 means not set and leaves the background to the button.
    if (m_selected && m_selectedBkColor != 0) {
        CRenderEngine::DrawColor(hdc, m_rcPaint, GetAdjustColor(m_selectedBkColor));
        return;
    }
    CButtonUI::PaintBkColor(hdc);
}

void COptionUI::PaintStatusImage(HDC hdc)
{
    if (m_selected) {
        const bool hot = (m_buttonState & UISTATE_HOT) != 0 && IsEnabled();
        // Tries the hot image, then the selected image, then the button's own images. An image
        // that fails to draw counts as absent.
        bool drawn = hot && !m_selectedHotImage.IsEmpty() && DrawImage(hdc, m_selectedHotImage);
        if (!drawn && !m_selectedImage.IsEmpty()) drawn = DrawImage(hdc, m_selectedImage);
        if (drawn) {
            // The return below skips the button's painting, so the fore image has to be drawn
            // here, on top.
            if (!m_foreImage.IsEmpty()) DrawImage(hdc, m_foreImage);
            return;
        }
    }
    CButtonUI::PaintStatusImage(hdc);
}

void COptionUI::PaintText(HDC hdc)
{
    // A disabled option leaves the choice of text colour to the button.
    if (m_selected && m_selectedTextColor != 0 && IsEnabled()) {
        DrawLabelText(hdc, GetAdjustColor(m_selectedTextColor));
        return;
    }
    CButtonUI::PaintText(hdc);
}

void COptionUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    // Options of a group are radio buttons: a click selects, never clears.
    info.role = m_group.IsEmpty() ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_RADIOBUTTON;
    info.defaultAction = m_group.IsEmpty() && m_selected ? L"Uncheck" : L"Check";
    if (m_selected) info.states |= STATE_SYSTEM_CHECKED;
}
