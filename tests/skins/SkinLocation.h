// Where the skins of the program are found: the res_s\ folder or res_s.zip
// beside the executable, as the skins target lays them out in the build.
#pragma once

#include <string>

namespace skins {

enum class Source { Folder, Zip };

// Points the toolkit's resources at the skins beside this executable. False
// when the zip is asked for and cannot be opened.
bool UseSkinsBesideExecutable(Source source);

// The folder of this executable, with a trailing backslash.
std::wstring ExecutableFolder();

// Back to plain files, no zip.
void ForgetSkinZip();

}  // namespace skins
