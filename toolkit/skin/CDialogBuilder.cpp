// Skin XML to control tree; see CDialogBuilder.h.
#include "toolkit/skin/CDialogBuilder.h"

#include <cwctype>
#include <memory>
#include <string>

#include "toolkit/skin/CControlFactory.h"
#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CFocusNavigator.h"
#include "toolkit/skin/CMarkup.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/base/CSkinResources.h"
#include "toolkit/core/IContainerUI.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

namespace {

// Includes nest at most this deep; a skin that includes itself stops here.
constexpr int kMaxIncludeDepth = 8;

// Null and empty text are no number, and neither is text with a sign or a space, so such names
// stay resource names in LoadSkin.
bool IsDecimal(LPCTSTR text)
{
    if (text == nullptr || *text == L'\0') return false;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (!std::iswdigit(*p)) return false;
    }
    return true;
}

// The skin as error messages name it.
std::wstring SkinName(STRINGorID xml, LPCTSTR type)
{
    if (xml.IsId()) return L"resource " + std::to_wstring(reinterpret_cast<ULONG_PTR>(xml.Get()));
    LPCTSTR text = xml.Get();
    if (text == nullptr || *text == L'\0') return L"(no skin)";
    // The same test decides in LoadSkin that the text is the XML itself. Messages then do not
    // quote a whole document.
    if (text[0] == L'<') return L"the skin text";
    return (type != nullptr ? L"resource " : L"") + std::wstring(text);
}

// How many times an Include builds its file: 1 without a count.
int IncludeCount(const CMarkupNode& include)
{
    // A count of zero or less builds nothing, since the loops in Measure and Parse then do not
    // run.
    const wchar_t* count = include.GetAttribute(L"count");
    return count != nullptr ? ParseInt(count) : 1;
}

// Gives nullptr for no control and for one that offers no container interface. The cast checks
// nothing, so the name asked for must match the type.
IContainerUI* ContainerOf(CControlUI* control)
{
    return control != nullptr ? static_cast<IContainerUI*>(control->GetInterface(L"IContainer")) : nullptr;
}

}  // namespace

CDialogBuilder::CDialogBuilder() = default;

CDialogBuilder::~CDialogBuilder() = default;

// Loads the document, measures it with its includes, then builds it. Without a parent the caller
// owns the control returned. With one, the controls belong to the parent and the result is the
// first of them. Nullptr means nothing was built, and m_error holds a reason when loading or
// measuring failed.
CControlUI* CDialogBuilder::Create(STRINGorID xml, LPCTSTR type, IDialogBuilderCallback* callback,
                                   CPaintManagerUI* manager, CControlUI* parent)
{
    m_callback = callback;
    m_error.Empty();
    // Parsed includes live for one call. Measure fills this cache and Build reads it, so both see
    // the same documents even if a file changes in between.
    m_includes.clear();
    const std::wstring name = SkinName(xml, type);
    const std::unique_ptr<CMarkup> document = LoadDocument(xml, type, name);
    if (document == nullptr) return nullptr;
    // Everything is counted before anything is built, so a skin beyond the
    // limits leaves the manager and the parent as they were.
    const CMarkupNode& top = *document->GetRoot();
    TBudget budget;
    // The top window is measured here because Measure looks only at the children of the node it is
    // given.
    if (!MeasureWindow(top, name, budget) || !Measure(top, name, 0, budget)) {
        m_includes.clear();
        return nullptr;
    }
    // A new top-level skin brings its own fonts, defaults, images and window
    // attributes: they are built into a fresh state, which replaces the
    // manager's only once the skin has built.
    const bool replacesSkin = top.name == L"Window" && manager != nullptr && parent == nullptr;
    CPaintManagerUI::TSkinState previous;
    if (replacesSkin) {
        // After the swap the manager holds the fresh state and previous holds the old one. The old
        // state goes away at the end of this function if the skin was built, and is swapped back
        // if no control came out.
        previous = manager->NewSkinState();
        manager->SwapSkinState(previous);
    }
    CControlUI* root = Build(top, manager, parent, 0);
    if (replacesSkin && root == nullptr) manager->SwapSkinState(previous);
    m_includes.clear();
    // The set holds addresses of nodes owned by m_includes, so it must be emptied with it. A later
    // document could be given the same address and would then seem already applied.
    m_appliedWindows.clear();
    return root;
}

// Chooses the source in a fixed order: a resource number, XML text, a named resource when a type
// is given, and otherwise a skin file.
bool CDialogBuilder::LoadSkin(STRINGorID xml, LPCTSTR type, std::vector<unsigned char>& bytes)
{
    if (xml.IsId()) return CSkinResources::ReadResource(xml.Get(), type != nullptr ? type : L"xml", bytes);
    LPCTSTR text = xml.Get();
    if (text == nullptr || *text == L'\0') return false;
    if (text[0] == L'<') {
        // XML given as text: UTF-16 with its byte order mark.
        const size_t length = wcslen(text);
        // The copied characters are in little-endian order, which the bytes FF FE announce to the
        // parser. The terminating zero is not copied.
        bytes.assign({0xFF, 0xFE});
        const auto* raw = reinterpret_cast<const unsigned char*>(text);
        bytes.insert(bytes.end(), raw, raw + length * sizeof(wchar_t));
        return true;
    }
    if (type != nullptr) {
        // With a type, the text "101" means the resource with number 101 and not one named "101".
        LPCTSTR id = IsDecimal(text) ? MAKEINTRESOURCEW(ParseInt(text)) : text;
        return CSkinResources::ReadResource(id, type, bytes);
    }
    return CSkinResources::ReadSkinFile(text, bytes);
}

// Returns nullptr with m_error set for both unreadable data and bad XML. Name serves only the
// message.
std::unique_ptr<CMarkup> CDialogBuilder::LoadDocument(STRINGorID xml, LPCTSTR type, const std::wstring& name)
{
    std::vector<unsigned char> bytes;
    if (!LoadSkin(xml, type, bytes)) {
        Fail(name, L"the skin cannot be read");
        return nullptr;
    }
    auto markup = std::make_unique<CMarkup>();
    if (!markup->Load(bytes.data(), bytes.size())) {
        Fail(name, markup->GetLastErrorMessage());
        return nullptr;
    }
    return markup;
}

// The map owns the document returned, and the pointer holds until m_includes is cleared. Nullptr
// stands for a missing source as well as for a file that failed, and callers pass over both.
const CMarkup* CDialogBuilder::IncludedDocument(const CMarkupNode& include)
{
    const wchar_t* source = include.GetAttribute(L"source");
    if (source == nullptr || *source == L'\0') return nullptr;
    const auto found = m_includes.find(source);
    if (found != m_includes.end()) return found->second.get();
    // A part that cannot be read or parsed is left out; the skin still builds.
    // Failures are remembered too: an Include repeated many times reads its file once.
    const CStdString error = m_error;
    // LoadDocument overwrites m_error when it fails, so the earlier text is put back: a part left
    // out must not look like a failure of the whole skin.
    std::unique_ptr<CMarkup> document = LoadDocument(STRINGorID(source), nullptr, source);
    m_error = error;
    // The map holds pointers to the documents, so entries added later do not move one that is in
    // use higher up the recursion.
    return m_includes.emplace(source, std::move(document)).first->second.get();
}

// Returns false so that a check can record its reason and give up in one statement.
bool CDialogBuilder::Fail(const std::wstring& skin, const std::wstring& reason)
{
    m_error = (skin + L": " + reason).c_str();
    return false;
}

// Counts just the window's direct children, the same ones ApplyWindowAttributes acts on. The
// counters go on across included windows, so the limits hold for the skin as a whole.
bool CDialogBuilder::MeasureWindow(const CMarkupNode& root, const std::wstring& skin, TBudget& budget)
{
    if (root.name != L"Window") return true;
    for (const CMarkupNode& child : root.children) {
        if (child.name == L"Font" && ++budget.fonts > kMaxFonts)
            return Fail(skin, L"the skin makes more than " + std::to_wstring(kMaxFonts) + L" fonts");
        if (child.name == L"Image" && ++budget.images > kMaxImages)
            return Fail(skin, L"the skin names more than " + std::to_wstring(kMaxImages) + L" images");
    }
    return true;
}

// Walks the tree as Parse will, but only counts. The two must skip the same elements and stop at
// the same include depth, or the limits would not describe what gets built. Elements that turn out
// to be unknown are counted too, so the total can be higher than the number of controls made,
// never lower.
bool CDialogBuilder::Measure(const CMarkupNode& node, const std::wstring& skin, int includeDepth, TBudget& budget)
{
    for (const CMarkupNode& child : node.children) {
        if (child.name == L"Font" || child.name == L"Default" || child.name == L"Image") continue;
        if (child.name != L"Include") {
            if (++budget.controls > kMaxControls) {
                return Fail(skin, L"the skin creates more than " + std::to_wstring(kMaxControls) + L" controls");
            }
            if (!Measure(child, skin, includeDepth, budget)) return false;
            continue;
        }
        if (includeDepth >= kMaxIncludeDepth) continue;
        const int count = IncludeCount(child);
        // Tested before the file is read. The limit is on a single Include; nested ones are held
        // by the document counter below.
        if (count > kMaxIncludeCount) {
            return Fail(skin, L"an Include count of " + std::to_wstring(count) + L" is more than " +
                                  std::to_wstring(kMaxIncludeCount));
        }
        const CMarkup* included = IncludedDocument(child);
        if (included == nullptr) continue;
        // Its window's fonts and images are taken once, however often it is included.
        if (budget.windows.insert(included->GetRoot()).second &&
            !MeasureWindow(*included->GetRoot(), child.GetAttribute(L"source"), budget)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            // Documents are counted even when they hold no controls. Nesting multiplies: three
            // levels with a count of 100 each would mean over a million passes, and no control
            // limit would stop them if the innermost file were empty.
            if (++budget.documents > kMaxIncludedDocuments) {
                return Fail(skin, L"the skin includes other skin files more than " +
                                      std::to_wstring(kMaxIncludedDocuments) + L" times");
            }
            if (!Measure(*included->GetRoot(), child.GetAttribute(L"source"), includeDepth + 1, budget)) return false;
        }
    }
    return true;
}

// Window settings go to the manager before the controls are parsed, because CreateOne asks the
// manager for the default attributes of each element.
CControlUI* CDialogBuilder::Build(const CMarkupNode& root, CPaintManagerUI* manager, CControlUI* parent,
                                  int includeDepth)
{
    // An included document's window attributes, fonts, defaults and images
    // are applied once, however often it is included.
    if (root.name == L"Window" && manager != nullptr && (includeDepth == 0 || m_appliedWindows.insert(&root).second))
        ApplyWindowAttributes(root, manager);
    return Parse(root, parent, manager, includeDepth);
}

// Attributes are taken in their stored order and names not listed here are ignored. A size,
// rectangle or colour that does not parse leaves the manager's setting as it was.
void CDialogBuilder::ApplyWindowAttributes(const CMarkupNode& window, CPaintManagerUI* manager)
{
    SIZE size = {};
    RECT rc = {};
    DWORD color = 0;
    for (const auto& [name, value] : window.attributes) {
        if (name == L"size") {
            if (ParseSize(value.c_str(), &size)) manager->SetInitSize(size.cx, size.cy);
        } else if (name == L"sizebox") {
            if (ParseRect(value.c_str(), &rc)) manager->SetSizeBox(rc);
        } else if (name == L"caption") {
            if (ParseRect(value.c_str(), &rc)) manager->SetCaptionRect(rc);
        } else if (name == L"roundcorner") {
            if (ParseSize(value.c_str(), &size)) manager->SetRoundCorner(size.cx, size.cy);
        } else if (name == L"mininfo") {
            if (ParseSize(value.c_str(), &size)) manager->SetMinInfo(size.cx, size.cy);
        } else if (name == L"maxinfo") {
            if (ParseSize(value.c_str(), &size)) manager->SetMaxInfo(size.cx, size.cy);
        } else if (name == L"defaultfontcolor") {
            if (ParseColorString(value.c_str(), &color)) manager->SetDefaultFontColor(color);
        } else if (name == L"disabledfontcolor") {
            if (ParseColorString(value.c_str(), &color)) manager->SetDefaultDisabledColor(color);
        } else if (name == L"focusringcolor") {
            if (ParseColorString(value.c_str(), &color)) manager->GetFocusNavigator().Ring().SetColor(color);
        } else if (name == L"focusringwidth") {
            manager->GetFocusNavigator().Ring().SetWidth(ParseIntInRange(value.c_str(), 1, CFocusRing::kMaxWidth));
        } else if (name == L"debugoutline") {
            manager->SetDebugOutline(ParseBool(value.c_str()));
        }
    }
    for (const CMarkupNode& child : window.children) {
        if (child.name == L"Font") {
            const wchar_t* face = child.GetAttribute(L"name");
            const int size = ParseIntInRange(child.GetAttribute(L"size"), 0, CPaintManagerUI::kMaxFontSize);
            const int index = manager->AddFont(face, size,
                                               ParseBool(child.GetAttribute(L"bold")),
                                               ParseBool(child.GetAttribute(L"underline")),
                                               ParseBool(child.GetAttribute(L"italic")));
            // A negative index is no font, so it must not become the default.
            if (index >= 0 && ParseBool(child.GetAttribute(L"default"))) manager->SetDefaultFont(index);
        } else if (child.name == L"Default") {
            const wchar_t* name = child.GetAttribute(L"name");
            const wchar_t* value = child.GetAttribute(L"value");
            if (name != nullptr && value != nullptr) manager->AddDefaultAttributeList(name, value);
        } else if (child.name == L"Image") {
            const wchar_t* name = child.GetAttribute(L"name");
            DWORD mask = 0;
            const wchar_t* maskText = child.GetAttribute(L"mask");
            // Whatever a failed parse may have left in mask is dropped, and the image is requested
            // as if no mask were given.
            if (maskText != nullptr && !ParseColorString(maskText, &mask)) mask = 0;
            // The result is not needed: the call only makes the manager ask for the image now
            // instead of at first use.
            if (name != nullptr) manager->GetImage(name, child.GetAttribute(L"restype"), mask);
        }
    }
}

// Builds the children of a node and returns the first control made, or nullptr if there was none.
// With a parent, all of them have been added to it and the result only points at one. Without a
// parent, the caller must take over the single control that is kept.
CControlUI* CDialogBuilder::Parse(const CMarkupNode& node, CControlUI* parent, CPaintManagerUI* manager,
                                  int includeDepth)
{
    CControlUI* first = nullptr;
    for (const CMarkupNode& child : node.children) {
        if (child.name == L"Font" || child.name == L"Default" || child.name == L"Image") continue;
        CControlUI* made = nullptr;
        if (child.name == L"Include") {
            if (includeDepth >= kMaxIncludeDepth) continue;
            const CMarkup* included = IncludedDocument(child);
            if (included == nullptr) continue;
            const int count = IncludeCount(child);
            for (int i = 0; i < count; ++i) {
                // Goes through Build, not Parse, so that the included window's own fonts and
                // defaults are in place for its controls.
                CControlUI* built = Build(*included->GetRoot(), manager, parent, includeDepth + 1);
                // A count of 3 without a parent keeps the first result and deletes the other two.
                // With a parent the later ones are already in it and need no pointer here.
                if (made == nullptr) made = built;
                else if (parent == nullptr) delete built;
            }
        } else {
            made = CreateOne(child, parent, manager, includeDepth);
        }
        if (made == nullptr) continue;
        if (first == nullptr) {
            first = made;
        } else if (parent == nullptr) {
            // Without a parent only the first top-level control is kept.
            delete made;
        }
    }
    return first;
}

// Makes one control with everything inside it. The order is: children, joining the parent,
// manager, default attributes, own attributes. A control therefore has its children and its place
// in the tree before an attribute is set on it.
CControlUI* CDialogBuilder::CreateOne(const CMarkupNode& node, CControlUI* parent, CPaintManagerUI* manager,
                                      int includeDepth)
{
    CControlUI* created = CControlFactory::CreateControl(node.name.c_str());
    // The callback is asked only for names the factory cannot make, so it cannot replace a
    // registered control.
    if (created == nullptr && m_callback != nullptr) created = m_callback->CreateControl(node.name.c_str());
    // Nothing knows the element: it is skipped with everything inside it.
    if (created == nullptr) return nullptr;
    // Until a parent accepts the control, this pointer deletes it when the function returns early.
    std::unique_ptr<CControlUI> control(created);

    // The children are added to this control while it is still outside the tree. If it is no
    // container, its child elements are passed over.
    if (!node.children.empty() && ContainerOf(created) != nullptr) Parse(node, created, manager, includeDepth);

    if (parent != nullptr) {
        IContainerUI* container = ContainerOf(parent);
        // If the parent is no container or refuses the control, the control is deleted on return
        // and Parse goes on with the next element.
        if (container == nullptr || !container->Add(created)) return nullptr;
        control.release();  // the parent owns it now
    }
    if (manager != nullptr) {
        // Comes after Add because it passes on the control's parent as GetParent reports it then.
        created->SetManager(manager, created->GetParent(), false);
        // Defaults are looked up by the element's name in the skin, not by the control's class.
        // Without a manager there are none, and the node's own attributes still apply.
        LPCTSTR defaults = manager->GetDefaultAttributeList(node.name.c_str());
        if (defaults != nullptr) created->ApplyAttributeList(defaults);
    }
    // Set after the defaults, so a value written on the element wins over the default for the same
    // attribute.
    for (const auto& [name, value] : node.attributes) created->SetAttribute(name.c_str(), value.c_str());
    // With a parent the pointer was already released, so the plain one is returned. Without one,
    // release hands ownership to the caller.
    return parent != nullptr ? created : control.release();
}
