// The main window's dispatch tables: which notification reaches which handler
// under which gate, and what the buttons do.
#include <gtest/gtest.h>

#include "ui/main/NotificationRoute.h"

namespace {

// Checks the two lookups that turn a notification type into a handler and a button name into an
// action. They work on text, and for notifications also on a pair of gates, so no window or device
// is needed. The first gate stands for the running refresh and the second is closed in the matrix
// view. Closing the first drops mixer changes, closing the second drops the three drag types, and
// None is the answer for whatever has nothing to do.
struct RouteCase {
    const wchar_t* type;
    NotificationHandler expected;
};

// With both gates open, a result of None comes from the type itself and not from a gate.
constexpr DispatchGates Open{true, true};

TEST(NotificationRoute, EveryTypeOfTheTableReachesItsHandlerWhenTheGatesAreOpen)
{
    // Only the spelling "draging" with one g is dispatched, while "dragging" gives None.
    // Correcting the spelling on one side alone would silently stop the drags. Timer, itemselect
    // and return are known words that still lead nowhere, and an empty or null type has to be
    // accepted too.
    const RouteCase cases[] = {
        {L"windowinit", NotificationHandler::WindowInit},
        {L"click", NotificationHandler::Click},
        {L"timer", NotificationHandler::None},
        {L"mixerchanged", NotificationHandler::MixerChanged},
        {L"highlight", NotificationHandler::MixerHighlight},
        {L"itemselect", NotificationHandler::None},
        {L"selectchanged", NotificationHandler::HardwareOption},
        {L"textchanged", NotificationHandler::ChannelNameEdited},
        {L"return", NotificationHandler::None},
        {L"dragbegin", NotificationHandler::DragBegin},
        {L"draging", NotificationHandler::Dragging},
        {L"dragend", NotificationHandler::DragEnd},
        {L"removenode", NotificationHandler::RemoveNode},
        {L"dragging", NotificationHandler::None},
        {L"valuechanged", NotificationHandler::None},
        {L"", NotificationHandler::None},
        {nullptr, NotificationHandler::None},
    };
    for (const RouteCase& c : cases) {
        EXPECT_EQ(RouteNotification(c.type, Open), c.expected) << (c.type != nullptr ? c.type : L"(null)");
    }
}

TEST(NotificationRoute, TypesDifferingOnlyInLetterCaseAreDispatchedLikeTheirOriginal)
{
    // The mixed spellings cover each type that has a handler, so a single comparison that
    // respected letter case would show up here.
    const RouteCase cases[] = {
        {L"WindowInit", NotificationHandler::WindowInit},
        {L"CLICK", NotificationHandler::Click},
        {L"MixerChanged", NotificationHandler::MixerChanged},
        {L"HighLight", NotificationHandler::MixerHighlight},
        {L"SelectChanged", NotificationHandler::HardwareOption},
        {L"TEXTCHANGED", NotificationHandler::ChannelNameEdited},
        {L"DragBegin", NotificationHandler::DragBegin},
        {L"DRAGING", NotificationHandler::Dragging},
        {L"dragEnd", NotificationHandler::DragEnd},
        {L"RemoveNode", NotificationHandler::RemoveNode},
    };
    for (const RouteCase& c : cases) EXPECT_EQ(RouteNotification(c.type, Open), c.expected) << c.type;
}

TEST(NotificationRoute, MixerChangesAreDroppedWhileTheRefreshIsNotRunning)
{
    // Each call closes one gate. {false, true} drops the change and {true, false} lets it through,
    // so mixer changes depend on the first gate alone.
    EXPECT_EQ(RouteNotification(L"mixerchanged", {false, true}), NotificationHandler::None);
    EXPECT_EQ(RouteNotification(L"mixerchanged", {true, false}), NotificationHandler::MixerChanged);
}

TEST(NotificationRoute, DragsAreDroppedInTheMatrixViewWhileRemovalAndHighlightStillAct)
{
    // The refresh counts as running here, so the drags can only be dropped because of the second
    // gate.
    const DispatchGates matrixView{true, false};
    EXPECT_EQ(RouteNotification(L"dragbegin", matrixView), NotificationHandler::None);
    EXPECT_EQ(RouteNotification(L"draging", matrixView), NotificationHandler::None);
    EXPECT_EQ(RouteNotification(L"dragend", matrixView), NotificationHandler::None);
    EXPECT_EQ(RouteNotification(L"removenode", matrixView), NotificationHandler::RemoveNode);
    EXPECT_EQ(RouteNotification(L"highlight", matrixView), NotificationHandler::MixerHighlight);
}

TEST(NotificationRoute, UngatedTypesActWithBothGatesClosed)
{
    // Highlight and removenode are not in this list. These tests try them only with the first gate
    // open, so nothing here settles what they do while the refresh is stopped.
    const DispatchGates closed{false, false};
    EXPECT_EQ(RouteNotification(L"windowinit", closed), NotificationHandler::WindowInit);
    EXPECT_EQ(RouteNotification(L"click", closed), NotificationHandler::Click);
    EXPECT_EQ(RouteNotification(L"selectchanged", closed), NotificationHandler::HardwareOption);
    EXPECT_EQ(RouteNotification(L"textchanged", closed), NotificationHandler::ChannelNameEdited);
}

TEST(NotificationRoute, EachButtonNameHasItsActionWithoutRegardToCase)
{
    // Some names are easily confused: settingbtn opens the full menu and SettingMenu the settings
    // menu, while ViewMenu leads to the language menu. The names maxbtn and DI48V1 belong to real
    // controls but have no action in this table, so they give None just as an empty or null name
    // does.
    const struct {
        const wchar_t* name;
        ClickAction expected;
    } cases[] = {
        {L"closebtn", ClickAction::HideWindow},   {L"CloseBtn", ClickAction::HideWindow},
        {L"minbtn", ClickAction::Minimize},       {L"settingbtn", ClickAction::FullMenu},
        {L"FileMenu", ClickAction::FileMenu},     {L"filemenu", ClickAction::FileMenu},
        {L"ViewMenu", ClickAction::LanguageMenu}, {L"SettingMenu", ClickAction::SettingsMenu},
        {L"AboutMenu", ClickAction::AboutMenu},   {L"stackbtn", ClickAction::StackView},
        {L"MATRIXBTN", ClickAction::MatrixView},  {L"maxbtn", ClickAction::None},
        {L"DI48V1", ClickAction::None},           {L"", ClickAction::None},
        {nullptr, ClickAction::None},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteClick(c.name), c.expected) << (c.name != nullptr ? c.name : L"(null)");
}

}  // namespace
