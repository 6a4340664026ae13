// What a list (or a combo box) and its elements know of each other: the owner
// selects and gives its elements their common look; an element knows its
// index and owner and is selected or hot.
#pragma once

#include <windows.h>

struct TListInfoUI;
class CListHeaderUI;

class IListOwnerUI {
public:
    virtual const TListInfoUI& GetListInfo() const = 0;
    virtual int GetCurSel() const = 0;
    // Selects the element at index (-1 for none); "itemselect" when the
    // selection changes. False for an index outside the list.
    virtual bool SelectItem(int index) = 0;
    // The header whose columns multi-column elements follow; may be nullptr.
    virtual CListHeaderUI* GetHeader() const = 0;

protected:
    ~IListOwnerUI() = default;
};

class IListItemUI {
public:
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual IListOwnerUI* GetOwner() const = 0;
    virtual void SetOwner(IListOwnerUI* owner) = 0;
    virtual bool IsSelected() const = 0;
    // Marks the element selected; only the owner calls this.
    virtual void Select(bool selected) = 0;
    virtual bool IsHot() const = 0;
    virtual void SetHot(bool hot) = 0;

protected:
    ~IListItemUI() = default;
};
