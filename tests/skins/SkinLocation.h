// Where the skins of the program are found: the res_s\ folder or res_s.zip
// beside the executable, as the skins target lays them out in the build.
#pragma once

namespace skins {

enum class Source { Folder, Zip };

// Points the toolkit's resources at the skins beside this executable. False
// when the zip is asked for and cannot be opened.
bool UseSkinsBesideExecutable(Source source);

// Back to plain files, no zip.
void ForgetSkinZip();

}  // namespace skins
