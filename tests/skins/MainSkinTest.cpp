// The main window's skins as the program finds them beside the executable,
// read once from the res_s\ folder and once from res_s.zip and built in a
// real window: every control the window looks up, with its class and the
// attributes its name implies; the reduced skin without the device view; the
// window's size and caption; images that exist and state their sizes; routing
// rows that take a drop; the interface texts of both languages fitting their
// controls and drawn with faces that have their glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/controls/ControlHost.h"
#include "tests/skins/SkinLocation.h"
#include "tests/skins/SkinSamples.h"
#include "toolkit/base/CSkinResources.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/CImageDescription.h"
#include "toolkit/render/CMemoryDC.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"

namespace {

using skins::Source;

// Turns a pattern and a number into a control name: L"NB%d" with 10 gives "NB10". The pattern goes
// to swprintf as the format, so it must hold exactly one %d, and the finished name must fit in 63
// characters plus the terminator.
std::wstring Numbered(const wchar_t* pattern, int n)
{
    wchar_t name[64] = {};
    swprintf(name, 64, pattern, n);
    return name;
}

// className is compared character for character with what GetClass() returns, so it is written as
// the control reports it, "ButtonUI" and not "CButtonUI".
struct Expected {
    std::wstring name;
    std::wstring className;
};

// Every control of the full skin that the main window looks up, with the
// class it needs. Title-bar buttons are plain buttons: the caption area
// takes clicks only on those.
std::vector<Expected> FullSkinControls()
{
    // The reduced skin's test walks this list too and keeps the ButtonUI and MenuButtonUI entries,
    // so a button or menu added here is demanded of both skins.
    std::vector<Expected> controls;
    for (const wchar_t* name : {L"maxbtn", L"restorebtn", L"closebtn", L"minbtn", L"settingbtn"})
        controls.push_back({name, L"ButtonUI"});
    for (const wchar_t* name : {L"FileMenu", L"ViewMenu", L"SettingMenu", L"AboutMenu"})
        controls.push_back({name, L"MenuButtonUI"});
    for (const wchar_t* name : {L"stackbtn", L"matrixbtn", L"DI48V1", L"DIMute1", L"DOMute12", L"DOMute34",
                                L"DOAdd4dBu12", L"stereo1_0", L"stereo1_1", L"stereo2_0", L"stereo2_1", L"stereo2_2"})
        controls.push_back({name, L"OptionUI"});
    for (const wchar_t* name : {L"Middle1", L"Middle2"}) controls.push_back({name, L"ContainerUI"});
    for (const wchar_t* name : {L"mixer1", L"mixer2"}) controls.push_back({name, L"MixerMatrixUI"});
    for (const wchar_t* name : {L"volumeCtrlDO1", L"volumeCtrlDO2", L"volumeCtrlMI1"})
        controls.push_back({name, L"VolumeCtrlEXUI"});
    for (const wchar_t* name : {L"Mic1", L"labelModel", L"labelSerialno", L"labelSamplerate", L"labelBuffersz",
                                L"LabelDI", L"LabelAP", L"LabelHO", L"LabelVI"})
        controls.push_back({name, L"LabelUI"});
    // Channel names count from 0, whereas the meters, end points and routing rows below count from
    // 1.
    for (int n = 0; n < 20; ++n) controls.push_back({Numbered(L"ChannelName%d", n), L"EditUI"});
    // The counts add up to 4 + 6 + 4 + 6 = 20, one meter for each ChannelName box. MeterOfName
    // depends on the same split, so a change here has to be made there as well.
    const std::pair<const wchar_t*, int> meters[] = {
        {L"levelmeterDI%d", 4}, {L"levelmeterSO%d", 6}, {L"levelmeterDO%d", 4}, {L"levelmeterVI%d", 6}};
    for (const auto& [pattern, count] : meters)
        for (int n = 1; n <= count; ++n) controls.push_back({Numbered(pattern, n), L"LevelMeterUI"});
    for (int n = 1; n <= 4; ++n) controls.push_back({Numbered(L"BoxDI%d", n), L"EndPointUI"});
    for (int n = 1; n <= 6; ++n) controls.push_back({Numbered(L"BoxSO%d", n), L"EndPointUI"});
    for (int n = 1; n <= 10; ++n) controls.push_back({Numbered(L"NB%d", n), L"NodeBoxUI"});
    return controls;
}

// Climbs the parent chain, and a control counts as inside itself. A null control gives false, so a
// failed lookup passed straight in shows up as a failed expectation and is not dereferenced.
bool IsInside(CControlUI* control, CControlUI* ancestor)
{
    for (CControlUI* c = control; c != nullptr; c = c->GetParent())
        if (c == ancestor) return true;
    return false;
}

// A memory DC for measuring text and looking up glyphs in the skin's fonts.
class MeasuringDC {
public:
    MeasuringDC() : m_bitmap(CreateDib32(1, 1, &m_bits)), m_dc(nullptr, m_bitmap.Get()) {}
    HDC Get() const { return m_dc.Get(); }

private:
    // The order of these members matters. m_bits has to be initialised before CreateDib32 writes
    // through its address, or its nullptr initialiser would wipe the result, and the bitmap must
    // exist before the DC that receives it. One pixel is enough because nothing is drawn, only
    // measured.
    DWORD* m_bits = nullptr;
    CGdiObject<HBITMAP> m_bitmap;
    CMemoryDC m_dc;
};

// Runs each test once per Source. SetUp only chooses where skins are read from; the test itself
// calls Open, because the skin differs between tests and some open two in turn. GoogleTest calls
// TearDown even after a failed SetUp, so the zip is let go in that case too.
class MainSkinTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override { ASSERT_TRUE(skins::UseSkinsBesideExecutable(GetParam())) << "res_s.zip beside the tests"; }
    void TearDown() override { skins::ForgetSkinZip(); }

    // The skin in a new window of the skin's own size, laid out; the window
    // of an earlier call is closed first.
    void Open(const wchar_t* skin)
    {
        // Without this reset the new host would be constructed while the old one still existed,
        // since an assignment destroys the old object last.
        window.reset();
        window = std::make_unique<ControlHost>();
        ASSERT_TRUE(window->Open(skin, 1280, 720)) << "building " << std::string(skin, skin + wcslen(skin));
        // The 1280 by 720 given to Open is only a starting size. The skin's own size replaces it
        // here, and the explicit layout that follows gives the controls the rectangles the tests
        // read through GetPos, with no need to wait for a paint.
        const SIZE size = window->Manager().GetInitSize();
        ::SetWindowPos(window->GetHWND(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        window->Manager().UpdateLayout();
    }
    ControlHost& host() { return *window; }

    // Only the shown view is laid out.
    void ShowView(bool matrix)
    {
        skins::ShowView(host().Manager(), matrix);
        // Positions read before this call would not be those of the newly shown view, so tests
        // switch views first and call GetPos afterwards.
        host().Manager().UpdateLayout();
    }

    // Keeps the file as raw bytes, one char each, which suits a search for ASCII patterns. The
    // read is checked with EXPECT because an ASSERT macro cannot be used in a function that
    // returns a value.
    std::string SkinText(const wchar_t* skin)
    {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(CSkinResources::ReadSkinFile(skin, bytes));
        return std::string(bytes.begin(), bytes.end());
    }

    std::unique_ptr<ControlHost> window;
};

TEST_P(MainSkinTest, FullSkinHasEveryControlTheMainWindowLooksUpWithItsClass)
{
    Open(L"UI.xml");
    for (const Expected& expected : FullSkinControls()) {
        CControlUI* control = host().Manager().FindControl(expected.name.c_str());
        std::string name(expected.name.begin(), expected.name.end());
        // A missing control ends the test because the next line dereferences it, while a wrong
        // class is only recorded, so one run lists all the wrong classes up to the first missing
        // name.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_STREQ(control->GetClass(), expected.className.c_str()) << name;
    }
}

TEST_P(MainSkinTest, EndPointsAndRowsCarryTheChannelsTheirNamesSayInsideTheRoutingView)
{
    Open(L"UI.xml");
    CControlUI* routing = host().Manager().FindControl(L"Middle2");
    ASSERT_NE(routing, nullptr);
    // The position in this array is the group number less one. BoxSO3 is thus expected to carry
    // group 2, channel 2 and the text "3": names and texts count from 1, channels from 0.
    const std::pair<const wchar_t*, int> sources[] = {{L"BoxDI%d", 4}, {L"BoxSO%d", 6}};
    for (int group = 1; group <= 2; ++group) {
        for (int n = 1; n <= sources[group - 1].second; ++n) {
            const std::wstring name = Numbered(sources[group - 1].first, n);
            auto* source = host().Find<CEndPointUI>(name.c_str());
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(source->GetGroup(), group) << n;
            EXPECT_EQ(source->GetChannel(), n - 1) << n;
            // The text of a dragged end point becomes the text of its node.
            EXPECT_EQ(std::wstring(source->GetText().Str()), std::to_wstring(n));
            EXPECT_TRUE(IsInside(source, routing)) << n;
        }
    }
    // The ten rows number their channels straight through, with NB1 at channel 0 and NB10 at
    // channel 9.
    for (int n = 1; n <= 10; ++n) {
        auto* row = host().Find<CNodeBoxUI>(Numbered(L"NB%d", n).c_str());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetChannel(), n - 1) << n;
        EXPECT_TRUE(IsInside(row, routing)) << n;
    }
    for (const wchar_t* name : {L"stereo1_0", L"stereo1_1", L"stereo2_0", L"stereo2_1", L"stereo2_2"})
        EXPECT_TRUE(IsInside(host().Manager().FindControl(name), routing));
}

TEST_P(MainSkinTest, MixersHaveAColumnPerSourceAndARowPerDestinationInTheMatrixView)
{
    Open(L"UI.xml");
    // The mixers lie in Middle1, which is laid out only while it is shown, so their rectangles
    // mean nothing until this call.
    ShowView(true);
    CControlUI* matrixView = host().Manager().FindControl(L"Middle1");
    ASSERT_NE(matrixView, nullptr);
    // The column counts equal the numbers of BoxDI and BoxSO end points, 4 and 6, and the 10 rows
    // expected of both mixers match NB1 to NB10.
    const struct {
        const wchar_t* name;
        unsigned columns;
    } mixers[] = {{L"mixer1", 4}, {L"mixer2", 6}};
    for (const auto& expected : mixers) {
        auto* mixer = host().Find<CMixerMatrixUI>(expected.name);
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ(mixer->GetXCount(), expected.columns);
        EXPECT_EQ(mixer->GetYCount(), 10u);
        EXPECT_TRUE(IsInside(mixer, matrixView));
        // Whole cells, so the drawn grid, the background tiles and the hit
        // testing agree.
        const RECT& rc = mixer->GetPos();
        // An empty rectangle would pass the remainder checks below, as 0 % 4 is 0, so the width
        // has to be proved positive first.
        ASSERT_GT(rc.right - rc.left, 0);
        EXPECT_EQ((rc.right - rc.left) % expected.columns, 0);
        EXPECT_EQ((rc.bottom - rc.top) % 10, 0);
    }
}

// The meter of channel-name box n, in the order inputs, playback, outputs,
// virtual recording.
std::wstring MeterOfName(int n)
{
    // Each offset brings the first name of a group to 1: n = 4 gives levelmeterSO1, n = 10 gives
    // levelmeterDO1 and n = 14 gives levelmeterVI1. The last name, n = 19, gives levelmeterVI6.
    // Callers keep n within 0 to 19.
    if (n < 4) return Numbered(L"levelmeterDI%d", n + 1);
    if (n < 10) return Numbered(L"levelmeterSO%d", n - 3);
    if (n < 14) return Numbered(L"levelmeterDO%d", n - 9);
    return Numbered(L"levelmeterVI%d", n - 13);
}

// Integer division drops the half pixel of an odd sum, so two rectangles with the same true centre
// can differ by one here. The row comparisons allow for that with a tolerance of 1.
LONG MiddleOf(const RECT& rc) { return (rc.top + rc.bottom) / 2; }

TEST_P(MainSkinTest, EachChannelNameSitsInTheRowOfItsMeter)
{
    Open(L"UI.xml");
    for (int n = 0; n < 20; ++n) {
        CControlUI* name = host().Manager().FindControl(Numbered(L"ChannelName%d", n).c_str());
        CControlUI* meter = host().Manager().FindControl(MeterOfName(n).c_str());
        ASSERT_NE(name, nullptr);
        ASSERT_NE(meter, nullptr);
        const RECT rn = name->GetPos();
        const RECT rm = meter->GetPos();
        // The middle of the meter must lie strictly between the top and bottom of the name box. A
        // box from 100 to 120 accepts a middle of 110 but not one of 120, so touching the
        // neighbouring row is not enough.
        EXPECT_LT(rn.top, MiddleOf(rm)) << n;
        EXPECT_GT(rn.bottom, MiddleOf(rm)) << n;
        // Beside each other, not on top of each other.
        EXPECT_TRUE(rn.right <= rm.left || rm.right <= rn.left) << n;
    }
}

TEST_P(MainSkinTest, RowsOfBothViewsLineUpWithTheDestinationMeters)
{
    Open(L"UI.xml");
    auto* mixer1 = host().Find<CMixerMatrixUI>(L"mixer1");
    auto* mixer2 = host().Find<CMixerMatrixUI>(L"mixer2");
    ASSERT_NE(mixer1, nullptr);
    ASSERT_NE(mixer2, nullptr);
    for (int row = 0; row < 10; ++row) {
        // Names 10 to 19 are the outputs and the virtual recording channels, which makes NB1 the
        // partner of levelmeterDO1, NB5 of levelmeterVI1 and NB10 of levelmeterVI6.
        CControlUI* meter = host().Manager().FindControl(MeterOfName(10 + row).c_str());
        CControlUI* box = host().Manager().FindControl(Numbered(L"NB%d", row + 1).c_str());
        ASSERT_NE(meter, nullptr);
        ASSERT_NE(box, nullptr);
        // Taken once per row and used for both views, so the routing rows and the mixer rows are
        // held to the same line.
        const LONG middle = MiddleOf(meter->GetPos());
        // The box is measured after this switch and the mixers after the next one, because each
        // lies in the view that is being shown at that moment.
        ShowView(false);
        EXPECT_NEAR(MiddleOf(box->GetPos()), middle, 1) << "NB" << row + 1;
        ShowView(true);
        for (CMixerMatrixUI* mixer : {mixer1, mixer2}) {
            const RECT rc = mixer->GetPos();
            // The count is cast because dividing a LONG by an unsigned value would be done
            // unsigned. With a mixer from 100 to 400 a cell is 30 high, and row 2 has its middle
            // at 100 + 60 + 15 = 175.
            const LONG cell = (rc.bottom - rc.top) / static_cast<LONG>(mixer->GetYCount());
            EXPECT_NEAR(rc.top + cell * row + cell / 2, middle, 1) << "row " << row;
        }
    }
}

TEST_P(MainSkinTest, KnobRangesAreThoseOfTheDeviceCodes)
{
    Open(L"UI.xml");
    const std::pair<const wchar_t*, unsigned> knobs[] = {
        {L"volumeCtrlDO1", 228}, {L"volumeCtrlDO2", 228}, {L"volumeCtrlMI1", 18}};
    // The maximum must match exactly, while the level the skin starts with only has to lie within
    // it: a level of 18 is fine for volumeCtrlMI1, 19 is not.
    for (const auto& [name, max] : knobs) {
        auto* knob = host().Find<CVolumeCtrlEXUI>(name);
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->GetMax(), max);
        EXPECT_LE(knob->GetLevel(), max);
    }
}

TEST_P(MainSkinTest, ReducedSkinLacksTheDeviceViewAndKeepsTheTitleBarAndMenus)
{
    Open(L"UI_None.xml");
    // These two names stand for the device view; finding either one would mean the reduced skin
    // still contains part of it.
    EXPECT_EQ(host().Manager().FindControl(L"stackbtn"), nullptr);
    EXPECT_EQ(host().Manager().FindControl(L"DI48V1"), nullptr);
    for (const Expected& expected : FullSkinControls()) {
        // Skips the device controls of the shared list, leaving the title-bar buttons and the
        // menus, which have to be of the same class in both skins.
        if (expected.className != L"ButtonUI" && expected.className != L"MenuButtonUI") continue;
        CControlUI* control = host().Manager().FindControl(expected.name.c_str());
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->GetClass(), expected.className.c_str());
    }
}

TEST_P(MainSkinTest, WindowFitsA1280By720ScreenAndDragsByACaptionThatHoldsOnlyPlainButtons)
{
    for (const wchar_t* skin : {L"UI.xml", L"UI_None.xml"}) {
        Open(skin);
        const SIZE size = host().Manager().GetInitSize();
        EXPECT_GT(size.cx, 0);
        EXPECT_GT(size.cy, 0);
        EXPECT_LE(size.cx, 1280);
        EXPECT_LE(size.cy, 720);
        // The caption is not used as a plain rectangle: its right value is a margin from the
        // window's right edge. For a window 1200 wide with a right value of 10, the scan below
        // stops before x = 1190.
        const RECT caption = host().Manager().GetCaptionRect();
        EXPECT_GE(caption.bottom, 24);
        // The window's hit test makes everything in the caption drag the
        // window except plain buttons, so nothing else there may expect a click.
        for (LONG y = caption.top; y < caption.bottom; y += 3) {
            // Stepping by 3 in both directions keeps the scan short and still hits any visible
            // control area that is at least 3 pixels wide and high.
            for (LONG x = caption.left; x < size.cx - caption.right; x += 3) {
                CControlUI* control = host().Manager().FindControl(POINT{x, y});
                if (control == nullptr) continue;
                const std::wstring cls = control->GetClass();
                // The names are compared whole, so an OptionUI or a MenuButtonUI fails here even
                // though it is a kind of button. The labels, plain controls and containers are
                // allowed because a press on them may start a drag.
                EXPECT_TRUE(cls == L"ButtonUI" || cls == L"LabelUI" || cls == L"ControlUI" ||
                            cls == L"ContainerUI" || cls == L"HorizontalLayoutUI" || cls == L"VerticalLayoutUI")
                    << std::string(cls.begin(), cls.end()) << " in the caption at " << x << "," << y;
            }
        }
    }
}

TEST_P(MainSkinTest, EveryImageTheSkinsNameIsThereAndMetersStateTheirImageSize)
{
    // Searches the skin's text and not its built controls, so images named in the lists of Default
    // elements are found as well as those set on a control directly.
    const std::regex file("file='([^']+)'");
    for (const wchar_t* skin : {L"UI.xml", L"UI_None.xml"}) {
        const std::string text = SkinText(skin);
        int images = 0;
        // The iterator refers into text and does not copy it, which is why the text is held in a
        // named local for the whole loop.
        for (std::sregex_iterator it(text.begin(), text.end(), file), end; it != end; ++it, ++images) {
            const std::string name = (*it)[1];
            std::vector<unsigned char> bytes;
            CImageData image;
            EXPECT_TRUE(CSkinResources::ReadSkinFile(std::wstring(name.begin(), name.end()).c_str(), bytes) &&
                        DecodeImage(bytes.data(), bytes.size(), 0, &image))
                << name;
        }
        // Should the pattern stop matching the way skins are written, the loop above would pass
        // without checking anything; this line makes that a failure.
        EXPECT_GT(images, 0);
    }

    Open(L"UI.xml");
    const wchar_t* const patterns[] = {L"levelmeterDI%d", L"levelmeterSO%d", L"levelmeterDO%d", L"levelmeterVI%d"};
    for (const wchar_t* pattern : patterns) {
        // Stops at 4 because two of the four groups, DI and DO, have no more meters than that.
        for (int n = 1; n <= 4; ++n) {
            auto* meter = host().Find<CLevelMeterUI>(Numbered(pattern, n).c_str());
            ASSERT_NE(meter, nullptr);
            TImageDescription fore;
            // Takes the file name out of the whole image description, so the size the meter states
            // can be compared with that of the decoded picture. The test of the meters' bars
            // relies on these stated sizes being true.
            ASSERT_TRUE(ParseImageDescription(meter->GetForeImage(), &fore));
            std::vector<unsigned char> bytes;
            CImageData image;
            ASSERT_TRUE(CSkinResources::ReadSkinFile(fore.file.c_str(), bytes) &&
                        DecodeImage(bytes.data(), bytes.size(), 0, &image));
            EXPECT_EQ(meter->GetForeImageWidth(), image.Get().width);
            EXPECT_EQ(meter->GetForeImageHeight(), image.Get().height);
        }
    }
}

TEST_P(MainSkinTest, RoutingRowsTakeADropAnywhereOnTheirEmptyPart)
{
    Open(L"UI.xml");
    ShowView(false);
    for (int n = 1; n <= 10; ++n) {
        CControlUI* row = host().Manager().FindControl(Numbered(L"NB%d", n).c_str());
        ASSERT_NE(row, nullptr);
        const RECT rc = row->GetPos();
        const LONG y = (rc.top + rc.bottom) / 2;
        // Probes 6 pixels inside each end and in the middle: a row from 100 to 400 is tried at
        // 106, 250 and 394. The point lookup has to return the row itself, so a child control
        // covering one of these points fails the test.
        for (LONG x : {rc.left + 6, (rc.left + rc.right) / 2, rc.right - 6})
            EXPECT_EQ(host().Manager().FindControl(POINT{x, y}), row) << "NB" << n << " at " << x;
    }
}

// Every label whose text the skin names by id.
CControlUI* CALLBACK CollectTextIdLabel(CControlUI* control, LPVOID data)
{
    // Results are gathered in the vector passed as data, which must be a std::vector<CLabelUI*>;
    // the return value is always null so that no single control is handed back as the match.
    // Controls with a text id that do not offer the Label interface are passed over.
    if (!control->GetTextIds().Get(UITextRole::Text).IsEmpty()) {
        if (auto* label = static_cast<CLabelUI*>(control->GetInterface(L"Label")))
            static_cast<std::vector<CLabelUI*>*>(data)->push_back(label);
    }
    return nullptr;
}

TEST_P(MainSkinTest, TheTextsTheSkinNamesByIdFitTheirLabelsInBothLanguagesAndHaveChineseGlyphs)
{
    Open(L"UI.xml");
    MeasuringDC dc;
    ASSERT_NE(dc.Get(), nullptr);
    std::vector<CLabelUI*> labels;
    host().Manager().GetRoot()->FindControl(CollectTextIdLabel, &labels, UIFIND_ALL);
    // Guards the loops below, which would pass without a check if the collection came back empty.
    ASSERT_GT(labels.size(), 15u);
    for (skins::Language language : {skins::Language::English, skins::Language::Chinese}) {
        skins::ApplyTexts(host().Manager(), language);
        // As the window does before it paints: labels as wide as their text follow it.
        host().Manager().UpdateLayout();
        for (CLabelUI* label : labels) {
            const std::wstring shown = label->GetText().Str();
            const std::string name = testing::PrintToString(shown);
            const RECT pos = label->GetPos();
            const RECT pad = label->GetTextPadding();
            // What is left for the text once the label's padding is taken off. A label 100 wide
            // with a padding of 5 on both sides has room for 90.
            const LONG width = pos.right - pos.left - pad.left - pad.right;
            const LONG height = pos.bottom - pos.top - pad.top - pad.bottom;
            CDcSelection font(dc.Get(), host().Manager().GetFont(label->GetFont()));
            // The width goes in as the wrapping limit for DT_WORDBREAK, and the size needed comes
            // out. A single line too long for its label returns a larger right value, for example
            // 120 against 100, and wrapped text that needs more lines returns a larger bottom.
            RECT need = {0, 0, width, 0};
            ::DrawTextW(dc.Get(), shown.c_str(), -1, &need,
                        DT_CALCRECT | DT_NOPREFIX | (label->GetTextStyle() & (DT_WORDBREAK | DT_SINGLELINE)));
            EXPECT_LE(need.right, width) << name << " is " << need.right << " wide";
            EXPECT_LE(need.bottom, height) << name << " is " << need.bottom << " high";
            if (language != skins::Language::Chinese) continue;
            // With GGI_MARK_NONEXISTING_GLYPHS the call writes 0xFFFF for each character the
            // selected font lacks. Here every character of the Chinese text is checked, Latin
            // letters and digits included.
            std::vector<WORD> glyphs(shown.size());
            ASSERT_NE(::GetGlyphIndicesW(dc.Get(), shown.c_str(), static_cast<int>(shown.size()), glyphs.data(),
                                         GGI_MARK_NONEXISTING_GLYPHS),
                      GDI_ERROR);
            for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_NE(glyphs[i], 0xFFFF) << name << " character " << i;
        }
    }
}

TEST_P(MainSkinTest, InterfaceTextsOfBothLanguagesFitTheirControls)
{
    Open(L"UI.xml");
    MeasuringDC dc;
    ASSERT_NE(dc.Get(), nullptr);
    for (skins::Language language : {skins::Language::English, skins::Language::Chinese}) {
        skins::ApplyTexts(host().Manager(), language);
        std::vector<skins::InterfaceText> texts = skins::InterfaceTexts();
        // Extends a local copy, leaving the shared table as it is. The begin and end come from two
        // separate calls, which form a valid range only because WidestValueTexts hands out a
        // reference to one and the same vector.
        texts.insert(texts.end(), skins::WidestValueTexts().begin(), skins::WidestValueTexts().end());
        for (const skins::InterfaceText& text : texts) {
            if (text.tooltip) continue;
            // The cast is not checked at run time, so a control listed without the tooltip flag
            // must derive from CLabelUI. A name that is not found stays null through the cast and
            // is caught by the next line.
            auto* label = static_cast<CLabelUI*>(host().Manager().FindControl(text.control.c_str()));
            ASSERT_NE(label, nullptr);
            const RECT pos = label->GetPos();
            const RECT pad = label->GetTextPadding();
            const LONG width = pos.right - pos.left - pad.left - pad.right;
            const LONG height = pos.bottom - pos.top - pad.top - pad.bottom;
            CDcSelection font(dc.Get(), host().Manager().GetFont(label->GetFont()));
            // Measures the text from the table and not the one the label holds, so the widest
            // values are tried without having to be shown.
            const std::wstring& shown = skins::TextOf(text, language);
            RECT need = {0, 0, width, 0};
            ::DrawTextW(dc.Get(), shown.c_str(), -1, &need,
                        DT_CALCRECT | DT_NOPREFIX | (label->GetTextStyle() & (DT_WORDBREAK | DT_SINGLELINE)));
            const std::string name(text.control.begin(), text.control.end());
            EXPECT_LE(need.right, width) << name << " is " << need.right << " wide";
            EXPECT_LE(need.bottom, height) << name << " is " << need.bottom << " high";
        }
    }
}

TEST_P(MainSkinTest, EveryMeterHasItsClipIndicatorAndRoomForItsWidestPeakBesideAnUnstretchedBar)
{
    Open(L"UI.xml");
    MeasuringDC dc;
    ASSERT_NE(dc.Get(), nullptr);
    for (int n = 0; n < 20; ++n) {
        auto* meter = host().Find<CLevelMeterUI>(MeterOfName(n).c_str());
        ASSERT_NE(meter, nullptr);
        const std::string name = std::to_string(n);
        const RECT bar = meter->GetBarRect();
        const RECT clip = meter->GetClipRect();
        const RECT text = meter->GetPeakTextRect();
        EXPECT_FALSE(::IsRectEmpty(&clip)) << name;
        EXPECT_FALSE(::IsRectEmpty(&text)) << name << ": the peak is shown, not only a tooltip";
        // Each tick then repaints only the band that changed.
        EXPECT_EQ(bar.right - bar.left, meter->GetForeImageWidth()) << name;
        EXPECT_EQ(bar.bottom - bar.top, meter->GetForeImageHeight()) << name;
        EXPECT_EQ(clip.top, bar.top) << name << ": the indicator in line with the bar";
        EXPECT_EQ(clip.bottom, bar.bottom) << name;
        CDcSelection font(dc.Get(), host().Manager().GetFont(meter->GetFont()));
        RECT need = {0, 0, 0, 0};
        ::DrawTextW(dc.Get(), L"-60.0", -1, &need, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_LE(need.right, text.right - text.left) << name;
        EXPECT_LE(need.bottom, text.bottom - text.top) << name;
    }
    // The cards' clear controls, whose text fits too.
    for (const wchar_t* clear : {L"clearClip1", L"clearClip2"}) {
        // The button's font and text are reached through its label base class, hence the cast to
        // CLabelUI.
        auto* button = static_cast<CLabelUI*>(host().Manager().FindControl(clear));
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->GetClass(), L"ButtonUI");
        CDcSelection font(dc.Get(), host().Manager().GetFont(button->GetFont()));
        RECT need = {0, 0, 0, 0};
        ::DrawTextW(dc.Get(), button->GetText().GetData(), -1, &need, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        const RECT pos = button->GetPos();
        EXPECT_LE(need.right, pos.right - pos.left);
    }
}

TEST_P(MainSkinTest, TextsThatMayBeChineseAreDrawnWithAFaceThatHasChineseGlyphs)
{
    Open(L"UI.xml");
    MeasuringDC dc;
    ASSERT_NE(dc.Get(), nullptr);
    skins::ApplyTexts(host().Manager(), skins::Language::Chinese);
    std::vector<std::pair<std::wstring, std::wstring>> shown;  // control, text
    // Walks both tables through their addresses so that neither is copied.
    for (const auto* table : {&skins::InterfaceTexts(), &skins::WidestValueTexts()})
        for (const skins::InterfaceText& text : *table)
            if (!text.tooltip) shown.push_back({text.control, text.chinese});
    // Channel names are the user's, in any language.
    for (int n = 0; n < 20; ++n) shown.push_back({Numbered(L"ChannelName%d", n), L"人声话筒"});
    for (const auto& [control, text] : shown) {
        // The list holds the ChannelName edit boxes as well, so this cast relies on the EditUI
        // class also deriving from CLabelUI.
        auto* label = static_cast<CLabelUI*>(host().Manager().FindControl(control.c_str()));
        ASSERT_NE(label, nullptr);
        CDcSelection font(dc.Get(), host().Manager().GetFont(label->GetFont()));
        std::vector<WORD> glyphs(text.size());
        ASSERT_NE(::GetGlyphIndicesW(dc.Get(), text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                     GGI_MARK_NONEXISTING_GLYPHS),
                  GDI_ERROR);
        for (size_t i = 0; i < text.size(); ++i) {
            // Leaves out Latin letters, digits and common signs, which come before the East Asian
            // ranges: "A" at 0x41 is skipped and "人" at 0x4EBA is checked.
            if (text[i] < 0x2E80) continue;
            EXPECT_NE(glyphs[i], 0xFFFF) << std::string(control.begin(), control.end()) << " character " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FromFolderAndZip, MainSkinTest, ::testing::Values(Source::Folder, Source::Zip),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             // GoogleTest puts this after the test's name, so it must be unique
                             // and may hold only letters, digits and underscores.
                             return info.param == Source::Folder ? "Folder" : "Zip";
                         });

}  // namespace
