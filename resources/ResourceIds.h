// Ids of the resources compiled into the panel's executable. Plain macros:
// the resource script includes this file too.
#pragma once

// Application icon (several sizes), also shown in the notification area.
#define IDI_APPLICATION_ICON 111

// Popup menus, type "xml": Chinese and English of each.
#define IDR_MENU_FULL_CN 123
#define IDR_MENU_FULL_EN 124
#define IDR_MENU_FILE_CN 140
#define IDR_MENU_FILE_EN 141
#define IDR_MENU_LANGUAGE_CN 142
#define IDR_MENU_LANGUAGE_EN 143
#define IDR_MENU_SETTINGS_CN 144
#define IDR_MENU_SETTINGS_EN 145
#define IDR_MENU_ABOUT_CN 150
#define IDR_MENU_ABOUT_EN 151

// The menus' 20 x 20 icons, type "png".
#define IDB_MENU_LANGUAGE 122
#define IDB_MENU_IMPORT 125
#define IDB_MENU_EXPORT 126
#define IDB_MENU_UPDATE 127
#define IDB_MENU_CURRENT 128
