// Where skin files and images come from, process-wide: the program's instance
// (for its own resources), the resource folder, and optionally a zip archive
// in that folder which then serves every skin file instead of the folder.
#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/base/CStdString.h"

class CSkinResources {
public:
    static HINSTANCE GetInstance();
    static void SetInstance(HINSTANCE instance);
    // The folder of the instance's module, with a trailing backslash.
    static CStdString GetInstancePath();

    static CStdString GetResourcePath();
    // A trailing backslash is added when missing.
    static void SetResourcePath(LPCTSTR path);

    static CStdString GetResourceZip();
    static bool IsCachedZip();
    // The archive (relative to the resource path) is checked once; a cached
    // one stays in memory, otherwise its directory and the one entry are read
    // from the file for every read. An empty name or an unreadable archive
    // leaves no archive in use.
    static bool SetResourceZip(LPCTSTR zipName, bool cached);

    // A skin file: from the archive when one is in use, else from the
    // resource folder (an absolute path is read as it is).
    [[nodiscard]] static bool ReadSkinFile(LPCTSTR name, std::vector<unsigned char>& out);
    // A resource of the instance by id (MAKEINTRESOURCE) or name, and type.
    [[nodiscard]] static bool ReadResource(LPCTSTR id, LPCTSTR type, std::vector<unsigned char>& out);
};
