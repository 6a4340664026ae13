// Builds a control tree from skin XML: the "Window" root's properties go to the
// paint manager, "Font", "Default", "Image" and "Include" elements are taken
// in, and every other element becomes a control through the control factory
// or, for names it does not know, through the callback. An element nothing
// creates is skipped with everything inside it. A missing or malformed skin,
// or one that would create more than the builder's limits allow, builds
// nothing and leaves the paint manager as it was; GetLastErrorMessage then
// names the skin and the reason. A skin that creates no control leaves the
// manager's fonts, defaults, images and window attributes as they were too.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "toolkit/base/CStdString.h"

class CControlUI;
class CPaintManagerUI;
class CMarkup;
struct CMarkupNode;

class IDialogBuilderCallback {
public:
    virtual CControlUI* CreateControl(LPCTSTR className) = 0;

protected:
    ~IDialogBuilderCallback() = default;
};

// A skin named by file name, by XML text (starting with '<') or by numeric
// resource id.
class STRINGorID {
public:
    STRINGorID(LPCTSTR text) : m_text(text) {}
    STRINGorID(UINT id) : m_text(MAKEINTRESOURCEW(id)) {}
    LPCTSTR Get() const { return m_text; }
    bool IsId() const { return IS_INTRESOURCE(m_text); }

private:
    LPCTSTR m_text;
};

class CDialogBuilder {
public:
    // Limits of one skin, included files and all, far above what skins need:
    // a repeated or self-including Include could otherwise multiply a small
    // file into millions of controls.
    static constexpr int kMaxIncludeCount = 100;       // the "count" of one Include
    static constexpr int kMaxIncludedDocuments = 1000; // Include expansions in all
    static constexpr int kMaxControls = 20000;         // elements that may become controls
    // What the "Window" elements of a skin and its included files bring,
    // each included file counted once: every font and every image costs the
    // process GDI objects.
    static constexpr int kMaxFonts = 1000;
    static constexpr int kMaxImages = 1000;

    CDialogBuilder();
    ~CDialogBuilder();
    CDialogBuilder(const CDialogBuilder&) = delete;
    CDialogBuilder& operator=(const CDialogBuilder&) = delete;

    // type is the resource type (for example L"xml") when the skin is a
    // resource id of the executable, nullptr for a file or XML text.
    // Returns the root control created (the first control element), or
    // nullptr when the skin is missing, malformed or beyond the limits; with
    // a parent, the controls are added to it.
    CControlUI* Create(STRINGorID xml, LPCTSTR type = nullptr, IDialogBuilderCallback* callback = nullptr,
                       CPaintManagerUI* manager = nullptr, CControlUI* parent = nullptr);
    // Why the last Create built nothing, as "<skin>: <reason>", in English;
    // for XML errors the reason starts with the line and column.
    const CStdString& GetLastErrorMessage() const { return m_error; }

private:
    struct TBudget {
        int controls = 0;
        int documents = 0;
        int fonts = 0;
        int images = 0;
        std::set<const CMarkupNode*> windows; // included documents counted
    };

    bool LoadSkin(STRINGorID xml, LPCTSTR type, std::vector<unsigned char>& bytes);
    // nullptr, with m_error set, when the skin cannot be read or parsed.
    std::unique_ptr<CMarkup> LoadDocument(STRINGorID xml, LPCTSTR type, const std::wstring& name);
    // Read and parsed once per Create; nullptr when it cannot be had.
    const CMarkup* IncludedDocument(const CMarkupNode& include);
    bool Fail(const std::wstring& skin, const std::wstring& reason);
    // Counts the fonts and images of a skin's "Window" element.
    bool MeasureWindow(const CMarkupNode& root, const std::wstring& skin, TBudget& budget);
    // Walks the skin and its includes as the build will, counting what it would create.
    bool Measure(const CMarkupNode& node, const std::wstring& skin, int includeDepth, TBudget& budget);
    CControlUI* Build(const CMarkupNode& root, CPaintManagerUI* manager, CControlUI* parent, int includeDepth);
    void ApplyWindowAttributes(const CMarkupNode& window, CPaintManagerUI* manager);
    CControlUI* Parse(const CMarkupNode& node, CControlUI* parent, CPaintManagerUI* manager, int includeDepth);
    CControlUI* CreateOne(const CMarkupNode& node, CControlUI* parent, CPaintManagerUI* manager, int includeDepth);

    IDialogBuilderCallback* m_callback = nullptr;
    CStdString m_error;
    std::map<std::wstring, std::unique_ptr<CMarkup>> m_includes; // by source, during one Create
    std::set<const CMarkupNode*> m_appliedWindows;                // included documents applied, during one Create
};
