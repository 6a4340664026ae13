// The accessibility layer in a toolkit window of this process.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "tests/toolkit/access/SelfVariant.h"
#include "toolkit/access/CAccessServerUI.h"
#include "toolkit/core/CContainerUI.h"

namespace {

// The tree every test here reads. The two layouts carry neither name nor text, so their children
// are expected directly under the window: play, loop and group, three in all. The group has a text
// and is expected as a node of its own, with two of its three children, because the decoration has
// neither text nor tooltip. Adding, moving or captioning a control here shifts the counts and
// indexes the tests use.
constexpr wchar_t kSkin[] = LR"(<?xml version="1.0" encoding="utf-8"?>
<Window size="300,200">
  <VerticalLayout>
    <HorizontalLayout height="40">
      <Button name="play" text="  Play  " width="80"/>
      <Option name="loop" text="Loop" width="80"/>
    </HorizontalLayout>
    <Container name="group" text="Levels" height="60">
      <Label name="caption" float="true" pos="0,0,100,20" text="Caption"/>
      <Control name="decoration" float="true" pos="0,20,100,40" bkcolor="#FF00FF00"/>
      <Button name="reset" float="true" pos="100,0,160,30" tooltip="Reset"/>
    </Container>
  </VerticalLayout>
</Window>)";

// The name and role are copies taken when the children were listed and do not follow later
// changes; the object pointer carries a reference that Release() gives back.
struct Node {
    IAccessible* object;
    std::wstring name;
    LONG role;
};

std::wstring NameOf(IAccessible* object)
{
    BSTR name = nullptr;
    // Any result but S_OK gives an empty string, so a failed call and an empty name look alike;
    // tests that care about the result code call get_accName themselves.
    if (object->get_accName(Self(), &name) != S_OK) return L"";
    std::wstring text(name, ::SysStringLen(name));
    ::SysFreeString(name);
    return text;
}

LONG RoleOf(IAccessible* object)
{
    VARIANT role;
    ::VariantInit(&role);
    // 0 stands for a failed call or a role that is not an integer.
    if (object->get_accRole(Self(), &role) != S_OK || role.vt != VT_I4) return 0;
    return role.lVal;
}

// The children, each with one reference the caller releases.
std::vector<Node> ChildrenOf(IAccessible* parent)
{
    std::vector<Node> nodes;
    LONG count = 0;
    if (parent->get_accChildCount(&count) != S_OK || count <= 0) return nodes;
    // Value-initialised, so every element starts as VT_EMPTY.
    std::vector<VARIANT> items(static_cast<size_t>(count));
    LONG got = 0;
    // A success code may still come with fewer children than asked for, so the loop below is
    // bounded by got, not by count.
    if (FAILED(::AccessibleChildren(parent, 0, count, items.data(), &got))) return nodes;
    for (LONG i = 0; i < got; ++i) {
        IAccessible* child = nullptr;
        if (items[i].vt == VT_DISPATCH) {
            // QueryInterface adds a reference of its own, which keeps the child alive when the
            // variant is cleared below and then passes to the node. Children given as plain
            // integer ids are skipped.
            items[i].pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
        }
        ::VariantClear(&items[i]);
        if (child != nullptr) nodes.push_back({child, NameOf(child), RoleOf(child)});
    }
    return nodes;
}

void Release(std::vector<Node>& nodes)
{
    for (Node& node : nodes) node.object->Release();
    nodes.clear();
}

// The event callback has no parameter for user data, so the list is static. It outlives a single
// test, which is why it is cleared before each change that is waited for.
std::vector<std::pair<DWORD, LONG>>& Events()
{
    static std::vector<std::pair<DWORD, LONG>> events;
    return events;
}

// With an out-of-context hook this runs on the hooking thread while it pumps messages, so the list
// needs no lock.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND, LONG objectId, LONG childId, DWORD, DWORD)
{
    if (objectId == OBJID_CLIENT) Events().push_back({event, childId});
}

class AccessLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        CAccessServerUI::Install();
        frame = OpenFrame(kSkin);
        ASSERT_NE(frame, nullptr);
        // The reference returned here is held for the whole test and released in TearDown.
        ASSERT_TRUE(SUCCEEDED(::AccessibleObjectFromWindow(frame->GetHWND(), static_cast<DWORD>(OBJID_CLIENT),
                                                           IID_IAccessible, reinterpret_cast<void**>(&client))));
    }
    // Runs even when an assertion in SetUp stopped it early, hence the null checks. The interface
    // pointer is released before COM is closed.
    void TearDown() override
    {
        if (client != nullptr) client->Release();
        if (frame) CloseFrame(frame);
        CPaintManagerUI::SetWindowServiceFactory(nullptr);
        ::CoUninitialize();
    }

    std::unique_ptr<CTestFrame> frame;
    IAccessible* client = nullptr;
};

}  // namespace

TEST_F(AccessLayer, ChildrenComeInTreeOrderWithUnnamedContainersPassingTheirChildrenUp)
{
    std::vector<Node> top = ChildrenOf(client);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].name, L"Play") << "a caption's padding is not part of the name";
    EXPECT_EQ(top[0].role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(top[1].name, L"Loop");
    EXPECT_EQ(top[1].role, ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(top[2].name, L"Levels");
    EXPECT_EQ(top[2].role, ROLE_SYSTEM_GROUPING);
    std::vector<Node> inner = ChildrenOf(top[2].object);
    ASSERT_EQ(inner.size(), 2u) << "a plain decoration is not presented";
    EXPECT_EQ(inner[0].name, L"Caption");
    EXPECT_EQ(inner[0].role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(inner[1].name, L"Reset") << "named by its tooltip";

    IDispatch* parent = nullptr;
    // The parent comes back as IDispatch and must be queried for IAccessible before its name can
    // be read.
    ASSERT_EQ(inner[1].object->get_accParent(&parent), S_OK);
    IAccessible* group = nullptr;
    parent->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&group));
    parent->Release();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(NameOf(group), L"Levels");
    group->Release();
    Release(inner);
    Release(top);
}

TEST_F(AccessLayer, EventsNameTheObjectByAnIdThatStaysTheSameAndResolvesInTheWindow)
{
    std::vector<Node> top = ChildrenOf(client);
    ASSERT_EQ(top.size(), 3u);
    Events().clear();
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent,
                                                 ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    frame->Find<CControlUI>(L"play")->SetText(L"Pause");
    ASSERT_TRUE(PumpUntil([] { return !Events().empty(); }));
    const LONG id = Events().front().second;
    // 0 is CHILDID_SELF and would mean the window's own object.
    EXPECT_GT(id, 0);

    VARIANT child = Self();
    child.lVal = id;
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(client->get_accChild(child, &dispatch), S_OK);
    IAccessible* renamed = nullptr;
    dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&renamed));
    dispatch->Release();
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(NameOf(renamed), L"Pause");
    // Comparing addresses is meaningful because top still holds its reference, so the address
    // cannot have been reused.
    EXPECT_EQ(renamed, top[0].object) << "the same object as before the change";
    renamed->Release();

    // Without this, front() would still be the event of the first change.
    Events().clear();
    frame->Find<CControlUI>(L"play")->SetText(L"Play");
    ASSERT_TRUE(PumpUntil([] { return !Events().empty(); }));
    EXPECT_EQ(Events().front().second, id) << "the id is stable for the control's life";
    ::UnhookWinEvent(hook);
    Release(top);
}

TEST_F(AccessLayer, AnObjectHeldAfterItsControlOrWindowIsGoneAnswersDisconnected)
{
    std::vector<Node> top = ChildrenOf(client);
    ASSERT_EQ(top.size(), 3u);
    std::vector<Node> inner = ChildrenOf(top[2].object);
    ASSERT_EQ(inner.size(), 2u);
    auto* group = static_cast<CContainerUI*>(frame->Find<CControlUI>(L"group"));
    ASSERT_TRUE(group->Remove(frame->Find<CControlUI>(L"reset")));
    PumpPending();
    BSTR name = nullptr;
    EXPECT_EQ(inner[1].object->get_accName(Self(), &name), CO_E_OBJNOTCONNECTED) << "its control was destroyed";
    EXPECT_EQ(name, nullptr);
    LONG x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(inner[1].object->accLocation(&x, &y, &w, &h, Self()), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(inner[0].object->get_accName(Self(), &name), S_OK) << "its sibling lives on";
    ::SysFreeString(name);

    CloseFrame(frame);
    // The string was freed above, so the stale pointer is dropped before the variable is reused.
    name = nullptr;
    EXPECT_EQ(inner[0].object->get_accName(Self(), &name), CO_E_OBJNOTCONNECTED) << "its window is gone";
    EXPECT_EQ(client->get_accName(Self(), &name), CO_E_OBJNOTCONNECTED);
    LONG count = 7;
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    // These references outlive the window, so releasing them also exercises objects that are
    // already disconnected.
    Release(inner);
    Release(top);
}
