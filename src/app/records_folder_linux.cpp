#include "app/records_folder.h"

// The folder the game runs in: ./play runs it in the checkout, and the
// stored files rely on that place.
std::filesystem::path recordsFolder() { return "."; }
