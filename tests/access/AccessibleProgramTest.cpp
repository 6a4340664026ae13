// The panel's accessibility as a screen reader meets it: MixerControlPanel.exe
// against the simulated device, read from this process through oleacc, with
// real input and the device's journal as the proof of what an action did.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <string>

#include "simulator/SimControl.h"
#include "tests/access/AccessClient.h"
#include "tests/app/ChildProcess.h"
#include "tests/toolkit/access/SelfVariant.h"
#include "ui/main/MainFrame.h"

using namespace access_testing;
using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::WaitUntil;

namespace {

// Finds the popup menus, and also rules them out when the settings window is looked for.
constexpr wchar_t MenuWindowClass[] = L"VQT7MenuWnd";

// SetUp takes the first read of this kind as the sign that the panel is talking to the device.
bool IsMeterBlockRead(const vqt7sim::JournalEntry& e)
{
    return e.function == vqt7sim::FnGetDspProperty && e.request == vqt7sim::PropMeterBlock;
}

// For the rectangle {96, 490, 170, 516} this gives (133, 503). Screen coordinates in give screen
// coordinates out.
POINT Centre(const RECT& rc)
{
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// All the flags must be set, not just one of them. With no flags it is true, so a table row whose
// present states are 0 asks for nothing.
bool Has(DWORD state, DWORD flags)
{
    return (state & flags) == flags;
}

HRESULT DoDefaultAction(const AccPtr& object)
{
    return object->accDoDefaultAction(Self());
}

// Channel names and front-panel settings other tests of this desktop left in
// its data folder.
void RemoveUserData()
{
    // The ASSERT macros return from this function only, so a caller must wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    wchar_t documents[MAX_PATH] = {};
    ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE));
    for (const wchar_t* file : {L"cn.chn", L"hwsetting.hwqt7"}) {
        const std::wstring path = std::wstring(documents) + L"\\Tessaly\\" + file;
        ::DeleteFileW(path.c_str());
        // DeleteFileW's own result is not looked at, because it also fails when there was no file.
        // What counts is that none is left.
        ASSERT_EQ(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// Gives each test its own panel process on a device reset to factory state, together with an event
// log and the accessible root of the main window.
class AccessibleProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The accessible objects are COM objects, so COM must be ready on this thread before the
        // first one is fetched. S_FALSE, for a thread that already had it, counts as success.
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        ASSERT_TRUE(sim.IsLoaded());
        // The device and the data folder are put in order before the program starts, so that it
        // cannot pick up values from an earlier test. The expected values in the tests below rest
        // on this.
        ASSERT_TRUE(sim.ResetToFactory());
        ASSERT_NO_FATAL_FAILURE(RemoveUserData());
        ASSERT_TRUE(program.Start(testing_support::BinaryFolder() + L"MixerControlPanel.exe", L""));
        window = program.WaitForWindow(MainWindowClassName, MainWindowTitle, 20s);
        ASSERT_NE(window, nullptr);
        // The window can exist before the panel has spoken to the device, so the tests wait for
        // the journal to show it.
        ASSERT_TRUE(WaitUntil(
            [&] {
                const auto journal = sim.Journal(vqt7sim::FnGetDspProperty);
                return std::any_of(journal.begin(), journal.end(), IsMeterBlockRead);
            },
            20s));
        // Made only now because the hook needs the process id, and the log then starts without the
        // events of the wait above.
        events = std::make_unique<EventLog>(program.Id());
        client = FromWindow(window);
        ASSERT_TRUE(client);
    }
    void TearDown() override
    {
        // The object references and the hook go first, while the program still runs and COM is
        // still initialized. Left to the members' destructors, the release would come after
        // CoUninitialize.
        client = AccPtr();
        events.reset();
        // A panel still running is told to exit by its own command and given up to 20 s to do so.
        if (program.Running()) {
            ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
            DWORD code = 0;
            program.WaitForExit(20s, code);
        }
        ::CoUninitialize();
    }

    // The window's client area origin on the screen.
    POINT Origin() const
    {
        // Accessible locations are in screen coordinates, while the expected places are relative
        // to the client area. Subtracting this point turns one into the other.
        POINT origin = {0, 0};
        ::ClientToScreen(window, &origin);
        return origin;
    }

    // Searches below the root fetched in SetUp. Popup menus and the settings window are windows of
    // their own, and the tests search those from their own roots.
    AccPtr Named(const std::wstring& name, LONG role = 0) const { return FindNamed(client, name, role); }

    // A popup menu window of the program other than those given.
    HWND AwaitMenuWindow(const std::vector<HWND>& known = {}) const
    {
        // Pass the menus already open when waiting for a submenu, or the parent would be taken for
        // it. Gives null when none shows within 5 s.
        HWND found = nullptr;
        WaitUntil(
            [&] {
                for (HWND w : program.Windows(MenuWindowClass)) {
                    if (::IsWindowVisible(w) && std::find(known.begin(), known.end(), w) == known.end()) found = w;
                }
                return found != nullptr;
            },
            5s);
        return found;
    }

    // Opens the View menu and chooses the language item of that name.
    void ChooseLanguage(const std::wstring& viewMenu, const std::wstring& languageItem, const std::wstring& language)
    {
        // The captions must be in the language the panel shows at the moment of the call, since
        // objects are found by name.
        const AccPtr view = Named(viewMenu, ROLE_SYSTEM_BUTTONMENU);
        ASSERT_TRUE(view) << "no menu button " << testing::PrintToString(viewMenu);
        ASSERT_EQ(DoDefaultAction(view), S_OK);
        const HWND menu = AwaitMenuWindow();
        ASSERT_NE(menu, nullptr);
        const AccPtr item = AwaitNamed(menu, languageItem, ROLE_SYSTEM_MENUITEM, 5s);
        ASSERT_TRUE(item);
        ASSERT_EQ(DoDefaultAction(item), S_OK);
        // The parent menu is still open here, so it is named as known and only the new window
        // counts.
        const HWND submenu = AwaitMenuWindow({menu});
        ASSERT_NE(submenu, nullptr);
        const AccPtr choice = AwaitNamed(submenu, language, ROLE_SYSTEM_MENUITEM, 5s);
        ASSERT_TRUE(choice);
        ASSERT_EQ(DoDefaultAction(choice), S_OK);
        // A menu still closing could be taken for a new one by a later AwaitMenuWindow.
        ASSERT_TRUE(WaitUntil([&] { return program.Windows(MenuWindowClass).empty(); }, 5s)) << "the menus close";
    }

    vqt7sim::SimControl sim;
    ChildProcess program;
    HWND window = nullptr;
    // Held by pointer because it can only be made once the program runs, and must be destroyed in
    // TearDown before COM ends.
    std::unique_ptr<EventLog> events;
    AccPtr client;
};

// A control as the main window shows it at 96 DPI in the factory state, with
// its place in client coordinates.
struct ExpectedControl {
    const wchar_t* english;
    const wchar_t* chinese;
    LONG role;
    const wchar_t* value;  // nullptr: not checked
    DWORD present;         // states it has
    DWORD absent;          // states it must not have
    // An empty rectangle means the place is not checked.
    RECT place;
};

constexpr DWORD kFocusable = STATE_SYSTEM_FOCUSABLE;
constexpr DWORD kChecked = STATE_SYSTEM_CHECKED;
constexpr DWORD kHidden = STATE_SYSTEM_INVISIBLE;

// A row is found by its name and role together. The two cell rows check neither visibility nor
// place, because the routing view is the one selected and the cells belong to the matrix view.
// They do check the value: playback 1 feeds output 1 at 100 %, input 1 does not.
const ExpectedControl MainWindowControls[] = {
    {L"File", L"文件", ROLE_SYSTEM_BUTTONMENU, nullptr, kFocusable, kHidden, {8, 40, 68, 62}},
    {L"View", L"视图", ROLE_SYSTEM_BUTTONMENU, nullptr, 0, kHidden, {70, 40, 130, 62}},
    {L"Routing view", L"路由视图", ROLE_SYSTEM_RADIOBUTTON, nullptr, kChecked, kHidden, {1148, 40, 1188, 62}},
    {L"Mixer matrix view", L"矩阵混音视图", ROLE_SYSTEM_RADIOBUTTON, nullptr, 0, kChecked | kHidden, {1188, 40, 1228, 62}},
    {L"Name of input 1", L"输入 1 的名称", ROLE_SYSTEM_TEXT, nullptr, kFocusable, kHidden, {110, 112, 232, 134}},
    {L"Name of virtual recording 6", L"虚拟录制 6 的名称", ROLE_SYSTEM_TEXT, nullptr, 0, kHidden, {1008, 382, 1130, 404}},
    {L"Input 1 level", L"输入 1 电平", ROLE_SYSTEM_INDICATOR, nullptr, 0, kHidden, {240, 115, 404, 131}},
    {L"Output 2 level", L"输出 2 电平", ROLE_SYSTEM_INDICATOR, nullptr, 0, kHidden, {836, 145, 1000, 161}},
    {L"Input 1", L"输入 1", ROLE_SYSTEM_LISTITEM, nullptr, 0, kHidden, {426, 113, 452, 133}},
    {L"Output 1", L"输出 1", ROLE_SYSTEM_OUTLINEITEM, nullptr, 0, kHidden, {480, 111, 814, 135}},
    {L"Input 1 to Output 1", L"输入 1 到 输出 1", ROLE_SYSTEM_CELL, L"0 %", 0, 0, {0, 0, 0, 0}},
    {L"Playback 1 to Output 1", L"播放 1 到 输出 1", ROLE_SYSTEM_CELL, L"100 %", 0, 0, {0, 0, 0, 0}},
    {L"Playback 1 to Output 1, level 100 %", L"播放 1 到 输出 1，电平 100 %", ROLE_SYSTEM_LISTITEM, nullptr, 0, kHidden,
     {0, 0, 0, 0}},
    {L"Input 1 48V phantom power", L"输入 1 48V 幻象电源", ROLE_SYSTEM_CHECKBUTTON, nullptr, kFocusable,
     kChecked | kHidden, {96, 456, 170, 482}},
    {L"Input 1 mute", L"输入 1 静音", ROLE_SYSTEM_CHECKBUTTON, nullptr, 0, kChecked | kHidden, {96, 490, 170, 516}},
    {L"Input 1 gain", L"输入 1 增益", ROLE_SYSTEM_SLIDER, L"0 dB", kFocusable, kHidden, {34, 458, 78, 502}},
    {L"Output 1/2 volume", L"输出 1/2 音量", ROLE_SYSTEM_SLIDER, L"208", 0, kHidden, {850, 458, 894, 502}},
    {L"Output 1/2 mute", L"输出 1/2 静音", ROLE_SYSTEM_CHECKBUTTON, nullptr, 0, kChecked | kHidden, {912, 456, 986, 482}},
    {L"Output 1/2 +4dBu level", L"输出 1/2 +4dBu 电平", ROLE_SYSTEM_CHECKBUTTON, nullptr, 0, kChecked | kHidden,
     {912, 490, 986, 516}},
    {L"Output 3/4 volume", L"输出 3/4 音量", ROLE_SYSTEM_SLIDER, L"208", 0, kHidden, {1050, 458, 1094, 502}},
    {L"Output 3/4 mute", L"输出 3/4 静音", ROLE_SYSTEM_CHECKBUTTON, nullptr, 0, kChecked | kHidden, {1112, 456, 1186, 482}},
    {L"Device information", L"设备信息", ROLE_SYSTEM_GROUPING, nullptr, 0, kHidden, {420, 426, 820, 540}},
};

}  // namespace

TEST_F(AccessibleProgram, TheMainWindowShowsEachControlWithItsNameRoleValueStateAndPlaceInBothLanguages)
{
    // English comes first because the switch itself goes through the English captions. The second
    // pass checks the same window after the switch, without a restart.
    for (const bool chinese : {false, true}) {
        if (chinese) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(L"View", L"Language", L"简体中文"));
        }
        // One walk serves all rows of this pass. It is taken after the language switch, since each
        // Found holds the texts as they were when read.
        const std::vector<Found> tree = Walk(FromWindow(window));
        const POINT origin = Origin();
        for (const ExpectedControl& expected : MainWindowControls) {
            const std::wstring name = chinese ? expected.chinese : expected.english;
            SCOPED_TRACE(testing::PrintToString(name));
            const auto found = std::find_if(tree.begin(), tree.end(), [&](const Found& f) {
                return f.info.name == name && f.info.role == expected.role;
            });
            ASSERT_NE(found, tree.end()) << "no such control";
            const AccInfo& info = found->info;
            if (expected.value != nullptr) {
                EXPECT_EQ(info.value, expected.value);
            }
            EXPECT_TRUE(Has(info.state, expected.present)) << std::hex << info.state;
            // Any one of these states is enough to fail: with kChecked | kHidden both must be
            // clear.
            EXPECT_EQ(info.state & expected.absent, 0u) << std::hex << info.state;
            if (expected.place.right > expected.place.left) {
                // With the client origin at (100, 50), the File button at screen {108, 90, 168,
                // 112} becomes {8, 40, 68, 62}, as its row expects.
                const RECT place = {info.location.left - origin.x, info.location.top - origin.y,
                                    info.location.right - origin.x, info.location.bottom - origin.y};
                EXPECT_TRUE(::EqualRect(&place, &expected.place))
                    << place.left << "," << place.top << "," << place.right << "," << place.bottom;
            }
        }
        // A meter's level is read when asked: a dB figure.
        const auto meter = std::find_if(tree.begin(), tree.end(),
                                        [](const Found& f) { return f.info.role == ROLE_SYSTEM_INDICATOR; });
        ASSERT_NE(meter, tree.end());
        // Only the unit is checked, not a figure, as the row table leaves the meters' values open.
        EXPECT_NE(meter->info.value.find(L" dB"), std::wstring::npos) << testing::PrintToString(meter->info.value);
    }
}

TEST_F(AccessibleProgram, ControlsReachedByAKeyNameItAsTheirShortcut)
{
    // The rows with an empty text matter as much as the others: they check that a control without
    // a key claims none.
    const struct {
        const wchar_t* name;
        LONG role;
        const wchar_t* shortcut;
    } controls[] = {
        {L"File", ROLE_SYSTEM_BUTTONMENU, L"F10"},
        {L"View", ROLE_SYSTEM_BUTTONMENU, L""},
        {L"Menu", ROLE_SYSTEM_PUSHBUTTON, L"Shift+F10"},
        {L"Input 1 mute", ROLE_SYSTEM_CHECKBUTTON, L""},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(control.name)));
        const AccPtr object = Named(control.name, control.role);
        ASSERT_TRUE(object);
        EXPECT_EQ(Describe(object).shortcut, control.shortcut);
    }
}

TEST_F(AccessibleProgram, SwitchingTheLanguageAnnouncesTheNewNames)
{
    ASSERT_TRUE(Named(L"Input 1 mute", ROLE_SYSTEM_CHECKBUTTON)) << "a client that has met the panel";
    // Drops the events so far, so that a name change seen below comes from the switch.
    events->Clear();
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(L"View", L"Language", L"简体中文"));
    std::vector<std::wstring> renamed;
    EXPECT_TRUE(WaitUntil(
        [&] {
            // Built afresh on each poll, because the names are read now and not when the event
            // came. An object that can no longer be fetched gives an empty name, which matches
            // neither text.
            renamed.clear();
            for (const WinEvent& e : events->Events()) {
                if (e.event == EVENT_OBJECT_NAMECHANGE && e.window == window) {
                    renamed.push_back(Describe(EventLog::ObjectOf(e)).name);
                }
            }
            // Both names must be there in the same poll, in whatever order they were announced.
            return std::find(renamed.begin(), renamed.end(), L"输入 1 静音") != renamed.end() &&
                   std::find(renamed.begin(), renamed.end(), L"输出 1/2 音量") != renamed.end();
        },
        5s))
        << "the mute and the knob are renamed in Chinese";
}

TEST_F(AccessibleProgram, TheDefaultActionOfAMuteReachesTheDeviceAsAClickDoes)
{
    const AccPtr mute = Named(L"Input 1 mute", ROLE_SYSTEM_CHECKBUTTON);
    ASSERT_TRUE(mute);
    // The mute must start off, or the checked state at the end would prove nothing.
    EXPECT_FALSE(Has(Describe(mute).state, STATE_SYSTEM_CHECKED));
    // Journal and log are emptied just before the action, so that what they hold afterwards
    // followed it.
    ASSERT_TRUE(sim.ClearJournal());
    events->Clear();

    ASSERT_EQ(DoDefaultAction(mute), S_OK);

    auto muteWrite = [&] {
        for (const auto& e : sim.Journal(vqt7sim::FnClassVendorRequestOut)) {
            // All three must fit: the mute selector, the channel word of input 1, and a first data
            // byte of 1. A write that clears the mute, or one for another channel, does not count.
            if (e.target == vqt7sim::SelMute && e.channel == vqt7sim::ChannelWordInput1 && e.data[0] == 1) return true;
        }
        return false;
    };
    EXPECT_TRUE(WaitUntil(muteWrite, 5s)) << "the device is asked to mute input 1";
    // A state change of any object will do here; the next line checks the mute itself.
    EXPECT_TRUE(events->Await([](const WinEvent& e) { return e.event == EVENT_OBJECT_STATECHANGE; }, 5s));
    // The object held from before the action is asked again: AccPtr refers to the live control,
    // while AccInfo is a snapshot.
    EXPECT_TRUE(Has(Describe(mute).state, STATE_SYSTEM_CHECKED)) << "the option shows the mute";
}

TEST_F(AccessibleProgram, UnpluggingShowsTheNoDeviceScreenAndObjectsHeldFromBeforeAnswerDisconnected)
{
    const AccPtr knob = Named(L"Output 1/2 volume", ROLE_SYSTEM_SLIDER);
    ASSERT_TRUE(knob);
    // Shows that the object answered while the device was plugged in, so the failure below is due
    // to the unplugging.
    ASSERT_EQ(Describe(knob).nameResult, S_OK);
    events->Clear();

    ASSERT_TRUE(sim.Unplug());
    const AccPtr message = AwaitNamed(window, L"No V-QT7 connected", ROLE_SYSTEM_STATICTEXT, 10s);
    ASSERT_TRUE(message) << "the no-device screen";
    EXPECT_FALSE(Named(L"Output 1/2 volume")) << "the panel's controls are gone";
    BSTR name = nullptr;
    const VARIANT self = Self();
    // Asked directly and not through Describe, because the out pointer is checked too: a refused
    // call must leave it null.
    const HRESULT gone = knob->get_accName(self, &name);
    // Either code says that the object behind the reference is no longer connected.
    EXPECT_TRUE(gone == CO_E_OBJNOTCONNECTED || gone == RPC_E_DISCONNECTED) << std::hex << gone;
    EXPECT_EQ(name, nullptr);
    EXPECT_TRUE(events->Await(
        [&](const WinEvent& e) { return e.event == EVENT_OBJECT_SHOW && e.window == window; }, 5s))
        << "the new tree is announced";

    ASSERT_TRUE(sim.Plug());
    // AwaitNamed fetches the root again, which is needed here because the tree has been replaced
    // since SetUp.
    EXPECT_TRUE(AwaitNamed(window, L"Output 1/2 volume", ROLE_SYSTEM_SLIDER, 20s)) << "the panel is back";
    EXPECT_TRUE(program.Running());
}

TEST_F(AccessibleProgram, HitTestingTheCentreOfAKnobAndOfAMixerCellFindsThem)
{
    const AccPtr knob = Named(L"Input 1 gain", ROLE_SYSTEM_SLIDER);
    ASSERT_TRUE(knob);
    // accHitTest takes screen coordinates, and that is what Describe gives, so the origin is not
    // subtracted.
    const POINT knobCentre = Centre(Describe(knob).location);
    VARIANT hit;
    ::VariantInit(&hit);
    ASSERT_EQ(client->accHitTest(knobCentre.x, knobCentre.y, &hit), S_OK);
    // The answer must be an object; an element known only by number would come as VT_I4.
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    IAccessible* found = nullptr;
    // The new reference is taken before the VARIANT is cleared, as clearing releases the one it
    // holds. The AccPtr below then adopts the new one.
    ASSERT_TRUE(SUCCEEDED(hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&found))));
    ::VariantClear(&hit);
    EXPECT_EQ(Describe(AccPtr(found)).name, L"Input 1 gain");

    // The cells are in the matrix view.
    const AccPtr matrixView = Named(L"Mixer matrix view", ROLE_SYSTEM_RADIOBUTTON);
    ASSERT_TRUE(matrixView);
    ASSERT_EQ(DoDefaultAction(matrixView), S_OK);
    const std::wstring cellName = L"Input 2 to Output 3";
    AccPtr cell;
    // The cell is in the tree even while the routing view is shown, so finding it is not enough:
    // the wait also needs its invisible state to go.
    ASSERT_TRUE(WaitUntil(
        [&] {
            cell = Named(cellName, ROLE_SYSTEM_CELL);
            return cell && !Has(Describe(cell).state, STATE_SYSTEM_INVISIBLE);
        },
        5s));
    const AccInfo cellInfo = Describe(cell);
    // Makes sure that the cell has been laid out with a real width before its centre is used.
    EXPECT_GT(cellInfo.location.right - cellInfo.location.left, 10);
    const POINT cellCentre = Centre(cellInfo.location);
    ::VariantInit(&hit);
    ASSERT_EQ(client->accHitTest(cellCentre.x, cellCentre.y, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    // The first object was released with its AccPtr, so the old pointer must not be used again.
    found = nullptr;
    ASSERT_TRUE(SUCCEEDED(hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&found))));
    ::VariantClear(&hit);
    const AccInfo hitInfo = Describe(AccPtr(found));
    EXPECT_EQ(hitInfo.name, cellName);
    // The role is checked as well, because a cell's neighbours in the tree can carry similar
    // names.
    EXPECT_EQ(hitInfo.role, ROLE_SYSTEM_CELL);
}

TEST_F(AccessibleProgram, APopupMenuIsAnnouncedAndShowsItsItemsWithTheLanguageChecked)
{
    const AccPtr view = Named(L"View", ROLE_SYSTEM_BUTTONMENU);
    ASSERT_TRUE(view);
    ASSERT_EQ(DoDefaultAction(view), S_OK);
    const HWND menu = AwaitMenuWindow();
    ASSERT_NE(menu, nullptr);
    // The window handle is only known after the menu has opened, but Await also looks through
    // events already logged, so the earlier announcement is not missed.
    EXPECT_TRUE(events->Await(
        [&](const WinEvent& e) { return e.event == EVENT_SYSTEM_MENUPOPUPSTART && e.window == menu; }, 5s));
    const AccPtr language = AwaitNamed(menu, L"Language", ROLE_SYSTEM_MENUITEM, 5s);
    ASSERT_TRUE(language) << "the caption without its padding";
    EXPECT_TRUE(Has(Describe(language).state, STATE_SYSTEM_HASPOPUP));
    const std::vector<Found> items = Walk(FromWindow(menu));
    ASSERT_FALSE(items.empty());
    // Walk leaves out the root, so the first entry is the first child of the menu window's client
    // object.
    EXPECT_EQ(items.front().info.role, ROLE_SYSTEM_MENUPOPUP);

    ASSERT_EQ(DoDefaultAction(language), S_OK);
    const HWND submenu = AwaitMenuWindow({menu});
    ASSERT_NE(submenu, nullptr);
    const AccPtr english = AwaitNamed(submenu, L"English", ROLE_SYSTEM_MENUITEM, 5s);
    const AccPtr chinese = AwaitNamed(submenu, L"简体中文", ROLE_SYSTEM_MENUITEM, 5s);
    ASSERT_TRUE(english);
    ASSERT_TRUE(chinese);
    // The two checks together show that the mark is on the current language only.
    EXPECT_TRUE(Has(Describe(english).state, STATE_SYSTEM_CHECKED)) << "the language in use";
    EXPECT_FALSE(Has(Describe(chinese).state, STATE_SYSTEM_CHECKED));

    ::PostMessageW(submenu, WM_KEYDOWN, VK_ESCAPE, 0);
    // Escape was posted to the submenu, so only the end of that window counts, not that of its
    // parent.
    EXPECT_TRUE(events->Await(
        [&](const WinEvent& e) { return e.event == EVENT_SYSTEM_MENUPOPUPEND && e.window == submenu; }, 5s));
}

TEST_F(AccessibleProgram, AKnobTakesTheFocusAndItsKeysRaiseValueChangesThatCarryTheNewValue)
{
    const AccPtr knob = Named(L"Output 1/2 volume", ROLE_SYSTEM_SLIDER);
    ASSERT_TRUE(knob);
    // The starting value of the arithmetic below: two presses of Up must lead from 208 to 210.
    EXPECT_EQ(Describe(knob).value, L"208");
    ::SetForegroundWindow(window);
    events->Clear();
    const VARIANT self = Self();
    ASSERT_EQ(knob->accSelect(SELFLAG_TAKEFOCUS, self), S_OK);
    // The process may announce focus on other objects too, so the filter reads the object and
    // compares its name.
    ASSERT_TRUE(events->Await(
        [&](const WinEvent& e) {
            return e.event == EVENT_OBJECT_FOCUS && e.window == window &&
                   Describe(EventLog::ObjectOf(e)).name == L"Output 1/2 volume";
        },
        5s))
        << "the focus is announced on the knob";
    EXPECT_TRUE(Has(Describe(knob).state, STATE_SYSTEM_FOCUSED));
    events->Clear();

    // SendInput goes to whatever has the keyboard focus, which is why the window was brought to
    // the front and the focus awaited first. Each press adds 1: 208, 209, 210.
    for (int press = 0; press < 2; ++press) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_UP;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ASSERT_EQ(::SendInput(2, keys, sizeof(INPUT)), 2u);
    }
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const WinEvent& e : events->Events()) {
                if (e.event != EVENT_OBJECT_VALUECHANGE || e.window != window) continue;
                const AccInfo info = Describe(EventLog::ObjectOf(e));
                // The value is read at the time of the poll, so even the event of the first press
                // may already show 210. The loop therefore asks for one match and does not count
                // events.
                if (info.name == L"Output 1/2 volume" && info.value == L"210") return true;
            }
            return false;
        },
        5s))
        << "a value change of the knob carries its new level";
    // Looks at all value changes logged since the focus was taken, those of the wait included.
    for (const WinEvent& e : events->Events()) {
        if (e.event != EVENT_OBJECT_VALUECHANGE) continue;
        EXPECT_NE(Describe(EventLog::ObjectOf(e)).role, ROLE_SYSTEM_INDICATOR) << "meters are read, not announced";
    }
}

TEST_F(AccessibleProgram, TheSettingsWindowShowsItsCombosNamedByTheirLabels)
{
    const AccPtr settingsMenu = Named(L"Settings", ROLE_SYSTEM_BUTTONMENU);
    ASSERT_TRUE(settingsMenu);
    ASSERT_EQ(DoDefaultAction(settingsMenu), S_OK);
    const HWND menu = AwaitMenuWindow();
    ASSERT_NE(menu, nullptr);
    // The menu button and the item in its menu have the same name; the role and the window
    // searched tell them apart.
    const AccPtr item = AwaitNamed(menu, L"Settings", ROLE_SYSTEM_MENUITEM, 5s);
    ASSERT_TRUE(item);
    ASSERT_EQ(DoDefaultAction(item), S_OK);

    HWND settings = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (HWND w : program.Windows(nullptr)) {
                wchar_t className[64] = {};
                ::GetClassNameW(w, className, 64);
                // Found by elimination: a visible window of the program that is neither the main
                // window nor a popup menu.
                if (w != window && ::IsWindowVisible(w) && std::wstring(className) != MenuWindowClass) settings = w;
            }
            return settings != nullptr;
        },
        10s));
    const AccPtr settingsClient = FromWindow(settings);
    ASSERT_TRUE(settingsClient);
    const struct {
        const wchar_t* name;
        LONG role;
    } expected[] = {
        {L"Sample rate", ROLE_SYSTEM_COMBOBOX},     {L"ASIO buffer size", ROLE_SYSTEM_COMBOBOX},
        {L"Input format", ROLE_SYSTEM_COMBOBOX},    {L"Output format", ROLE_SYSTEM_COMBOBOX},
        {L"Safe mode", ROLE_SYSTEM_CHECKBUTTON},    {L"Close", ROLE_SYSTEM_PUSHBUTTON},
    };
    std::vector<Found> tree;
    // The window can be visible before its values are filled in, so the walk is repeated until
    // some control has one. The last walk is the tree checked below.
    ASSERT_TRUE(WaitUntil(
        [&] {
            tree = Walk(settingsClient);
            return std::any_of(tree.begin(), tree.end(), [](const Found& f) { return !f.info.value.empty(); });
        },
        5s));
    for (const auto& control : expected) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(control.name)));
        const auto found = std::find_if(tree.begin(), tree.end(), [&](const Found& f) {
            return f.info.name == control.name && f.info.role == control.role;
        });
        ASSERT_NE(found, tree.end());
        // Only the combos must have a value; the check box and the button are checked by name and
        // role alone.
        if (control.role == ROLE_SYSTEM_COMBOBOX) {
            EXPECT_FALSE(found->info.value.empty()) << "a combo reads its choice";
        }
    }
    const auto sampleRate = std::find_if(tree.begin(), tree.end(), [](const Found& f) { return f.info.name == L"Sample rate"; });
    ASSERT_NE(sampleRate, tree.end());
    EXPECT_EQ(sampleRate->info.value, L"48000 Hz");

    const AccPtr close = FindNamed(settingsClient, L"Close", ROLE_SYSTEM_PUSHBUTTON);
    ASSERT_TRUE(close);
    EXPECT_EQ(Describe(close).shortcut, L"") << "Escape ends the whole program, so it is no shortcut of Close";
    ASSERT_EQ(DoDefaultAction(close), S_OK);
    // The action may return before the window is gone, so its end is awaited.
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(settings); }, 5s)) << "the close button's default action closes it";
}


TEST_F(AccessibleProgram, TypingAChannelNameRenamesItsMeter)
{
    const AccPtr box = Named(L"Name of input 2", ROLE_SYSTEM_TEXT);
    ASSERT_TRUE(box);
    // Reads the meter once before the renaming, so that its object has been asked for when the
    // name changes.
    ASSERT_TRUE(Named(L"Input 2 level", ROLE_SYSTEM_INDICATOR)) << "a client that has met the meter";
    ::SetForegroundWindow(window);
    const POINT centre = Centre(Describe(box).location);
    ASSERT_TRUE(::SetCursorPos(centre.x, centre.y));
    INPUT click[2] = {};
    // The click carries no position of its own and lands where the pointer is, so SetCursorPos has
    // to come first.
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(::SendInput(2, click, sizeof(INPUT)), 2u);
    // The keys below go to the focused control, so typing before the click has taken effect could
    // send them elsewhere.
    ASSERT_TRUE(WaitUntil([&] { return Has(Describe(box).state, STATE_SYSTEM_FOCUSED); }, 5s)) << "the box has the focus";
    events->Clear();

    // Selects the placeholder and types over it.
    std::vector<INPUT> keys;
    // With a character, vk must be 0 and the text is sent as Unicode, whatever the keyboard
    // layout. With ch 0, vk is an ordinary key, as Ctrl+A needs.
    auto key = [&](WORD vk, wchar_t ch, bool up) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = ch;
        in.ki.dwFlags = (ch != 0 ? KEYEVENTF_UNICODE : 0) | (up ? KEYEVENTF_KEYUP : 0);
        keys.push_back(in);
    };
    key(VK_CONTROL, 0, false);
    key('A', 0, false);
    key('A', 0, true);
    // Ctrl must be up again before the letters, or they would be typed with it held down.
    key(VK_CONTROL, 0, true);
    for (wchar_t ch : std::wstring(L"Vox")) {
        key(0, ch, false);
        key(0, ch, true);
    }
    // One batch keeps other input from getting in between: 4 events for Ctrl+A and 2 for each
    // letter of Vox, 10 in all.
    ASSERT_EQ(::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());

    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const WinEvent& e : events->Events()) {
                // The full name is compared, so an announcement made after only part of the word
                // does not count.
                if (e.event == EVENT_OBJECT_NAMECHANGE && Describe(EventLog::ObjectOf(e)).name == L"Input 2 level, Vox") {
                    return true;
                }
            }
            return false;
        },
        5s))
        << "the meter's new name is announced";
    EXPECT_TRUE(events->Await(
        [&](const WinEvent& e) {
            // Here the text arrives as the value of an object, while the meter above shows it in
            // its name.
            return e.event == EVENT_OBJECT_VALUECHANGE && Describe(EventLog::ObjectOf(e)).value == L"Vox";
        },
        5s))
        << "the box's new text is announced as its value";
}

TEST_F(AccessibleProgram, RestingThePointerOnTheMinimizeButtonShowsItsTooltip)
{
    constexpr wchar_t ToolTipClass[] = L"tooltips_class32";
    auto shownToolTip = [&] {
        for (HWND w : program.Windows(ToolTipClass)) {
            if (::IsWindowVisible(w)) return true;
        }
        return false;
    };
    // With no tooltip window at the start, one that is visible later must have come from the
    // pointer.
    ASSERT_TRUE(program.Windows(ToolTipClass).empty()) << "the tooltip window is made when one is first needed";
    const AccPtr minimize = Named(L"Minimize", ROLE_SYSTEM_PUSHBUTTON);
    ASSERT_TRUE(minimize);
    // The next test on this desktop opens a panel at the same place: a pointer
    // left resting on its button would show it a tooltip over its pictures.
    struct PointerParkedAfter {
        // A destructor, because a failing ASSERT returns from the test early and the pointer must
        // be moved away then too.
        ~PointerParkedAfter() { ::SetCursorPos(0, 0); }
    } parked;
    ::SetForegroundWindow(window);
    const POINT centre = Centre(Describe(minimize).location);
    // Stops one pixel short, so that the relative move below is real mouse movement that ends on
    // the button.
    ASSERT_TRUE(::SetCursorPos(centre.x - 1, centre.y));
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = 1;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    ASSERT_EQ(::SendInput(1, &move, sizeof(INPUT)), 1u);
    // A tooltip appears only after the pointer has rested for a while, so the test sends nothing
    // more and polls.
    EXPECT_TRUE(WaitUntil(shownToolTip, 10s)) << "the pointer resting on the button shows its tooltip";
}
