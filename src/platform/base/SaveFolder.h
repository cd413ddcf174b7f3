#pragma once
// Where the app's data and settings folders are when no --data-dir names one, and how a finished
// write is made to last. The desktop follows the XDG base directory rules (desktop/): data in
// $XDG_DATA_HOME/upshot, settings in $XDG_CONFIG_HOME/upshot, else under the home folder, which
// comes from $HOME or the password database; with no home at all there is no folder, which one
// error line says, and nothing is kept. A page keeps both in the browser's IndexedDB, mounted as
// one folder and flushed after each write (web/).
#include <string>

namespace upshot::SaveFolder {

/// The platform's data folder; empty when there is none.
std::string DefaultPath();
/// The platform's folder for the settings; empty when there is none.
std::string ConfigPath();
/// Called after each completed write or delete in the data folder.
void Persist();

}  // namespace upshot::SaveFolder
