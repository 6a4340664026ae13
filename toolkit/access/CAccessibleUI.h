// One accessible object: a window's client area, a control, or a part a
// control draws. It holds no reference to the window or the control, only
// their place in the window's access server; once that place is gone (the
// control, its skin or the window went) every call answers
// CO_E_OBJNOTCONNECTED and touches nothing else. Its children are enumerated
// as objects (IEnumVARIANT); child ids passed in are the window-wide ids the
// events carry.
#pragma once

#include <windows.h>
#include <oleacc.h>

class CAccessServerUI;
class CControlUI;

class CAccessibleUI final : public IAccessible, public IEnumVARIANT {
public:
    // A new object with one reference, for the server to hold.
    CAccessibleUI(CAccessServerUI* server, CControlUI* control, int part, CAccessibleUI* parentPart, LONG id);

    CControlUI* GetControl() const { return m_control; }
    int GetPart() const { return m_part; }
    // The object of the part this part was found in; nullptr for a control.
    CAccessibleUI* GetParentPart() const { return m_parentPart; }
    LONG GetId() const { return m_id; }
    bool IsClient() const { return m_control == nullptr; }
    // Cuts the object loose from its server for good.
    void Disconnect();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argError) override;

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** parent) override;
    STDMETHODIMP get_accChildCount(LONG* count) override;
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
    STDMETHODIMP get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    STDMETHODIMP get_accFocus(VARIANT* focus) override;
    STDMETHODIMP get_accSelection(VARIANT* selection) override;
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    STDMETHODIMP accSelect(LONG flags, VARIANT child) override;
    STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    STDMETHODIMP accHitTest(LONG left, LONG top, VARIANT* child) override;
    STDMETHODIMP accDoDefaultAction(VARIANT child) override;
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override;
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;

    // IEnumVARIANT: the children, as objects.
    STDMETHODIMP Next(ULONG count, VARIANT* items, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumVARIANT** copy) override;

private:
    ~CAccessibleUI();
    CAccessibleUI(const CAccessibleUI&) = delete;
    CAccessibleUI& operator=(const CAccessibleUI&) = delete;

    // The object a child id names: this one for CHILDID_SELF, else the one
    // of that id in the window; nullptr when there is none.
    CAccessibleUI* Target(const VARIANT& child) const;
    // Connected and the child id names an object: S_OK with it in *target.
    HRESULT Resolve(const VARIANT& child, CAccessibleUI** target) const;
    HRESULT StringProperty(const VARIANT& child, BSTR* out, int which);

    LONG m_refs = 1;
    CAccessServerUI* m_server;
    CControlUI* m_control;
    int m_part;
    CAccessibleUI* m_parentPart;
    LONG m_id;
    ULONG m_enumPosition = 0;
};
