// The per-user data folder: "\Tessaly" in the user's documents folder, where
// the channel names and the hardware settings live and presets are offered.
#pragma once

#include <string>

constexpr wchar_t DataFolderName[] = L"\\Tessaly";

// The folder, created with any missing parents; empty when the documents
// folder cannot be found, so that no file lands outside it.
std::wstring GetDataFolder();

// The data folder followed by "\" and the file name; empty without a folder.
std::wstring DataFilePath(const wchar_t* fileName);
