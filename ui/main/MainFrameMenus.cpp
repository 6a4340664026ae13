// The popup menus of the main window, built by the toolkit's menu window from
// the program's "xml" resources; what their items do; the language switch;
// the vendor's web pages.
#include "ui/main/MainFrame.h"

#include <string>

#include "resources/ResourceIds.h"
#include "toolkit/base/CStdString.h"
#include "toolkit/core/CControlUI.h"
#include "toolkit/menu/CMenuWnd.h"
#include "ui/settings/SettingsFrame.h"

static_assert(CMenuWnd::kMenuClickMessage == MessageMenuCommand, "menus post their choice as message 1044");

namespace {

// The vendor's web site: the home page, and the download pages of the two languages.
constexpr wchar_t VendorSite[] = L"https://www.tessaly.example/";
constexpr wchar_t DownloadPageChinese[] = L"CN_Download.html";
constexpr wchar_t DownloadPageEnglish[] = L"Download.html";

struct TMenuCommand {
    const wchar_t* name;
    void (*action)(MainFrame& frame);
};

// Every other name (the language item itself, the unnamed items of the full menu) does nothing.
constexpr TMenuCommand MenuCommands[] = {
    {L"menu_load", [](MainFrame& frame) { frame.ImportPreset(); }},
    {L"menu_save", [](MainFrame& frame) { frame.ExportPreset(); }},
    {L"menu_cn", [](MainFrame& frame) { frame.SetLanguage(LanguageChinese); }},
    {L"menu_en", [](MainFrame& frame) { frame.SetLanguage(LanguageEnglish); }},
    {L"menu_setting", [](MainFrame& frame) { frame.ShowSettingsWindow(); }},
    {L"menu_checkupdate", [](MainFrame& frame) { frame.OpenVendorDownloadPage(); }},
    {L"menu_about", [](MainFrame& frame) { frame.OpenVendorHomePage(); }},
};

}  // namespace

void MainFrame::ShowPopupMenu(UINT resourceId, POINT point, const CControlUI* opener)
{
    if (m_hWnd == nullptr) return;
    ::ClientToScreen(m_hWnd, &point);
    // The menu owns itself, closes itself and posts the chosen item's name
    // to this window; a resource that cannot be built shows nothing.
    (void)CMenuWnd::Show(m_hWnd, resourceId, L"xml", point, opener);
}

void MainFrame::ShowSettingsButtonMenu()
{
    const CControlUI* button = m_pm.FindControl(L"settingbtn");
    if (button == nullptr || !button->IsVisible()) return;
    const RECT& pos = button->GetPos();
    ShowPopupMenu(language_ == LanguageChinese ? IDR_MENU_FULL_CN : IDR_MENU_FULL_EN, {pos.left, pos.bottom}, button);
}

void MainFrame::OnMenuCommand(const wchar_t* name)
{
    // A choice queued behind Exit must not open dialogs or windows in a
    // panel that is going away.
    if (name == nullptr || exitRequested_ || exitInProgress_) return;
    const CStdString chosen(name);
    for (const TMenuCommand& command : MenuCommands) {
        if (chosen.CompareNoCase(command.name) != 0) continue;
        command.action(*this);
        return;
    }
}

void MainFrame::SetLanguage(int language)
{
    language_ = language == LanguageChinese ? LanguageChinese : LanguageEnglish;
    ApplyLanguageTexts(language_);
    UpdateDeviceInfo();
    if (settingsWindow_ != nullptr) settingsWindow_->ApplyLanguage(language_);
}

void MainFrame::OpenVendorDownloadPage()
{
    const std::wstring page =
        std::wstring(VendorSite) + (language_ == LanguageChinese ? DownloadPageChinese : DownloadPageEnglish);
    shell_->OpenWebPage(page.c_str());
}

void MainFrame::OpenVendorHomePage()
{
    shell_->OpenWebPage(VendorSite);
}
