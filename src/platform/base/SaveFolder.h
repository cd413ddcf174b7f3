#pragma once
// Where the app's data folder is when no --data-dir names one, and how a finished write is made
// to last. The desktop keeps it under the user's home (desktop/); a page keeps it in the
// browser's IndexedDB, mounted as a folder and flushed after each write (web/).
#include <string>

namespace upshot::SaveFolder {

/// The platform's data folder.
std::string DefaultPath();
/// Called after each completed write or delete in the data folder.
void Persist();

}  // namespace upshot::SaveFolder
