#pragma once
#include <filesystem>

// Where GORVANTE.dat is kept on this platform, one function each: Linux's in
// records_folder_linux.cpp, Windows' in win32_records_folder.cpp.
std::filesystem::path recordsFolder();
