#pragma once
#include <filesystem>

// Where GORVANTE.dat is kept: the folder the game starts in, where stored
// files rely on it, while the player may write there. Where they may not (the
// game unzipped under Program Files) it is %LOCALAPPDATA%\GORVANTE KELDRO,
// which takes the game folder's own file to start with.
std::filesystem::path recordsFolder(const std::filesystem::path& gameFolder = ".");
