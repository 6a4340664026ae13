// Builds a control tree from skin XML: the "Window" root's properties go to the
// paint manager, "Font", "Default", "Image" and "Include" elements are taken
// in, and every other element becomes a control through the control factory
// or, for names it does not know, through the callback. An element nothing
// creates is skipped with everything inside it. A missing or malformed skin
// builds nothing.
#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/base/CStdString.h"

class CControlUI;
class CPaintManagerUI;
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
    // type is the resource type (for example L"xml") when the skin is a
    // resource id of the executable, nullptr for a file or XML text.
    // Returns the root control created (the first control element), or
    // nullptr when the skin is missing or malformed; with a parent, the
    // controls are added to it.
    CControlUI* Create(STRINGorID xml, LPCTSTR type = nullptr, IDialogBuilderCallback* callback = nullptr,
                       CPaintManagerUI* manager = nullptr, CControlUI* parent = nullptr);
    const CStdString& GetLastErrorMessage() const { return m_error; }

private:
    bool LoadSkin(STRINGorID xml, LPCTSTR type, std::vector<unsigned char>& bytes);
    CControlUI* Build(const std::vector<unsigned char>& bytes, CPaintManagerUI* manager, CControlUI* parent,
                      int includeDepth);
    void ApplyWindowAttributes(const CMarkupNode& window, CPaintManagerUI* manager);
    CControlUI* Parse(const CMarkupNode& node, CControlUI* parent, CPaintManagerUI* manager, int includeDepth);
    CControlUI* CreateOne(const CMarkupNode& node, CControlUI* parent, CPaintManagerUI* manager, int includeDepth);

    IDialogBuilderCallback* m_callback = nullptr;
    CStdString m_error;
};
