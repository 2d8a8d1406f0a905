#pragma once
#include <filesystem>

// Where GORVANTE.dat is kept: the folder the game starts in, where stored
// files rely on it, while the player may write there. Where they may not (the
// game unzipped under Program Files) it is %LOCALAPPDATA%\GORVANTE KELDRO,
// which takes the game folder's own file to start with. Where neither may be
// written, it is the game folder: its records are read, and a save says why it failed.
std::filesystem::path recordsFolder(const std::filesystem::path& gameFolder = ".");
